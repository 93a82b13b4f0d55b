/*
 * Writes a member under a temporary name beside its target. The file is created exclusively with
 * CREATE_NEW and a suffix made from the process id. The same handle stays open through Write,
 * Finish and PutInPlace, so the rename moves exactly the file that was written. The destructor
 * deletes the temporary file unless PutInPlace succeeded, and a moved-from object counts as placed
 * so that only one owner deletes. A read-only target loses its attributes for the rename and gets
 * them back if the rename still fails.
 */
#include "platform/zip/MemberFile.h"

#include "platform/text/CodePage.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace platform::zip::detail {
namespace {

// WriteFile takes a DWORD count, so spans are written in pieces of at most 1 MiB.
constexpr std::size_t kLargestWrite = 1 << 20;
// Attempts run from 0 through 15, and NamesFit checks the name of the last one.
constexpr int kNameAttempts = 16;

// "<target>.<process>-<attempt>.tmp": no other process picks the same name.
std::string TemporaryName(const std::string& target, int attempt)
{
    char suffix[32];
    // With process id 0x1a2c and attempt 3, "C:\d\a.txt" becomes "C:\d\a.txt.1a2c-3.tmp"; both
    // numbers are printed in hexadecimal.
    std::snprintf(suffix, sizeof suffix, ".%lx-%x.tmp", GetCurrentProcessId(), static_cast<unsigned>(attempt));
    return target + suffix;
}

std::optional<FILETIME> FileTimeOfDos(std::uint32_t dosDateTime)
{
    FILETIME local{};
    FILETIME universal{};
    // The DOS date is the high word and the time the low word. The DOS time is local, so it is
    // converted to UTC before it is stored; an invalid date yields no time.
    if (!DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) ||
        !LocalFileTimeToFileTime(&local, &universal))
        return std::nullopt;
    return universal;
}

// Times and attributes in one call on the open file.
bool SetTimesAndAttributes(HANDLE file, std::uint32_t dosDateTime)
{
    FILE_BASIC_INFO basic{};
    // When the time cannot be converted, the times stay zero, which SetFileInformationByHandle
    // takes as leaving them unchanged.
    if (const auto time = FileTimeOfDos(dosDateTime)) {
        const LARGE_INTEGER value{{time->dwLowDateTime, static_cast<LONG>(time->dwHighDateTime)}};
        basic.CreationTime = basic.LastAccessTime = basic.LastWriteTime = value;
    }
    // Normal attributes clear any read-only, hidden or system attribute the file might carry.
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

// Renames the open file to `target`, replacing a file there.
bool RenameOver(HANDLE file, const std::wstring& target)
{
    // FILE_RENAME_INFO already holds one WCHAR of FileName, so the zeroed buffer has a spare
    // character after the name. The name needs no terminator, since its length is given.
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::copy(target.begin(), target.end(), rename->FileName);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != FALSE;
}

// The target as a full UTF-16 path, which a rename through a handle needs.
std::wstring FullWidePath(const std::string& ansi)
{
    const std::wstring wide = Widen(ansi);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    // The first call returns the size with the terminating zero and the second the length without
    // it. Any other result means failure, given as an empty path.
    std::wstring full(length, L'\0');
    if (wide.empty() || length == 0 || GetFullPathNameW(wide.c_str(), length, full.data(), nullptr) != length - 1)
        return {};
    // Drops the terminating zero from the string's size.
    full.resize(length - 1);
    return full;
}

// Renaming over a read-only file is refused: such a target loses its attributes
// first, and gets them back when it still cannot be replaced.
bool ReplaceTarget(HANDLE file, const std::string& target)
{
    const std::wstring wideTarget = FullWidePath(target);
    if (wideTarget.empty())
        return false;
    if (RenameOver(file, wideTarget))
        return true;
    const DWORD attributes = GetFileAttributesA(target.c_str());
    // Only an existing file, not a folder, has its attributes cleared and the rename retried;
    // otherwise the first failure stands.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL))
        return false;
    if (RenameOver(file, wideTarget))
        return true;
    // Restores the original attributes so that a failed replacement leaves the target as it was.
    SetFileAttributesA(target.c_str(), attributes);
    return false;
}

} // namespace

bool MemberFile::NamesFit(const std::string& target)
{
    // The last attempt's name is the longest.
    return Widen(TemporaryName(target, kNameAttempts - 1)).size() < MAX_PATH;
}

std::optional<MemberFile> MemberFile::Create(const std::string& target)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temporary = TemporaryName(target, attempt);
        // Share mode 0 keeps other processes out while the file is written, and DELETE access is
        // what a rename through the handle requires. CREATE_NEW fails rather than open a file
        // already there.
        const HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return MemberFile(target, std::move(temporary), KernelHandle(file));
        // Only a name already taken moves on to the next attempt. Any other error, such as a
        // missing folder or denied access, ends the search at once.
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    return std::nullopt;
}

MemberFile::MemberFile(std::string target, std::string temporary, KernelHandle file)
    : target_(std::move(target)), temporary_(std::move(temporary)), file_(std::move(file))
{
}

MemberFile::MemberFile(MemberFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), file_(std::move(other.file_)),
      placed_(std::exchange(other.placed_, true))
{
}

MemberFile::~MemberFile()
{
    if (placed_)
        return;
    // The handle is closed first, because a file opened without sharing cannot be deleted while it
    // is open.
    file_.reset();
    DeleteFileA(temporary_.c_str());
}

bool MemberFile::Write(std::span<const unsigned char> bytes)
{
    while (!bytes.empty()) {
        const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
        DWORD written = 0;
        // A short write, as on a full disk, counts as failure.
        if (!WriteFile(file_.get(), bytes.data(), piece, &written, nullptr) || written != piece)
            return false;
        bytes = bytes.subspan(piece);
    }
    return true;
}

bool MemberFile::Finish(std::uint32_t dosDateTime)
{
    return SetTimesAndAttributes(file_.get(), dosDateTime);
}

bool MemberFile::PutInPlace()
{
    // On failure placed_ stays false, so the destructor removes the file, which is still under its
    // temporary name.
    placed_ = ReplaceTarget(file_.get(), target_);
    file_.reset();
    return placed_;
}

} // namespace platform::zip::detail
