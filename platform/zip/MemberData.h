#pragma once
// A member's inflated data, read through minizip and checked: it must inflate to
// exactly the size and CRC-32 that its headers give.
#include "platform/zip/ZipDirectory.h"

#include <functional>
#include <span>

namespace platform::zip::detail {

// Hands the member's data, read by `reader`, to `write` piece by piece, each piece
// inflated into `buffer` (a small buffer used again and again stays in the cache and
// costs no fresh memory). False when `write` fails, when `stop` turns true, or when
// the data is damaged; the pieces written before then are not to be kept.
using PieceWriter = std::function<bool(std::span<const unsigned char>)>;
bool InflateMember(unzFile reader, const ZipMember& member, std::span<unsigned char> buffer,
                   const PieceWriter& write, const std::function<bool()>& stop);

} // namespace platform::zip::detail
