#pragma once
// The UI kit as a support library: starts GDI+ and registers the kit's control types
// (WindowEx, ShapeframeEx, ButtonEx, LabelEx, EditboxEx, PictureEx, ChoiceboxEx,
// ProgressbarEx). GDI+ stays up for the life of the library object, which must
// outlive every window.
#include "platform/runtime/SupportLibrary.h"
#include "platform/uikit/GdiplusSession.h"

#include <memory>

namespace platform::uikit {

class UiKitLibrary final : public SupportLibrary {
public:
    void Start(ControlTypeRegistry& registry) override;

private:
    std::unique_ptr<GdiplusSession> gdiplus_;
};

} // namespace platform::uikit
