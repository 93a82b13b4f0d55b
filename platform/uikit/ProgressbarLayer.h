#pragma once
// The kit's progress bar as pixels: a translucent pill-shaped trough, the filled
// part as a pill with a green vertical gradient, a faint white outline. Computed per
// pixel (4 x 4 samples each), so that a step of the bar costs a few columns of
// arithmetic and one image copy, not three antialiased path fills.
#include "platform/imaging/Pixels.h"

namespace platform::uikit {

// The columns from..to (0 <= from < to <= width) of a bar width x height pixels
// large with the given fraction filled (0..1), premultiplied, transparent around.
imaging::Pixels ProgressbarLayer(int width, int height, double fraction, int from, int to);

// The width of the filled part of a track this wide and high; 0 for none. The
// filled part is never narrower than it is high, so its ends stay round.
float ProgressbarFillWidth(float trackWidth, float trackHeight, double fraction);

} // namespace platform::uikit
