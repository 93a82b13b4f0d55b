#pragma once
// The application runtime's operations that the program calls: start-up, windows,
// properties, the message loop and the end of the program. All of them run on the
// GUI thread; there is one runtime per process, started by StartRuntime.
#include "platform/runtime/ControlRef.h"
#include "platform/runtime/ExternalFunction.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/SupportLibrary.h"
#include "platform/runtime/Value.h"

#include <windows.h>

#include <memory>
#include <span>
#include <typeindex>

namespace platform {

// Fixed data of the program that StartRuntime reads.
struct StartupDescription {
    const char* templatesResource = nullptr;             // RCDATA resource holding the window templates
    std::span<SupportLibrary* const> libraries;           // started in this order
    std::span<const ExternalFunctionName> externalFunctions;
    std::span<const NamedRoutine> routines;              // bound to template events by name
};

void StartRuntime(const StartupDescription& description);
void SetEndHook(void (*hook)());
// Loads the first window; a window that cannot be loaded is a fatal runtime error.
void LoadFirstWindow(int window);
// Loads a window; modal: disables the program's other windows and returns after it closed,
// giving each its former enabled state back. parentWindow 0 means none; a parent that is
// not loaded loads nothing (false); the parent owns the new window. A window that is
// already loaded is brought to the front (true).
bool LoadWindow(int window, int parentWindow, bool modal);
void RunMessageLoop();
[[noreturn]] void EndProgram(int exitCode);
// The end after the program's entry returned (the application object calls it): the
// same clean-up as EndProgram, then the exit with the quit message's code (0).
[[noreturn]] void EndApplication();

Value ReadProperty(ControlRef control, int index);
void WriteProperty(ControlRef control, int index, const Value& value);

// Dispatches pending messages until the queue is empty; a quit message stays queued.
// False when a quit message stopped it.
bool ProcessEvents();
// Sends to the window itself or to a control's own window; 0 for a control drawn on the surface.
LRESULT SendWindowMessage(ControlRef control, UINT message, WPARAM wParam, LPARAM lParam);
// Moves a control's window to the top of its window's z-order (HWND_TOP).
void BringToTop(ControlRef control);

// Something that a library's command keeps up for as long as the program's handler
// that called it runs (the pause's fine timer period, over all the pauses of one
// animation): made at the first call, let go when the message loop next finds no
// handler running, or when the program ends.
class HandlerScoped {
public:
    virtual ~HandlerScoped() = default;
};
void KeepWhileHandlerRuns(std::type_index type, std::unique_ptr<HandlerScoped> (*make)());
template <typename T>
void KeepWhileHandlerRuns()
{
    KeepWhileHandlerRuns(typeid(T), []() -> std::unique_ptr<HandlerScoped> { return std::make_unique<T>(); });
}

// The runtime's report of a state the program cannot go on from: a box titled "错误",
// then the end of the program with exit code -1, without the end hook.
[[noreturn]] void RaiseFatalError(const Text& message);
[[noreturn]] void RaiseFatalError(const Text& message, int code);

} // namespace platform
