#include "platform/zip/Placement.h"

#include "platform/zip/ExtractionPlan.h"

#include <windows.h>

namespace platform::zip::detail {

Placement::~Placement()
{
    for (auto entry = placed_.rbegin(); entry != placed_.rend(); ++entry) {
        entry->file.Withdraw();
        if (entry->old)
            entry->old->PutBack();
    }
}

ExtractFailure Placement::Put(StagedFile file)
{
    std::optional<SetAsideFile> old;
    if (GetFileAttributesA(file.Target().c_str()) != INVALID_FILE_ATTRIBUTES) {
        DWORD error = ERROR_SUCCESS;
        old = SetAsideFile::Move(file.Target(), &error);
        if (!old)
            return FailureOfError(error);
    }
    // Nothing stands at the target now; should something appear meanwhile, it stays.
    if (!file.PutInPlace(false))
        return FailureOfError(file.Error()); // `old` goes back as it goes out of scope
    placed_.push_back({std::move(file), std::move(old)});
    return ExtractFailure::kNone;
}

void Placement::Keep()
{
    for (Placed& entry : placed_) {
        entry.file.Keep();
        if (entry.old)
            entry.old->Discard();
    }
    placed_.clear();
}

} // namespace platform::zip::detail
