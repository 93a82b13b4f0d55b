#include "platform/zip/ExtractZip.h"

#include "platform/runtime/Win32Handles.h"
#include "platform/zip/MemberFile.h"
#include "platform/zip/MemberPath.h"
#include "platform/zip/ZipArchiveReader.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>

namespace platform::zip {
namespace {

using namespace detail;

// Only a file that opens with a local header is taken for an archive.
bool StartsWithLocalHeader(const Text& path)
{
    const HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    const KernelHandle file(opened);
    constexpr std::array<char, 4> kSignature{'P', 'K', 3, 4};
    std::array<char, 4> head{};
    DWORD read = 0;
    return ReadFile(file.get(), head.data(), static_cast<DWORD>(head.size()), &read, nullptr) &&
           read == head.size() && head == kSignature;
}

// Writes the archive's current member below `folder`; false stops the extraction.
bool ExtractCurrentMember(unzFile archive, const std::string& folder)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(archive, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                                0) != UNZ_OK)
        return false;

    const auto target = MemberTargetIn(folder, name);
    if (!target)
        return false;
    if (target->isFolder)
        return CreateFolderLevels(target->path);
    return CreateFolderLevels(ParentFolder(target->path)) &&
           WriteMemberFile(archive, target->path, static_cast<std::uint32_t>(info.dosDate));
}

} // namespace

int ExtractZip(ControlRef /*zipControl*/, const Text& archivePath, const Text& targetFolder, const ExtractProgress& progress)
{
    if (archivePath.empty() || targetFolder.empty() ||
        GetFileAttributesA(archivePath.c_str()) == INVALID_FILE_ATTRIBUTES)
        return kNoArchive;
    if (!StartsWithLocalHeader(archivePath))
        return kExtractFailed;
    const std::string folder = FolderWithSeparator(targetFolder.view());
    if (!CreateFolderLevels(folder))
        return kExtractFailed;

    const UniqueArchive archive = OpenArchive(archivePath.c_str());
    unz_global_info64 global{};
    if (!archive || unzGetGlobalInfo64(archive.get(), &global) != UNZ_OK)
        return kExtractFailed;

    const ZPOS64_T total = global.number_entry;
    ZPOS64_T done = 0;
    for (int step = unzGoToFirstFile(archive.get()); step != UNZ_END_OF_LIST_OF_FILE;
         step = unzGoToNextFile(archive.get())) {
        if (step != UNZ_OK || !ExtractCurrentMember(archive.get(), folder))
            return kExtractFailed;
        ++done;
        if (progress)
            progress(static_cast<int>(done * 100 / total));
    }
    return kExtracted;
}

} // namespace platform::zip
