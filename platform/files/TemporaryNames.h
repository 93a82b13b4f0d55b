#pragma once
// The names beside a target under which this program keeps files for a while:
// "<target>.<process>-<n>.tmp" for a new file on its way in, "<target>.<process>-<n>.kept"
// for the file it replaces, kept until the new one is final; the process id and n in
// hexadecimal. No other process picks the same name, and a run that was ended from
// outside leaves names that the next run knows as its own.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr unsigned kTemporaryNameAttempts = 16;

enum class TemporaryKind { kNew, kKept };

// The name of this process's `attempt` (0 to kTemporaryNameAttempts - 1) beside `target`.
std::string TemporaryName(std::string_view target, unsigned attempt, TemporaryKind kind = TemporaryKind::kNew);

// Whether every such name of `target` is a full path within the system's limit (MAX_PATH
// characters with the terminator): the last attempt's kept name is the longest.
bool TemporaryNamesFit(std::string_view target);

// Tidies what runs that have ended left beside the `targets`: their new files are
// removed; a kept file goes back to its name when nothing stands there (the run ended
// between moving it aside and putting the new file in place), and is removed otherwise.
// A link standing at such a name is removed as itself, never followed. Names of a process
// that still runs are left alone. Each folder is read once.
void TidyLeftoversBeside(const std::vector<std::string>& targets);

} // namespace platform
