#pragma once
// For tests of the setup program: when the environment variable QELVO_REPORT_DIR names
// a folder, each of the product's programs writes there, in a file named after itself
// ("Qelvo进销存.txt", "Uninstall.txt"), how it was started: its command line, its
// working folder and the file it was asked to open, one a line. The file appears
// whole: it is written under another name first.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace qelvo {

inline void WriteStartReport()
{
    char folder[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("QELVO_REPORT_DIR", folder, MAX_PATH))
        return;
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string name = self;
    name = name.substr(name.find_last_of('\\') + 1);
    name.replace(name.size() - 4, 4, ".txt");
    const std::string report = std::string(folder) + "\\" + name;

    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    const std::string opened = __argc > 1 ? __argv[1] : "";
    const std::string lines = std::string(GetCommandLineA()) + "\n" + current + "\n" + opened + "\n";

    const std::string partial = report + ".part";
    const HANDLE file = CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileExA(partial.c_str(), report.c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace qelvo
