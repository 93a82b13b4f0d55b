#include "platform/zip/ArchiveContents.h"

#include "platform/zip/MappedArchive.h"
#include "platform/zip/MemberFile.h"
#include "platform/zip/MemberPath.h"
#include "platform/zip/ZipDirectory.h"

#include <string>

namespace platform::zip {

// The same reading and checks as the extraction's, so that an archive listed here is
// one the extraction takes where every path fits.
std::optional<std::vector<ArchiveFile>> ReadArchiveContents(const Text& archivePath, const Text& targetFolder)
{
    const auto archive = detail::MappedArchive::Map(archivePath.c_str());
    if (!archive)
        return std::nullopt;
    const auto read = detail::ReadArchive(archive->Bytes());
    if (!read)
        return std::nullopt;
    const std::string folder = detail::FolderWithSeparator(targetFolder.view());

    std::vector<ArchiveFile> files;
    for (const detail::ZipMember& member : read->members) {
        const auto target = detail::MemberTargetIn(folder, member.name);
        if (!target)
            return std::nullopt;
        if (!target->isFolder)
            files.push_back({Text(target->path), member.size, detail::MemberFile::NamesFit(target->path)});
    }
    return files;
}

} // namespace platform::zip
