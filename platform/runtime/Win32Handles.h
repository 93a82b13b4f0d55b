#pragma once
// Owners for Win32 handles and GDI objects: each closes its handle with the matching
// function when it goes.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace platform {

template <auto Close>
struct HandleCloser {
    template <typename Handle>
    void operator()(Handle handle) const { Close(handle); }
};

// A handle of type Handle (a pointer type such as HWND) closed by Close.
template <typename Handle, auto Close>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleCloser<Close>>;

using UniqueWindow = UniqueHandle<HWND, DestroyWindow>;
using UniqueModule = UniqueHandle<HMODULE, FreeLibrary>;
// Files, processes, threads. Failed CreateFile calls give INVALID_HANDLE_VALUE: not for here.
using KernelHandle = UniqueHandle<HANDLE, CloseHandle>;

using FontHandle = UniqueHandle<HFONT, DeleteObject>;
using BrushHandle = UniqueHandle<HBRUSH, DeleteObject>;
using BitmapHandle = UniqueHandle<HBITMAP, DeleteObject>;
using MemoryDc = UniqueHandle<HDC, DeleteDC>;

// A window's device context (the screen's for nullptr), for a scope.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc()
    {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC Dc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Painting a window in answer to WM_PAINT: BeginPaint and EndPaint around a scope.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC Dc() const { return dc_; }
    // The part that needs painting, in client coordinates.
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects an object into a DC for a scope.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, old_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace platform
