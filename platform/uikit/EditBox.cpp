/*
 * Puts a native EDIT child window over the kit's painted skin: the kit paints only the frame, and
 * the edit window shows and edits the text. Settings live in members and reach the window in one
 * of three ways: by message, by moving the window, or by recreating it whenever the style they
 * imply changes. While no window exists, the content is held in content_. The box registers with
 * its surface on construction and leaves it on destruction.
 */
#include "platform/uikit/EditBox.h"

#include "platform/text/CodePage.h"
#include "platform/uikit/BuiltInSkins.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/uikit/Surface.h"

#include <algorithm>
#include <string>

namespace platform::uikit {

namespace p = editbox_ex;

namespace {

constexpr int kFontHeight = 13;
constexpr int kPaddingX = 6;
// These paddings inset the edit window from the skin on each side.
constexpr int kPaddingY = 4;

// The mask shows the first character of the mask text, a double-byte one included.
WPARAM MaskCharacter(const Text& mask)
{
    const std::wstring wide = Widen(mask.view());
    // Only the first UTF-16 unit is used; an empty mask gives 0.
    return wide.empty() ? 0 : static_cast<WPARAM>(wide.front());
}

} // namespace

EditBox::EditBox(ControlSetup setup)
    : KitControl(std::move(setup), KitNumbers{p::kVisible, p::kOpacity, p::kDisabled, 1}), skin_(kSkinEditbox)
{
    background_.reset(CreateSolidBrush(RGB(255, 255, 255)));
    SurfaceOf().AddEditBox(this);
    // The line height must be known before any placement, since OneLineHigh and Wanted use it.
    MakeFont();
}

EditBox::~EditBox()
{
    SurfaceOf().RemoveEditBox(this);
}

DWORD EditBox::EditStyle() const
{
    DWORD style = WS_CHILD | WS_TABSTOP | ES_LEFT;
    if (multiLine_) {
        style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_NOHIDESEL;
        // A box one line high scrolls by the caret alone: a bar would not fit.
        if (scrollBars_ != 1 && !OneLineHigh())
            style |= WS_VSCROLL;
        // Without wrapping, lines scroll sideways, with a horizontal bar unless scroll bars are
        // set to 1.
        if (!wrap_)
            style |= ES_AUTOHSCROLL | (scrollBars_ != 1 ? WS_HSCROLL : 0);
    } else {
        style |= ES_AUTOHSCROLL;
    }
    // Restriction 1 masks input, 2 makes it read-only and 3 accepts digits only; other values add
    // nothing.
    if (restriction_ == 1)
        style |= ES_PASSWORD;
    else if (restriction_ == 2)
        style |= ES_READONLY;
    else if (restriction_ == 3)
        style |= ES_NUMBER;
    return style;
}

void EditBox::MakeFont()
{
    // A negative height asks GDI for a character height of 13 pixels. An empty face uses the
    // default face.
    font_.reset(CreateFontA(-kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                            fontFace_.empty() ? "微软雅黑" : fontFace_.c_str()));
    const WindowDc screen(nullptr);
    const Selection selected(screen.Dc(), font_.get());
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.Dc(), &metrics);
    // lineHeight_ is the font's full cell height as measured on a screen DC, independent of any
    // edit window.
    lineHeight_ = metrics.tmHeight;
}

// The edit control holds UTF-16, so typed characters arrive whole whatever the input
// language; the program reads and writes its content in the ANSI code page (GBK).
// It is made at its place, in its state, with its font and margins before its text:
// the text is laid out once.
void EditBox::CreateEditWindow()
{
    // The content and focus are taken from the old window before it is replaced, so recreating it
    // for a style change keeps both.
    const Text content = Content();
    const bool focused = edit_ && GetFocus() == edit_.get();
    HWND parent = SurfaceOf().Handle();
    if (!parent)
        return;
    createdStyle_ = EditStyle();
    placed_ = Wanted();
    const RECT& r = placed_.place;
    const DWORD state = (placed_.shown ? WS_VISIBLE : 0) | (placed_.enabled ? 0 : WS_DISABLED);
    // The control ID is this control's number, which ties the edit window's notifications to this
    // box.
    edit_.reset(CreateWindowExW(0, L"EDIT", L"", createdStyle_ | state, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Number())),
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr));
    if (!edit_)
        return;
    SendMessageW(edit_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    // A limit of 0 raises the edit control's text limit to its maximum.
    SendMessageW(edit_.get(), EM_SETLIMITTEXT, 0, 0);
    SendMessageW(edit_.get(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
    if (restriction_ == 1 && !maskCharacter_.empty())
        SendMessageW(edit_.get(), EM_SETPASSWORDCHAR, MaskCharacter(maskCharacter_), 0);

    // SetContent marks this as the program's own write, so no content-changed event is raised.
    // content_ is then cleared because the window now holds the text.
    SetContent(content);
    content_ = Text();
    if (focused)
        SetFocus(edit_.get());
}

bool EditBox::OneLineHigh() const
{
    const RECT box = Bounds();
    // With a 17-pixel line the limit is 2*17 + 8 = 42, so a box 40 high counts as one line.
    return box.bottom - box.top < 2 * lineHeight_ + 2 * kPaddingY;
}

void EditBox::Restyle()
{
    // Only a change in style recreates the window; with no window, nothing happens here.
    if (edit_ && createdStyle_ != EditStyle())
        CreateEditWindow();
}

EditBox::Placement EditBox::Wanted() const
{
    // The place is in host coordinates because the edit window is a child of the host window.
    const RECT box = HostBounds();
    const int width = std::max<int>(0, box.right - box.left - 2 * kPaddingX);
    const int boxHeight = std::max<int>(0, box.bottom - box.top);
    int top = box.top + kPaddingY;
    int height = std::max(0, boxHeight - 2 * kPaddingY);
    // Vertical alignment 1 centres even a multi-line box.
    if (!multiLine_ || verticalAlignment_ == 1 || OneLineHigh()) {
        // One line sits in the middle of the box (also the first line of a box only one line high).
        const int line = std::min(boxHeight, lineHeight_ + 2);
        // Example: a box 30 high with a 17-pixel line gets a 19-pixel band starting 5 pixels down.
        // A box shorter than the line gets the box's own height.
        top = box.top + (boxHeight - line) / 2;
        height = line;
    }
    return Placement{RECT{box.left + kPaddingX, top, box.left + kPaddingX + width, top + height}, Shown(), Enabled()};
}

void EditBox::PlaceWindow()
{
    if (!edit_)
        return;
    // This is checked first because a change of size can move the box across the one-line height
    // and so change EditStyle.
    if (createdStyle_ != EditStyle()) {
        CreateEditWindow(); // the box grew or shrank past the height that takes a scroll bar
        return;
    }
    // Every control's change of state comes here: the edit control is touched only when
    // its own place or state changes.
    const Placement wanted = Wanted();
    if (wanted == placed_)
        return;
    const RECT& r = wanted.place;
    // Position and visibility go through one SetWindowPos. Enabling is separate, so a change to
    // only one of them does not touch the other.
    if (!EqualRect(&r, &placed_.place) || wanted.shown != placed_.shown)
        SetWindowPos(edit_.get(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | (wanted.shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (wanted.enabled != placed_.enabled)
        EnableWindow(edit_.get(), wanted.enabled);
    placed_ = wanted;
}

void EditBox::Paint(Canvas& canvas, const Gdiplus::Rect& area)
{
    // Skin 0 leaves the frame unpainted; the edit window still draws its own text.
    if (skin_ == 0)
        return;
    const bool focused = edit_ && GetFocus() == edit_.get();
    DrawEditboxSkin(canvas, area, SkinState{Hovered(), false, !Enabled(), focused});
}

void EditBox::Notified(int code)
{
    switch (code) {
    case EN_CHANGE:
        // The user's own change; the program's writes are not reported.
        if (!programWrite_)
            RaiseEvent(p::kContentChanged);
        break;
    case EN_SETFOCUS:
    // Focus changes repaint the skin, which reads the focused look from GetFocus.
    case EN_KILLFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
}

HBRUSH EditBox::Colours(HDC dc) const
{
    // Gives the edit window its text colour and a white background, and returns the matching white
    // brush made in the constructor.
    SetTextColor(dc, static_cast<COLORREF>(textColour_));
    SetBkColor(dc, RGB(255, 255, 255));
    return background_.get();
}

Text EditBox::Content() const
{
    if (!edit_)
        return content_;
    const int length = GetWindowTextLengthW(edit_.get());
    // The buffer has room for the terminator. A copy that returns 0 or less gives empty text, and
    // the result is narrowed to the ANSI code page.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(edit_.get(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, copied)));
    return Narrow(text);
}

void EditBox::SetContent(const Text& text)
{
    if (!edit_) {
        content_ = text;
        return;
    }
    // The flag is set only for the duration of the write, so Notified ignores any EN_CHANGE sent
    // during it.
    programWrite_ = true;
    SetWindowTextW(edit_.get(), Widen(text.view()).c_str());
    programWrite_ = false;
}

std::optional<Value> EditBox::ReadProperty(int index) const
{
    switch (index) {
    case p::kContent: return Value(Content());
    case p::kMultiLine: return Value(multiLine_);
    case p::kWrap: return Value(wrap_);
    case p::kVerticalAlignment: return Value(verticalAlignment_);
    case p::kScrollBars: return Value(scrollBars_);
    case p::kInputRestriction: return Value(restriction_);
    case p::kMaskCharacter: return Value(maskCharacter_);
    case p::kSkin: return Value(skin_);
    case p::kTextColour: return Value(static_cast<int>(textColour_));
    case p::kCaretColour: return Value(static_cast<int>(caretColour_));
    case p::kSelectionColour: return Value(static_cast<int>(selectionColour_));
    case p::kFont: return Value(fontFace_);
    // Indexes this box does not handle are answered from the kept settings.
    default: return KeptSetting(index);
    }
}

void EditBox::WriteProperty(int index, const Value& value)
{
    switch (index) {
    case p::kContent:
        SetContent(value.AsText());
        // Content returns without Invalidate, since the edit window repaints its own text.
        return;
    case p::kMultiLine: multiLine_ = value.AsInt() != 0; Restyle(); break;
    case p::kWrap: wrap_ = value.AsInt() != 0; Restyle(); break;
    case p::kVerticalAlignment: verticalAlignment_ = value.AsInt(); PlaceWindow(); break;
    case p::kScrollBars: scrollBars_ = value.AsInt(); Restyle(); break;
    case p::kInputRestriction: restriction_ = value.AsInt(); Restyle(); break;
    case p::kMaskCharacter:
        maskCharacter_ = value.AsText();
        // A mask character takes effect at once only for a password box with a window. Otherwise
        // it is stored, and CreateEditWindow applies it.
        if (edit_ && restriction_ == 1 && !maskCharacter_.empty())
            SendMessageW(edit_.get(), EM_SETPASSWORDCHAR, MaskCharacter(maskCharacter_), 0);
        break;
    case p::kSkin: skin_ = value.AsInt(); break;
    case p::kTextColour:
        textColour_ = value.AsInt();
        // Repainting the edit window makes it request its colours again, so the new text colour
        // shows.
        if (edit_)
            InvalidateRect(edit_.get(), nullptr, TRUE);
        break;
    case p::kCaretColour: caretColour_ = value.AsInt(); break;
    case p::kSelectionColour: selectionColour_ = value.AsInt(); break;
    case p::kFont:
        fontFace_ = value.AsText();
        // The new font changes the line height, so the window is recreated to take both the font
        // and a new placement.
        MakeFont();
        if (edit_)
            CreateEditWindow();
        break;
    // Unhandled indexes are kept generically and cause no repaint.
    default: KeepSetting(index, value); return;
    }
    Invalidate();
}

} // namespace platform::uikit
