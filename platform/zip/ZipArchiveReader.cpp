#include "platform/zip/ZipArchiveReader.h"

#include <minizip/iowin32.h>

namespace platform::zip::detail {

UniqueArchive OpenArchive(const char* path)
{
    zlib_filefunc64_def win32Files{};
    fill_win32_filefunc64A(&win32Files); // GBK paths reach CreateFileA unchanged
    return UniqueArchive(unzOpen2_64(path, &win32Files));
}

} // namespace platform::zip::detail
