#pragma once
// The extended-controls library's transparent label: a real child window that shows
// one line of text, left-aligned and vertically centred, over the window's own
// background, which it asks the parent to paint into its DC (WM_PRINTCLIENT).
#include "platform/runtime/ChildWindowControl.h"
#include "platform/runtime/Win32Handles.h"
#include "platform/text/Text.h"

#include <windows.h>

namespace platform::extcontrols {

namespace transparent_label {
inline constexpr int kText = 8;
inline constexpr int kTextColour = 9;   // COLORREF
inline constexpr int kFontFace = 10;
inline constexpr int kFontHeight = 11;  // character height in pixels
inline constexpr int kFontWeight = 12;  // 400 normal, 700 bold
inline constexpr int kCharset = 13;     // e.g. 134, GB2312
} // namespace transparent_label

class TransparentLabel final : public ChildWindowControl {
public:
    static constexpr const char* kClassName = "QelvoTransparentLabel";

    explicit TransparentLabel(ControlSetup setup);

    Value ReadOwn(int index) const override;
    void WriteOwn(int index, const Value& value) override;

protected:
    void Paint(HDC dc, const RECT& client) override;

private:
    // The font of the current settings, made at the first paint after a change.
    HFONT Font();

    Text text_;
    COLORREF colour_ = 0;
    Text face_ = "微软雅黑";
    int height_ = 14;
    int weight_ = FW_BOLD;
    int charset_ = GB2312_CHARSET;
    FontHandle font_;
};

} // namespace platform::extcontrols
