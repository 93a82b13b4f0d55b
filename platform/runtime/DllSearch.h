#pragma once
// A setup program is started from download folders, where a planted DLL may wait.
// Before any library loads, the process's DLL search is confined to the system folder.

namespace platform {

void ConfineDllSearch();

} // namespace platform
