/*
 * Exposes the runtime to the program as free functions that forward to the single RuntimeCore. A
 * ControlRef is resolved by window number, then to the window itself when its control number
 * equals the window's Self() number, or else to a control of that window. Properties then go
 * through ReadSelf and WriteSelf or through the shared property access, and messages go to the
 * control's or the window's HWND. An unknown window or control reads as an empty Value and makes
 * writes, messages and BringToTop do nothing.
 */
#include "platform/runtime/Runtime.h"

#include "platform/runtime/PropertyAccess.h"
#include "platform/runtime/RuntimeCore.h"

namespace platform {
namespace {

using detail::RuntimeCore;

RuntimeCore& Core() { return RuntimeCore::Get(); }

// The window of a reference, and its control unless the window stands for itself.
struct Target {
    detail::LoadedWindow* window = nullptr;
    Control* control = nullptr;
    bool self = false;
};

// The self number is checked first, so it is never looked up among the controls.
Target Find(ControlRef ref)
{
    Target target;
    target.window = Core().WindowByNumber(ref.window);
    if (!target.window)
        return target;
    target.self = ref.control == target.window->Self();
    if (!target.self)
        target.control = target.window->FindControl(ref.control);
    return target;
}

// Controls that draw on the window's surface have no HWND, so messages sent to them return 0 and
// BringToTop leaves them alone.
HWND WindowOf(const Target& target)
{
    if (target.self)
        return target.window->Handle();
    return target.control ? target.control->Handle() : nullptr;
}

} // namespace

void StartRuntime(const StartupDescription& description) { Core().Start(description); }

void SetEndHook(void (*hook)()) { Core().SetEndHook(hook); }

// The first window is loaded with no parent window and not modal; if it fails to load, a fatal
// error is raised.
void LoadFirstWindow(int window)
{
    if (!Core().LoadWindow(window, 0, false))
        RaiseFatalError("载入启动窗口失败");
}

bool LoadWindow(int window, int parentWindow, bool modal) { return Core().LoadWindow(window, parentWindow, modal); }

void RunMessageLoop() { Core().RunMessageLoop(); }

void EndProgram(int exitCode) { Core().End(exitCode); }

void EndApplication() { Core().EndApplication(); }

Value ReadProperty(ControlRef control, int index)
{
    const Target target = Find(control);
    if (target.self)
        return target.window->ReadSelf(index);
    return target.control ? detail::ReadControlProperty(*target.control, index) : Value();
}

void WriteProperty(ControlRef control, int index, const Value& value)
{
    const Target target = Find(control);
    // The write runs inside a QuietWrites scope of the core, which lasts until the write returns.
    RuntimeCore::QuietWrites quiet(Core());
    if (target.self)
        target.window->WriteSelf(index, value);
    else if (target.control)
        detail::WriteControlProperty(*target.control, index, value);
}

bool ProcessEvents() { return Core().ProcessEvents(); }

LRESULT SendWindowMessage(ControlRef control, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = WindowOf(Find(control));
    return window ? SendMessageA(window, message, wParam, lParam) : 0;
}

void BringToTop(ControlRef control)
{
    if (HWND window = WindowOf(Find(control)))
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void KeepWhileHandlerRuns(std::type_index type, std::unique_ptr<HandlerScoped> (*make)())
{
    Core().KeepWhileHandlerRuns(type, make);
}

void RaiseFatalError(const Text& message) { Core().Fatal(message, std::nullopt); }

void RaiseFatalError(const Text& message, int code) { Core().Fatal(message, code); }

FARPROC FindExternalFunction(const ExternalFunctionName& name) { return Core().FindExternal(name); }

} // namespace platform
