#pragma once
// minizip's unzip interface over an archive mapped into memory: its file functions
// copy from the mapping, so minizip's many small header reads cost no system call,
// and several readers may work on one mapping at once, each from its own thread.
#include "platform/zip/MappedArchive.h"

#include <minizip/unzip.h>

#include <memory>
#include <type_traits>

namespace platform::zip::detail {

struct UnzipCloser {
    void operator()(unzFile archive) const { unzClose(archive); }
};
using UniqueUnzip = std::unique_ptr<std::remove_pointer_t<unzFile>, UnzipCloser>;

// An unzip reader of `archive`, whose bytes must outlive it; empty when minizip finds no
// central directory.
UniqueUnzip OpenUnzip(const ArchiveBytes& archive);

// The reader's current member, opened for reading its inflated data.
class OpenMember {
public:
    explicit OpenMember(unzFile archive) : archive_(archive), open_(unzOpenCurrentFile(archive) == UNZ_OK) {}
    ~OpenMember()
    {
        if (open_)
            unzCloseCurrentFile(archive_);
    }
    OpenMember(const OpenMember&) = delete;
    OpenMember& operator=(const OpenMember&) = delete;

    explicit operator bool() const { return open_; }
    // Bytes read into `buffer` (0 at the end), or a negative minizip error.
    int Read(void* buffer, unsigned size) { return unzReadCurrentFile(archive_, buffer, size); }
    // Closes the member; false when minizip reports an error, a CRC-32 that differs
    // from the header's once all of the data was read.
    bool Close()
    {
        open_ = false;
        return unzCloseCurrentFile(archive_) == UNZ_OK;
    }

private:
    unzFile archive_;
    bool open_;
};

} // namespace platform::zip::detail
