#include "platform/osfunctions/OsFunctions.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace platform {

Text GetSpecialFolder(int csidl)
{
    char path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE) || path[0] == '\0')
        return {};
    std::string folder = path;
    // The byte, not the character: callers append file names right after it.
    if (folder.back() != '\\')
        folder += '\\';
    return Text(std::move(folder));
}

} // namespace platform
