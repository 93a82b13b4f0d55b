#pragma once
// The reports that the programs the tests start write about how they were started: the
// stand-in product's programs (product/report/StartReport.h) and the process tests'
// child each write a file of lines, whole (under another name first, then renamed).
#include "files/ScratchFolder.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace qtest {

// The report a program writes beside itself: its path with ".txt" for ".exe".
inline std::string ReportBeside(const std::string& program) { return program.substr(0, program.size() - 4) + ".txt"; }

// The report at `path` once it is there; nothing after `timeoutMs`.
inline std::optional<std::string> WaitForReport(const std::string& path, DWORD timeoutMs = 20000)
{
    const ULONGLONG limit = GetTickCount64() + timeoutMs;
    while (EntryAt(path) != Entry::File) {
        if (GetTickCount64() >= limit)
            return std::nullopt;
        Sleep(10);
    }
    return FileBytes(path);
}

// A report's lines, without their line feeds.
inline std::vector<std::string> Lines(const std::string& report)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < report.size();) {
        const std::size_t end = report.find('\n', at);
        lines.push_back(report.substr(at, end - at));
        at = end == std::string::npos ? report.size() : end + 1;
    }
    return lines;
}

} // namespace qtest
