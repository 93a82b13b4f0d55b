#pragma once
// The runtime's file commands. Paths are GBK texts passed to the A functions as they
// are: relative paths resolve against the current folder.
#include "platform/runtime/ByteBlock.h"
#include "platform/text/Text.h"

namespace platform {

// True when at least one directory entry matches: files count as well as folders,
// "*" and "?" act as wildcards, and a path ending in a backslash or naming a root
// matches nothing (the rule of FindFirstFileA).
bool FileExists(const Text& path);
// Creates one folder level; fails when the parent is missing or the folder exists.
bool CreateFolder(const Text& path);
// Deletes one file; a link standing at `path` is removed itself, never what it leads to.
// A folder or a read-only file stays.
bool RemoveFile(const Text& path);
// Removes a folder that is empty; one that holds anything stays.
bool RemoveEmptyFolder(const Text& path);
// Writes the block's bytes to a new file beside `path` and renames it over `path` once
// it is whole (StagedFile.h): a link, a read-only or a hidden file standing at `path` is
// replaced, never written through, and a failed write leaves it as it was.
bool WriteBytesToFile(const Text& path, ByteBlock block);

} // namespace platform
