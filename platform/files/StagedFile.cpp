/*
 * Builds a new file under a temporary name beside its target, writes it, sets its times and
 * attributes, and renames it into the target's name. Until Keep is called, the destructor and
 * move-assignment mark the temporary file for removal on close. Calls go Create, Write, Finish,
 * then PutInPlace and Keep, or Withdraw to pull a placed file back out. Failing steps store the
 * system error code in error_. A moved-from object is marked kept, so it never tries to remove a
 * file it no longer holds.
 */
#include "platform/files/StagedFile.h"

#include "platform/files/EntryHandles.h"
#include "platform/files/TemporaryNames.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// One WriteFile call writes at most this much.
constexpr std::size_t kLargestWrite = 1 << 20;

} // namespace

std::optional<StagedFile> StagedFile::Create(std::string target, DWORD* error)
{
    DWORD failure = ERROR_FILE_EXISTS;
    // Only an existing name moves on to the next attempt; any other failure stops the loop.
    for (unsigned attempt = 0; attempt < kTemporaryNameAttempts && failure == ERROR_FILE_EXISTS; ++attempt) {
        const std::wstring temporary = FullWidePath(TemporaryName(target, attempt));
        const HANDLE file = temporary.empty()
                                ? INVALID_HANDLE_VALUE
                                : CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE | FILE_WRITE_ATTRIBUTES, 0,
                                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return StagedFile(std::move(target), KernelHandle(file));
        // An empty wide name means the path could not be made, and that failure is reported as a
        // name that is too long.
        failure = temporary.empty() ? ERROR_FILENAME_EXCED_RANGE : GetLastError();
    }
    if (error)
        *error = failure;
    return std::nullopt;
}

StagedFile::StagedFile(std::string target, KernelHandle file) : target_(std::move(target)), file_(std::move(file))
{
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), file_(std::move(other.file_)), kept_(std::exchange(other.kept_, true)),
      error_(other.error_)
{
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept
{
    if (this != &other) {
        RemoveUnlessKept();
        target_ = std::move(other.target_);
        file_ = std::move(other.file_);
        kept_ = std::exchange(other.kept_, true);
        error_ = other.error_;
    }
    return *this;
}

StagedFile::~StagedFile()
{
    RemoveUnlessKept();
}

void StagedFile::RemoveUnlessKept()
{
    // Only a file that was never kept gets the removal mark, and closing the handle then deletes
    // it.
    if (!kept_ && file_)
        RemoveWhenClosed(file_.get());
    file_.reset();
}

bool StagedFile::Failed()
{
    // Records the code of the call that just failed and returns false, so callers can write `||
    // Failed()`.
    error_ = GetLastError();
    return false;
}

bool StagedFile::Write(std::span<const unsigned char> bytes)
{
    while (!bytes.empty()) {
        // Writes go in pieces of at most 1 MiB; for example, 2.5 MiB goes as writes of 1, 1 and
        // 0.5 MiB.
        const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
        DWORD written = 0;
        if (!WriteFile(file_.get(), bytes.data(), piece, &written, nullptr))
            return Failed();
        // A write that succeeds but writes fewer bytes is reported as a full disk.
        if (written != piece) {
            error_ = ERROR_DISK_FULL;
            return false;
        }
        bytes = bytes.subspan(piece);
    }
    return true;
}

bool StagedFile::Finish(std::optional<FILETIME> times)
{
    FILE_BASIC_INFO basic{};
    if (times) {
        // The two FILETIME halves become one 64-bit time. Without `times`, the fields stay 0,
        // which leaves the file's times unchanged.
        const LARGE_INTEGER value{{times->dwLowDateTime, static_cast<LONG>(times->dwHighDateTime)}};
        basic.CreationTime = basic.LastAccessTime = basic.LastWriteTime = value;
    }
    // Clears every attribute; FILE_ATTRIBUTE_NORMAL is the value that means none.
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file_.get(), FileBasicInfo, &basic, sizeof basic) != FALSE || Failed();
}

bool StagedFile::PutInPlace(bool replace)
{
    const std::wstring target = FullWidePath(target_);
    if (target.empty()) {
        error_ = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    // Without `replace`, the rename fails when anything already stands at the target.
    return (replace ? ReplaceEntry(file_.get(), target) : RenameTo(file_.get(), target, false)) || Failed();
}

bool StagedFile::Withdraw()
{
    // Renamed away first: a file marked for removal keeps its name for as long as anyone
    // (a virus scanner, an indexer) still has a handle open on it, and the file it
    // replaced is to take that name back at once.
    for (unsigned attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // If every attempt fails, the file is still marked for removal below, under its current
        // name.
        if (RenameTo(file_.get(), FullWidePath(TemporaryName(target_, attempt)), false))
            break;
    }
    if (!RemoveWhenClosed(file_.get()))
        return Failed();
    file_.reset();
    return true;
}

void StagedFile::Keep()
{
    // The handle closes without a removal mark, so the file stays under the name it has.
    kept_ = true;
    file_.reset();
}

} // namespace platform
