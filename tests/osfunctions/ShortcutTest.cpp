/*
 * Checks CreateShortcut by loading the saved link back through the shell's own IShellLinkA and
 * IPersistFile objects, and by reading the show command from the file's bytes. ReadLink runs in
 * its own COM apartment and stops at the first failing step with loaded false. Each test therefore
 * asserts loaded before comparing the other fields.
 */
#include "files/ScratchFolder.h"
#include "platform/osfunctions/ComSupport.h"
#include "platform/osfunctions/OsFunctions.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>

namespace {

// What a saved link holds, read back through the shell's own link object.
struct LinkContents {
    bool loaded = false;
    std::string target;
    // Stays -1 when the file is too short to hold the field.
    int showCommand = -1;
    std::string arguments;
    std::string workingFolder;
};

std::wstring Wide(const std::string& ansi)
{
    // One wide character per ANSI byte is enough room. The count that MultiByteToWideChar returns
    // includes the terminating null, hence the minus one.
    std::wstring wide(ansi.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), static_cast<int>(wide.size())) - 1);
    return wide;
}

LinkContents ReadLink(const std::string& linkFile)
{
    using platform::detail::ComPointer;
    LinkContents contents;
    // The apartment is declared before the ComPointers, so they are destroyed before it ends.
    const platform::detail::ComApartment apartment;
    IShellLinkA* rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&rawLink))))
        return contents;
    const ComPointer<IShellLinkA> link(rawLink);
    IPersistFile* rawFile = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile))))
        return contents;
    const ComPointer<IPersistFile> file(rawFile);
    if (FAILED(file->Load(Wide(linkFile).c_str(), STGM_READ)))
        return contents;

    contents.loaded = true;
    char text[MAX_PATH] = {};
    // SLGP_RAWPATH returns the stored path without expanding environment strings.
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    contents.target = text;
    // Cleared between getters, so a call that writes nothing leaves an empty field rather than the
    // previous field's text.
    text[0] = '\0';
    link->GetArguments(text, MAX_PATH);
    contents.arguments = text;
    text[0] = '\0';
    link->GetWorkingDirectory(text, MAX_PATH);
    contents.workingFolder = text;
    // The show command as the file stores it (offset 0x3C of the header): Wine's
    // loader does not read it back.
    const std::string bytes = qtest::FileBytes(linkFile);
    if (bytes.size() >= 0x40)
        std::memcpy(&contents.showCommand, bytes.data() + 0x3C, 4);
    return contents;
}

// The calls below run on a thread that has not initialised COM: the command must
// manage on its own.
TEST(CreateShortcut, SavesTheLinkBesideItsNameWithTargetAndShowCommand)
{
    const qtest::ScratchFolder folder("shortcut");
    struct Case {
        const char* linkName;
        const char* targetName;
    };
    for (const Case& c : {Case{"Plain", "Program.exe"}, Case{"Qelvo进销存", "目标 程序.exe"}}) {
        SCOPED_TRACE(c.linkName);
        folder.MakeFile(c.targetName);
        const std::string link = folder / c.linkName;
        const std::string target = folder / c.targetName;

        EXPECT_TRUE(platform::CreateShortcut(link.c_str(), target.c_str()));

        // Nothing is made at the bare name; the link goes to the name with ".lnk" added.
        EXPECT_EQ(qtest::EntryAt(link), qtest::Entry::None);
        const LinkContents contents = ReadLink(link + ".lnk");
        ASSERT_TRUE(contents.loaded);
        EXPECT_EQ(contents.target, target);
        EXPECT_EQ(contents.showCommand, SW_SHOW);
        EXPECT_EQ(contents.arguments, "");
        EXPECT_EQ(contents.workingFolder, "");
    }
}

TEST(CreateShortcut, FailsInAFolderThatDoesNotExist)
{
    const qtest::ScratchFolder folder("shortcut-missing");
    folder.MakeFile("Program.exe");
    EXPECT_FALSE(platform::CreateShortcut((folder / "missing\\Link").c_str(), (folder / "Program.exe").c_str()));
    // The failed call leaves no link file behind.
    EXPECT_EQ(qtest::EntryAt(folder / "missing\\Link.lnk"), qtest::Entry::None);
}

} // namespace
