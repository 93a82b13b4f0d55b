#pragma once
// The UI kit's property and event numbers, per control type. Numbers 0 to 7 are the
// runtime's common properties; each type numbers its own from 8.
//
// Colours: lines, fills and cursors are ARGB (0xAARRGGBB, 0 is fully transparent);
// text colours are COLORREF values (0x00BBGGRR, 0 is black).
// Built-in skins are numbers of the kit's own ready-made looks (see BuiltInSkin).
//
// Events: a type's own events come first, then the mouse events in the order
// move, enter, leave, left button down, left button up (MouseEvents<first>).

namespace platform::uikit {

template <int first>
struct MouseEvents {
    static constexpr int kMove = first;
    static constexpr int kEnter = first + 1;
    static constexpr int kLeave = first + 2;
    static constexpr int kLeftDown = first + 3;
    static constexpr int kLeftUp = first + 4;
};

enum BuiltInSkin : int {
    kSkinButton = 101, kSkinEditbox = 103, kSkinPicture = 104, kSkinChoicebox = 107,
    kSkinShapeframe = 109, kSkinProgressbar = 110,
};

namespace window_ex {
inline constexpr int kBorderType = 8;          // 0: two border lines, 30-px caption band, 5-px resize zones
inline constexpr int kOuterBorderColour = 9;   // ARGB
inline constexpr int kInnerBorderColour = 10;  // ARGB
inline constexpr int kSkinImage = 12;          // image file bytes (PNG or JPEG)
inline constexpr int kSkinFit = 13;            // 0: stretched over the whole window
inline constexpr int kCaptionButtons = 14;     // caption-button package bytes
inline constexpr int kIconRoom = 15;
inline constexpr int kShowTitle = 16;
inline constexpr int kShowCaptionButtons = 17;
inline constexpr int kResizable = 18;
inline constexpr int kMoveMode = 19;           // 0: not movable, 1: by the caption band
inline constexpr int kWindowOpacity = 23;
inline constexpr int kTitleFont = 24;          // face name; empty: the kit's default font
inline constexpr int kTitleColour = 25;        // COLORREF
inline constexpr int kVisible = 26;
inline constexpr int kFrameOpacity = 27;
inline constexpr int kMinWidth = 28;           // -1: the frame's own limit
inline constexpr int kMinHeight = 29;
inline constexpr int kMaxWidth = 30;           // -1: the work area
inline constexpr int kMaxHeight = 31;
inline constexpr int kIcon = 32;               // image file bytes; empty: none
inline constexpr int kTitle = 33;
inline constexpr int kDisabled = 35;
inline constexpr int kOwnEvents = 10;
using Events = MouseEvents<kOwnEvents>;
} // namespace window_ex

namespace shapeframe_ex {
inline constexpr int kSkin = 8;
inline constexpr int kVisible = 9;
inline constexpr int kOpacity = 10;
inline constexpr int kDisabled = 11;
using Events = MouseEvents<0>;
} // namespace shapeframe_ex

namespace button_ex {
inline constexpr int kCaption = 8;
inline constexpr int kCaptionColour = 9;       // COLORREF
inline constexpr int kSkin = 10;
inline constexpr int kFontHeight = 11;         // pixels; 0: the kit's default
inline constexpr int kVisible = 12;
inline constexpr int kOpacity = 13;
inline constexpr int kDisabled = 15;
inline constexpr int kClicked = 0;
using Events = MouseEvents<1>;
} // namespace button_ex

namespace label_ex {
inline constexpr int kText = 8;
inline constexpr int kAlignment = 9;           // 0..8: column (left, centre, right) + 3 * row (top, middle, bottom)
inline constexpr int kWrap = 10;
inline constexpr int kFontHeight = 11;         // pixels; 0: the kit's default
inline constexpr int kBold = 12;
inline constexpr int kTextColour = 13;         // COLORREF
inline constexpr int kHoverColour = 14;        // COLORREF, -1: no change under the mouse
inline constexpr int kVisible = 15;
inline constexpr int kOpacity = 16;
inline constexpr int kClickThrough = 17;       // 1: the label takes no mouse input
inline constexpr int kDisabled = 21;
inline constexpr int kClicked = 0;
using Events = MouseEvents<1>;
} // namespace label_ex

namespace editbox_ex {
inline constexpr int kContent = 8;
inline constexpr int kMultiLine = 9;
inline constexpr int kWrap = 10;
inline constexpr int kVerticalAlignment = 11;  // 0 top, 1 middle (single line always middle)
inline constexpr int kScrollBars = 12;         // 0: as the box needs, 1: none
inline constexpr int kInputRestriction = 13;   // 0 none, 1 masked, 2 read-only, 3 digits
inline constexpr int kMaskCharacter = 14;
inline constexpr int kSkin = 15;
inline constexpr int kTextColour = 20;         // COLORREF
inline constexpr int kVisible = 21;
inline constexpr int kOpacity = 22;
inline constexpr int kCaretColour = 23;        // ARGB
inline constexpr int kSelectionColour = 24;    // ARGB
inline constexpr int kFont = 25;               // face name; empty: the kit's default
inline constexpr int kDisabled = 26;
inline constexpr int kContentChanged = 0;
using Events = MouseEvents<1>;
} // namespace editbox_ex

namespace picture_ex {
inline constexpr int kSkin = 8;
inline constexpr int kFit = 9;                 // 0: scaled to fit, centred; 1: stretched
inline constexpr int kImage = 13;              // image file bytes (PNG or JPEG); shown at once
inline constexpr int kVisible = 14;
inline constexpr int kOpacity = 15;
inline constexpr int kDisabled = 17;
using Events = MouseEvents<0>;
} // namespace picture_ex

namespace choicebox_ex {
inline constexpr int kCaption = 8;
inline constexpr int kSkin = 9;
inline constexpr int kTicked = 10;             // 1 ticked, 0 not ticked
inline constexpr int kCaptionColour = 13;      // COLORREF
inline constexpr int kVisible = 14;
inline constexpr int kOpacity = 15;
inline constexpr int kDisabled = 17;
inline constexpr int kClicked = 0;
using Events = MouseEvents<1>;
} // namespace choicebox_ex

namespace progressbar_ex {
inline constexpr int kPosition = 8;            // kept within 0 .. maximum
inline constexpr int kSkin = 9;
inline constexpr int kMaximum = 10;
inline constexpr int kVisible = 13;
inline constexpr int kOpacity = 14;
using Events = MouseEvents<0>;
} // namespace progressbar_ex

} // namespace platform::uikit
