#pragma once
// What would stop an installation midway, found before any product file changes. Each
// check gives the message that names the cause, or the absent text when the
// installation can go on.
#include "platform/text/Text.h"
#include "platform/zip/ExtractZip.h"

#include <cstddef>

namespace setup {

// The product's files cannot be replaced: most likely the product is running.
inline constexpr char kProductInUseMessage[] =
    "安装失败，可能是Qelvo进销存软件正在运行，请先将Qelvo进销存退出后再试！";
inline constexpr char kDiskFullMessage[] = "安装失败，磁盘空间不足！";
inline constexpr char kFolderNotWritableMessage[] = "安装失败，安装路径无法写入！";
inline constexpr char kDamagedArchiveMessage[] = "安装失败，安装包已损坏！";

// Why the archive file (of `archiveSize` bytes) could not be written whole into
// `folder`: a disk without room for it, or else a folder that takes no files.
platform::Text ArchiveWriteProblem(const platform::Text& folder, std::size_t archiveSize);

// Whether extracting `archive` into `folder` can run to its end: the disk has room for
// its inflated files, every file's path is within the system's limit, and every file it
// would replace can be opened for writing with no sharing (a running product holds its
// files open). An archive that does not read is left to the extraction, which says why.
platform::Text ProblemBeforeExtracting(const platform::Text& archive, const platform::Text& folder);

// The message for an extraction that failed for `failure`.
platform::Text ExtractionProblem(platform::zip::ExtractFailure failure);

} // namespace setup
