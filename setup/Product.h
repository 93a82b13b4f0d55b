#pragma once
// The product that this program installs: its fixed names and places.

namespace setup {

inline constexpr char kMainProgramName[] = "Qelvo进销存.exe";
inline constexpr char kUninstallerName[] = "Uninstall.exe";
inline constexpr char kArchiveFileName[] = "Qelvo进销存.zip";
inline constexpr char kShortcutName[] = "Qelvo进销存";

// The product's own INI file, naming the folder of an earlier install.
inline constexpr char kProductIniFile[] = "C:\\Qelvo软件\\Qelvo进销存\\配置.ini";
inline constexpr char kProductIniSection[] = "程序配置";
inline constexpr char kProductIniKey[] = "路径";

inline constexpr char kInstallCaption[] = "极速安装";
inline constexpr char kUpgradeCaption[] = "极速升级";
inline constexpr char kInstallingCaption[] = "正在安装";
inline constexpr char kFinishedCaption[] = "完成安装";

inline constexpr char kSorryTitle[] = "抱歉";
inline constexpr char kInvalidPathMessage[] = "路径不合法！";

} // namespace setup
