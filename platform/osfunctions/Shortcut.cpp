#include "platform/osfunctions/ComSupport.h"
#include "platform/osfunctions/OsFunctions.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace platform {
namespace {

std::wstring WideFromAnsi(const Text& text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length) - 1); // without the terminator
    return wide;
}

} // namespace

bool CreateShortcut(const Text& linkPath, const Text& targetPath)
{
    using detail::ComPointer;
    const detail::ComApartment apartment;

    IShellLinkA* rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&rawLink))))
        return false;
    const ComPointer<IShellLinkA> link(rawLink);
    // Only target and show command: no arguments, folder, description or icon.
    link->SetPath(targetPath.c_str());
    link->SetShowCmd(SW_SHOW);

    IPersistFile* rawFile = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile))))
        return false;
    const ComPointer<IPersistFile> file(rawFile);
    const std::wstring fileName = WideFromAnsi(Text(linkPath.str() + ".lnk"));
    return SUCCEEDED(file->Save(fileName.c_str(), TRUE));
}

} // namespace platform
