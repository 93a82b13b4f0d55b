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

namespace {

template <typename T>
ControlFactory Factory()
{
    return [](ControlSetup setup) -> std::unique_ptr<Control> { return std::make_unique<T>(std::move(setup)); };
}

} // namespace

void UiKitLibrary::Start(ControlTypeRegistry& registry)
{
    if (!gdiplus_)
        gdiplus_ = std::make_unique<GdiplusSession>();
    registry.RegisterControlType("WindowEx", Factory<WindowFrame>());
    registry.RegisterControlType("ShapeframeEx", Factory<ShapeFrame>());
    registry.RegisterControlType("ButtonEx", Factory<Button>());
    registry.RegisterControlType("LabelEx", Factory<Label>());
    registry.RegisterControlType("EditboxEx", Factory<EditBox>());
    registry.RegisterControlType("PictureEx", Factory<Picture>());
    registry.RegisterControlType("ChoiceboxEx", Factory<ChoiceBox>());
    registry.RegisterControlType("ProgressbarEx", Factory<ProgressBar>());
}

} // namespace platform::uikit
