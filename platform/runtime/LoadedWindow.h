#pragma once
// One window of the program as the runtime loaded it from its template: the
// top-level HWND, the controls and the window's own events.
#include "platform/runtime/HostWindow.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/WindowTemplate.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform::detail {

class RuntimeCore;

// A window template with each event bound to the program's routine.
struct WindowDefinition {
    WindowTemplate layout;
    // (control number, or the window's own number, and event index) -> routine
    std::map<std::pair<int, int>, RoutineCall> handlers;
};

// The enabled states of the windows that a modal window disabled, given back once.
class DisabledWindows {
public:
    DisabledWindows() = default;
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;
    ~DisabledWindows() { Restore(); }

    void Disable(HWND window);
    void Restore();

private:
    std::vector<std::pair<HWND, bool>> states_;
};

// The window's own events.
enum WindowEvent : int { kCreated = 0, kCloseQuery = 1, kDestroyed = 2, kMoved = 3, kResized = 4 };
// The runtime's events common to every control.
enum CommonEvent : int { kLeftButtonPressed = -1 };

class LoadedWindow final : public HostWindow {
public:
    enum class Stage { Building, Announcing, Loaded, Closed };

    LoadedWindow(RuntimeCore& core, const WindowDefinition& definition, unsigned serial);
    ~LoadedWindow() override;

    HWND Handle() const override { return handle_; }
    int Number() const override { return definition_.layout.number; }
    Control* FindControl(int number) const override;
    const std::vector<std::unique_ptr<Control>>& Controls() const override { return controls_; }
    void AddMessageFilter(MessageFilter* filter) override;
    void RemoveMessageFilter(MessageFilter* filter) override;

    unsigned Serial() const { return serial_; }
    // The number by which the window stands in the place of a control.
    int Self() const { return definition_.layout.self; }
    const WindowDefinition& Definition() const { return definition_; }
    Stage CurrentStage() const { return stage_; }
    void SetStage(Stage stage) { stage_ = stage; }

    // Creates the hidden window, centred on the primary screen, and its controls.
    bool Build(HWND owner);
    // A failed build leaves nothing behind and ends no loop.
    void Discard();
    bool Discarded() const { return discarded_; }
    void SetModalRecord(DisabledWindows* record) { modalRecord_ = record; }

    // The control whose own window is `handle` or holds it, or nullptr.
    Control* ControlOwning(HWND handle) const;
    // A control drawn on the window's surface at a client point, asked of the filters.
    Control* SurfaceControlAt(POINT client) const;

    // The window in the place of a control: common properties only.
    Value ReadSelf(int index) const;
    void WriteSelf(int index, const Value& value);

    static void RegisterWindowClass(HINSTANCE instance);

private:
    static LRESULT CALLBACK WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::unique_ptr<Control> CreateControl(const ControlTemplate& layout);
    RoutineAnswer RaiseOwn(int event);

    RuntimeCore& core_;
    const WindowDefinition& definition_;
    unsigned serial_;
    HWND handle_ = nullptr;
    Stage stage_ = Stage::Building;
    bool discarded_ = false;
    std::vector<std::unique_ptr<Control>> controls_; // template order
    std::vector<MessageFilter*> filters_;
    DisabledWindows* modalRecord_ = nullptr;
    std::int32_t tag_ = 0;
    std::int32_t mousePointer_ = 0;
};

} // namespace platform::detail
