#pragma once
// Answers the message boxes that one GUI thread shows, from a thread of its own, and
// records what each box looked like. Only that thread's windows are looked at, so
// tests running beside this one in the same Wine prefix do not interfere.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace qtest {

struct SeenBox {
    std::string title;
    std::string text;       // the box's static texts, joined
    int buttons = 0;
    bool owned = false;     // has an owner window
    bool otherWindowsEnabled = true; // the thread's other top-level windows took input meanwhile
};

class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(DWORD guiThread = GetCurrentThreadId())
        : guiThread_(guiThread), thread_([this] { Run(); })
    {
    }
    ~MessageBoxAnswerer() { Stop(); }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // Stops answering and gives every box seen, in order.
    const std::vector<SeenBox>& Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return seen_;
    }

private:
    struct Windows {
        HWND box = nullptr;
        std::vector<HWND> others;
    };

    static std::string Text(HWND window)
    {
        char text[512] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static std::string ClassOf(HWND window)
    {
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        return name;
    }

    static BOOL CALLBACK Collect(HWND window, LPARAM param)
    {
        auto& windows = *reinterpret_cast<Windows*>(param);
        if (ClassOf(window) == "#32770" && IsWindowVisible(window))
            windows.box = window;
        else if (IsWindowVisible(window))
            windows.others.push_back(window);
        return TRUE;
    }

    Windows Find() const
    {
        Windows found;
        EnumThreadWindows(guiThread_, &Collect, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    void Run()
    {
        while (!stop_) {
            const Windows windows = Find();
            if (!windows.box) {
                Sleep(10);
                continue;
            }
            SeenBox seen;
            seen.title = Text(windows.box);
            seen.owned = GetWindow(windows.box, GW_OWNER) != nullptr;
            for (HWND other : windows.others)
                seen.otherWindowsEnabled = seen.otherWindowsEnabled && IsWindowEnabled(other);
            for (HWND child = GetWindow(windows.box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (!IsWindowVisible(child))
                    continue;
                const std::string kind = ClassOf(child);
                if (kind == "Button")
                    ++seen.buttons;
                else if (kind == "Static")
                    seen.text += Text(child);
            }
            seen_.push_back(seen);
            PostMessageA(windows.box, WM_COMMAND, IDOK, 0);
            while (IsWindow(windows.box))
                Sleep(5);
        }
    }

    DWORD guiThread_;
    std::atomic<bool> stop_{false};
    std::vector<SeenBox> seen_;
    std::thread thread_;
};

} // namespace qtest
