#include "platform/files/StagedFile.h"
#include "platform/files/TemporaryNames.h"
#include "platform/osfunctions/ComSupport.h"
#include "platform/osfunctions/OsFunctions.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

using detail::ComPointer;

// The link's bytes, as the shell writes them to a .lnk file.
std::optional<std::vector<unsigned char>> LinkBytes(IShellLinkA& link)
{
    IPersistStream* rawPersist = nullptr;
    if (FAILED(link.QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&rawPersist))))
        return std::nullopt;
    const ComPointer<IPersistStream> persist(rawPersist);
    IStream* rawStream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &rawStream)))
        return std::nullopt;
    const ComPointer<IStream> stream(rawStream);
    STATSTG status{};
    if (FAILED(persist->Save(stream.get(), TRUE)) || FAILED(stream->Stat(&status, STATFLAG_NONAME)) ||
        status.cbSize.HighPart != 0)
        return std::nullopt;
    std::vector<unsigned char> bytes(status.cbSize.LowPart);
    ULONG read = 0;
    if (FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)) ||
        FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size())
        return std::nullopt;
    return bytes;
}

} // namespace

bool CreateShortcut(const Text& linkPath, const Text& targetPath, const Text& workingFolder)
{
    const detail::ComApartment apartment;

    IShellLinkA* rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&rawLink))))
        return false;
    const ComPointer<IShellLinkA> link(rawLink);
    // Target, working folder and show command: no arguments, description or icon.
    link->SetPath(targetPath.c_str());
    if (!workingFolder.empty())
        link->SetWorkingDirectory(workingFolder.c_str());
    link->SetShowCmd(SW_SHOW);

    // Written beside the link file and renamed over it: the old shortcut stays until the
    // new one is whole, and whatever stands at its name is replaced, not written through.
    const auto bytes = LinkBytes(*link);
    const std::string linkFile = linkPath.str() + ".lnk";
    TidyLeftoversBeside({linkFile});
    auto file = bytes ? StagedFile::Create(linkFile) : std::nullopt;
    if (!file || !file->Write(*bytes) || !file->Finish(std::nullopt) || !file->PutInPlace(true))
        return false;
    file->Keep();
    return true;
}

} // namespace platform
