/*
 * Runs the shell's folder browser as a modal step for the whole program: BrowseForFolder holds COM
 * for the call, and ProgramWindowsDisabled keeps the thread's top-level windows disabled only
 * while the browser is open, and lets them go before the chosen item is turned into a path.
 */
#include "platform/osfunctions/ComSupport.h"
#include "platform/osfunctions/OsFunctions.h"
#include "platform/osfunctions/ShellFunctions.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

namespace platform {
namespace {

// Keeps the program's top-level windows disabled while the browser is open, and then
// gives each its former enabled state back, and the foreground and active windows
// their roles. The program's windows all live on the GUI thread, the caller's.
class ProgramWindowsDisabled {
public:
    ProgramWindowsDisabled() : foreground_(GetForegroundWindow()), active_(GetActiveWindow())
    {
        // EnumThreadWindows lists only this thread's top-level windows, so child windows keep
        // their own state.
        EnumThreadWindows(GetCurrentThreadId(), &Record, reinterpret_cast<LPARAM>(&windows_));
        for (const SavedWindow& window : windows_)
            EnableWindow(window.handle, FALSE);
    }
    ~ProgramWindowsDisabled()
    {
        for (const SavedWindow& window : windows_)
            if (IsWindow(window.handle))
                EnableWindow(window.handle, window.enabled);
        // Runs after the re-enabling loop, so each window is enabled again when it takes back its
        // role.
        if (foreground_ && IsWindow(foreground_))
            SetForegroundWindow(foreground_);
        if (active_ && IsWindow(active_))
            SetActiveWindow(active_);
    }
    ProgramWindowsDisabled(const ProgramWindowsDisabled&) = delete;
    ProgramWindowsDisabled& operator=(const ProgramWindowsDisabled&) = delete;

private:
    struct SavedWindow {
        HWND handle;
        BOOL enabled;
    };

    static BOOL CALLBACK Record(HWND window, LPARAM param)
    {
        reinterpret_cast<std::vector<SavedWindow>*>(param)->push_back({window, IsWindowEnabled(window)});
        return TRUE;
    }

    HWND foreground_;
    HWND active_;
    std::vector<SavedWindow> windows_;
};

} // namespace

Text BrowseForFolder(const Text& prompt, bool includeFiles)
{
    // Declared before the id list, so the list is freed with CoTaskMemFree before COM is released.
    const detail::ComApartment apartment;

    char displayName[MAX_PATH] = {};
    BROWSEINFOA info = {};
    info.hwndOwner = GetActiveWindow();
    info.pszDisplayName = displayName;
    info.lpszTitle = prompt.c_str();
    info.ulFlags = BIF_EDITBOX | (includeFiles ? BIF_BROWSEINCLUDEFILES : 0);

    detail::UniqueIdList chosen;
    {
        const ProgramWindowsDisabled disabled;
        chosen.reset(shell::BrowseForFolder(&info));
    }
    // Null when the user cancelled.
    if (!chosen)
        return {};
    char path[MAX_PATH] = {};
    // Fails for items, such as virtual folders, that have no file-system path.
    if (!shell::GetPathFromIDList(chosen.get(), path))
        return {};
    return Text(path);
}

} // namespace platform
