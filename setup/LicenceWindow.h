#pragma once
// The licence window's numbers, as its template gives them (resources/licence_window.tmpl).
#include "platform/runtime/ControlRef.h"

namespace setup::licence {

inline constexpr int kLicenceWindow = 2;

inline constexpr platform::ControlRef 许可窗口{kLicenceWindow, 99}; // the window itself
inline constexpr platform::ControlRef 编辑框EX1{kLicenceWindow, 1}; // licence text box
inline constexpr platform::ControlRef 窗口EX1{kLicenceWindow, 2};   // window frame

} // namespace setup::licence
