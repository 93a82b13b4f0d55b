#pragma once
// The runtime's own picture box: a child window that shows a JPEG (or a plain PNG)
// stretched to its size, without a border; decoded once per size.
#include "platform/imaging/Pixels.h"
#include "platform/runtime/ChildWindowControl.h"
#include "platform/runtime/SupportLibrary.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform::picturebox {

namespace picture_box {
inline constexpr int kImage = 8;   // image file bytes (JPEG)
inline constexpr int kBorder = 9;  // 0 none, 1 a thin dark line
} // namespace picture_box

class PictureBox final : public ChildWindowControl {
public:
    static constexpr const char* kClassName = "QelvoPictureBox";

    explicit PictureBox(ControlSetup setup) : ChildWindowControl(std::move(setup), kClassName) {}

    Value ReadOwn(int index) const override;
    void WriteOwn(int index, const Value& value) override;

protected:
    void Paint(HDC dc, const RECT& client) override;

private:
    // The image stretched to the client size, made at the first paint after a change.
    const imaging::Pixels* ScaledTo(int width, int height);

    std::vector<std::uint8_t> image_;
    int border_ = 0;
    std::optional<imaging::Pixels> scaled_;
};

// Registers "PictureBox" (the runtime registers its own control types with this).
void RegisterPictureBox(ControlTypeRegistry& registry);

} // namespace platform::picturebox
