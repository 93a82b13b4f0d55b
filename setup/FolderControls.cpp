#include "setup/Handlers.h"

namespace setup {

void OnPanelLinkReleased(std::int32_t, std::int32_t) {}
void OnFolderEditChanged() {}
void OnBrowseButtonClicked() {}

} // namespace setup
