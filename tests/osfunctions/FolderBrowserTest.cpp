/*
 * Drives the folder-browse command from a second thread while the test thread sits inside
 * BrowseForFolder. A BrowserUser starts its thread when it is built, polls the building thread's
 * windows for the dialog, records what it sees into a SeenBrowser, then presses OK or Cancel. The
 * test calls Finish after BrowseForFolder returns, to join that thread and read the record. The
 * user must therefore be built on the GUI thread and before the call that opens the dialog.
 */
#include "files/ScratchFolder.h"
#include "platform/osfunctions/OsFunctions.h"
#include "platform/runtime/Win32Handles.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <commctrl.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using platform::UniqueWindow;

std::string TextOf(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// What the browser looked like while it was open.
struct SeenBrowser {
    // Stays false when no dialog turned up within Run's wait, so the tests assert it before
    // trusting the other fields.
    bool shown = false;
    HWND owner = nullptr;
    std::string staticTexts;        // joined
    std::vector<bool> windowsEnabled; // of the watched windows, in order
};

// Plays the user at the folder browser that the GUI thread opens, from a thread of
// its own: waits for the dialog, notes what it and the program's windows look like,
// then selects `choice` and presses OK, or cancels when `choice` is empty.
class BrowserUser {
public:
    // guiThread_ is the id of the building thread, which is the thread Run searches for the
    // dialog, so the object must be built on the thread that will open it.
    BrowserUser(std::vector<HWND> watched, std::string choice)
        : guiThread_(GetCurrentThreadId()), watched_(std::move(watched)), choice_(std::move(choice)),
          thread_([this] { Run(); })
    {
    }
    // Joins when Finish was not called, since destroying a joinable std::thread calls
    // std::terminate.
    ~BrowserUser()
    {
        if (thread_.joinable())
            thread_.join();
    }
    BrowserUser(const BrowserUser&) = delete;
    BrowserUser& operator=(const BrowserUser&) = delete;

    // Call at most once, because a second join on the finished thread throws. The join also orders
    // the worker's writes to seen_ before the caller reads them.
    const SeenBrowser& Finish()
    {
        thread_.join();
        return seen_;
    }

private:
    static BOOL CALLBACK FindDialog(HWND window, LPARAM param)
    {
        // #32770 is the predefined dialog-box class. Returning FALSE stops the enumeration at the
        // first visible one, and EnumThreadWindows visits only top-level windows.
        if (ClassOf(window) == "#32770" && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK CollectStatics(HWND window, LPARAM param)
    {
        if (ClassOf(window) == "Static")
            *reinterpret_cast<std::string*>(param) += TextOf(window) + "|";
        return TRUE;
    }

    // The browser may still be filling its tree when it first shows, and then ignores
    // the selection: selects until the tree's caret lies off the root (the desktop).
    void Select(HWND dialog) const
    {
        const HWND tree = FindWindowExA(dialog, nullptr, "SysTreeView32", nullptr);
        // At most 100 tries 20 ms apart, about two seconds. If the caret never leaves the root, OK
        // is still pressed on whatever is selected.
        for (int attempt = 0; attempt < 100; ++attempt) {
            // A TRUE wParam tells the dialog that lParam is a path string rather than an item
            // list.
            SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(choice_.c_str()));
            const LRESULT caret = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
            const LRESULT root = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
            if (caret && caret != root)
                return;
            Sleep(20);
        }
    }

    void Run()
    {
        HWND dialog = nullptr;
        // Up to 1000 polls 10 ms apart, about ten seconds, for the dialog to appear.
        for (int wait = 0; wait < 1000 && !dialog; ++wait) {
            EnumThreadWindows(guiThread_, &FindDialog, reinterpret_cast<LPARAM>(&dialog));
            if (!dialog)
                Sleep(10);
        }
        if (!dialog)
            return;
        seen_.shown = true;
        seen_.owner = GetWindow(dialog, GW_OWNER);
        EnumChildWindows(dialog, &CollectStatics, reinterpret_cast<LPARAM>(&seen_.staticTexts));
        for (HWND window : watched_)
            seen_.windowsEnabled.push_back(IsWindowEnabled(window) != FALSE);
        if (choice_.empty()) {
            // Posted rather than sent, so this thread does not wait for the GUI thread to handle
            // the command and close the dialog.
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        } else {
            Select(dialog);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }
    }

    DWORD guiThread_;
    std::vector<HWND> watched_;
    std::string choice_;
    SeenBrowser seen_;
    // Declared last so that every other member is initialised before the thread starts running
    // Run.
    std::thread thread_;
};

// The program's top-level windows: the active main window, another enabled one and
// one that is disabled already.
class FolderBrowserTest : public testing::Test {
protected:
    // The windows are made in the order other, disabled, main, and main is activated last. The
    // ASSERT stops the test if main cannot be made active, since the owner and restored-activation
    // checks depend on it. Registering the class again in a later test fails, and the first
    // registration stays in use.
    void SetUp() override
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "FolderBrowserTestWindow";
        RegisterClassA(&windowClass);
        other_.reset(MakeWindow("other", 300));
        disabled_.reset(MakeWindow("disabled", 500));
        EnableWindow(disabled_.get(), FALSE);
        main_.reset(MakeWindow("main", 100));
        SetForegroundWindow(main_.get());
        SetActiveWindow(main_.get());
        ASSERT_EQ(GetActiveWindow(), main_.get());
    }

    static HWND MakeWindow(const char* title, int left)
    {
        return CreateWindowExA(0, "FolderBrowserTestWindow", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 100,
                               200, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }

    // This order is the order of SeenBrowser::windowsEnabled and of the tests' expected vectors.
    std::vector<HWND> Watched() const { return {main_.get(), other_.get(), disabled_.get()}; }

    UniqueWindow other_;
    UniqueWindow disabled_;
    UniqueWindow main_;
};

TEST_F(FolderBrowserTest, GivesThePathOfTheChosenItem)
{
    const qtest::ScratchFolder folder("browse");
    folder.MakeFolder("安装 目录");
    folder.MakeFile("说明.txt");
    struct Case {
        std::string choice;
        bool includeFiles;
        std::string expected;
    };
    // The file case passes includeFiles so that a file, not only a folder, can be chosen.
    const Case cases[] = {
        {folder / "安装 目录", false, folder / "安装 目录"}, // no backslash added
        {"C:\\", false, "C:\\"},                           // a root keeps its own
        {folder / "说明.txt", true, folder / "说明.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        BrowserUser user(Watched(), c.choice);
        const platform::Text path = platform::BrowseForFolder("请选择安装路径", c.includeFiles);
        const SeenBrowser& seen = user.Finish();
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.owner, main_.get());
        EXPECT_NE(seen.staticTexts.find("请选择安装路径"), std::string::npos) << seen.staticTexts;
        EXPECT_EQ(path.str(), c.expected);
    }
}

TEST_F(FolderBrowserTest, CancelGivesTheAbsentText)
{
    BrowserUser user(Watched(), "");
    EXPECT_TRUE(platform::BrowseForFolder("请选择安装路径", true).empty());
    EXPECT_TRUE(user.Finish().shown);
}

TEST_F(FolderBrowserTest, DisablesTheProgramsWindowsWhileOpenAndRestoresThemAfter)
{
    BrowserUser user(Watched(), "C:\\");
    platform::BrowseForFolder("请选择安装路径", true);
    const SeenBrowser& seen = user.Finish();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.windowsEnabled, (std::vector<bool>{false, false, false}));

    // Afterwards the window that was disabled beforehand stays disabled, so the earlier state is
    // restored rather than every window enabled, and activation returns to main.
    EXPECT_TRUE(IsWindowEnabled(main_.get()));
    EXPECT_TRUE(IsWindowEnabled(other_.get()));
    EXPECT_FALSE(IsWindowEnabled(disabled_.get()));
    EXPECT_EQ(GetActiveWindow(), main_.get());
    EXPECT_EQ(GetForegroundWindow(), main_.get());
}

} // namespace
