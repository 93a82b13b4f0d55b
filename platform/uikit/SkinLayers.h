#pragma once
// The kit's rounded skins as pixels, computed per pixel (CoverageRaster.h) instead of
// filled as antialiased GDI+ paths: the button, the edit box and the check box's tick
// box. Each is a premultiplied layer of the control's size, transparent around its
// rounded edge, laid over the window's buffer as one image.
#include "platform/imaging/Pixels.h"

namespace platform::uikit {

struct SkinState {
    bool hovered = false;
    bool pressed = false;
    bool disabled = false;
    bool focused = false;
};

// A rounded box with a vertical gradient from white, a soft highlight over its upper
// half (not while pressed or disabled) and a grey or blue edge.
imaging::Pixels ButtonLayer(int width, int height, SkinState state);
// A rounded white box (grey when disabled) with an edge that turns blue under the
// pointer and with the keyboard focus.
imaging::Pixels EditboxLayer(int width, int height, SkinState state);
// A size x size rounded square: blue with a white tick when ticked, else dark and see-
// through with a white edge; faded when disabled.
imaging::Pixels ChoiceboxLayer(int size, bool ticked, SkinState state);

} // namespace platform::uikit
