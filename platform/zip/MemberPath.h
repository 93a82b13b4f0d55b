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
    std::wstring key;      // the name's levels, upper case: two members with one key land on one path
};

// Where member `name` lands in `folder` (which ends in a separator). None for a name
// that is no text in the code page (a lead byte without its second byte, or one that
// would swallow a separator), and for a name that could lead out of the folder or that
// Windows would take for another: empty, absolute, with a drive or a stream (":"), with
// a level ending in a dot or a space (".." among them: Win32 trims such levels), with a
// level that names a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$, CONOUT$, with
// any extension), or holding a control character (a zero byte would cut the path short)
// or one of < > " | ? *. Empty levels (doubled separators) are dropped.
std::optional<MemberTarget> MemberTargetIn(std::string_view folder, std::string_view name);

// Whether the members land on distinct paths: no two on one path (letter case aside;
// folders may repeat), and none as a file where another needs a folder.
bool LandApart(const std::vector<MemberTarget>& targets);

// The folder levels of `path` after its first `from` bytes: each ends before a separator
// and the last is `path` itself (without a trailing separator).
std::vector<std::string> FolderLevels(std::string_view path, std::size_t from = 0);

// The folder part of `path`: everything before its last separator.
std::string_view ParentFolder(std::string_view path);

} // namespace platform::zip::detail
