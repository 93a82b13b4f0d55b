#pragma once
// Writes one archive member to its file.
#include "platform/zip/ZipArchiveReader.h"

#include <cstdint>
#include <string>

namespace platform::zip::detail {

// Writes the archive's current member to `path`, replacing whatever file is there
// (read-only, hidden or system too), with the member's DOS date and time (local time)
// as the file's times and normal attributes. False when the member cannot be read or
// the file cannot be created or written; a file that someone holds open without
// sharing cannot be created.
bool WriteMemberFile(unzFile archive, const std::string& path, std::uint32_t dosDateTime);

} // namespace platform::zip::detail
