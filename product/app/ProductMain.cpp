// Qelvo进销存: the main window names the program and its version; Esc or the close
// button ends it. A file to open comes as its first argument.
#include "product/report/StartReport.h"

#include <windows.h>

namespace {

constexpr char kWindowClass[] = "QelvoProductWindow";
constexpr char kTitle[] = "Qelvo进销存 V7.3";
constexpr char kName[] = "Qelvo进销存";
constexpr char kVersion[] = "版本 V7.3";
constexpr int kWidth = 480;
constexpr int kHeight = 300;

// Owns one GDI font handle and deletes it on destruction; copying is deleted so that the handle is
// deleted only once.
class Font {
public:
    explicit Font(int height, int weight)
        : font_(CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, "微软雅黑"))
    {
    }
    ~Font() { DeleteObject(font_); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT get() const { return font_; }

private:
    HFONT font_;
};

// Draws one line centred in `box`. The previous font is put back afterwards so that the font
// object is no longer selected when its owner deletes it. DT_NOPREFIX keeps an "&" in the text as
// a printed character.
void DrawCentred(HDC dc, const Font& font, const char* text, RECT box)
{
    const HGDIOBJ previous = SelectObject(dc, font.get());
    DrawTextA(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
}

// Creates both fonts on each paint; they are destroyed when the function returns.
void Paint(HWND window)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0x1f, 0x4e, 0x8c));

    const Font nameFont(40, FW_BOLD);
    const Font versionFont(22, FW_NORMAL);
    RECT upper = client;
    // The name's box ends 10 pixels below the middle, and the version's 40-pixel box starts there.
    // For example, a client height of 260 gives the name rows 0–140 and the version rows 140–180.
    upper.bottom = client.bottom / 2 + 10;
    RECT lower = client;
    lower.top = upper.bottom;
    lower.bottom = lower.top + 40;
    DrawCentred(dc, nameFont, kName, upper);
    DrawCentred(dc, versionFont, kVersion, lower);
    EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_KEYDOWN:
        // Esc posts WM_CLOSE so that it ends the program the same way as the close button. Any
        // other key goes to DefWindowProcA.
        if (wParam == VK_ESCAPE) {
            PostMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_DESTROY:
        // Makes GetMessageA return 0, which ends the loop in WinMain.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    // Writes the start report before the window class exists. Returns 1 if registration or window
    // creation fails.
    qelvo::WriteStartReport();
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExA(&windowClass))
        return 1;

    // Centres the window on the primary screen. For example, a width of 1920 gives (1920 − 480) /
    // 2 = 720.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    const HWND window = CreateWindowExA(0, kWindowClass, kTitle, WS_OVERLAPPEDWINDOW, left, top, kWidth, kHeight,
                                        nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // After WM_QUIT, wParam holds the code given to PostQuitMessage, which here is 0.
    return static_cast<int>(message.wParam);
}
