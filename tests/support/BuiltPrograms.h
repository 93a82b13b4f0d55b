#pragma once
// Where a test finds the executables of this build: run-test.sh passes their
// folder in QELVO_BIN_DIR (a Windows path such as Z:\work\build\x86_64\bin).
#include <cstdlib>
#include <string>
#include <string_view>

namespace qtest {

// Full path of a built executable such as "QelvoSetup.exe"; empty when the test
// was not started by the test runner.
inline std::string BuiltProgramPath(std::string_view fileName)
{
    const char* folder = std::getenv("QELVO_BIN_DIR");
    if (!folder || !*folder)
        return {};
    return std::string(folder) + "\\" + std::string(fileName);
}

} // namespace qtest
