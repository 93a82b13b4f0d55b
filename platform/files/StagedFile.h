#pragma once
// A new file on its way in: written beside the file it is to replace, under a temporary
// name that nothing can stand at already (TemporaryNames.h), and renamed over its target
// only once it is complete. A link, a read-only or a hidden file at the target is
// replaced, never written through; a failure leaves the target as it was and no
// temporary file behind.
#include "platform/runtime/Win32Handles.h"

#include <optional>
#include <span>
#include <string>

namespace platform {

class StagedFile {
public:
    // Creates the temporary file for `target`. None, with the system's error code in
    // `error`, when it cannot be created.
    static std::optional<StagedFile> Create(std::string target, DWORD* error = nullptr);

    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    // Removes the file unless it was put in place and kept.
    ~StagedFile();

    const std::string& Target() const { return target_; }

    // False, with the system's error code kept, when the bytes cannot all be written.
    bool Write(std::span<const unsigned char> bytes);
    // Gives the file these times (none: left as they are) and normal attributes.
    bool Finish(std::optional<FILETIME> times);

    // Renames the file to its target: over what stands there with `replace`, else only
    // where nothing does. The file stays open, and can still be withdrawn, until Keep.
    bool PutInPlace(bool replace);
    // Removes the file from its target again (after PutInPlace, before Keep).
    bool Withdraw();
    // The file stays where it is; its handle is closed.
    void Keep();

    // The system's error code of the last step that failed.
    DWORD Error() const { return error_; }

private:
    StagedFile(std::string target, KernelHandle file);
    bool Failed();
    void RemoveUnlessKept();

    std::string target_;
    KernelHandle file_;
    bool kept_ = false;
    DWORD error_ = ERROR_SUCCESS;
};

} // namespace platform
