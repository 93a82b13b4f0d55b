#pragma once
// EditboxEx: a real edit control inside a box that the kit draws. The control holds
// Unicode text, so characters typed in any input language arrive whole; the content
// property is converted to and from the ANSI code page (GBK). Typing, input-method
// results, Backspace, Delete, cut, paste and undo raise content changed (event 0) after
// the change; a write of the content by the program raises nothing. The box does not
// claim the Esc key.
#include "platform/runtime/Win32Handles.h"
#include "platform/uikit/KitControl.h"
#include "platform/text/Text.h"

namespace platform::uikit {

class EditBox final : public KitControl {
public:
    explicit EditBox(ControlSetup setup);
    ~EditBox() override;

    void Paint(Canvas& canvas, const Gdiplus::Rect& area) override;
    HWND Handle() const override { return edit_.get(); }
    bool ClaimsEscape() const override { return false; }
    // In its panel and set up: the edit control is made, once, at the box's place.
    void Attached() override { CreateEditWindow(); }

    // From the surface: the edit control's notifications and colours.
    void Notified(int code);
    HBRUSH Colours(HDC dc) const;
    // Moves, shows or hides the edit control with the box, where that changes anything.
    void PlaceWindow();

protected:
    std::optional<Value> ReadProperty(int index) const override;
    void WriteProperty(int index, const Value& value) override;
    void OnHoverChanged() override { Invalidate(); }

private:
    // Where the edit control sits in the host window and whether it shows.
    struct Placement {
        RECT place{};
        bool shown = false;
        bool enabled = false;
        bool operator==(const Placement& other) const
        {
            return EqualRect(&place, &other.place) && shown == other.shown && enabled == other.enabled;
        }
    };

    Text Content() const;
    void SetContent(const Text& text);
    // Styles such as multi-line are fixed at creation: a change makes the control anew.
    DWORD createdStyle_ = 0;
    void CreateEditWindow();
    void Restyle();
    void MakeFont();
    bool OneLineHigh() const;
    DWORD EditStyle() const;
    Placement Wanted() const;

    UniqueWindow edit_; // destroyed with the host window when that goes first
    Placement placed_;
    Text content_; // until the edit control is made
    FontHandle font_;
    BrushHandle background_;
    int lineHeight_ = 16;
    bool programWrite_ = false;

    // A new edit box is multi-line and wraps its lines.
    bool multiLine_ = true;
    bool wrap_ = true;
    int verticalAlignment_ = 0;
    int scrollBars_ = 0;
    int restriction_ = 0;
    Text maskCharacter_ = "*";
    int skin_;
    std::int32_t textColour_ = 0;
    std::int32_t caretColour_ = static_cast<std::int32_t>(0xFF000000u);
    std::int32_t selectionColour_ = 0x3C0088FF;
    Text fontFace_;
};

} // namespace platform::uikit
