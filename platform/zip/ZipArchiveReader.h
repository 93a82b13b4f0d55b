#pragma once
// Owning handles for minizip's unzip interface: the open archive and its open member.
#include <minizip/unzip.h>

#include <memory>
#include <type_traits>

namespace platform::zip::detail {

struct ArchiveCloser {
    void operator()(unzFile archive) const { unzClose(archive); }
};
using UniqueArchive = std::unique_ptr<std::remove_pointer_t<unzFile>, ArchiveCloser>;

// Opens an archive file by its ANSI (GBK) path through the Win32 A functions;
// empty when it cannot be opened or its central directory cannot be read.
UniqueArchive OpenArchive(const char* path);

// The archive's current member, opened for reading its inflated data.
class OpenMember {
public:
    explicit OpenMember(unzFile archive) : archive_(archive), open_(unzOpenCurrentFile(archive) == UNZ_OK) {}
    // A checksum mismatch that closing reports is not an error of the extraction.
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

private:
    unzFile archive_;
    bool open_;
};

} // namespace platform::zip::detail
