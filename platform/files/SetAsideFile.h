#pragma once
// A file moved out of the way of the new file that is to take its name, and kept until
// the new one is final: put back when the change is undone, removed when it is kept.
// Moving it needs delete access that others' handles share: a file that another program
// holds open without that sharing (a running program's own files) stays where it is.
#include "platform/runtime/Win32Handles.h"

#include <optional>
#include <string>

namespace platform {

class SetAsideFile {
public:
    // Moves the file at `target` aside under one of its kept names (TemporaryNames.h).
    // None, with the system's error code in `error`, when it cannot be moved, and when
    // `target` is a folder or a link (which could only be moved as what it leads to here).
    static std::optional<SetAsideFile> Move(const std::string& target, DWORD* error);

    SetAsideFile(SetAsideFile&& other) noexcept = default;
    SetAsideFile& operator=(SetAsideFile&& other) noexcept;
    // Puts the file back unless it was discarded.
    ~SetAsideFile();

    // Renames the file back to its name, where nothing may stand by then.
    bool PutBack();
    // Removes the file; when another program holds it (a running program's image), it is
    // removed at the next restart instead.
    void Discard();

private:
    SetAsideFile(std::wstring name, std::wstring asideName, KernelHandle file)
        : name_(std::move(name)), asideName_(std::move(asideName)), file_(std::move(file)) {}

    std::wstring name_;
    std::wstring asideName_;
    KernelHandle file_; // empty once put back or discarded
};

} // namespace platform
