/*
 * Holds the process's single runtime state and drives it. Start confines DLL search, starts OLE
 * and a hidden tool window, starts the support libraries, then parses the window templates into
 * definitions whose events are bound to routines by name. LoadWindow builds windows from those
 * definitions and announces them through Raise; for a modal load it runs a nested loop until the
 * window is gone. Every loop passes its messages through Dispatch, and closed windows and
 * handler-scoped objects are freed only while runningHandlers_ is zero.
 */
#include "platform/runtime/RuntimeCore.h"

#include "platform/runtime/DllSearch.h"
#include "platform/runtime/Resources.h"

#include <windowsx.h>
#include <ole2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <utility>

namespace platform::detail {
namespace {

constexpr char kToolClass[] = "RuntimeToolWindow";
constexpr char kTemplatesUnreadable[] = "载入窗口模板数据段出错!";

// GetKeyState sets the sign bit of its result while the key is down.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

// Copies the named resource's bytes, or gives nothing when the resource is absent or empty;
// ParseWindowTemplates gets it as its way to fetch a resource by name.
std::optional<std::vector<std::uint8_t>> LoadResourceCopy(const std::string& name)
{
    const auto bytes = ResourceBytes(name.c_str());
    if (bytes.empty())
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The class is registered only once per instance, because GetClassInfoExA finds it on a later
// Start; the window is a zero-size popup without WS_VISIBLE, and DefWindowProcA handles its
// messages.
HWND CreateToolWindow(HINSTANCE instance)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (!GetClassInfoExA(instance, kToolClass, &windowClass)) {
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kToolClass;
        RegisterClassExA(&windowClass);
    }
    return CreateWindowExA(WS_EX_TOOLWINDOW, kToolClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                           nullptr);
}

// Counts the program's routines running, so that closed windows are freed only
// when none of their code can be on the stack.
class RunningHandler {
public:
    explicit RunningHandler(int& count) : count_(count) { ++count_; }
    ~RunningHandler() { --count_; }
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;

private:
    int& count_;
};

} // namespace

// started_ records whether OleInitialize succeeded, so that only a successful call is balanced by
// OleUninitialize.
OleSession::OleSession() : started_(SUCCEEDED(OleInitialize(nullptr))) {}

OleSession::~OleSession()
{
    if (started_)
        OleUninitialize();
}

RuntimeCore& RuntimeCore::Get()
{
    static RuntimeCore core;
    return core;
}

RuntimeCore::~RuntimeCore()
{
    // Reached only when the process ends without EndProgram (a test program's return from main).
    ending_ = true;
    // ending_ is set first, so a window destroyed here raises no event and posts no quit message.
    windows_.clear();
    closedWindows_.clear();
    ole_.reset();
}

void RuntimeCore::Start(const StartupDescription& description)
{
    ConfineDllSearch();
    // OLE is started again only when there is no session or the earlier OleInitialize failed; a
    // working session is kept.
    if (!ole_ || !ole_->Started())
        ole_.emplace();
    SetCurrentDirectoryToExecutable();

    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!toolWindow_)
        toolWindow_.reset(CreateToolWindow(instance));
    guiThread_ = GetCurrentThreadId();
    LoadedWindow::RegisterWindowClass(instance);

    // Looked up at their first call (FindExternal).
    for (const ExternalFunctionName& name : description.externalFunctions)
        externalFunctions_.try_emplace(std::string(name.library) + '\0' + name.function, nullptr);

    // Each library registers its control types before the templates load; startedLibraries_ keeps
    // the start order so that CleanUp can end them in reverse.
    for (SupportLibrary* library : description.libraries) {
        library->Start(*this);
        startedLibraries_.push_back(library);
    }
    LoadTemplates(description.templatesResource, description.routines);
}

void RuntimeCore::SetCurrentDirectoryToExecutable()
{
    // GetModuleFileNameA returns the length it wrote, and resize trims to it; a failure gives 0,
    // the string becomes empty and no backslash is found.
    std::string path(32768, '\0');
    path.resize(GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size())));
    // The last backslash; a double-byte character's second byte may look like one.
    std::size_t last = std::string::npos;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (IsDBCSLeadByte(static_cast<BYTE>(path[at])) && at + 1 < path.size())
            ++at;
        else if (path[at] == '\\')
            last = at;
    }
    if (last == std::string::npos)
        return;
    // For "C:\app\x.exe" last is 6 and the directory becomes "C:\app"; for "C:\x.exe" last is 2,
    // leaving "C:".
    path.resize(last);
    if (path.size() == 2 && path[1] == ':')
        path += '\\'; // "C:" alone would mean the drive's current directory
    SetCurrentDirectoryA(path.c_str());
}

void RuntimeCore::LoadTemplates(const char* resource, std::span<const NamedRoutine> routines)
{
    // A null resource name, a missing or empty resource and a parse failure all end in the same
    // fatal error.
    const auto bytes = resource ? ResourceBytes(resource) : std::span<const std::uint8_t>{};
    auto layouts = bytes.empty() ? std::nullopt
                                 : ParseWindowTemplates(
                                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                       LoadResourceCopy);
    if (!layouts)
        Fatal(kTemplatesUnreadable, std::nullopt);

    // emplace keeps the first routine of a repeated name.
    std::map<std::string_view, const NamedRoutine*> byName;
    for (const NamedRoutine& routine : routines)
        byName.emplace(routine.name, &routine);

    for (WindowTemplate& layout : *layouts) {
        auto definition = std::make_unique<WindowDefinition>();
        definition->layout = std::move(layout);
        // Stores the routine under (number, event), and a repeated pair keeps the last binding; an
        // unknown routine name counts as unreadable templates and ends the program.
        auto bind = [&](int number, const EventBinding& binding) {
            const auto found = byName.find(binding.routine);
            if (found == byName.end())
                Fatal(kTemplatesUnreadable, std::nullopt);
            definition->handlers[{number, binding.event}] = found->second->call;
        };
        for (const EventBinding& binding : definition->layout.events)
            bind(definition->layout.self, binding);
        for (const ControlTemplate& control : definition->layout.controls)
            for (const EventBinding& binding : control.events)
                bind(control.number, binding);
        // Held by pointer, so a definition keeps its address when the vector reallocates; each
        // LoadedWindow is built from a reference to it.
        definitions_.push_back(std::move(definition));
    }
}

void RuntimeCore::RegisterControlType(std::string_view type, ControlFactory factory)
{
    // A later registration of the same type name replaces the earlier factory.
    factories_[std::string(type)] = std::move(factory);
}

const ControlFactory* RuntimeCore::FactoryFor(const std::string& type) const
{
    const auto found = factories_.find(type);
    return found == factories_.end() ? nullptr : &found->second;
}

// ---------------------------------------------------------------- windows

LoadedWindow* RuntimeCore::WindowByNumber(int number) const
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->Number() == number)
            return it->get();
    return nullptr;
}

LoadedWindow* RuntimeCore::FindByHandle(HWND handle) const
{
    // A null handle matches no window, not even one whose Build left it without a handle.
    if (!handle)
        return nullptr;
    for (const auto& window : windows_)
        if (window->Handle() == handle)
            return window.get();
    return nullptr;
}

// Each load takes the next serial, so code that runs handlers finds its window again by serial
// instead of keeping a pointer that a handler could leave dangling.
LoadedWindow* RuntimeCore::FindBySerial(unsigned serial) const
{
    for (const auto& window : windows_)
        if (window->Serial() == serial)
            return window.get();
    return nullptr;
}

bool RuntimeCore::LoadWindow(int number, int parentNumber, bool modal)
{
    const auto definition = std::find_if(definitions_.begin(), definitions_.end(),
                                         [&](const auto& d) { return d->layout.number == number; });
    if (definition == definitions_.end())
        return false;
    LoadedWindow* parent = nullptr;
    if (parentNumber != 0 && !(parent = WindowByNumber(parentNumber)))
        return false;
    if (LoadedWindow* open = WindowByNumber(number)) {
        SetForegroundWindow(open->Handle());
        return true;
    }
    // The parent's serial is kept, not its pointer, because the parent may be destroyed while the
    // modal loop below runs.
    const unsigned parentSerial = parent ? parent->Serial() : 0;

    windows_.push_back(std::make_unique<LoadedWindow>(*this, **definition, nextSerial_++));
    LoadedWindow* window = windows_.back().get();
    const unsigned serial = window->Serial();
    // After a failed Build the window is discarded, and WindowDestroyed posts no quit message for
    // a discarded window.
    if (!window->Build(parent ? parent->Handle() : nullptr)) {
        window->Discard();
        return false;
    }

    // Created, moved, resized: once each, and only while the window still exists.
    window->SetStage(LoadedWindow::Stage::Announcing);
    // Any handler may close the window, so it is found again after each event; when it is gone the
    // sequence stops and LoadWindow still reports true.
    for (int event : {kCreated, kMoved, kResized}) {
        Raise(*window, window->Self(), event, {});
        if (!(window = FindBySerial(serial)))
            return true;
    }

    DisabledWindows disabled;
    if (modal) {
        // Every other window that has a handle is disabled, including windows left disabled or
        // opened by an outer modal load.
        for (const auto& other : windows_)
            if (other.get() != window && other->Handle())
                disabled.Disable(other->Handle());
        window->SetModalRecord(&disabled);
    }
    // The stage becomes Loaded only after this, so Esc and the left-button event ignore the window
    // until then.
    if (window->Definition().layout.visible) {
        ShowWindow(window->Handle(), SW_SHOW);
        SetFocus(window->Handle());
    }
    window->SetStage(LoadedWindow::Stage::Loaded);
    if (!modal)
        return true;

    // Returns once the window is gone, or after a quit message, which it posts again.
    RunModalLoop(serial);
    if (LoadedWindow* still = FindBySerial(serial))
        still->SetModalRecord(nullptr); // the loop ended for a quit message
    disabled.Restore();
    // The parent is activated only if it still exists and no other window became active.
    if (LoadedWindow* back = FindBySerial(parentSerial); back && !GetActiveWindow())
        SetActiveWindow(back->Handle());
    return true;
}

void RuntimeCore::WindowDestroyed(LoadedWindow& window)
{
    // A window no longer in windows_ is ignored, so a second call does nothing.
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&](const auto& w) { return w.get() == &window; });
    if (found == windows_.end())
        return;
    // Moved, not freed: the window's procedure, and perhaps a handler, may still be on the stack.
    closedWindows_.push_back(std::move(*found));
    windows_.erase(found);
    PostMessageA(nullptr, WM_NULL, 0, 0); // wakes a modal loop waiting for this window
    // The last window's end quits with code 0, but only after RunMessageLoop was entered, not
    // while the program ends, and not for a window discarded after a failed Build.
    if (windows_.empty() && loopEntered_ && !ending_ && !window.Discarded())
        PostQuitMessage(0);
}

void RuntimeCore::FreeClosedWindows()
{
    // The list is emptied before any destructor runs; the windows are freed when this local goes.
    auto closed = std::move(closedWindows_);
    closedWindows_.clear();
}

void RuntimeCore::KeepWhileHandlerRuns(std::type_index type, std::unique_ptr<HandlerScoped> (*make)())
{
    // There is one object per type: the first call makes it, and later calls keep it until the
    // main loop clears handlerScoped_.
    auto& kept = handlerScoped_[type];
    if (!kept)
        kept = make();
}

// ---------------------------------------------------------------- events

RoutineAnswer RuntimeCore::Raise(LoadedWindow& window, int number, int index, EventArgs args)
{
    // Any live QuietWrites silences the events of every window.
    if (ending_ || quietWrites_ > 0)
        return std::nullopt;
    const auto stage = window.CurrentStage();
    if (stage == LoadedWindow::Stage::Building || stage == LoadedWindow::Stage::Closed)
        return std::nullopt;
    const auto& handlers = window.Definition().handlers;
    const auto found = handlers.find({number, index});
    if (found == handlers.end())
        return std::nullopt;
    // The handler counts as running for its whole call, so a loop nested inside it frees no window
    // whose code is on the stack.
    RunningHandler running(runningHandlers_);
    return found->second(args);
}

// ---------------------------------------------------------------- loops

// Messages are taken and dispatched in their Unicode form: a typed character then
// reaches a Unicode control (the kit's edit box) whole, whatever the input language.
// The system converts them for the program's ANSI windows as before.
void RuntimeCore::Dispatch(MSG& message)
{
    if (HandleEscape(message))
        return;
    bool drop = false;
    RaiseLeftButtonPressed(message, drop);
    if (drop)
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Esc without Ctrl, Shift or Alt closes the program's window that has the focus,
// unless the focused control takes the key itself. While no window has the focus (its
// control was disabled), the key comes to the active window as a system key.
bool RuntimeCore::HandleEscape(const MSG& message)
{
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || message.wParam != VK_ESCAPE)
        return false;
    if (KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT) || KeyDown(VK_MENU))
        return false;
    // GA_ROOT maps a child control's message to its top-level window, the only kind that windows_
    // holds.
    LoadedWindow* window = FindByHandle(GetAncestor(message.hwnd, GA_ROOT));
    if (!window || window->CurrentStage() != LoadedWindow::Stage::Loaded)
        return false;
    if (Control* focused = window->ControlOwning(message.hwnd); focused && focused->ClaimsEscape())
        return false;
    // Sent rather than posted, so the close runs before Dispatch returns, and the Esc message
    // itself is never dispatched.
    SendMessageA(window->Handle(), WM_CLOSE, 0, 0);
    return true;
}

// The runtime's left-button-pressed event, raised before the control gets the
// message; the message is dropped when its window did not survive the handler.
void RuntimeCore::RaiseLeftButtonPressed(MSG& message, bool& drop)
{
    if (message.message != WM_LBUTTONDOWN && message.message != WM_LBUTTONDBLCLK)
        return;
    LoadedWindow* window = FindByHandle(GetAncestor(message.hwnd, GA_ROOT));
    if (!window || window->CurrentStage() != LoadedWindow::Stage::Loaded)
        return;

    Control* control = nullptr;
    // The raw lParam words are kept unchanged when the message already targets the control's own
    // window.
    POINT at{LOWORD(message.lParam), HIWORD(message.lParam)};
    // A click on the window itself may hit a control drawn on the surface; at (120, 45) on a
    // control whose host bounds start at (100, 40), the event gets (20, 5).
    if (message.hwnd == window->Handle()) {
        const POINT client{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        if ((control = window->SurfaceControlAt(client))) {
            const RECT bounds = control->HostBounds();
            at = {client.x - bounds.left, client.y - bounds.top};
        }
    } else if ((control = window->ControlOwning(message.hwnd)) && control->Handle() != message.hwnd) {
        // A click on a child window inside a control is mapped into the control's own window
        // coordinates.
        at = {GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        MapWindowPoints(message.hwnd, control->Handle(), &at, 1);
    }
    if (!control)
        return;

    // Ctrl gives 1, Shift 2 and Alt 4, so Ctrl with Alt gives 5.
    const std::int32_t keys = (KeyDown(VK_CONTROL) ? 1 : 0) | (KeyDown(VK_SHIFT) ? 2 : 0) | (KeyDown(VK_MENU) ? 4 : 0);
    const std::int32_t args[] = {static_cast<std::int32_t>(at.x), static_cast<std::int32_t>(at.y), keys};
    Raise(*window, control->Number(), kLeftButtonPressed, args);
    // The clicked window's survival decides whether Dispatch still delivers the message.
    drop = !IsWindow(message.hwnd);
}

void RuntimeCore::RunMessageLoop()
{
    // Set even with no windows, so that WindowDestroyed may post the quit message from now on.
    loopEntered_ = true;
    if (windows_.empty())
        return;
    MSG message;
    for (;;) {
        // Only this outermost loop lets the handler-scoped objects go; the modal loop and
        // ProcessEvents only free closed windows.
        if (runningHandlers_ == 0) {
            FreeClosedWindows();
            handlerScoped_.clear();
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // 0 means WM_QUIT, whose wParam becomes EndApplication's exit code; -1 is a GetMessage
        // failure and leaves quitCode_ unchanged.
        if (got == 0) {
            quitCode_ = static_cast<int>(message.wParam);
            return;
        }
        if (got == -1)
            return;
        Dispatch(message);
    }
}

void RuntimeCore::RunModalLoop(unsigned serial)
{
    MSG message;
    // The WM_NULL that WindowDestroyed posts ends the wait, so this check runs again after the
    // window goes.
    while (IsLive(serial)) {
        if (runningHandlers_ == 0)
            FreeClosedWindows();
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // GetMessage removed the quit message, so it is posted again for the outer loop to end
            // on.
            PostQuitMessage(static_cast<int>(message.wParam)); // for the loop outside
            return;
        }
        if (got == -1)
            return;
        Dispatch(message);
    }
}

bool RuntimeCore::ProcessEvents()
{
    if (runningHandlers_ == 0)
        FreeClosedWindows();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam)); // stays for the loop that ends on it
            return false;
        }
        Dispatch(message);
    }
    return true;
}

// ---------------------------------------------------------------- the end

void RuntimeCore::CleanUp()
{
    if (cleanedUp_)
        return;
    cleanedUp_ = true;
    ending_ = true; // no window raises an event from here on
    // The hook is cleared before it runs, and cleanedUp_ is already set, so a hook that ends the
    // program itself reaches ExitProcess without running twice.
    if (auto hook = std::exchange(endHook_, nullptr))
        hook();
    // Libraries end in reverse start order; after that the loaded modules, handler-scoped objects,
    // the tool window and OLE are released.
    for (auto library = startedLibraries_.rbegin(); library != startedLibraries_.rend(); ++library)
        (*library)->End();
    externalFunctions_.clear();
    externalLibraries_.clear();
    handlerScoped_.clear();
    toolWindow_.reset();
    ole_.reset();
}

void RuntimeCore::End(int exitCode)
{
    CleanUp();
    ExitProcess(static_cast<UINT>(exitCode));
}

// quitCode_ is the code of the WM_QUIT that ended RunMessageLoop, or 0 when the loop got none.
void RuntimeCore::EndApplication() { End(quitCode_); }

void RuntimeCore::Fatal(const Text& message, std::optional<int> code)
{
    // Set before the message box, whose own message loop could otherwise raise events in the
    // program's windows.
    ending_ = true;
    std::string text = "运行时出错!\r\n\r\n";
    if (code)
        text += "错误代码：" + std::to_string(*code) + "\r\n\r\n";
    if (!message.empty())
        text += "错误信息：" + message.str() + "\r\n";
    MessageBoxA(nullptr, text.c_str(), "错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    endHook_ = nullptr; // a fatal end calls no hook of the program
    End(-1);
}

// ---------------------------------------------------------------- functions called by name

FARPROC RuntimeCore::FindExternal(const ExternalFunctionName& name)
{
    // The same library-NUL-function key as in Start; the NUL keeps "ab" with "c" apart from "a"
    // with "bc".
    const std::string key = std::string(name.library) + '\0' + name.function;
    // Start inserts these entries with nullptr, so an entry that is still null has not been looked
    // up yet.
    if (const auto known = externalFunctions_.find(key); known != externalFunctions_.end() && known->second)
        return known->second;

    std::string libraryKey(name.library);
    // Lowercasing lets names that differ only in case share one loaded module.
    std::transform(libraryKey.begin(), libraryKey.end(), libraryKey.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto library = externalLibraries_.find(libraryKey);
    if (library == externalLibraries_.end()) {
        // From the system folder only: never a DLL planted beside the program.
        if (HMODULE module = LoadLibraryExA(name.library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
            library = externalLibraries_.emplace(libraryKey, UniqueModule(module)).first;
    }
    const FARPROC address =
        library == externalLibraries_.end() ? nullptr : GetProcAddress(library->second.get(), name.function);
    if (!address) {
        char text[512];
        std::snprintf(text, sizeof text, "无法找到指定DLL库文件“%s”中的输出命令“%s”", name.library, name.function);
        Fatal(text, std::nullopt);
    }
    // The address is cached under its key, also for a function that Start did not list.
    externalFunctions_[key] = address;
    return address;
}

} // namespace platform::detail
