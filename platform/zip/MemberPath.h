#pragma once
// Paths of an extraction: the target folder and where each member lands. Names are
// ANSI (GBK) texts; a backslash or slash is only taken as a separator where it is a
// character of its own, never the second byte of a double-byte character.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::zip::detail {

// `folder` with a backslash at its end.
std::string FolderWithSeparator(std::string_view folder);

struct MemberTarget {
    std::string path;      // folder + name, "/" turned into "\"
    bool isFolder = false; // the name ends in a separator
};

// Where member `name` lands in `folder` (which ends in a separator). None for a name
// that could lead out of the folder: empty, absolute, with a drive or a stream (":"),
// with a ".." part (or a part of dots and spaces that Win32 trims to it), with a part
// that names a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$, CONOUT$, with any
// extension), or holding a zero byte, which would cut the path short.
std::optional<MemberTarget> MemberTargetIn(std::string_view folder, std::string_view name);

// Creates every missing folder level of `path`; true when `path` is a folder at the end.
// The levels it created are added to `created`, when given, outermost first.
bool CreateFolderLevels(std::string_view path, std::vector<std::string>* created = nullptr);

// The folder part of `path`: everything before its last separator.
std::string_view ParentFolder(std::string_view path);

} // namespace platform::zip::detail
