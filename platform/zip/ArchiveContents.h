#pragma once
// What extracting a ZIP archive file into a folder would write, read from the archive's
// central directory without inflating anything.
#include "platform/text/Text.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::zip {

struct ArchiveFile {
    Text target;                // the folder + the member's name, "/" turned into "\"
    std::uint64_t inflatedSize; // the member's size once extracted, in bytes
    bool pathFits;              // the path, its folder and the temporary names it is
                                // written under are short enough for the system
};

// The file members of `archivePath` and where each lands in `targetFolder`, in the
// order of the central directory (folder members are left out). Nothing when the
// archive cannot be read, a member's name is refused or two members clash, as the
// extraction itself would then fail.
std::optional<std::vector<ArchiveFile>> ReadArchiveContents(const Text& archivePath, const Text& targetFolder);

} // namespace platform::zip
