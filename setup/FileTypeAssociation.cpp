#include "setup/FileTypeAssociation.h"

#include "platform/registry/RegistryCommands.h"
#include "platform/text/TextCommands.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace setup {
namespace {

// The shell reads "%%" in an open command as one "%". No GBK character has "%" as its
// second byte: every such byte is the sign itself.
platform::Text DoublePercentSigns(const platform::Text& path)
{
    std::string doubled;
    for (const char c : path.view())
        doubled += c == '%' ? std::string("%%") : std::string(1, c);
    return platform::Text(std::move(doubled));
}

} // namespace

int RegisterFileType(const platform::Text& commandProgramPath, const platform::Text& extension,
                     const platform::Text& iconProgramPath, std::int32_t clearChoices)
{
    using namespace platform;

    if (clearChoices != 0) {
        // The literal ends with the extension's dot. The last deletion takes the key's
        // default value, or the key itself when it has none and no sub-keys are left.
        for (const char* suffix : {"\\OpenWithList", "\\OpenWithProgids", "\\"})
            DeleteRegistryItem(kCurrentUser,
                               JoinTexts("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.",
                                         extension, suffix));
    }

    const Text fileType = JoinTexts(extension, "file");
    const struct {
        Text path; // ends in a backslash: the key's default value
        Text value;
    } defaults[] = {
        {JoinTexts(".", extension, "\\"), fileType},
        {JoinTexts(fileType, "\\"), extension},
        {JoinTexts(fileType, "\\DefaultIcon\\"), JoinTexts(iconProgramPath, ",0")},
        // Quoted, so that a program path with spaces still names one program; a "%" in
        // the path doubled, so that the shell reads none of it as a placeholder.
        {JoinTexts(fileType, "\\shell\\open\\command\\"),
         JoinTexts("\"", DoublePercentSigns(commandProgramPath), "\" \"%1\"")},
    };
    for (const auto& item : defaults) {
        if (!WriteRegistryItem(kClassesRoot, item.path, item.value))
            return 0;
    }

    using ChangeNotify = void WINAPI(LONG, UINT, LPCVOID, LPCVOID);
    platform::ExternalFunction<ChangeNotify>(kShellChangeNotify)(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return 1;
}

} // namespace setup
