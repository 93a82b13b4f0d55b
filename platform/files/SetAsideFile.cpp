/*
 * Moves a file out of its name by renaming its open handle to a kept temporary name, then holds
 * that handle so the file can later be renamed back or removed. Move opens the entry itself,
 * refuses folders and links, records the name's on-disk spelling, and tries temporary names until
 * one is free. Destruction and move-assignment put back a file that is still held. PutBack and
 * Discard empty the handle on success, so a later destructor does nothing.
 */
#include "platform/files/SetAsideFile.h"

#include "platform/files/EntryHandles.h"
#include "platform/files/TemporaryNames.h"

namespace platform {
namespace {

bool ClearAttributes(HANDLE file)
{
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

} // namespace

std::optional<SetAsideFile> SetAsideFile::Move(const std::string& target, DWORD* error)
{
    // Every failure writes its code through `error`, which is dereferenced unconditionally.
    const auto fail = [error](DWORD code) {
        *error = code;
        return std::nullopt;
    };
    const std::wstring name = FullWidePath(target);
    if (name.empty())
        return fail(ERROR_FILENAME_EXCED_RANGE);
    KernelHandle file = OpenEntry(name, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    if (!file)
        return fail(GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info))
        return fail(GetLastError());
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsEntryItself(file.get(), name))
        return fail(ERROR_ACCESS_DENIED);

    // Put back later under the name as it stands on disk, whatever case `target` has.
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(name.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return fail(GetLastError());
    FindClose(search);
    // The directory part of the full name, up to and including its last backslash, is joined to
    // the name the search found.
    const std::wstring onDisk = name.substr(0, name.rfind(L'\\') + 1) + found.cFileName;

    for (unsigned attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::wstring asideName = FullWidePath(TemporaryName(target, attempt, TemporaryKind::kKept));
        if (RenameTo(file.get(), asideName, false))
            return SetAsideFile(onDisk, std::move(asideName), std::move(file));
        const DWORD refusal = GetLastError();
        // Only a name that is already taken moves on to the next attempt; any other refusal ends
        // Move.
        if (refusal != ERROR_ALREADY_EXISTS && refusal != ERROR_FILE_EXISTS)
            return fail(refusal);
    }
    return fail(ERROR_FILE_EXISTS);
}

SetAsideFile& SetAsideFile::operator=(SetAsideFile&& other) noexcept
{
    if (this != &other) {
        // The file this object still holds goes back before it takes over the other's.
        PutBack();
        name_ = std::move(other.name_);
        asideName_ = std::move(other.asideName_);
        file_ = std::move(other.file_);
    }
    return *this;
}

SetAsideFile::~SetAsideFile()
{
    if (file_)
        PutBack();
}

bool SetAsideFile::PutBack()
{
    // The rename does not replace, so it fails if something has taken the name; the handle then
    // stays, and the destructor tries again.
    if (!file_ || !RenameTo(file_.get(), name_, false))
        return false;
    file_.reset();
    return true;
}

void SetAsideFile::Discard()
{
    if (!file_)
        return;
    // A read-only file refuses removal.
    const bool removed = ClearAttributes(file_.get()) && RemoveWhenClosed(file_.get());
    file_.reset();
    if (!removed)
        MoveFileExW(asideName_.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

} // namespace platform
