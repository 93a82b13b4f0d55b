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

// Why an extraction failed, as far as the system tells.
enum class ExtractFailure {
    kNone,
    kDamaged,     // not an archive to extract: its structure, data, sizes, checksums or names
    kInUse,       // a file to be replaced is held open by another program
    kDiskFull,    // no room left on the disk, in bytes or in files
    kNotWritable, // the folder or a file in it cannot be written, or a path is too long
};

// Told after each member with the share of members done, in percent.
using ExtractProgress = std::function<void(int percent)>;

// Extracts `archivePath` into `targetFolder` (created level by level when missing), all
// or nothing. Each member lands at the folder + its name with "/" turned into ""; an
// existing file is replaced, read-only or not, and other files stay. An archive with no
// members (its end record alone) extracts nothing and succeeds.
//
// The whole archive is checked before anything is written, and fails (0) with nothing
// written when it is not a ZIP archive or cannot be read; when its end record's entry
// count differs from its central directory; when a member is encrypted, uses a method
// other than stored or deflate, has a local header that differs from its central entry
// (name, method, sizes, CRC-32), or overlaps another member; when a member's name
// is no text in the system's code page (or, flagged UTF-8, has no form in it), would
// lead out of the folder, names a device (CON, NUL, COM1...), holds a character that
// Windows refuses in a name or a level ending in a dot or a space; when two members land
// on one path (letter case aside) or one as a file where another needs a folder; or
// when a path is longer than the system takes.
//
// Then every member is written to a temporary file beside its target and checked
// (inflated size and CRC-32); only when all are complete are they put in place, in
// archive order, each file they replace moved aside until the end. Any failure on the
// way undoes everything: the replaced files return, and no new file, temporary file or
// folder that the extraction made is left. The files moved aside are removed at the end
// (at the next restart, for one that another program still holds). Temporary files that
// an earlier extraction, ended from outside, left beside the targets are removed.
//
// `zipControl` names the ZIP control that runs the extraction; the control raises its
// progress event through `progress`, after each member put in place, on the calling
// thread. On failure `failure`, when given, tells why.
int ExtractZip(ControlRef zipControl, const Text& archivePath, const Text& targetFolder,
               const ExtractProgress& progress = {}, ExtractFailure* failure = nullptr);

} // namespace platform::zip
