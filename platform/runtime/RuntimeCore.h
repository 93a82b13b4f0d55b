#pragma once
// The runtime's state: one object per process, created at the first use and
// filled by StartRuntime. The free functions of Runtime.h delegate to it, and
// window procedures reach it through their LoadedWindow.
#include "platform/runtime/LoadedWindow.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Win32Handles.h"
#include "platform/runtime/WindowTemplate.h"

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace platform::detail {

// OLE for the GUI thread (the shell's dialogs and shortcuts need it) while the object lives.
class OleSession {
public:
    OleSession();
    ~OleSession();
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

    bool Started() const { return started_; }

private:
    bool started_;
};

class RuntimeCore final : private ControlTypeRegistry {
public:
    static RuntimeCore& Get();
    ~RuntimeCore() override;

    void Start(const StartupDescription& description);
    void SetEndHook(void (*hook)()) { endHook_ = hook; }

    // Builds and announces a window; false when it could not be loaded.
    bool LoadWindow(int number, int parentNumber, bool modal);
    void RunMessageLoop();
    bool ProcessEvents();
    [[noreturn]] void End(int exitCode);
    [[noreturn]] void EndApplication();
    [[noreturn]] void Fatal(const Text& message, std::optional<int> code);
    FARPROC FindExternal(const ExternalFunctionName& name);

    LoadedWindow* WindowByNumber(int number) const;
    LoadedWindow* FindByHandle(HWND handle) const;
    bool IsLive(unsigned serial) const { return FindBySerial(serial) != nullptr; }

    // Calls the routine bound to an event, unless events are held back: while the
    // window is built, while the program writes a property, and once the program ends.
    // Gives the routine's answer; nothing when no routine ran or it answers nothing.
    RoutineAnswer Raise(LoadedWindow& window, int number, int index, EventArgs args);
    // Program writes raise no event while one of these lives.
    class QuietWrites {
    public:
        explicit QuietWrites(RuntimeCore& core) : core_(core) { ++core_.quietWrites_; }
        ~QuietWrites() { --core_.quietWrites_; }
        QuietWrites(const QuietWrites&) = delete;
        QuietWrites& operator=(const QuietWrites&) = delete;

    private:
        RuntimeCore& core_;
    };

    void KeepWhileHandlerRuns(std::type_index type, std::unique_ptr<HandlerScoped> (*make)());

    const ControlFactory* FactoryFor(const std::string& type) const;
    // Called from WM_NCDESTROY: the window leaves the program's windows.
    void WindowDestroyed(LoadedWindow& window);

private:
    RuntimeCore() = default;
    void RegisterControlType(std::string_view type, ControlFactory factory) override;

    void SetCurrentDirectoryToExecutable();
    void LoadTemplates(const char* resource, std::span<const NamedRoutine> routines);
    LoadedWindow* FindBySerial(unsigned serial) const;

    // Every loop takes its messages through here.
    void Dispatch(MSG& message);
    bool HandleEscape(const MSG& message);
    void RaiseLeftButtonPressed(MSG& message, bool& drop);
    void RunModalLoop(unsigned serial);
    void FreeClosedWindows();
    void CleanUp();

    // Start-up
    std::optional<OleSession> ole_;
    UniqueWindow toolWindow_;
    DWORD guiThread_ = 0;
    std::vector<SupportLibrary*> startedLibraries_;
    std::map<std::string, ControlFactory, std::less<>> factories_;
    std::vector<std::unique_ptr<WindowDefinition>> definitions_;

    // Functions called by name: addresses by "library\0function", libraries by name.
    std::map<std::string, FARPROC> externalFunctions_;
    std::map<std::string, UniqueModule> externalLibraries_;

    // Windows
    std::vector<std::unique_ptr<LoadedWindow>> windows_;
    std::vector<std::unique_ptr<LoadedWindow>> closedWindows_; // freed when no handler runs
    std::map<std::type_index, std::unique_ptr<HandlerScoped>> handlerScoped_; // the same
    unsigned nextSerial_ = 1;

    // Events and the end
    int quietWrites_ = 0;
    int runningHandlers_ = 0;
    bool loopEntered_ = false;
    bool ending_ = false;
    bool cleanedUp_ = false;
    int quitCode_ = 0;
    void (*endHook_)() = nullptr;
};

} // namespace platform::detail
