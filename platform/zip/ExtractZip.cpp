#include "platform/zip/ExtractZip.h"

#include "platform/zip/MappedArchive.h"
#include "platform/zip/MemberFile.h"
#include "platform/zip/MemberPath.h"
#include "platform/zip/MemberWriters.h"
#include "platform/zip/UnzipReader.h"
#include "platform/zip/ZipDirectory.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <numeric>
#include <string>
#include <vector>

namespace platform::zip {
namespace {

using namespace detail;

// Below this much inflated data per worker, starting a thread costs more than it saves.
constexpr std::uint64_t kBytesPerWorker = 3 << 20;
constexpr unsigned kMostWorkers = 7;

// Where every member lands; none when a name would lead out of the folder or a file's
// path leaves no room for the name it is first written under: refused before anything
// is written, not after the members before it.
std::optional<std::vector<MemberTarget>> TargetsOf(const std::vector<ZipMember>& members, const std::string& folder)
{
    std::vector<MemberTarget> targets;
    targets.reserve(members.size());
    for (const ZipMember& member : members) {
        auto target = MemberTargetIn(folder, member.name);
        if (!target || (!target->isFolder && !MemberFile::NamesFit(target->path)))
            return std::nullopt;
        targets.push_back(std::move(*target));
    }
    return targets;
}

// A worker for each processor this process may run on beside the extracting thread,
// as far as there is data for them.
unsigned WorkerCount(const std::vector<ZipMember>& members)
{
    const std::uint64_t inflated = std::accumulate(members.begin(), members.end(), std::uint64_t{0},
                                                   [](std::uint64_t sum, const ZipMember& m) { return sum + m.size; });
    DWORD_PTR processors = 0;
    DWORD_PTR system = 0;
    if (members.size() < 2 || !GetProcessAffinityMask(GetCurrentProcess(), &processors, &system))
        return 0;
    const auto count = static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(processors)));
    const auto worthIt = static_cast<unsigned>(std::min<std::uint64_t>(inflated / kBytesPerWorker, kMostWorkers));
    return std::min({count - 1, worthIt, static_cast<unsigned>(members.size() - 1)});
}

// Writes the members in archive order and stops at the first that fails; gives the
// number written. Each member's folders are made first, in order, so that workers can
// write its file beside its target ahead of time; `created` collects the folders made
// for each member.
std::size_t WriteMembers(ArchiveBytes archive, unzFile reader, const std::vector<ZipMember>& members,
                         const std::vector<MemberTarget>& targets,
                         std::vector<std::vector<std::string>>& created, const ExtractProgress& progress)
{
    MemberWriters writers(archive, reader, members, targets, WorkerCount(members));
    std::size_t foldersMade = 0;
    std::string_view lastFolder;
    for (; foldersMade < members.size(); ++foldersMade) {
        const MemberTarget& target = targets[foldersMade];
        const std::string_view folder = target.isFolder ? std::string_view(target.path) : ParentFolder(target.path);
        if (folder != lastFolder && !CreateFolderLevels(folder, &created[foldersMade]))
            break;
        lastFolder = target.isFolder ? std::string_view{} : folder;
        if (!target.isFolder)
            writers.Release(foldersMade);
    }

    for (std::size_t i = 0; i < foldersMade; ++i) {
        if (!targets[i].isFolder) {
            auto file = writers.Take(i);
            if (!file || !file->PutInPlace())
                return i;
        }
        if (progress)
            progress(static_cast<int>((i + 1) * 100 / members.size()));
    }
    return foldersMade;
}

// Folders made for members that an extraction that stopped never reached: empty, as
// their files were never put in place. Innermost first.
void RemoveFoldersAfter(std::size_t failed, const std::vector<std::vector<std::string>>& created)
{
    for (std::size_t i = created.size(); i-- > failed + 1;) {
        for (auto folder = created[i].rbegin(); folder != created[i].rend(); ++folder)
            RemoveDirectoryA(folder->c_str());
    }
}

} // namespace

int ExtractZip(ControlRef /*zipControl*/, const Text& archivePath, const Text& targetFolder, const ExtractProgress& progress)
{
    if (archivePath.empty() || targetFolder.empty() ||
        GetFileAttributesA(archivePath.c_str()) == INVALID_FILE_ATTRIBUTES)
        return kNoArchive;

    // Everything is checked before anything is written.
    const auto archive = MappedArchive::Map(archivePath.c_str());
    if (!archive)
        return kExtractFailed;
    const auto read = ReadArchive(archive->Bytes());
    if (!read)
        return kExtractFailed;
    const std::vector<ZipMember>& members = read->members;
    const std::string folder = FolderWithSeparator(targetFolder.view());
    const auto targets = TargetsOf(members, folder);
    if (!targets || !CreateFolderLevels(folder))
        return kExtractFailed;

    std::vector<std::vector<std::string>> created(members.size());
    const std::size_t written =
        WriteMembers(archive->Bytes(), read->reader.get(), members, *targets, created, progress);
    if (written == members.size())
        return kExtracted;
    RemoveFoldersAfter(written, created);
    return kExtractFailed;
}

} // namespace platform::zip
