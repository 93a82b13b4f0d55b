// The product archive that the setup program carries (RCDATA "ARCHIVE", the block
// that make_archive.py writes): its shape, and that it installs a program that runs.
#include "platform/zip/ExtractZip.h"

#include "files/ScratchFolder.h"
#include "support/RunningProgram.h"
#include "zip/EmbeddedBytes.h"
#include "zip/ZipTestSupport.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
// after unzip.h, which it needs
#include <minizip/iowin32.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// This name is both the last member expected in the archive and the program started after the
// first install; the aside file found later must start with it followed by a dot.
constexpr char kMainProgram[] = "Qelvo进销存.exe";
constexpr char kWindowTitle[] = "Qelvo进销存 V7.3";

// The order is checked, not just the set: the shape test compares central-directory order element
// by element, while the install test compares a folder listing against a sorted copy.
const std::vector<std::string>& ExpectedMembers()
{
    static const std::vector<std::string> names = {
        "QelvoCore.dll", "QelvoData.dll", "QelvoDb.dll", "QelvoUi.dll", "QelvoSkin.dll", "QelvoGrid.dll",
        "QelvoChart.dll", "QelvoPrint.dll", "QelvoReport.dll", "QelvoExcel.dll", "QelvoBarcode.dll",
        "QelvoImage.dll", "QelvoCrypt.dll", "QelvoNet.dll", "QelvoSync.dll", "QelvoBackup.dll",
        "QelvoUpdate.dll", "QelvoInventory.dll", "QelvoSales.dll", "QelvoPurchase.dll", "QelvoFinance.dll",
        "QelvoCustomer.dll", "Uninstall.exe", "更新说明.txt", kMainProgram,
    };
    return names;
}

// The files the system is to remove at the next restart, one a line (in their NT form).
std::string PendingRemovals()
{
    char value[32768] = {};
    // The size is in bytes, and two are held back so the buffer always ends in zeros. A longer
    // value makes the call fail, which gives an empty list here.
    DWORD size = sizeof value - 2;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                     "PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    // The returned size counts the terminating zeros, so each string, the last included, ends in a
    // newline once they are replaced.
    std::string lines(value, size);
    std::replace(lines.begin(), lines.end(), '\0', '\n');
    return lines;
}

// The four bytes are read in host order, which is little-endian on Windows. The caller must leave
// at least four bytes after the offset.
std::uint32_t LittleEndian32(std::string_view bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The ZIP bytes of the embedded block, after checking its head.
std::string_view ArchiveOfBlock()
{
    const std::string_view block = qtest::EmbeddedBytes("ARCHIVE");
    // A block shorter than its 8-byte head gives an empty archive; the listing then finds no
    // members and the names check fails.
    if (block.size() < 8)
        return {};
    EXPECT_EQ(LittleEndian32(block, 0), 1u) << "number of dimensions";
    // For example, a 1000-byte block must record 992, and the ZIP bytes start at offset 8.
    EXPECT_EQ(LittleEndian32(block, 4), block.size() - 8) << "length";
    return block.substr(8);
}

struct MemberInfo {
    std::string name;
    unz_file_info64 info{};
};

std::vector<MemberInfo> ListMembers(const std::string& archivePath)
{
    zlib_filefunc64_def files{};
    fill_win32_filefunc64A(&files);
    const unzFile archive = unzOpen2_64(archivePath.c_str(), &files);
    if (!archive)
        return {};
    std::vector<MemberInfo> members;
    for (int step = unzGoToFirstFile(archive); step == UNZ_OK; step = unzGoToNextFile(archive)) {
        MemberInfo member;
        char name[512] = {};
        // One byte of the buffer is kept back so the name stays terminated; longer names are cut
        // to 511 bytes.
        unzGetCurrentFileInfo64(archive, &member.info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        member.name = name;
        members.push_back(member);
    }
    unzClose(archive);
    return members;
}

TEST(ProductArchive, HoldsTheProductInItsOrderAndShape)
{
    const qtest::ScratchFolder scratch("zip_product_shape");
    const std::string_view archive = ArchiveOfBlock();
    scratch.MakeFile("Qelvo进销存.zip", archive);

    const std::vector<MemberInfo> members = ListMembers(scratch / "Qelvo进销存.zip");

    std::vector<std::string> names;
    for (const MemberInfo& member : members) {
        names.push_back(member.name);
        SCOPED_TRACE(member.name);
        EXPECT_EQ(member.info.compression_method, 8u);
        // ZIP flag 0 means no encryption, no trailing data descriptor and names not marked as
        // UTF-8.
        EXPECT_EQ(member.info.flag, 0u);
        // 0x20 is the DOS archive attribute and nothing else, so there are no read-only or hidden
        // members.
        EXPECT_EQ(member.info.external_fa, 0x20u);
        EXPECT_EQ(member.info.version, 0u) << "made by an MS-DOS host";
    }
    EXPECT_EQ(names, ExpectedMembers());
}

TEST(ProductArchive, InstallsAProgramThatRunsAndHoldsItsFile)
{
    const qtest::ScratchFolder scratch("zip_product_run");
    scratch.MakeFile("Qelvo进销存.zip", ArchiveOfBlock());
    const std::string archive = scratch / "Qelvo进销存.zip";
    // The trailing backslash lets a member name be appended directly to form its path.
    const std::string folder = scratch / "kovrz\\";

    ASSERT_EQ(platform::zip::ExtractZip(platform::ControlRef{}, archive, folder), 1);
    for (const MemberInfo& member : ListMembers(archive)) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(GetFileAttributesExA((folder + member.name).c_str(), GetFileExInfoStandard, &data))
            << member.name;
        // Only the low 32 bits of the size are compared, which holds only for members under 4 GiB.
        EXPECT_EQ(data.nFileSizeLow, member.info.uncompressed_size) << member.name;
    }

    const qtest::RunningProgram product = qtest::RunningProgram::Start(folder + kMainProgram);
    ASSERT_TRUE(product.Started()) << product.Failure();
    const HWND window = product.WaitForWindow(
        [](HWND window) {
            char title[64] = {};
            GetWindowTextA(window, title, sizeof title);
            return std::string(title) == kWindowTitle;
        },
        20000);
    ASSERT_NE(window, nullptr) << "no window titled " << kWindowTitle;

    // Installing over the running product: its main program is moved aside, as a
    // running program's file may be, and the new one takes its name. The old file,
    // which the running program still maps, is removed at the next restart.
    EXPECT_EQ(platform::zip::ExtractZip(platform::ControlRef{}, archive, folder), 1);
    std::vector<std::string> entries = qtest::EntriesOf(folder);
    std::vector<std::string> aside;
    std::erase_if(entries, [&](const std::string& name) {
        // A name counts as moved aside only if it has the main program's name, then a dot, and
        // ends in ".kept". Such names leave the listing, so the rest must match the members
        // exactly.
        const bool kept = name.starts_with(std::string(kMainProgram) + ".") && name.ends_with(".kept");
        if (kept)
            aside.push_back(name);
        return kept;
    });
    EXPECT_EQ(entries, qtest::Sorted(ExpectedMembers()));
    ASSERT_EQ(aside.size(), 1u) << "the running program's file, kept aside";
    // This is a substring search, so the NT prefix on each entry does not stop the Win32 path from
    // matching.
    EXPECT_NE(PendingRemovals().find(folder + aside[0]), std::string::npos) << PendingRemovals();
    EXPECT_TRUE(IsWindow(window)) << "the product runs on";

    // Escape asks the product to close; it must then exit with code 0 within 10000 ms.
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(product.WaitForExit(10000), 0u);
}

} // namespace
