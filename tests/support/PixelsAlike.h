#pragma once
// Comparing two captures of one place on the screen, pixel by pixel and channel by
// channel (any 0x00XXYYZZ order: COLORREF or 0x00RRGGBB).
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qtest {

// Whether two captures show the same thing: no channel of any pixel differs by more
// than `tolerance`.
template <typename Pixel>
bool Alike(const std::vector<Pixel>& a, const std::vector<Pixel>& b, int tolerance)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [tolerance](Pixel x, Pixel y) {
               for (int shift : {0, 8, 16})
                   if (std::abs(static_cast<int>((x >> shift) & 0xFF) - static_cast<int>((y >> shift) & 0xFF)) >
                       tolerance)
                       return false;
               return true;
           });
}

} // namespace qtest
