#pragma once
// The compression library's extract operation: unpacks a ZIP archive file into a
// folder, synchronously, member by member in the order of the central directory.
#include "platform/runtime/ControlRef.h"
#include "platform/text/Text.h"

#include <functional>

namespace platform::zip {

enum ExtractResult : int {
    kNoArchive = -1,  // an empty argument, or nothing at the archive path; nothing extracted
    kExtractFailed = 0,
    kExtracted = 1,   // every member is on disk
};

// Told after each member with the share of members done, in percent.
using ExtractProgress = std::function<void(int percent)>;

// Extracts `archivePath` into `targetFolder` (created level by level when missing).
// Each member lands at the folder + its name with "/" turned into "\"; an existing
// file is replaced, read-only or not, and other files stay. Fails (0) on a file that
// is not a ZIP archive, an unreadable archive, a member that cannot be written or
// whose name would lead out of the folder; members written before stay.
// `zipControl` names the ZIP control that runs the extraction; the control raises its
// progress event through `progress`.
int ExtractZip(ControlRef zipControl, const Text& archivePath, const Text& targetFolder,
               const ExtractProgress& progress = {});

} // namespace platform::zip
