// Started by the process tests: writes what it was started with to a file beside
// itself (its own path with ".txt" for ".exe"), one item a line: the command line, the
// current folder, STARTF_USESHOWWINDOW set or not and the show mode.
#include <windows.h>

#include <string>

int main()
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string report = self;
    report.replace(report.size() - 4, 4, ".txt");

    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const std::string lines = std::string(GetCommandLineA()) + "\n" + folder + "\n" +
                              ((startup.dwFlags & STARTF_USESHOWWINDOW) ? "1" : "0") + "\n" +
                              std::to_string(startup.wShowWindow) + "\n";

    // Written under another name first, so the test never reads half a report.
    const std::string partial = report + ".part";
    const HANDLE file = CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    CloseHandle(file);
    return MoveFileExA(partial.c_str(), report.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
