#pragma once
// Putting an extraction's new files in place, all or none: each file that a new one
// replaces is moved aside first and kept until the end. Undone (the default when the
// placement ends without Keep), the new files are removed and the old ones put back, in
// reverse order; kept, the old ones are removed.
#include "platform/files/SetAsideFile.h"
#include "platform/files/StagedFile.h"
#include "platform/zip/ExtractZip.h"

#include <optional>
#include <vector>

namespace platform::zip::detail {

class Placement {
public:
    Placement() = default;
    ~Placement();
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

    // Puts `file` at its target, the file standing there moved aside. kNone, or why not.
    ExtractFailure Put(StagedFile file);
    // Every new file stays; the old ones are removed.
    void Keep();

private:
    struct Placed {
        StagedFile file;
        std::optional<SetAsideFile> old;
    };
    std::vector<Placed> placed_;
};

} // namespace platform::zip::detail
