/*
 * Builds and runs one top-level window of the program from its template. Build registers the
 * shared window class, creates the hidden host HWND, and WindowProc binds that HWND to this object
 * at WM_NCCREATE. Build then makes the controls last record first, links each to its named panel,
 * applies the stored properties and calls Attached. HandleMessage offers each message to the
 * support libraries' filters and then raises the window's own events through the core. At
 * WM_NCDESTROY it unbinds the HWND and reports the window to the core, which must be the last
 * step. ReadSelf and WriteSelf let the window stand in for a control for the common properties.
 */
#include "platform/runtime/LoadedWindow.h"

#include "platform/runtime/PropertyAccess.h"
#include "platform/runtime/PropertyLimits.h"
#include "platform/runtime/RuntimeCore.h"

#include <algorithm>

namespace platform::detail {
namespace {

// One class name shared by every loaded window; RegisterWindowClass registers it once per process.
constexpr char kHostClass[] = "RuntimeHostWindow";

// Filled by TakeFirstIcon; both handles stay null when the executable has no icon group.
struct ProgramIcons {
    HICON large = nullptr;
    HICON small = nullptr;
};

// The program's own icon is its first icon group, as Explorer shows it.
BOOL CALLBACK TakeFirstIcon(HMODULE module, LPCSTR, LPSTR name, LONG_PTR found)
{
    // `found` is the ProgramIcons that LoadProgramIcons passes as the enumeration parameter. Both
    // sizes are taken from the same group at the system's icon metrics, and LR_SHARED leaves the
    // handles to the system, so nothing here destroys them.
    auto& icons = *reinterpret_cast<ProgramIcons*>(found);
    icons.large = static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                GetSystemMetrics(SM_CYICON), LR_SHARED));
    icons.small = static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    // Returning FALSE stops the enumeration after the first group, so only that group is ever
    // used.
    return FALSE;
}

ProgramIcons LoadProgramIcons(HINSTANCE instance)
{
    ProgramIcons icons;
    EnumResourceNamesA(instance, MAKEINTRESOURCEA(14), TakeFirstIcon, reinterpret_cast<LONG_PTR>(&icons)); // RT_GROUP_ICON
    // Without any icon group the large icon falls back to the system's default application icon,
    // while the small one stays null.
    if (!icons.large)
        icons.large = LoadIconA(nullptr, MAKEINTRESOURCEA(32512)); // IDI_APPLICATION
    return icons;
}

} // namespace

// Records each window's enabled state before disabling it, so Restore gives back what each window
// had instead of enabling them all.
void DisabledWindows::Disable(HWND window)
{
    states_.emplace_back(window, IsWindowEnabled(window) != FALSE);
    EnableWindow(window, FALSE);
}

void DisabledWindows::Restore()
{
    // Windows destroyed while the modal window was open are skipped. Clearing the list makes a
    // second call, such as the destructor's after an explicit Restore, do nothing.
    for (const auto& [window, enabled] : states_)
        if (IsWindow(window))
            EnableWindow(window, enabled);
    states_.clear();
}

LoadedWindow::LoadedWindow(RuntimeCore& core, const WindowDefinition& definition, unsigned serial)
    : core_(core), definition_(definition), serial_(serial)
{
}

LoadedWindow::~LoadedWindow()
{
    // Only when the runtime itself goes away with the window still open.
    if (handle_) {
        // The HWND is unbound first, so the messages of this destruction go to DefWindowProcA
        // instead of this dying object. As a result, WM_NCDESTROY does not report the window to
        // the core a second time.
        SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
    // Controls first (they may still use an extension), then the extensions, while the
    // window can still answer them.
    controls_.clear();
    DestroyExtensions();
}

void LoadedWindow::RegisterWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // GetClassInfoExA succeeds once the class exists, so the class and its icons are registered
    // only on the first call.
    if (GetClassInfoExA(instance, kHostClass, &windowClass))
        return;
    const ProgramIcons icons = LoadProgramIcons(instance);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = icons.large;
    windowClass.hIconSm = icons.small;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    // The system colour index plus one is how a class background names the button-face system
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kHostClass;
    RegisterClassExA(&windowClass);
}

bool LoadedWindow::Build(HWND owner)
{
    const WindowTemplate& layout = definition_.layout;
    // Centred for the template size; the template's own left and top are not used.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - layout.width) / 2;
    // For example, a 400 by 300 template on a 1920 by 1080 screen gives left 760 and top 390; a
    // template larger than the screen gets a negative place.
    const int top = (GetSystemMetrics(SM_CYSCREEN) - layout.height) / 2;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterWindowClass(instance);
    // A fixed single border with caption and system menu; a frame control may take the caption away.
    if (!CreateWindowExA(WS_EX_APPWINDOW, kHostClass, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, left, top,
                         layout.width, layout.height, owner, nullptr, instance, this))
        return false;

    // From the last record to the first, so a panel exists before the controls it holds.
    controls_.resize(layout.controls.size());
    for (std::size_t i = controls_.size(); i-- > 0;) {
        // A missing or throwing factory leaves a null slot and fails the build. Slots not yet
        // filled are null as well, which FindControl and ControlOwning allow for.
        controls_[i] = CreateControl(layout.controls[i]);
        if (!controls_[i])
            return false;
    }
    // Parents are linked only once every control exists, since a panel's record may come before or
    // after the records it holds. A parent is found by its template name, and the first record
    // with that name is taken.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const std::string& parent = layout.controls[i].parent;
        if (parent.empty())
            continue;
        const auto found = std::find_if(layout.controls.begin(), layout.controls.end(),
                                        [&](const ControlTemplate& c) { return c.name == parent; });
        controls_[i]->SetParent(controls_[static_cast<std::size_t>(found - layout.controls.begin())].get());
    }
    // In the order built, last record first: what a control starts ahead of the first
    // paint (a window frame decoding its skin on a worker) begins as soon as it can.
    for (std::size_t i = controls_.size(); i-- > 0;)
        for (const auto& [index, value] : layout.controls[i].properties)
            WriteControlProperty(*controls_[i], index, value);
    // Attached runs after every stored property is written, so a control that makes its own window
    // can create it once, with its final place and state.
    for (std::size_t i = controls_.size(); i-- > 0;)
        controls_[i]->Attached();
    return true;
}

// Either way the core is told exactly once: through WM_NCDESTROY when an HWND exists, or directly
// when it does not. discarded_ is set before either path runs, so it is already true when the core
// is told.
void LoadedWindow::Discard()
{
    discarded_ = true;
    if (handle_)
        DestroyWindow(handle_);
    else
        core_.WindowDestroyed(*this);
}

// Each control's raiser carries this window and the control's template number to the core, so the
// core can find the routine bound to that control and event.
std::unique_ptr<Control> LoadedWindow::CreateControl(const ControlTemplate& layout)
{
    const ControlFactory* factory = core_.FactoryFor(layout.type);
    if (!factory)
        return nullptr;
    const int number = layout.number;
    ControlSetup setup{*this, number,
                       RECT{layout.left, layout.top, layout.left + layout.width, layout.top + layout.height},
                       [this, number](int index, EventArgs args) { core_.Raise(*this, number, index, args); }};
    // An exception from a factory does not leave Build; it counts as a control that could not be
    // made.
    try {
        return (*factory)(std::move(setup));
    } catch (...) {
        return nullptr;
    }
}

// Linear search in template order: the first control with the number wins, and null slots are
// passed over.
Control* LoadedWindow::FindControl(int number) const
{
    for (const auto& control : controls_)
        if (control && control->Number() == number)
            return control.get();
    return nullptr;
}

void LoadedWindow::AddMessageFilter(MessageFilter* filter) { filters_.push_back(filter); }

void LoadedWindow::RemoveMessageFilter(MessageFilter* filter) { std::erase(filters_, filter); }

// Exact handles are tried before containment, so a control whose own window sits inside another
// control's window is found itself, not its container. The second pass maps an inner window that a
// control created under its HWND back to that control.
Control* LoadedWindow::ControlOwning(HWND handle) const
{
    if (!handle)
        return nullptr;
    for (const auto& control : controls_)
        if (control && control->Handle() == handle)
            return control.get();
    for (const auto& control : controls_)
        if (control && control->Handle() && IsChild(control->Handle(), handle))
            return control.get();
    return nullptr;
}

// Filters are asked in the order they were added, and the first control returned wins.
Control* LoadedWindow::SurfaceControlAt(POINT client) const
{
    for (MessageFilter* filter : filters_)
        if (Control* control = filter->SurfaceControlAt(client))
            return control;
    return nullptr;
}

// Place and size are the outer window rectangle in screen coordinates, frame included. For
// example, (100, 50) to (500, 350) reads as left 100, top 50, width 400 and height 300.
Value LoadedWindow::ReadSelf(int index) const
{
    RECT bounds{};
    GetWindowRect(handle_, &bounds);
    switch (index) {
    case kLeft: return Value(static_cast<int>(bounds.left));
    case kTop: return Value(static_cast<int>(bounds.top));
    case kWidth: return Value(static_cast<int>(bounds.right - bounds.left));
    case kHeight: return Value(static_cast<int>(bounds.bottom - bounds.top));
    case kTag: return Value(tag_);
    case kVisible: return Value(IsWindowVisible(handle_) != FALSE);
    // Disabled reads as the inverse of the enabled state.
    case kDisabled: return Value(IsWindowEnabled(handle_) == FALSE);
    case kMousePointer: return Value(mousePointer_);
    default: return {};
    }
}

// The current rectangle is read first, so setting one coordinate or one dimension keeps the other.
// Values pass the same limits as controls' do; for example, a width of -5 becomes 0.
void LoadedWindow::WriteSelf(int index, const Value& value)
{
    RECT bounds{};
    GetWindowRect(handle_, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    constexpr UINT kMove = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    constexpr UINT kResize = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    switch (index) {
    case kLeft: SetWindowPos(handle_, nullptr, LimitPosition(value.AsInt()), bounds.top, 0, 0, kMove); break;
    case kTop: SetWindowPos(handle_, nullptr, bounds.left, LimitPosition(value.AsInt()), 0, 0, kMove); break;
    case kWidth: SetWindowPos(handle_, nullptr, 0, 0, LimitSize(value.AsInt()), height, kResize); break;
    case kHeight: SetWindowPos(handle_, nullptr, 0, 0, width, LimitSize(value.AsInt()), kResize); break;
    case kTag: tag_ = value.AsInt(); break;
    // SW_SHOWNA makes the window visible without activating it.
    case kVisible: ShowWindow(handle_, value.AsInt() != 0 ? SW_SHOWNA : SW_HIDE); break;
    case kDisabled: EnableWindow(handle_, value.AsInt() == 0); break;
    case kMousePointer: mousePointer_ = value.AsInt(); break;
    default: break;
    }
}

// The window raises its own events as the control numbered Self(), with no arguments.
RoutineAnswer LoadedWindow::RaiseOwn(int event) { return core_.Raise(*this, Self(), event, {}); }

LRESULT CALLBACK LoadedWindow::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the `this` passed to CreateWindowExA. Storing it here binds the HWND
    // before WM_CREATE and sets handle_ without Build keeping CreateWindowExA's result. Messages
    // that arrive before this binding, or after it is cleared, go to DefWindowProcA.
    if (message == WM_NCCREATE) {
        auto* created = static_cast<LoadedWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        created->handle_ = handle;
        SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* window = reinterpret_cast<LoadedWindow*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
    return window ? window->HandleMessage(message, wParam, lParam) : DefWindowProcA(handle, message, wParam, lParam);
}

LRESULT LoadedWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle is copied because a filter or routine may destroy the window, and WM_NCDESTROY
    // clears handle_ before this call returns.
    HWND handle = handle_;
    std::optional<LRESULT> filtered;
    const std::vector<MessageFilter*> filters = filters_; // a filter may remove itself
    // The first filter that answers consumes the message, and the filters after it are not asked.
    for (MessageFilter* filter : filters)
        if ((filtered = filter->Filter(handle, message, wParam, lParam)))
            break;

    // The window's own events are raised whatever a filter answered.
    switch (message) {
    case WM_MOVE:
        // Move and size events are raised only once the window is Loaded, so moves and sizes made
        // while building raise none.
        if (stage_ == Stage::Loaded)
            RaiseOwn(kMoved);
        break;
    case WM_SIZE:
        if (stage_ == Stage::Loaded)
            RaiseOwn(kResized);
        break;
    case WM_CLOSE:
        // A filter's answer decides WM_CLOSE without asking the program. Otherwise only an answer
        // of exactly 0 refuses the close: no routine, or one that returns nothing, gives an empty
        // answer and the window closes. A routine that destroyed the window itself also ends the
        // close there.
        if (filtered)
            return *filtered;
        // The routine bound to the close query refuses the close by answering 0.
        if (RaiseOwn(kCloseQuery) == 0 || !IsWindow(handle))
            return 0;
        // Enable the windows behind a modal one before the system picks the next active window.
        if (modalRecord_)
            modalRecord_->Restore();
        DestroyWindow(handle);
        return 0;
    case WM_DESTROY:
        // Raised at every stage, while the controls' child windows still exist.
        RaiseOwn(kDestroyed);
        break;
    case WM_NCDESTROY: {
        // The result is taken before unbinding, so a filter still sees WM_NCDESTROY. Afterwards
        // handle_ is null, Host().Handle() reads nullptr, and any later message for this HWND goes
        // to DefWindowProcA.
        const LRESULT result = filtered ? *filtered : DefWindowProcA(handle, message, wParam, lParam);
        SetWindowLongPtrA(handle, GWLP_USERDATA, 0);
        handle_ = nullptr;
        stage_ = Stage::Closed;
        core_.WindowDestroyed(*this); // moves this window to the closed ones: nothing may follow
        return result;
    }
    default:
        break;
    }
    return filtered ? *filtered : DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace platform::detail
