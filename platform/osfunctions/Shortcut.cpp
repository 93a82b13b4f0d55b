#include "platform/osfunctions/ComSupport.h"
#include "platform/osfunctions/OsFunctions.h"
#include "platform/text/CodePage.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace platform {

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
    const std::wstring fileName = Widen(linkPath.str() + ".lnk");
    return SUCCEEDED(file->Save(fileName.c_str(), TRUE));
}

} // namespace platform
