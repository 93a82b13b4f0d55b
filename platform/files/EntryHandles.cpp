#include "platform/files/EntryHandles.h"

#include "platform/files/TemporaryNames.h"
#include "platform/runtime/Win32Handles.h"
#include "platform/text/CodePage.h"

#include <algorithm>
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

} // namespace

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

namespace {

bool SetAttributes(HANDLE file, DWORD attributes)
{
    FILE_BASIC_INFO basic{}; // times of 0 stay as they are
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

} // namespace

bool ReplaceEntry(HANDLE file, const std::wstring& target)
{
    if (RenameTo(file, target, true))
        return true;
    const DWORD refusal = GetLastError();
    if (refusal != ERROR_ACCESS_DENIED)
        return false;
    const HANDLE opened = CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        SetLastError(refusal);
        return false;
    }
    const KernelHandle standing(opened);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(standing.get(), &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsEntryItself(standing.get(), target) ||
        !SetAttributes(standing.get(), FILE_ATTRIBUTE_NORMAL)) {
        SetLastError(refusal);
        return false;
    }
    if (RenameTo(file, target, true))
        return true;
    const DWORD stillRefused = GetLastError();
    SetAttributes(standing.get(), info.dwFileAttributes);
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
    const std::size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos)
        return false;
    const HANDLE parentOpened = CreateFileW(path.substr(0, slash + 1).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (parentOpened == INVALID_HANDLE_VALUE)
        return false;
    const KernelHandle parent(parentOpened);
    std::wstring expected = FinalPathOf(parent.get());
    const std::wstring actual = FinalPathOf(opened);
    if (expected.empty() || actual.empty())
        return false;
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
