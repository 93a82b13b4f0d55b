#pragma once
// Resampling of decoded pixels: each new pixel is the area-weighted mean of the
// source pixels it covers, which keeps fine detail (brushed streaks) free of moiré
// when shrinking and interpolates when enlarging.
#include "platform/imaging/Jpeg.h"

namespace platform::imaging {

Pixels Resize(const Pixels& source, int width, int height);

} // namespace platform::imaging
