/*
 * Makes a message-only window and registers it for SHCNE_ASSOCCHANGED over the whole namespace
 * under the desktop, delivered as the kNotice message. The window procedure finds its watcher
 * through GWLP_USERDATA and counts. Notices arrive only while the creating thread's messages are
 * pumped, which Count does, so the watcher is used on the thread that built it. Copying is deleted
 * because the window holds this object's address.
 */
#pragma once
// Counts the shell's "associations changed" notices that reach this thread.
#include <windows.h>
#include <shlobj.h>

namespace qtest {

class ShellNotificationWatcher {
public:
    ShellNotificationWatcher()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "QelvoTestShellWatcher";
        // For a second watcher this fails because the class already exists, and the existing class
        // still serves CreateWindowA.
        RegisterClassA(&windowClass);
        window_ = CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
        // The pointer is set only after creation, so messages sent during creation find null user
        // data, which Procedure checks for.
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop_);
        // TRUE makes the watch recursive from the desktop root.
        const SHChangeNotifyEntry everything{desktop_, TRUE};
        // A failure returns 0, which Registered() reports.
        registration_ = SHChangeNotifyRegister(window_, SHCNRF_ShellLevel, SHCNE_ASSOCCHANGED, kNotice, 1,
                                               &everything);
    }
    ~ShellNotificationWatcher()
    {
        SHChangeNotifyDeregister(registration_);
        DestroyWindow(window_);
        CoTaskMemFree(desktop_);
    }
    ShellNotificationWatcher(const ShellNotificationWatcher&) = delete;
    ShellNotificationWatcher& operator=(const ShellNotificationWatcher&) = delete;

    bool Registered() const { return registration_ != 0; }

    // Notices received so far, after letting queued ones arrive.
    int Count()
    {
        // Ten rounds of draining, each followed by 5 ms of sleep, so notices posted up to about 50
        // ms later still get counted.
        for (int round = 0; round < 10; ++round) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
            Sleep(5);
        }
        return count_;
    }

private:
    static constexpr UINT kNotice = WM_APP + 17;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kNotice) {
            auto* self = reinterpret_cast<ShellNotificationWatcher*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            // lParam carries the event bits, and only the associations bit is counted.
            if (self && (static_cast<LONG>(lParam) & SHCNE_ASSOCCHANGED))
                ++self->count_;
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    PIDLIST_ABSOLUTE desktop_ = nullptr;
    ULONG registration_ = 0;
    int count_ = 0;
};

} // namespace qtest
