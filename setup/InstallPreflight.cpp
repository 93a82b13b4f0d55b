#include "setup/InstallPreflight.h"

#include "platform/files/FileChecks.h"
#include "platform/zip/ArchiveContents.h"

#include <cstdint>

namespace setup {
namespace {

using platform::Text;

// Room a file takes beyond its bytes: the rest of its last cluster and the folder entry.
constexpr std::uint64_t kRoomPerFile = 4096;

bool DiskHasRoomFor(const Text& folder, std::uint64_t bytes)
{
    const std::int64_t free = platform::FreeDiskSpace(folder);
    return free < 0 || static_cast<std::uint64_t>(free) >= bytes; // a disk that cannot tell is not refused
}

} // namespace

Text ArchiveWriteProblem(const Text& folder, std::size_t archiveSize)
{
    return DiskHasRoomFor(folder, archiveSize + kRoomPerFile) ? Text(kFolderNotWritableMessage)
                                                              : Text(kDiskFullMessage);
}

Text ProblemBeforeExtracting(const Text& archive, const Text& folder)
{
    const auto files = platform::zip::ReadArchiveContents(archive, folder);
    if (!files)
        return {};

    std::uint64_t room = 0;
    for (const auto& file : *files)
        room += file.inflatedSize + kRoomPerFile;
    if (!DiskHasRoomFor(folder, room))
        return kDiskFullMessage;

    for (const auto& file : *files) {
        if (!file.pathFits)
            return kFolderNotWritableMessage; // the folder's path leaves no room for this name
        switch (platform::CheckFileReplaceable(file.target)) {
        case platform::FileReplaceCheck::kReplaceable:
            break;
        case platform::FileReplaceCheck::kInUse:
            return kProductInUseMessage;
        case platform::FileReplaceCheck::kNotWritable:
            return kFolderNotWritableMessage;
        }
    }
    return {};
}

Text ExtractionProblem(platform::zip::ExtractFailure failure)
{
    using platform::zip::ExtractFailure;
    switch (failure) {
    case ExtractFailure::kDamaged:
        return kDamagedArchiveMessage;
    case ExtractFailure::kInUse:
        return kProductInUseMessage;
    case ExtractFailure::kDiskFull:
        return kDiskFullMessage;
    case ExtractFailure::kNotWritable:
    case ExtractFailure::kNone: // the archive written a moment ago is gone
        break;
    }
    return kFolderNotWritableMessage;
}

} // namespace setup
