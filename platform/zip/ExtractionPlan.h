#pragma once
// Where an extraction puts each member, settled before anything is written, and the
// causes of failure as the system's error codes tell them.
#include "platform/zip/ExtractZip.h"
#include "platform/zip/MemberPath.h"
#include "platform/zip/ZipDirectory.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::zip::detail {

// Every member's target in `folder` (which ends in a separator), in archive order. None
// when a name is refused or two members clash (MemberPath.h): the archive is damaged.
std::optional<std::vector<MemberTarget>> TargetsOf(const std::vector<ZipMember>& members, const std::string& folder);

// Whether the system takes the target's paths: a folder, and a file's folder, within
// the limit of a folder path; a file's temporary names within that of a file path.
bool FitsSystemLimits(const MemberTarget& target);

// The cause that a failed file operation's error code tells.
ExtractFailure FailureOfError(DWORD error);

} // namespace platform::zip::detail
