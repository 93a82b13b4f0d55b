#pragma once
// The program's event handlers, bound by name in the window templates.
#include <cstdint>

namespace setup {

// Main window start-up.
void OnMainWindowCreated();
// Whether the main window may close now: 0 refuses.
std::int32_t OnMainWindowCloseQuery();
// Install sequence.
void OnInstallButtonClicked();
// Install folder controls.
void OnPanelLinkReleased(std::int32_t, std::int32_t);
void OnFolderEditChanged();
void OnBrowseButtonClicked();
// Consent, title drag and close picture.
void OnAgreeBoxClicked();
void OnTitleLabelMouseDown(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnClosePictureMouseEnter(std::int32_t, std::int32_t);
void OnClosePictureMouseLeave(std::int32_t, std::int32_t);
void OnClosePictureMouseDown(std::int32_t, std::int32_t);
void OnClosePictureMouseUp(std::int32_t, std::int32_t);
void OnLicenceLinkReleased(std::int32_t, std::int32_t);
// Licence window.
void OnLicenceWindowResized();

} // namespace setup
