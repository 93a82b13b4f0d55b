#pragma once
// An installation runs from the click that starts it until the finished state: the
// install button then reads "正在安装". The window lets events through meanwhile (the
// progress animation), so the handlers that could end the program or change its folder
// look here and do nothing while it runs.

namespace setup {

bool InstallationRunning();

} // namespace setup
