#include "platform/files/TemporaryNames.h"

#include "platform/files/EntryHandles.h"
#include "platform/runtime/Win32Handles.h"
#include "platform/text/CodePage.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>

namespace platform {
namespace {

using FindHandle = UniqueHandle<HANDLE, FindClose>;

// The process of a leftover's name ".<process>-<n>.tmp" after the target's own name;
// none for any other name.
std::optional<DWORD> ProcessOfLeftover(std::wstring_view suffix)
{
    unsigned long process = 0;
    unsigned attempt = 0;
    int consumed = 0;
    const std::wstring text(suffix);
    if (std::swscanf(text.c_str(), L".%lx-%x.tmp%n", &process, &attempt, &consumed) != 2 ||
        consumed != static_cast<int>(text.size()) || attempt >= kTemporaryNameAttempts)
        return std::nullopt;
    // Only the form this program writes: lower-case hexadecimal, no leading zeros.
    wchar_t canonical[48];
    std::swprintf(canonical, 48, L".%lx-%x.tmp", process, attempt);
    if (text != canonical)
        return std::nullopt;
    return static_cast<DWORD>(process);
}

bool StillRuns(DWORD process)
{
    if (process == GetCurrentProcessId())
        return false; // this process has written nothing there yet
    const HANDLE opened = OpenProcess(SYNCHRONIZE, FALSE, process);
    if (!opened)
        return false;
    const KernelHandle handle(opened);
    return WaitForSingleObject(handle.get(), 0) == WAIT_TIMEOUT;
}

} // namespace

std::string TemporaryName(std::string_view target, unsigned attempt)
{
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%lx-%x.tmp", GetCurrentProcessId(), attempt);
    return std::string(target) + suffix;
}

bool TemporaryNamesFit(std::string_view target)
{
    const std::wstring full = FullWidePath(TemporaryName(target, kTemporaryNameAttempts - 1));
    return !full.empty() && full.size() < MAX_PATH;
}

void RemoveLeftoversBeside(const std::string& target)
{
    const std::wstring wideTarget = FullWidePath(target);
    const std::size_t slash = wideTarget.rfind(L'\\');
    if (wideTarget.empty() || slash == std::wstring::npos)
        return;
    const std::wstring folder = wideTarget.substr(0, slash + 1);
    const std::wstring leaf = wideTarget.substr(slash + 1);

    WIN32_FIND_DATAW found{};
    const HANDLE first = FindFirstFileW((wideTarget + L".*.tmp").c_str(), &found);
    if (first == INVALID_HANDLE_VALUE)
        return;
    const FindHandle search(first);
    do {
        const std::wstring_view name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name.size() <= leaf.size() ||
            CompareStringOrdinal(name.data(), static_cast<int>(leaf.size()), leaf.data(),
                                 static_cast<int>(leaf.size()), TRUE) != CSTR_EQUAL)
            continue;
        const auto process = ProcessOfLeftover(name.substr(leaf.size()));
        if (process && !StillRuns(*process))
            RemoveEntry(target, folder + std::wstring(name));
    } while (FindNextFileW(search.get(), &found));
}

} // namespace platform
