/*
 * Implements the control types that TestControlsLibrary registers, together with the lookups the
 * tests use to reach their windows. TestBox keeps its properties in a map and joins its host's
 * SurfaceHits extension, so that presses on the window surface can be routed to it. While the
 * window is being built, it tries to raise events and resize the host. WindowedControl creates a
 * real child window when attached and records it in a process-wide list under its window and
 * control numbers. CountingProc counts left presses against that list, and ChildWindowOf and
 * PressesReceived search it. Start must run before a TestChild is attached, because it registers
 * that child's window class.
 */
#include "TestControls.h"

#include <algorithm>
#include <vector>

namespace runtime_test {
namespace {

using platform::Control;
using platform::ControlSetup;
using platform::Value;

// Surface controls answer the runtime's hit test through the host's message filters.
class SurfaceHits final : public platform::WindowExtension, public platform::MessageFilter {
public:
    // Adds itself as a message filter on construction and removes itself on destruction.
    explicit SurfaceHits(platform::HostWindow& host) : host_(host) { host_.AddMessageFilter(this); }
    ~SurfaceHits() override { host_.RemoveMessageFilter(this); }

    void Add(Control* control) { controls_.push_back(control); }
    void Remove(Control* control) { std::erase(controls_, control); }

    // Every message passes unchanged; only the hit test below is used.
    std::optional<LRESULT> Filter(HWND, UINT, WPARAM, LPARAM) override { return std::nullopt; }
    Control* SurfaceControlAt(POINT client) const override
    {
        // Nested boxes: the innermost wins, so search from the last added.
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
            // The point and the bounds are both in the host's client coordinates.
            const RECT bounds = (*it)->HostBounds();
            if (PtInRect(&bounds, client))
                return *it;
        }
        return nullptr;
    }

private:
    platform::HostWindow& host_;
    std::vector<Control*> controls_;
};

class TestBox final : public Control {
public:
    explicit TestBox(ControlSetup setup) : Control(std::move(setup))
    {
        Raise(7); // held back: the window is being built
        // Joins the host's SurfaceHits, so presses on the surface inside this box can be routed to
        // it; the destructor leaves again.
        Host().Extension<SurfaceHits>().Add(this);
    }
    ~TestBox() override { Host().Extension<SurfaceHits>().Remove(this); }

    void Attached() override
    {
        // Raised while the window is still being built; the load-event test expects nothing from
        // it.
        Raise(7);
        // A size change of the host while it is built must raise no window event either.
        RECT bounds;
        GetWindowRect(Host().Handle(), &bounds);
        // Grows the host by one pixel and shrinks it back, which leaves the size unchanged but
        // produces two size changes during the build.
        SetWindowPos(Host().Handle(), nullptr, 0, 0, bounds.right - bounds.left + 1, bounds.bottom - bounds.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(Host().Handle(), nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    Value ReadOwn(int index) const override
    {
        const auto found = values_.find(index);
        // An index that was never written reads as a default Value.
        return found == values_.end() ? Value() : found->second;
    }
    void WriteOwn(int index, const Value& value) override
    {
        values_[index] = value;
        Raise(8); // a write by the program raises nothing
    }

private:
    std::map<int, Value> values_;
};

// Pairs each windowed control's child window with its window and control numbers, and counts the
// left presses that window receives.
struct ChildRecord {
    int window;
    int control;
    HWND handle;
    int presses;
};
// A function-local static, so the list exists before its first use from any function here.
std::vector<ChildRecord>& Children()
{
    static std::vector<ChildRecord> children;
    return children;
}

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Counts each WM_LBUTTONDOWN against the matching record; every message then goes to
    // DefWindowProcA.
    if (message == WM_LBUTTONDOWN)
        for (ChildRecord& child : Children())
            if (child.handle == window)
                ++child.presses;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A control with a child window of its own, made when the control is attached.
class WindowedControl : public Control {
public:
    WindowedControl(ControlSetup setup, const char* className, DWORD style)
        : Control(std::move(setup)), className_(className), style_(style)
    {
    }
    ~WindowedControl() override
    {
        // The record is dropped before the window is destroyed, so lookups stop finding it.
        std::erase_if(Children(), [this](const ChildRecord& c) { return c.handle == handle_; });
        if (IsWindow(handle_))
            DestroyWindow(handle_);
    }
    HWND Handle() const override { return handle_; }
    void Attached() override
    {
        // The child window takes the control's bounds within the host as its position and size.
        const RECT bounds = HostBounds();
        handle_ = CreateWindowExA(0, className_, "", WS_CHILD | WS_VISIBLE | style_, bounds.left, bounds.top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, Host().Handle(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        // If CreateWindowExA failed, the handle is null and ChildWindowOf skips the record through
        // IsWindow.
        Children().push_back({Host().Number(), Number(), handle_, 0});
    }

private:
    const char* className_;
    DWORD style_;
    HWND handle_ = nullptr;
};

class TestChild final : public WindowedControl {
public:
    explicit TestChild(ControlSetup setup) : WindowedControl(std::move(setup), "RuntimeTestChild", 0) {}
};

class TestEscEdit final : public WindowedControl {
public:
    explicit TestEscEdit(ControlSetup setup) : WindowedControl(std::move(setup), "EDIT", ES_AUTOHSCROLL) {}
    // The control keeps Esc for itself, so an Esc typed into this edit box does not close its
    // window.
    bool ClaimsEscape() const override { return true; }
};

} // namespace

void TestControlsLibrary::Start(platform::ControlTypeRegistry& registry)
{
    WNDCLASSA childClass{};
    childClass.lpfnWndProc = CountingProc;
    childClass.hInstance = GetModuleHandleA(nullptr);
    childClass.lpszClassName = "RuntimeTestChild";
    // The class must exist before any TestChild is attached, since Attached creates a window of
    // it.
    RegisterClassA(&childClass);
    registry.RegisterControlType("TestBox", platform::FactoryOf<TestBox>());
    registry.RegisterControlType("TestChild", platform::FactoryOf<TestChild>());
    registry.RegisterControlType("TestEscEdit", platform::FactoryOf<TestEscEdit>());
}

HWND ChildWindowOf(int window, int control)
{
    // Gives the first record with matching numbers whose window still exists, or null if there is
    // none.
    for (const ChildRecord& child : Children())
        if (child.window == window && child.control == control && IsWindow(child.handle))
            return child.handle;
    return nullptr;
}

int PressesReceived(int window, int control)
{
    // Gives the press count of the first matching record, or 0 for numbers that were never
    // recorded.
    for (const ChildRecord& child : Children())
        if (child.window == window && child.control == control)
            return child.presses;
    return 0;
}

} // namespace runtime_test
