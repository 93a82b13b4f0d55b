#include "platform/files/EntryHandles.h"

#include "platform/files/TemporaryNames.h"
#include "platform/runtime/Win32Handles.h"
#include "platform/text/CodePage.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The path the system resolves an open handle to; empty when it cannot tell.
std::wstring FinalPathOf(HANDLE opened)
{
    std::wstring path(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = GetFinalPathNameByHandleW(opened, path.data(), static_cast<DWORD>(path.size()), 0);
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length + 1);
    }
    return {};
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool SetAttributes(HANDLE file, DWORD attributes)
{
    FILE_BASIC_INFO basic{}; // times of 0 stay as they are
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

// The attributes of the file at `target` when it is a read-only file of its own (no
// link, no folder), after clearing them; none otherwise. The handle is closed at once:
// a file with any handle open on it cannot be replaced.
std::optional<DWORD> ClearReadOnly(const std::wstring& target)
{
    const KernelHandle standing = OpenEntry(target, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!standing || !GetFileInformationByHandle(standing.get(), &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !IsEntryItself(standing.get(), target) || !SetAttributes(standing.get(), FILE_ATTRIBUTE_NORMAL))
        return std::nullopt;
    return info.dwFileAttributes;
}

// Gives the file at `target` its attributes back, when it is still a file of its own.
void RestoreAttributes(const std::wstring& target, DWORD attributes)
{
    const KernelHandle standing = OpenEntry(target, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    if (standing && IsEntryItself(standing.get(), target))
        SetAttributes(standing.get(), attributes);
}

} // namespace

KernelHandle OpenEntry(const std::wstring& path, DWORD access)
{
    const HANDLE opened = CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return KernelHandle(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
}

std::wstring FullWidePath(std::string_view ansi)
{
    const std::wstring wide = Widen(ansi);
    if (wide.empty())
        return {};
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return {};
    std::wstring full(length, L'\0');
    if (GetFullPathNameW(wide.c_str(), length, full.data(), nullptr) != length - 1)
        return {};
    full.resize(length - 1);
    return full;
}

bool RenameTo(HANDLE file, const std::wstring& target, bool replace)
{
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = replace ? TRUE : FALSE;
    rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::copy(target.begin(), target.end(), rename->FileName);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != FALSE;
}



bool ReplaceEntry(HANDLE file, const std::wstring& target)
{
    if (RenameTo(file, target, true))
        return true;
    const DWORD refusal = GetLastError();
    const auto attributes = refusal == ERROR_ACCESS_DENIED ? ClearReadOnly(target) : std::nullopt;
    if (!attributes) {
        SetLastError(refusal);
        return false;
    }
    if (RenameTo(file, target, true))
        return true;
    const DWORD stillRefused = GetLastError();
    RestoreAttributes(target, *attributes);
    SetLastError(stillRefused);
    return false;
}

bool RemoveWhenClosed(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

bool IsEntryItself(HANDLE opened, const std::wstring& path)
{
    // Windows opens a link itself when asked to (FILE_FLAG_OPEN_REPARSE_POINT): its tag
    // tells. Other reparse points (cloud placeholders, compressed files) are files.
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (GetFileInformationByHandleEx(opened, FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(tag.ReparseTag))
        return false;

    // Wine follows a link at every open: the path it resolves the handle to tells. A
    // system that cannot tell has shown no link above.
    const std::size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos)
        return false;
    const HANDLE parentOpened = CreateFileW(path.substr(0, slash + 1).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (parentOpened == INVALID_HANDLE_VALUE)
        return true;
    const KernelHandle parent(parentOpened);
    std::wstring expected = FinalPathOf(parent.get());
    const std::wstring actual = FinalPathOf(opened);
    if (expected.empty() || actual.empty())
        return true;
    if (expected.back() != L'\\')
        expected += L'\\';
    expected += path.substr(slash + 1);
    return SameIgnoringCase(expected, actual);
}

bool RemoveEntry(const std::string& besideTarget, const std::wstring& path)
{
    for (unsigned attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const HANDLE created = CreateFileW(FullWidePath(TemporaryName(besideTarget, attempt)).c_str(), DELETE, 0,
                                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return false;
        }
        const KernelHandle placeholder(created);
        if (ReplaceEntry(placeholder.get(), path))
            return RemoveWhenClosed(placeholder.get());
        RemoveWhenClosed(placeholder.get());
        return false;
    }
    return false;
}

} // namespace platform
