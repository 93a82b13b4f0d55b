#pragma once
// The names under which new files are written beside the file they are to replace, and
// under which a replaced file is kept until the new one is final:
// "<target>.<process>-<n>.tmp", the process id and n in hexadecimal. No other process
// picks the same name, and a run that was ended from outside leaves names that the
// next run knows as its own.
#include <string>
#include <string_view>

namespace platform {

inline constexpr unsigned kTemporaryNameAttempts = 16;

// The name of this process's `attempt` (0 to kTemporaryNameAttempts - 1) beside `target`.
std::string TemporaryName(std::string_view target, unsigned attempt);

// Whether every such name of `target` is a full path within the system's limit (MAX_PATH
// characters with the terminator): the last attempt's name is the longest.
bool TemporaryNamesFit(std::string_view target);

// Removes what runs that have ended left beside `target` under such names, without
// following a link that stands at one. A name whose process still runs is left alone.
void RemoveLeftoversBeside(const std::string& target);

} // namespace platform
