#pragma once
// Checks made before files are written: whether a path is a folder, the room left on
// a disk, and whether a file could be replaced now. Paths are GBK texts passed to the
// A functions as they are. Nothing stays open after a check.
#include "platform/text/Text.h"

#include <cstdint>

namespace platform {

// True when `path` names an existing folder; a drive's root ("C:\") counts.
bool IsFolder(const Text& path);

// `path` by the system's full-path rule (GetFullPathName): "/" becomes "\", "." and ".."
// levels and doubled separators go, a relative path is taken from the current folder;
// and each level loses the dots and spaces at its end, as Windows drops them when it
// makes that level. Absent when the text is no text in the code page, a level is left
// empty (a network path's first levels among them), or the result has no form in the
// code page.
Text FullPath(const Text& path);

// The bytes this user may still write to the disk that holds `folder`, or -1 when the
// system cannot tell (no such folder, a device that does not answer).
std::int64_t FreeDiskSpace(const Text& folder);

enum class FileReplaceCheck {
    kReplaceable,  // missing, or openable for writing with no sharing
    kInUse,        // another process has it open
    kNotWritable,  // a folder of that name, or a file that cannot be written
};

// Whether the file at `path` could be replaced now: it is opened, with no sharing, for
// writing, and closed again; its data stays as it is. A read-only file counts as
// replaceable when no one else has it open, since replacing clears the attribute first.
FileReplaceCheck CheckFileReplaceable(const Text& path);

} // namespace platform
