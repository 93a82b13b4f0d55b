/*
 * Draws the bar with the skin only when the skin is non-zero. A position write repaints just the
 * columns whose fill changed, while the other properties repaint the whole bar.
 */
#include "platform/uikit/ProgressBar.h"

#include "platform/uikit/BuiltInSkins.h"
#include "platform/uikit/Drawing.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/uikit/Surface.h"

#include <algorithm>

namespace platform::uikit {

namespace p = progressbar_ex;

// The -1 means the type has no disabled property of its own.
ProgressBar::ProgressBar(ControlSetup setup)
    : KitControl(std::move(setup), KitNumbers{p::kVisible, p::kOpacity, -1, 0}), skin_(kSkinProgressbar)
{
}

void ProgressBar::Paint(Canvas& canvas, const Gdiplus::Rect& area)
{
    if (skin_ != 0)
        DrawProgressbarSkin(canvas, area, Fraction());
}

std::optional<Value> ProgressBar::ReadProperty(int index) const
{
    switch (index) {
    case p::kPosition: return Value(position_);
    case p::kSkin: return Value(skin_);
    case p::kMaximum: return Value(maximum_);
    default: return std::nullopt;
    }
}

double ProgressBar::Fraction() const
{
    // A maximum of 0 shows an empty bar rather than dividing by zero.
    return maximum_ > 0 ? static_cast<double>(position_) / maximum_ : 0.0;
}

void ProgressBar::WriteProperty(int index, const Value& value)
{
    switch (index) {
    case p::kPosition: {
        // Only the columns that change are painted again: a step of the bar costs
        // little, even with a window full of controls behind it.
        const double before = Fraction();
        // Clamped to the current maximum: with maximum 100, writing 150 stores 100 and writing -3
        // stores 0.
        position_ = std::clamp(value.AsInt(), 0, maximum_);
        const RECT bounds = HostBounds();
        const auto [left, right] = ProgressbarChange(ToRect(bounds), before, Fraction());
        InvalidatePart(RECT{bounds.left + left, bounds.top, bounds.left + right, bounds.bottom});
        // Returns before the full Invalidate below, which would undo the saving.
        return;
    }
    case p::kSkin: skin_ = value.AsInt(); break;
    case p::kMaximum:
        // Negative maxima become 0, and the position is pulled down so it never exceeds the
        // maximum.
        maximum_ = std::max(0, value.AsInt());
        position_ = std::min(position_, maximum_);
        break;
    default: return;
    }
    Invalidate();
}

} // namespace platform::uikit
