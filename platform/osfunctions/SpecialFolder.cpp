#include "platform/osfunctions/OsFunctions.h"
#include "platform/osfunctions/ShellFunctions.h"
#include "platform/text/CodePage.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace platform {

namespace {

int ShellFolderId(int folder)
{
    switch (folder) {
    case kDesktopFolder: return CSIDL_DESKTOPDIRECTORY;
    default: return -1;
    }
}

} // namespace

Text GetSpecialFolder(int folder)
{
    const int csidl = ShellFolderId(folder);
    if (csidl < 0)
        return {};
    char path[MAX_PATH] = {};
    if (!shell::GetSpecialFolderPath(nullptr, path, csidl, FALSE) || path[0] == '\0')
        return {};
    std::string folderPath = path;
    // The character, not the byte: a folder ending in 運 (DF 5C) still needs its
    // separator, or the shortcut would land beside the desktop, not on it.
    if (!EndsWithBackslash(folderPath))
        folderPath += '\\';
    return Text(std::move(folderPath));
}

} // namespace platform
