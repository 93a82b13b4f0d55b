#pragma once
// An installation that cannot succeed, tried with the built setup program as a user tries
// it: the cause is reported in one message box, the machine stays as it was (the user's
// files, shortcut and registry, no archive file) and the program either stays for a
// correction or ends with exit code 1. Shared by the failure tests.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qtest {

inline constexpr char kInvalidPath[] = "路径不合法！";
inline constexpr char kProductInUse[] =
    "安装失败，可能是Qelvo进销存软件正在运行，请先将Qelvo进销存退出后再试！";
inline constexpr char kDiskFull[] = "安装失败，磁盘空间不足！";
inline constexpr char kNotWritable[] = "安装失败，安装路径无法写入！";
inline constexpr char kDamagedArchive[] = "安装失败，安装包已损坏！";
inline const std::string kArchiveName = "Qelvo进销存.zip";

// Whatever a row keeps going while the setup program runs: an open file, a program.
using Held = std::shared_ptr<void>;

struct FailureRow {
    const char* name;
    std::optional<std::string> folder; // typed into the panel's edit box; none: the preset stays
    const char* message;
    bool refusedByPreparation;
    std::function<void()> layOut;  // the user's files before the attempt
    std::function<Held()> hold;    // what keeps a file in use meanwhile
    std::vector<std::string> leftNothingAt; // paths the attempt must not leave behind
    // Links planted after the files are laid out (support/UnixLinks.h), kept until the row ends.
    std::function<Held()> plant = {};
    const char* program = "QelvoSetup.exe"; // or a test's variant of it
    std::string watched = {}; // a further folder whose files must stay as they were
};

// A row is named by its name in test output.
inline void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

// Lays out the row's files, runs the setup program, clicks install and checks the
// message, the exit and that nothing changed.
void TryAndExpectNothingChanged(const FailureRow& row);

} // namespace qtest
