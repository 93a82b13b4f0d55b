#pragma once
// The main window's numbers, as its template gives them (resources/main_window.tmpl).
#include "platform/runtime/ControlRef.h"

namespace setup {

inline constexpr int kMainWindow = 1;

// The window itself, in the place of a control (common properties 0 to 3).
inline constexpr platform::ControlRef 主窗口{kMainWindow, 99};

inline constexpr platform::ControlRef 进度条EX1{kMainWindow, 1};  // progress bar
inline constexpr platform::ControlRef ZIP压缩1{kMainWindow, 2};   // ZIP control
inline constexpr platform::ControlRef 按钮EX2{kMainWindow, 3};    // browse button
inline constexpr platform::ControlRef 标签EX4{kMainWindow, 4};    // "安装到："
inline constexpr platform::ControlRef 编辑框EX1{kMainWindow, 5};  // folder edit box
inline constexpr platform::ControlRef 外形框EX1{kMainWindow, 6};  // lower panel
inline constexpr platform::ControlRef 标签EX3{kMainWindow, 7};    // panel link
inline constexpr platform::ControlRef 图片框EX1{kMainWindow, 8};  // close picture
inline constexpr platform::ControlRef 透明标签1{kMainWindow, 9};  // title label
inline constexpr platform::ControlRef 标签EX2{kMainWindow, 10};   // licence link
inline constexpr platform::ControlRef 选择框EX1{kMainWindow, 11}; // licence check box
inline constexpr platform::ControlRef 标签EX1{kMainWindow, 12};   // folder label
inline constexpr platform::ControlRef 按钮EX1{kMainWindow, 13};   // install button
inline constexpr platform::ControlRef 图片框1{kMainWindow, 14};   // logo picture
inline constexpr platform::ControlRef 窗口EX1{kMainWindow, 15};   // window frame

} // namespace setup
