/*
 * Starts the kit's GDI+ session once and registers a factory for each of the eight kit control
 * types under its template name.
 */
#include "platform/uikit/UiKitLibrary.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/ChoiceBox.h"
#include "platform/uikit/EditBox.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Picture.h"
#include "platform/uikit/ProgressBar.h"
#include "platform/uikit/ShapeFrame.h"
#include "platform/uikit/WindowFrame.h"

namespace platform::uikit {

void UiKitLibrary::Start(ControlTypeRegistry& registry)
{
    // Guarded so that a repeated Start keeps the first session instead of starting a second one;
    // the registrations are simply made again.
    if (!gdiplus_)
        gdiplus_ = std::make_unique<GdiplusSession>();
    registry.RegisterControlType("WindowEx", FactoryOf<WindowFrame>());
    registry.RegisterControlType("ShapeframeEx", FactoryOf<ShapeFrame>());
    registry.RegisterControlType("ButtonEx", FactoryOf<Button>());
    registry.RegisterControlType("LabelEx", FactoryOf<Label>());
    registry.RegisterControlType("EditboxEx", FactoryOf<EditBox>());
    registry.RegisterControlType("PictureEx", FactoryOf<Picture>());
    registry.RegisterControlType("ChoiceboxEx", FactoryOf<ChoiceBox>());
    registry.RegisterControlType("ProgressbarEx", FactoryOf<ProgressBar>());
}

} // namespace platform::uikit
