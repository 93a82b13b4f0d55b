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
// file is replaced, read-only or not, and other files stay. An archive with no members
// (its end record alone) extracts nothing and succeeds.
//
// The whole archive is checked before anything is written, and fails (0) with nothing
// written when it is not a ZIP archive or cannot be read; when its end record's entry
// count differs from its central directory; when a member is encrypted, uses a method
// other than stored or deflate, has a local header that differs from its central entry
// (name, method, sizes, CRC-32), or overlaps another member; or when a member's name
// would lead out of the folder or names a device (CON, NUL, COM1...).
//
// Then the members are written in order and the extraction stops (0) at the first
// that cannot be written or whose data does not inflate to its headers' size and
// CRC-32. Each member's data goes to a temporary file beside its target, put in place
// only once it is whole and checked: a member that fails leaves the file it was to
// replace as it was and no temporary file behind; the members before it stay.
// `zipControl` names the ZIP control that runs the extraction; the control raises its
// progress event through `progress`, after each member, on the calling thread.
int ExtractZip(ControlRef zipControl, const Text& archivePath, const Text& targetFolder,
               const ExtractProgress& progress = {});

} // namespace platform::zip
