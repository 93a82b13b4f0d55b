// A small program on the runtime, started by RuntimeProcessTest. It runs one
// scenario, named by its first argument, and appends what its routines see to the
// log file named by the second, one line each.
//
//   close               loads the main window, posts it WM_CLOSE, runs the loop
//   keep                the same; the close query's handler keeps something up while
//                       it runs, asking twice
//   end                 loads the main window; a press on its child ends the program
//   missing-window      loads a window that no template has (fatal)
//   unknown-type        loads a window with a control type nobody registered (fatal)
//   unreadable          starts with a templates resource that does not exist (fatal)
//   missing-function    calls a function that shlwapi.dll does not export (fatal)
//   missing-library     calls a function of a DLL that does not exist (fatal)
//   planted-library     calls a function of a DLL that lies beside the program only (fatal)
//   planted-wide-search the same after widening the process's DLL search to the program's
//                       folder again, so that only the runtime's own load stands (fatal)
//   planted-bare-name   loads the DLL beside the program by bare name, as the delay-load
//                       helper and system code load theirs, logs whether it came, and ends
#include "TestControls.h"

#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string g_scenario;
std::string g_logPath;

void Log(const std::string& line)
{
    // Opened for every line: EndProgram ends the process without closing anything.
    if (FILE* log = std::fopen(g_logPath.c_str(), "ab")) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fclose(log);
    }
}

HWND MainWindow() { return GetAncestor(runtime_test::ChildWindowOf(1, 1), GA_ROOT); }

void Created()
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    Log("Created visible=" + std::to_string(IsWindowVisible(MainWindow()) ? 1 : 0) + " cwd=" + folder);
}
// Kept up by a handler: logs when it is made and when it is let go.
struct Kept final : platform::HandlerScoped {
    Kept() { Log("Kept"); }
    ~Kept() override { Log("LetGo"); }
};

void CloseQuery()
{
    if (g_scenario == "keep") {
        platform::KeepWhileHandlerRuns<Kept>();
        platform::KeepWhileHandlerRuns<Kept>();
    }
    Log("CloseQuery");
}
void Destroyed() { Log("Destroyed"); }
void Moved() { Log("Moved"); }
void Resized() { Log("Resized"); }
void Pressed(std::int32_t x, std::int32_t y, std::int32_t keys)
{
    Log("Pressed " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(keys));
    platform::EndProgram(0);
    Log("After"); // never reached
}
void EndHook() { Log("EndHook"); }

using PathCheck = BOOL WINAPI(LPCSTR);

} // namespace

int ProgramEntry()
{
    g_scenario = __argc > 1 ? __argv[1] : "";
    g_logPath = __argc > 2 ? __argv[2] : "probe.log";

    static runtime_test::TestControlsLibrary testControls;
    static platform::SupportLibrary* const libraries[] = {&testControls};
    static const platform::ExternalFunctionName functions[] = {{"shlwapi.dll", "PathIsDirectoryA"}};
    static const platform::NamedRoutine routines[] = {
        platform::Routine("Created", Created),       platform::Routine("CloseQuery", CloseQuery),
        platform::Routine("Destroyed", Destroyed),   platform::Routine("Moved", Moved),
        platform::Routine("Resized", Resized),       platform::Routine("Pressed", Pressed),
    };
    const platform::StartupDescription description{
        g_scenario == "unreadable" ? "NO_SUCH_TEMPLATES" : "PROBE_TEMPLATES", libraries, functions, routines};

    platform::StartRuntime(description);
    platform::SetEndHook(EndHook);

    // The runtime confines the search in two ways; this undoes the process-wide one so
    // that a case can show the other alone.
    if (g_scenario == "planted-wide-search")
        SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (g_scenario == "planted-bare-name") {
        const HMODULE planted = LoadLibraryA("qelvo_planted.dll");
        Log(planted ? "Loaded" : "NotLoaded");
        platform::EndProgram(0);
    }

    const char* library = nullptr;
    const char* function = nullptr;
    if (g_scenario == "missing-function")
        library = "shlwapi.dll", function = "NoSuchFunctionA";
    else if (g_scenario == "missing-library")
        library = "qelvo_absent.dll", function = "AnyFunction";
    else if (g_scenario == "planted-library" || g_scenario == "planted-wide-search")
        library = "qelvo_planted.dll", function = "PlantedFunction";
    if (library) {
        platform::ExternalFunction<PathCheck>({library, function})("C:\\");
        Log("Called"); // never reached
    }

    const int window = g_scenario == "missing-window" ? 7 : g_scenario == "unknown-type" ? 3 : 1;
    platform::LoadFirstWindow(window);
    Log("Loaded visible=" + std::to_string(IsWindowVisible(MainWindow()) ? 1 : 0));

    if (g_scenario == "close" || g_scenario == "keep")
        PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
    else if (g_scenario == "end")
        PostMessageA(runtime_test::ChildWindowOf(1, 1), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 5));

    platform::RunMessageLoop();
    Log("LoopReturned");
    return 0;
}
