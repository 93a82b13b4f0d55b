#include "platform/files/FileCommands.h"

#include "platform/runtime/Win32Handles.h"

#include <windows.h>

namespace platform {
namespace {

using FindHandle = UniqueHandle<HANDLE, FindClose>;

} // namespace

bool FileExists(const Text& path)
{
    WIN32_FIND_DATAA entry;
    const HANDLE found = FindFirstFileA(path.c_str(), &entry);
    if (found == INVALID_HANDLE_VALUE)
        return false;
    const FindHandle search(found); // nothing stays open after the test
    return true;
}

bool CreateFolder(const Text& path)
{
    return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

bool RemoveFile(const Text& path)
{
    return DeleteFileA(path.c_str()) != FALSE;
}

bool WriteBytesToFile(const Text& path, ByteBlock block)
{
    if (path.empty())
        return false;
    const HANDLE opened =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    const KernelHandle file(opened);
    const DWORD size = static_cast<DWORD>(block.size());
    DWORD written = 0;
    return WriteFile(file.get(), block.data(), size, &written, nullptr) != FALSE && written == size;
}

} // namespace platform
