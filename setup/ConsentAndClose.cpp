#include "setup/Handlers.h"

namespace setup {

void OnAgreeBoxClicked() {}
void OnTitleLabelMouseDown(std::int32_t, std::int32_t, std::int32_t) {}
void OnClosePictureMouseEnter(std::int32_t, std::int32_t) {}
void OnClosePictureMouseLeave(std::int32_t, std::int32_t) {}
void OnClosePictureMouseDown(std::int32_t, std::int32_t) {}
void OnClosePictureMouseUp(std::int32_t, std::int32_t) {}
void OnLicenceLinkReleased(std::int32_t, std::int32_t) {}

} // namespace setup
