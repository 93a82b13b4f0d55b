#pragma once
// Writes members' files ahead of the extraction, on worker threads: each member's data
// is inflated, checked and written to a temporary file beside its target, which the
// extraction then takes, in archive order, and puts in place.
#include "platform/zip/MemberFile.h"
#include "platform/zip/MemberPath.h"
#include "platform/zip/ZipDirectory.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace platform::zip::detail {

class MemberWriters {
public:
    // `workers` threads; with none, Take writes each member itself.
    MemberWriters(std::span<const ZipMember> members, std::span<const MemberTarget> targets, unsigned workers);
    // Stops the workers (each leaves the member it is on) and removes every temporary
    // file not taken.
    ~MemberWriters();
    MemberWriters(const MemberWriters&) = delete;
    MemberWriters& operator=(const MemberWriters&) = delete;

    // File member `index` may be written now: its folder exists. Members are released
    // in order.
    void Release(std::size_t index);

    // File member `index`'s finished temporary file, waiting for it; none when the
    // member is damaged or its file cannot be written. Members are taken in order.
    std::optional<MemberFile> Take(std::size_t index);

private:
    struct Slot {
        bool done = false;
        std::optional<MemberFile> file;
    };

    void Work();
    // The first released member from `next_` on that nobody writes yet; the lock is held.
    std::optional<std::size_t> Claim();
    void Write(std::size_t index, std::span<unsigned char> buffer);

    std::span<const ZipMember> members_;
    std::span<const MemberTarget> targets_;
    std::vector<Slot> slots_;
    std::vector<std::size_t> released_; // in order
    std::size_t next_ = 0;              // into released_
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stopping_{false};
    std::vector<unsigned char> takerBuffer_; // for the members that Take writes itself
    std::vector<std::thread> workers_;
};

} // namespace platform::zip::detail
