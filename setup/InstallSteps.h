#pragma once
// The steps of an installation that the install button's handler takes one after
// another, each on the folder that the installation prepared.
#include "platform/text/Text.h"

namespace setup {

// Until the finished state, the folder this installation writes to stays as it is:
// the edit box and the browse button take no input.
void HoldFolder();
// Fills the progress bar in 50 steps while the window stays responsive.
void PlayProgressAnimation();
// The six values of the product's uninstall entry.
void WriteUninstallEntry(const platform::Text& folder);
// The finished window: "完成安装" enabled, the other controls hidden.
void ShowFinishedState(const platform::Text& folder);

} // namespace setup
