#include "platform/files/FileCommands.h"

#include "platform/files/EntryHandles.h"
#include "platform/files/StagedFile.h"
#include "platform/files/TemporaryNames.h"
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
    // A link standing there goes as itself: under Wine DeleteFile would delete the file
    // it leads to. A folder, a read-only file and nothing at all stay as DeleteFile
    // leaves them.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return false;
    const std::wstring full = FullWidePath(path.view());
    return !full.empty() && RemoveEntry(path.str(), full);
}

bool RemoveEmptyFolder(const Text& path)
{
    return RemoveDirectoryA(path.c_str()) != FALSE;
}

bool WriteBytesToFile(const Text& path, ByteBlock block)
{
    if (path.empty())
        return false;
    TidyLeftoversBeside({path.str()});
    auto file = StagedFile::Create(path.str());
    if (!file || !file->Write({block.data(), block.size()}) || !file->Finish(std::nullopt) || !file->PutInPlace(true))
        return false;
    file->Keep();
    return true;
}

} // namespace platform
