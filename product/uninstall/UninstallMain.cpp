// Qelvo进销存's uninstaller, as small as it gets: it tells the user how to remove
// the program.
#include "product/report/StartReport.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    qelvo::WriteStartReport();
    MessageBoxA(nullptr, "请先退出Qelvo进销存，然后删除安装文件夹即可卸载。", "Qelvo进销存 V7.3 卸载",
                MB_OK | MB_ICONINFORMATION);
    return 0;
}
