#include "platform/zip/MemberWriters.h"

#include "platform/zip/MemberData.h"

#include <new>
#include <system_error>

namespace platform::zip::detail {
namespace {

// Small enough to stay in the processor's cache, large enough for few write calls.
constexpr std::size_t kPieceSize = 64 * 1024;

} // namespace

MemberWriters::MemberWriters(std::span<const ZipMember> members, std::span<const MemberTarget> targets,
                             unsigned workers)
    : members_(members), targets_(targets), slots_(members.size()), takerBuffer_(kPieceSize)
{
    released_.reserve(members.size());
    try {
        for (unsigned i = 0; i < workers; ++i)
            workers_.emplace_back([this] { Work(); });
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
    for (std::thread& worker : workers_)
        worker.join();
}

void MemberWriters::Release(std::size_t index)
{
    {
        const std::lock_guard lock(mutex_);
        released_.push_back(index);
    }
    changed_.notify_one();
}

std::optional<std::size_t> MemberWriters::Claim()
{
    if (next_ == released_.size())
        return std::nullopt;
    return released_[next_++];
}

void MemberWriters::Write(std::size_t index, std::span<unsigned char> buffer)
{
    const ZipMember& member = members_[index];
    auto file = MemberFile::Create(targets_[index].path);
    const bool written =
        file &&
        InflateMember(
            member, buffer, [&](std::span<const unsigned char> piece) { return file->Write(piece); },
            [this] { return stopping_.load(std::memory_order_relaxed); }) &&
        file->Finish(member.dosDateTime);
    {
        const std::lock_guard lock(mutex_);
        if (written)
            slots_[index].file.emplace(std::move(*file));
        slots_[index].done = true;
    }
    changed_.notify_all();
}

void MemberWriters::Work()
{
    std::vector<unsigned char> buffer;
    try {
        buffer.resize(kPieceSize);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || next_ < released_.size(); });
        if (stopping_)
            return;
        const std::size_t index = *Claim();
        lock.unlock();
        Write(index, buffer);
    }
}

std::optional<MemberFile> MemberWriters::Take(std::size_t index)
{
    std::unique_lock lock(mutex_);
    if (next_ < released_.size() && released_[next_] == index) { // no worker has come to it yet
        Claim();
        lock.unlock();
        Write(index, takerBuffer_);
        lock.lock();
    }
    changed_.wait(lock, [&] { return slots_[index].done; });
    return std::move(slots_[index].file);
}

} // namespace platform::zip::detail
