#pragma once
// A member's file on its way in: written beside its target under a temporary name and
// put in place only once it is complete and checked, so that a member that fails
// never leaves a truncated file nor destroys the file it was to replace.
#include "platform/runtime/Win32Handles.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::zip::detail {

class MemberFile {
public:
    // Creates the temporary file beside `target`; none when it cannot be created.
    static std::optional<MemberFile> Create(const std::string& target);
    // Whether `target` and every temporary name Create may try beside it are short
    // enough for the system's file functions (MAX_PATH, the terminating zero included).
    static bool NamesFit(const std::string& target);

    MemberFile(MemberFile&& other) noexcept;
    MemberFile& operator=(MemberFile&&) = delete;
    // Removes the temporary file unless it was put in place.
    ~MemberFile();

    bool Write(std::span<const unsigned char> bytes);

    // Gives the file the member's DOS date and time (local time) as its times and
    // normal attributes; it stays open until it is put in place.
    bool Finish(std::uint32_t dosDateTime);

    // Puts the finished file in place of the target (a rename of the open file), replacing a file there, read-only,
    // hidden or system too. False when the target cannot be replaced, say while
    // another process holds it open; the target then stays as it was.
    bool PutInPlace();

private:
    MemberFile(std::string target, std::string temporary, KernelHandle file);

    std::string target_;
    std::string temporary_;
    KernelHandle file_;
    bool placed_ = false;
};

} // namespace platform::zip::detail
