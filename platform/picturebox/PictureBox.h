#pragma once
// The runtime's own picture box: a child window that shows a JPEG (or a plain PNG)
// stretched to its size, without a border; decoded once per size.
#include "platform/runtime/Control.h"
#include "platform/runtime/SupportLibrary.h"
#include "platform/imaging/Pixels.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::picturebox {

namespace picture_box {
inline constexpr int kImage = 8;   // image file bytes (JPEG)
inline constexpr int kBorder = 9;  // 0 none, 1 a thin dark line
} // namespace picture_box

class PictureBox final : public Control {
public:
    static constexpr const char* kClassName = "QelvoPictureBox";
    static void RegisterWindowClass();

    explicit PictureBox(ControlSetup setup);
    ~PictureBox() override;

    HWND Handle() const override { return hwnd_; }
    void SetBounds(const RECT& bounds) override;
    Value ReadCommon(int index) const override;
    void WriteCommon(int index, const Value& value) override;
    Value ReadOwn(int index) const override;
    void WriteOwn(int index, const Value& value) override;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    // The image stretched to the client size, made at the first paint after a change.
    const imaging::Pixels* ScaledTo(int width, int height);

    HWND hwnd_ = nullptr;
    std::vector<std::uint8_t> image_;
    int border_ = 0;
    std::optional<imaging::Pixels> scaled_;
};

// Registers "PictureBox" (the runtime registers its own control types with this).
void RegisterPictureBox(ControlTypeRegistry& registry);

} // namespace platform::picturebox
