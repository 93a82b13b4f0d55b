/*
 * Owning handles for GDI fonts, brushes, bitmaps and memory DCs, which delete them when they go
 * out of scope, and a scoped Selection that puts back a DC's previous object.
 */
#pragma once
// Owners for GDI handles.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace platform::uikit {

// Used for fonts, brushes and bitmaps alike, since all three are GDI objects.
struct GdiObjectDelete {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DcDelete {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDelete>;
using BrushHandle = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDelete>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDelete>;
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDelete>;

// Selects an object into a DC for a scope.
class Selection {
public:
    // Keeps what SelectObject returned so the destructor can put it back; the selected object must
    // outlive this Selection.
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, old_); }
    // Not copyable, so the old object is put back exactly once.
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace platform::uikit
