#pragma once
// Writes members' files ahead of the extraction, on worker threads: each member's data
// is inflated, checked and written to a temporary file beside its target, which the
// extraction then takes, in archive order. Workers take the largest members first, so
// that no large one is left to hold up the end.
#include "platform/files/StagedFile.h"
#include "platform/zip/ExtractZip.h"
#include "platform/zip/MemberPath.h"
#include "platform/zip/UnzipReader.h"
#include "platform/zip/ZipDirectory.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <queue>
#include <span>
#include <thread>
#include <vector>

namespace platform::zip::detail {

// A member's temporary file, complete and checked; or why there is none.
struct WrittenMember {
    std::optional<StagedFile> file;
    ExtractFailure failure = ExtractFailure::kNone;
};

class MemberWriters {
public:
    // `workers` threads, each reading `archive` through a minizip reader of its own;
    // with none, Take writes each member itself, read by `reader`.
    MemberWriters(ArchiveBytes archive, unzFile reader, std::span<const ZipMember> members,
                  std::span<const MemberTarget> targets, unsigned workers);
    // Stops the workers (each leaves the member it is on) and removes every temporary
    // file not taken.
    ~MemberWriters();
    MemberWriters(const MemberWriters&) = delete;
    MemberWriters& operator=(const MemberWriters&) = delete;

    // File member `index` may be written now: its folder exists. Members are released
    // in order.
    void Release(std::size_t index);

    // File member `index`'s finished temporary file, waiting for it. Members are taken
    // in order.
    WrittenMember Take(std::size_t index);

private:
    struct Slot {
        bool claimed = false;
        bool done = false;
        WrittenMember written;
    };

    void Start(std::size_t worker);
    void Work();
    // The largest released member that nobody writes yet; the lock is held.
    std::optional<std::size_t> Claim();
    void Write(std::size_t index, unzFile reader, std::span<unsigned char> buffer);
    WrittenMember WriteMember(std::size_t index, unzFile reader, std::span<unsigned char> buffer);

    ArchiveBytes archive_;
    unzFile takerReader_;
    std::span<const ZipMember> members_;
    std::span<const MemberTarget> targets_;
    std::vector<Slot> slots_;
    struct LargerFirst {
        const std::span<const ZipMember>* members;
        bool operator()(std::size_t a, std::size_t b) const;
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, LargerFirst> waiting_; // released, maybe claimed
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stopping_{false};
    std::vector<unsigned char> takerBuffer_; // for the members that Take writes itself
    std::vector<std::thread> workers_;
};

} // namespace platform::zip::detail
