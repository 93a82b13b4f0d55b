#pragma once
// The folders an extraction makes: removed again, innermost first and only while empty,
// unless the extraction keeps them.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::zip::detail {

class MadeFolders {
public:
    MadeFolders() = default;
    ~MadeFolders();
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;

    // Makes every missing folder level of `path` after its first `from` bytes. With
    // `ownLevels`, a level that exists already must be a folder of its own and not a link
    // that leads elsewhere: no file is written through one. False, with the system's
    // error code in `error`, when a level cannot be made or is refused.
    bool Make(std::string_view path, std::size_t from, bool ownLevels, DWORD* error);

    void Keep() { made_.clear(); }

private:
    std::vector<std::string> made_;
};

// Length of the part of `path` that names no folder to make: "C:\", "\\server\share\", "\".
std::size_t RootLength(std::string_view path);

} // namespace platform::zip::detail
