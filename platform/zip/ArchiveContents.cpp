#include "platform/zip/ArchiveContents.h"

#include "platform/zip/MappedArchive.h"
#include "platform/zip/ExtractionPlan.h"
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
    const auto targets = detail::TargetsOf(read->members, folder);
    if (!targets)
        return std::nullopt;

    std::vector<ArchiveFile> files;
    for (std::size_t i = 0; i < targets->size(); ++i) {
        const detail::MemberTarget& target = (*targets)[i];
        if (!target.isFolder)
            files.push_back({Text(target.path), read->members[i].size, detail::FitsSystemLimits(target)});
    }
    return files;
}

} // namespace platform::zip
