/*
 * Inflates file members into staged files ahead of their turn, on a tree of worker threads or,
 * failing that, on the taker's own thread. Release pushes an index onto `waiting_`; a worker woken
 * on `changed_` claims the largest unclaimed index, writes it with its own reader and buffer,
 * stores the result in the member's slot and marks it done. Take claims the member itself when no
 * worker has, then waits for `done`. `mutex_` guards `slots_` and `waiting_`; `stopping_` is also
 * read without it while inflating.
 */
#include "platform/zip/MemberWriters.h"

#include "platform/zip/ExtractionPlan.h"
#include "platform/zip/MemberData.h"

#include <new>
#include <system_error>

namespace platform::zip::detail {
namespace {

// Small enough to stay in the processor's cache, large enough for few write calls.
constexpr std::size_t kPieceSize = 256 * 1024;

// The high word is the DOS date and the low word the time, read as local time and turned into UTC;
// none when either conversion fails.
std::optional<FILETIME> FileTimeOfDos(std::uint32_t dosDateTime)
{
    FILETIME local{};
    FILETIME universal{};
    if (!DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) ||
        !LocalFileTimeToFileTime(&local, &universal))
        return std::nullopt;
    return universal;
}

} // namespace

MemberWriters::MemberWriters(ArchiveBytes archive, unzFile reader, std::span<const ZipMember> members,
                             std::span<const MemberTarget> targets, unsigned workers)
    : archive_(archive), takerReader_(reader), members_(members), targets_(targets), slots_(members.size()), waiting_(LargerFirst{&members_}),
      takerBuffer_(kPieceSize)
{
    // Sized before Start(0) so that worker `i` can start `2i+1` and `2i+2` into their own
    // elements: with 5 workers, 0 starts 1 and 2, and 1 starts 3 and 4. With 0, Start(0) returns
    // at once.
    workers_.resize(workers);
    Start(0);
}

// Starting a thread takes milliseconds: each worker starts two more, so that the
// extraction waits for the first alone and the last starts soon.
void MemberWriters::Start(std::size_t worker)
{
    // Once the destructor has set `stopping_`, no further threads are started.
    if (worker >= workers_.size() || stopping_)
        return;
    try {
        // When construction throws, the element stays unjoinable and the destructor skips it; that
        // worker's own two are never started either.
        workers_[worker] = std::thread([this, worker] {
            Start(2 * worker + 1);
            Start(2 * worker + 2);
            Work();
        });
    } catch (const std::system_error&) {
        // Fewer workers: Take writes what none of them takes.
    }
}

MemberWriters::~MemberWriters()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // In order: a worker has started its two before it ends.
    for (std::thread& worker : workers_) {
        if (worker.joinable())
            worker.join();
    }
}

bool MemberWriters::LargerFirst::operator()(std::size_t a, std::size_t b) const
{
    const std::uint32_t sizeA = (*members)[a].size;
    const std::uint32_t sizeB = (*members)[b].size;
    // The queue's top is its greatest element: the largest member first, and among equal sizes the
    // lower index. Sizes {0:10, 1:50, 2:50} give 1, 2, 0.
    return sizeA != sizeB ? sizeA < sizeB : a > b;
}

void MemberWriters::Release(std::size_t index)
{
    {
        const std::lock_guard lock(mutex_);
        waiting_.push(index);
    }
    changed_.notify_one();
}

std::optional<std::size_t> MemberWriters::Claim()
{
    // Indices that Take already claimed, or that were released twice, are popped and dropped.
    while (!waiting_.empty()) {
        const std::size_t index = waiting_.top();
        waiting_.pop();
        if (!slots_[index].claimed) {
            slots_[index].claimed = true;
            return index;
        }
    }
    return std::nullopt;
}

WrittenMember MemberWriters::WriteMember(std::size_t index, unzFile reader, std::span<unsigned char> buffer)
{
    const ZipMember& member = members_[index];
    DWORD error = ERROR_SUCCESS;
    auto file = StagedFile::Create(targets_[index].path, &error);
    if (!file)
        return {std::nullopt, FailureOfError(error)};
    bool writeFailed = false;
    // Records whether a false came from the file, so that a failed inflation is told apart: a
    // write error gives the file's error, anything else kDamaged, a stop included.
    const auto write = [&](std::span<const unsigned char> piece) {
        writeFailed = !file->Write(piece);
        return !writeFailed;
    };
    const auto stop = [this] { return stopping_.load(std::memory_order_relaxed); };
    if (!InflateMember(reader, member, buffer, write, stop))
        return {std::nullopt, writeFailed ? FailureOfError(file->Error()) : ExtractFailure::kDamaged};
    if (!file->Finish(FileTimeOfDos(member.dosDateTime)))
        return {std::nullopt, FailureOfError(file->Error())};
    return {std::move(file), ExtractFailure::kNone};
}

void MemberWriters::Write(std::size_t index, unzFile reader, std::span<unsigned char> buffer)
{
    WrittenMember written = WriteMember(index, reader, buffer);
    {
        const std::lock_guard lock(mutex_);
        slots_[index].written = std::move(written);
        slots_[index].done = true;
    }
    // All waiters are woken: Take waits on the same condition as idle workers, and notify_one
    // might wake only a worker.
    changed_.notify_all();
}

void MemberWriters::Work()
{
    // minizip keeps its place in the archive: a reader of its own for each worker.
    const UniqueUnzip reader = OpenUnzip(archive_);
    std::vector<unsigned char> buffer;
    try {
        buffer.resize(kPieceSize);
    } catch (const std::bad_alloc&) {
        return;
    }
    // A worker without its buffer or reader ends; the members it would have claimed stay unclaimed
    // and Take writes them.
    if (!reader)
        return;
    for (;;) {
        std::unique_lock lock(mutex_);
        std::optional<std::size_t> index;
        // Claim runs under the lock inside the predicate, so claiming and waking are one step.
        changed_.wait(lock, [&] { return stopping_ || (index = Claim()); });
        if (stopping_)
            return;
        lock.unlock();
        Write(*index, reader.get(), buffer);
    }
}

WrittenMember MemberWriters::Take(std::size_t index)
{
    std::unique_lock lock(mutex_);
    // Claiming under the lock makes sure a worker and Take never both write one member.
    if (!slots_[index].claimed) { // no worker has come to it yet
        slots_[index].claimed = true;
        lock.unlock();
        Write(index, takerReader_, takerBuffer_);
        lock.lock();
    }
    changed_.wait(lock, [&] { return slots_[index].done; });
    return std::move(slots_[index].written);
}

} // namespace platform::zip::detail
