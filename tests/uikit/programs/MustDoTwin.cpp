// The floor of the setup window's start-up, for the start-up benchmark: one 510 x 330
// window, where the setup window first shows, doing only the work that a window
// skinned like it cannot avoid, and nothing more:
//  - OLE, which the shell's dialogs and shortcuts need;
//  - GDI+ started, and one line of Chinese text drawn through it (its first font
//    builds the list of installed fonts);
//  - the skin JPEG decoded (scaled down in the decoder) and resampled to the window's
//    size, on a worker while the window is made;
//  - an EDIT control, where the setup window keeps its folder box (below the 330
//    pixels in view).
#include "platform/imaging/Decode.h"
#include "platform/imaging/Resize.h"

#include <windows.h>
#include <ole2.h>

#include <gdiplus.h>

#include <future>
#include <optional>

namespace {

constexpr int kWidth = 510;
constexpr int kHeight = 330;

struct Twin {
    std::future<std::optional<platform::imaging::Pixels>> skin;
    std::optional<platform::imaging::Pixels> pixels;
};

std::span<const std::uint8_t> Resource(const char* name)
{
    HRSRC found = FindResourceA(nullptr, name, MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!found)
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    return {bytes, SizeofResource(nullptr, found)};
}

void Paint(HWND hwnd, Twin& twin)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (twin.skin.valid())
        twin.pixels = twin.skin.get();
    if (twin.pixels) {
        const BITMAPINFO info = platform::imaging::TopDownBitmapInfo(twin.pixels->width, twin.pixels->height);
        StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, twin.pixels->bgra.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
    }
    {
        Gdiplus::Graphics graphics(dc);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        Gdiplus::Font font(L"微软雅黑", 14.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
        Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
        Gdiplus::StringFormat format;
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        graphics.DrawString(L"Qelvo进销存 7.3", -1, &font, Gdiplus::RectF(16, 4, 448, 40), &format, &white);
    }
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* twin = reinterpret_cast<Twin*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        if (twin) {
            Paint(hwnd, *twin);
            return 0;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    OleInitialize(nullptr);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);

    Twin twin;
    twin.skin = std::async(std::launch::async, [] {
        std::optional<platform::imaging::Pixels> pixels;
        if (auto decoded = platform::imaging::DecodeImage(Resource("MAIN_SKIN"), kWidth, kHeight))
            pixels = platform::imaging::Resize(*decoded, kWidth, kHeight);
        return pixels;
    });

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = "MustDoTwin";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_APPWINDOW, "MustDoTwin", "", WS_POPUP | WS_CLIPCHILDREN,
                                  (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2,
                                  (GetSystemMetrics(SM_CYSCREEN) - 397) / 2, kWidth, kHeight, nullptr, nullptr,
                                  instance, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&twin));
    CreateWindowExW(0, L"EDIT", L"C:\\kovrz", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 86, 359, 332, 18, window,
                    nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    Gdiplus::GdiplusShutdown(token);
    OleUninitialize();
    return 0;
}
