#include "platform/zip/ExtractZip.h"

#include "platform/files/TemporaryNames.h"
#include "platform/zip/ExtractionPlan.h"
#include "platform/zip/MadeFolders.h"
#include "platform/zip/MappedArchive.h"
#include "platform/zip/MemberPath.h"
#include "platform/zip/MemberWriters.h"
#include "platform/zip/Placement.h"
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

// An archive read and checked, with where each member lands.
struct CheckedArchive {
    MappedArchive mapped;
    ZipArchive read;
    std::vector<MemberTarget> targets;
};

class Extraction {
public:
    Extraction(const CheckedArchive& archive, const std::string& folder, const ExtractProgress& progress)
        : archive_(archive), folder_(folder), progress_(progress)
    {
    }

    // Writes every member beside its target, then puts them all in place; kNone, or why
    // not, with everything undone.
    ExtractFailure Run()
    {
        DWORD error = ERROR_SUCCESS;
        if (!folders_.Make(folder_, RootLength(folder_), false, &error))
            return FailureOfError(error);
        TidyLeftovers();
        const std::vector<ZipMember>& members = archive_.read.members;
        MemberWriters writers(archive_.mapped.Bytes(), archive_.read.reader.get(), members, archive_.targets,
                              WorkerCount(members));
        if (const ExtractFailure failure = MakeFoldersAndRelease(writers); failure != ExtractFailure::kNone)
            return failure;

        std::vector<std::optional<StagedFile>> files(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (archive_.targets[i].isFolder)
                continue;
            WrittenMember written = writers.Take(i);
            if (!written.file)
                return written.failure;
            files[i] = std::move(written.file);
        }

        Placement placement;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (files[i]) {
                if (const ExtractFailure failure = placement.Put(std::move(*files[i]));
                    failure != ExtractFailure::kNone)
                    return failure;
            }
            if (progress_)
                progress_(static_cast<int>((i + 1) * 100 / members.size()));
        }
        placement.Keep();
        folders_.Keep();
        return ExtractFailure::kNone;
    }

private:
    // What an extraction ended from outside left beside the files, before new ones are written.
    void TidyLeftovers() const
    {
        std::vector<std::string> files;
        for (const MemberTarget& target : archive_.targets) {
            if (!target.isFolder)
                files.push_back(target.path);
        }
        TidyLeftoversBeside(files);
    }

    // Each member's folders are made first, in order, so that workers can write its
    // file beside its target ahead of time.
    ExtractFailure MakeFoldersAndRelease(MemberWriters& writers)
    {
        std::string_view lastFolder;
        for (std::size_t i = 0; i < archive_.targets.size(); ++i) {
            const MemberTarget& target = archive_.targets[i];
            const std::string_view folder = target.isFolder ? std::string_view(target.path) : ParentFolder(target.path);
            DWORD error = ERROR_SUCCESS;
            if (folder != lastFolder && !folders_.Make(folder, folder_.size(), true, &error))
                return FailureOfError(error);
            lastFolder = target.isFolder ? std::string_view{} : folder;
            if (!target.isFolder)
                writers.Release(i);
        }
        return ExtractFailure::kNone;
    }

    const CheckedArchive& archive_;
    const std::string& folder_;
    const ExtractProgress& progress_;
    MadeFolders folders_; // made before any file in them, and removed after
};

// The archive at `path` checked as a whole for extraction into `folder`; none, and why,
// when it cannot be extracted there.
std::optional<CheckedArchive> CheckArchive(const Text& path, const std::string& folder, ExtractFailure& failure)
{
    DWORD error = ERROR_SUCCESS;
    auto mapped = MappedArchive::Map(path.c_str(), &error);
    if (!mapped) {
        failure = error == ERROR_HANDLE_EOF ? ExtractFailure::kDamaged : FailureOfError(error);
        return std::nullopt;
    }
    auto read = ReadArchive(mapped->Bytes());
    auto targets = read ? TargetsOf(read->members, folder) : std::nullopt;
    if (!targets) {
        failure = ExtractFailure::kDamaged;
        return std::nullopt;
    }
    if (!std::all_of(targets->begin(), targets->end(), FitsSystemLimits)) {
        failure = ExtractFailure::kNotWritable;
        return std::nullopt;
    }
    return CheckedArchive{std::move(*mapped), std::move(*read), std::move(*targets)};
}

} // namespace

int ExtractZip(ControlRef /*zipControl*/, const Text& archivePath, const Text& targetFolder,
               const ExtractProgress& progress, ExtractFailure* failure)
{
    ExtractFailure why = ExtractFailure::kNone;
    int result = kExtracted;
    if (archivePath.empty() || targetFolder.empty() ||
        GetFileAttributesA(archivePath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        result = kNoArchive;
    } else {
        // Everything is checked before anything is written.
        const std::string folder = FolderWithSeparator(targetFolder.view());
        if (const auto archive = CheckArchive(archivePath, folder, why))
            why = Extraction(*archive, folder, progress).Run();
        if (why != ExtractFailure::kNone)
            result = kExtractFailed;
    }
    if (failure)
        *failure = why;
    return result;
}

} // namespace platform::zip
