/*
 * Records every event that the test templates bind into one process-wide list and starts the
 * runtime once, through a gtest global environment, before any test runs. Each recorder routine
 * appends its own name. The choice and edit routines also append the property value they read back
 * while they run. LoadedWindow loads its numbered window in SetUp after releasing input and
 * parking the pointer, then closes the window in TearDown. Both clear the list, so each test
 * starts with no events.
 */
#include "KitFixture.h"

#include "KitRuntime.h"
#include "platform/uikit/PropertyNumbers.h"

namespace kit_test {

namespace {

// Shared by every routine in kRoutines and exposed to the tests through Events().
std::vector<std::string> g_events;

void Record(std::string event) { g_events.push_back(std::move(event)); }

// The lambda captures only the pointer, so name must outlive the routine; string literals do.
platform::NamedRoutine Recorder(const char* name)
{
    return {name, [name](platform::EventArgs) { Record(name); }};
}

const platform::NamedRoutine kRoutines[] = {
    Recorder("ButtonClicked"), Recorder("ButtonDown"), Recorder("ButtonUp"),
    Recorder("LabelClicked"), Recorder("LabelUp"),
    Recorder("PictureEnter"), Recorder("PictureLeave"), Recorder("PictureDown"), Recorder("PictureUp"),
    {"ChoiceClicked",
     [](platform::EventArgs) {
         // The handler sees the state that the click has already flipped.
         const int ticked = platform::ReadProperty(kChoice, platform::uikit::choicebox_ex::kTicked).AsInt();
         Record("ChoiceClicked ticked=" + std::to_string(ticked));
     }},
    Recorder("ChoiceUp"),
    {"EditChanged",
     [](platform::EventArgs) {
         Record("EditChanged " + platform::ReadProperty(kEdit, platform::uikit::editbox_ex::kContent).AsText().str());
     }},
    Recorder("TitlePressed"),
};

class KitEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        StartKitRuntime("TEST_TEMPLATES", kRoutines);
    }
};
// Registering at static initialization makes gtest call SetUp once, before the first test; gtest
// owns the environment.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new KitEnvironment);

} // namespace

std::vector<std::string>& Events() { return g_events; }

// Returns an empty vector when no RCDATA resource has that name.
std::vector<std::uint8_t> ResourceBytes(const char* name)
{
    HRSRC found = FindResourceA(nullptr, name, reinterpret_cast<LPCSTR>(RT_RCDATA));
    if (!found)
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(nullptr, found));
}

// Reads left, top, width and height through property indices 0 to 3 and halves the size with
// integer division, e.g. left 10, width 81 and origin x 0 give x 50.
POINT CentreOf(platform::ControlRef control, POINT parentOrigin)
{
    using platform::ReadProperty;
    return POINT{parentOrigin.x + ReadProperty(control, 0).AsInt() + ReadProperty(control, 2).AsInt() / 2,
                 parentOrigin.y + ReadProperty(control, 1).AsInt() + ReadProperty(control, 3).AsInt() / 2};
}

void LoadedWindow::SetUp()
{
    // Releases any held key or button first, so input from an earlier test cannot reach the new
    // window.
    ReleaseEverything();
    // Away from where the window will be: it must not open under the pointer.
    MoveTo(POINT{2, 2});
    ASSERT_TRUE(platform::LoadWindow(number_, 0, false));
    window_ = GetActiveWindow();
    ASSERT_NE(window_, nullptr);
    Settle();
    // Cleared after Settle, so events raised while the window loads do not count toward the test.
    g_events.clear();
}

void LoadedWindow::TearDown()
{
    // Releases input before closing, so no button is still held down while the window goes away.
    ReleaseEverything();
    if (IsWindow(window_))
        SendMessageA(window_, WM_CLOSE, 0, 0);
    Settle();
    g_events.clear();
}

} // namespace kit_test
