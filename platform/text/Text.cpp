/*
 * Maps TextArray's 1-based indices onto its vector; an index out of range gives the empty text.
 */
#include "platform/text/Text.h"

namespace platform {

Text TextArray::Item(int i) const
{
    if (i < 1 || i > Count())
        return {};
    return items_[static_cast<std::size_t>(i - 1)];
}

} // namespace platform
