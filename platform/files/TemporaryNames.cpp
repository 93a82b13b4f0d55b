/*
 * Builds the names under which files wait beside a target, and tidies what ended runs left there.
 * TemporaryName writes a suffix from this process's id, an attempt number and a kind. LeftoverOf
 * reads one back, taking only the exact text TemporaryName would write. TidyLeftoversBeside lists
 * each folder once and matches names to targets by prefix. It leaves names whose process
 * StillRuns, and otherwise either puts a kept file back with PutBack or removes the entry.
 */
#include "platform/files/TemporaryNames.h"

#include "platform/files/EntryHandles.h"
#include "platform/runtime/Win32Handles.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <optional>
#include <utility>

namespace platform {
namespace {

using FindHandle = UniqueHandle<HANDLE, FindClose>;

const char* SuffixOf(TemporaryKind kind) { return kind == TemporaryKind::kKept ? "kept" : "tmp"; }
const wchar_t* WideSuffixOf(TemporaryKind kind) { return kind == TemporaryKind::kKept ? L"kept" : L"tmp"; }

struct Leftover {
    DWORD process;
    TemporaryKind kind;
};

// What a name's ".<process>-<n>.tmp" or ".kept" after the target's own name tells;
// none for any other name, including one not in the exact form this program writes
// (lower-case hexadecimal without leading zeros).
std::optional<Leftover> LeftoverOf(std::wstring_view suffix)
{
    // The scan is the same for both kinds; the rewrite tells them apart and refuses any other
    // spelling. Example: ".1a2c-3.tmp" scans to 0x1a2c, 3 and "tmp" and rewrites to itself, so it
    // is kNew; ".01a2c-3.tmp" rewrites without the zero and is refused.
    for (const TemporaryKind kind : {TemporaryKind::kNew, TemporaryKind::kKept}) {
        unsigned long process = 0;
        unsigned attempt = 0;
        wchar_t extension[8] = {};
        const std::wstring text(suffix);
        if (std::swscanf(text.c_str(), L".%lx-%x.%7ls", &process, &attempt, extension) != 3 ||
            attempt >= kTemporaryNameAttempts)
            continue;
        wchar_t canonical[48];
        std::swprintf(canonical, 48, L".%lx-%x.%ls", process, attempt, WideSuffixOf(kind));
        if (text == canonical)
            return Leftover{static_cast<DWORD>(process), kind};
    }
    return std::nullopt;
}

bool StillRuns(DWORD process)
{
    if (process == GetCurrentProcessId())
        return false; // this process has written nothing there yet
    // A process that cannot be opened, as when no process has that id, counts as ended.
    const HANDLE opened = OpenProcess(SYNCHRONIZE, FALSE, process);
    if (!opened)
        return false;
    const KernelHandle handle(opened);
    // A zero wait only tests the handle: a process handle is signalled once the process has ended.
    return WaitForSingleObject(handle.get(), 0) == WAIT_TIMEOUT;
}

// Puts a kept file back at `target`, where nothing stands; false when it is none to put
// back (a link, a folder) or the rename fails.
bool PutBack(const std::wstring& kept, const std::wstring& target)
{
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    const KernelHandle file = OpenEntry(kept, DELETE | FILE_READ_ATTRIBUTES);
    if (!file)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file.get(), &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           IsEntryItself(file.get(), kept) && RenameTo(file.get(), target, false);
}

} // namespace

std::string TemporaryName(std::string_view target, unsigned attempt, TemporaryKind kind)
{
    char suffix[32];
    // Example: process 0x1a2c, attempt 3, kKept gives ".1a2c-3.kept"; even with 8 hex digits each,
    // the suffix is 24 bytes with the terminator.
    std::snprintf(suffix, sizeof suffix, ".%lx-%x.%s", GetCurrentProcessId(), attempt, SuffixOf(kind));
    return std::string(target) + suffix;
}

bool TemporaryNamesFit(std::string_view target)
{
    // Attempt 15 is "f" and "kept" is longer than "tmp"; an empty path counts as not fitting, and
    // the terminator needs the last of the MAX_PATH characters.
    const std::wstring full = FullWidePath(TemporaryName(target, kTemporaryNameAttempts - 1, TemporaryKind::kKept));
    return !full.empty() && full.size() < MAX_PATH;
}

void TidyLeftoversBeside(const std::vector<std::string>& targets)
{
    // The targets' full paths, by folder; the last backslash is no second byte in UTF-16.
    std::map<std::wstring, std::vector<std::pair<std::wstring, const std::string*>>> byFolder;
    for (const std::string& target : targets) {
        const std::wstring full = FullWidePath(target);
        const std::size_t slash = full.rfind(L'\\');
        if (!full.empty() && slash != std::wstring::npos)
            byFolder[full.substr(0, slash + 1)].emplace_back(full.substr(slash + 1), &target);
    }
    for (const auto& [folder, leaves] : byFolder) {
        WIN32_FIND_DATAW found{};
        const HANDLE first = FindFirstFileW((folder + L"*-*.*").c_str(), &found);
        if (first == INVALID_HANDLE_VALUE)
            continue;
        const FindHandle search(first);
        do {
            const std::wstring_view name = found.cFileName;
            // A continue in a do-while goes to its condition, so the search still moves on to the
            // next entry.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            for (const auto& [leaf, target] : leaves) {
                if (name.size() <= leaf.size() ||
                    CompareStringOrdinal(name.data(), static_cast<int>(leaf.size()), leaf.data(),
                                         static_cast<int>(leaf.size()), TRUE) != CSTR_EQUAL)
                    continue;
                const auto leftover = LeftoverOf(name.substr(leaf.size()));
                if (!leftover || StillRuns(leftover->process))
                    continue;
                const std::wstring path = folder + std::wstring(name);
                // A kept file that cannot be put back, and every new file, is removed; break ends
                // the leaf loop once the name is handled.
                if (!(leftover->kind == TemporaryKind::kKept && PutBack(path, folder + leaf)))
                    RemoveEntry(*target, path);
                break;
            }
        } while (FindNextFileW(search.get(), &found));
    }
}

} // namespace platform
