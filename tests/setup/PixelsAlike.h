#pragma once
// Comparing two captures of one place of the setup window.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qtest {

// Whether two captures show the same thing. The window's background may be scaled anew
// meanwhile and come out a few shades different; what the tests tell apart (a caption,
// the progress bar's far darker track) differs by much more.
inline bool Alike(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    constexpr int kTolerance = 10;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](std::uint32_t x, std::uint32_t y) {
               for (int shift : {0, 8, 16})
                   if (std::abs(static_cast<int>((x >> shift) & 0xFF) - static_cast<int>((y >> shift) & 0xFF)) >
                       kTolerance)
                       return false;
               return true;
           });
}

} // namespace qtest
