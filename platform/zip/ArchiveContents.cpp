#include "platform/zip/ArchiveContents.h"

#include "platform/zip/MemberPath.h"
#include "platform/zip/ZipArchiveReader.h"

#include <string>

namespace platform::zip {

using namespace detail;

std::optional<std::vector<ArchiveFile>> ReadArchiveContents(const Text& archivePath, const Text& targetFolder)
{
    const UniqueArchive archive = OpenArchive(archivePath.c_str());
    if (!archive)
        return std::nullopt;
    const std::string folder = FolderWithSeparator(targetFolder.view());

    std::vector<ArchiveFile> files;
    for (int step = unzGoToFirstFile(archive.get()); step != UNZ_END_OF_LIST_OF_FILE;
         step = unzGoToNextFile(archive.get())) {
        unz_file_info64 info{};
        if (step != UNZ_OK ||
            unzGetCurrentFileInfo64(archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(archive.get(), &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return std::nullopt;
        const auto target = MemberTargetIn(folder, name);
        if (!target)
            return std::nullopt;
        if (!target->isFolder)
            files.push_back({Text(target->path), info.uncompressed_size});
    }
    return files;
}

} // namespace platform::zip
