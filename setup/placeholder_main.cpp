// Stand-in for the setup program: one plain window, closed by Esc or its close
// button, so the build and the start under Wine can be checked end to end.
#include <windows.h>

namespace {

constexpr char kClassName[] = "QelvoSetupPlaceholder";
constexpr char kTitle[] = "Qelvo进销存 7.3";

// Fills the client area white and draws the title centred on one line in a 28-pixel bold font; the
// font is created on each paint and deleted before EndPaint.
void Paint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font = CreateFontA(-28, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "微软雅黑");
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, RGB(0x1F, 0x5F, 0xBF));
    DrawTextA(dc, kTitle, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The old font goes back into the DC before DeleteObject, because a font still selected into a
    // DC is not to be deleted.
    SelectObject(dc, previous);
    DeleteObject(font);
    EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    // Esc posts WM_CLOSE and takes the same way as the close button: DefWindowProc destroys the
    // window, and WM_DESTROY posts the quit message that ends the loop in WinMain.
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);

    // This is the outer size, centred on the primary screen: on 1920 by 1080 the window starts at
    // 705, 375.
    constexpr int width = 510, height = 330;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // There is no thick frame or maximize box, so the size stays fixed.
    HWND window = CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  left, top, width, height, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    // The > 0 test ends the loop on WM_QUIT (0) and on an error (-1) alike.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
