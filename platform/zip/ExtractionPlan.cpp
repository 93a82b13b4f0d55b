/*
 * Settles each member's target by passing every name through MemberTargetIn and then checking the
 * whole set with LandApart. One refused name anywhere discards the whole list. FitsSystemLimits is
 * applied to each target afterwards, and FailureOfError turns a failed Win32 call's code into the
 * cause reported to the caller.
 */
#include "platform/zip/ExtractionPlan.h"

#include "platform/files/EntryHandles.h"
#include "platform/files/TemporaryNames.h"

namespace platform::zip::detail {
namespace {

// CreateDirectory leaves room for an 8.3 name below a folder: its path stays under
// MAX_PATH - 12 characters.
constexpr std::size_t kLongestFolderPath = MAX_PATH - 12;

bool FolderFits(std::string_view folder)
{
    const std::wstring full = FullWidePath(folder);
    // An empty full path means the folder could not be resolved, and it is refused like an
    // over-long one. The limit is strict: a path of exactly MAX_PATH - 12 characters fails.
    return !full.empty() && full.size() < kLongestFolderPath;
}

} // namespace

std::optional<std::vector<MemberTarget>> TargetsOf(const std::vector<ZipMember>& members, const std::string& folder)
{
    std::vector<MemberTarget> targets;
    targets.reserve(members.size());
    for (const ZipMember& member : members) {
        auto target = MemberTargetIn(folder, member.name);
        if (!target)
            return std::nullopt;
        targets.push_back(std::move(*target));
    }
    if (!LandApart(targets))
        return std::nullopt;
    return targets;
}

bool FitsSystemLimits(const MemberTarget& target)
{
    if (target.isFolder)
        return FolderFits(ParentFolder(target.path)); // the path without its trailing separator
    // A file needs both its folder and every temporary name tried beside it to fit.
    return FolderFits(ParentFolder(target.path)) && TemporaryNamesFit(target.path);
}

ExtractFailure FailureOfError(DWORD error)
{
    // Any code not listed, access refusals and bad paths included, counts as not writable.
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ExtractFailure::kDiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return ExtractFailure::kInUse;
    default:
        return ExtractFailure::kNotWritable;
    }
}

} // namespace platform::zip::detail
