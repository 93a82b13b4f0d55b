#pragma once
// Renaming and removing directory entries through open handles, so that a link standing
// at a name is replaced or removed itself and the file it leads to is never touched.
// (Under Wine a Unix link is followed by DeleteFile, MoveFile and every open, so only a
// rename over the name, or a handle on a file this program made, is safe there.)
#include "platform/runtime/Win32Handles.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace platform {

// `ansi` as a full UTF-16 path (the system's full-path rule); empty when it cannot be made.
std::wstring FullWidePath(std::string_view ansi);

// The entry at the full path `path` opened with `access`, sharing every kind of access,
// as itself where the system can (a link, not what it leads to; a folder too); empty
// when it cannot be opened, with the system's error code kept.
KernelHandle OpenEntry(const std::wstring& path, DWORD access);

// Renames the open file (opened with DELETE access) to the full path `target`. With
// `replace`, what stands there is replaced, a link as itself; without, the rename fails
// when something stands there.
bool RenameTo(HANDLE file, const std::wstring& target, bool replace);

// Renames the open file over the entry at the full path `target`, replacing it. A
// read-only file there (which the system refuses to have replaced) loses the attribute
// for the rename and gets it back when the rename is still refused; a link is replaced
// itself and the file it leads to keeps its attributes.
bool ReplaceEntry(HANDLE file, const std::wstring& target);

// Marks the open file (opened with DELETE access) for removal when its last handle closes.
bool RemoveWhenClosed(HANDLE file);

// Whether the open file or folder is the entry at the full path `path` itself, and not
// what a link at that name leads to.
bool IsEntryItself(HANDLE opened, const std::wstring& path);

// Removes the entry at the full path `path`, whatever it is (a file, a link), without
// following it: a new empty file is renamed over it and then removed. The new file is
// made under a temporary name of `besideTarget` (TemporaryNames.h). A folder is not
// removed.
bool RemoveEntry(const std::string& besideTarget, const std::wstring& path);

} // namespace platform
