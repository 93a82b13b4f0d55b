// A bounded mutation run over the stand-in product archive (RCDATA "ARCHIVE"): a few
// thousand copies, each with a few bytes changed or cut short, from a fixed seed.
// None may crash or hang the extraction or write outside its folder; a file in the
// folder is only ever one of the archive's members, whole; and a result of 1 leaves
// every member there byte for byte.
#include "zip/ZipTestSupport.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
// after unzip.h, which it needs
#include <minizip/iowin32.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using qtest::EntriesOf;
using qtest::FileBytes;

constexpr int kMutations = 2000;
constexpr std::uint32_t kSeed = 20261214;

// The ZIP bytes of the embedded block (after its 8-byte head).
std::string StandInArchive()
{
    const std::string_view block = qtest::EmbeddedBytes("ARCHIVE");
    return block.size() > 8 ? std::string(block.substr(8)) : std::string();
}

// Every member's name and data, read by minizip: the reference the extraction is held
// to. A mutated archive that passes every check holds the same members: each name is
// in two headers that must agree, and the CRC-32 guards the data.
std::map<std::string, std::string> MembersOf(const std::string& archivePath)
{
    std::map<std::string, std::string> members;
    zlib_filefunc64_def files{};
    fill_win32_filefunc64A(&files);
    const unzFile archive = unzOpen2_64(archivePath.c_str(), &files);
    for (int step = archive ? unzGoToFirstFile(archive) : UNZ_END_OF_LIST_OF_FILE; step == UNZ_OK;
         step = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        char name[512] = {};
        unzGetCurrentFileInfo64(archive, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        std::string data(info.uncompressed_size, '\0');
        if (unzOpenCurrentFile(archive) == UNZ_OK) {
            unzReadCurrentFile(archive, data.data(), static_cast<unsigned>(data.size()));
            unzCloseCurrentFile(archive);
        }
        members[name] = data;
    }
    if (archive)
        unzClose(archive);
    return members;
}

// Where the archive's headers lie: its local headers with their names, and everything
// from the central directory on. Most changes go there, where they reach the checks.
std::vector<std::pair<std::size_t, std::size_t>> HeaderRanges(const std::string& archive)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const std::size_t directory = archive.find("PK\x01\x02");
    for (std::size_t at = 0; at < directory; at = archive.find("PK\x03\x04", at + 4)) {
        std::uint16_t nameLength = 0;
        std::memcpy(&nameLength, archive.data() + at + 26, 2);
        ranges.emplace_back(at, 30 + nameLength);
    }
    ranges.emplace_back(directory, archive.size() - directory);
    return ranges;
}

// Whether the file holds exactly `expected`, read through `buffer`: a fresh buffer for
// every file would cost more than the reading.
bool HoldsExactly(const std::string& path, std::string_view expected, std::vector<char>& buffer)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool same = true;
    for (DWORD read = 0; same && ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) &&
                         read > 0;) {
        same = read <= expected.size() && std::memcmp(buffer.data(), expected.data(), read) == 0;
        expected.remove_prefix(std::min<std::size_t>(read, expected.size()));
    }
    CloseHandle(file);
    return same && expected.empty();
}

// A change of the archive file: bytes put at an offset, or the file cut short.
struct Mutation {
    std::vector<std::pair<std::size_t, char>> bytes;
    std::size_t cutAt = std::string::npos;
};

class Mutator {
public:
    explicit Mutator(const std::string& original) : size_(original.size()), headers_(HeaderRanges(original)) {}

    Mutation Next(const std::string& original)
    {
        Mutation mutation;
        if (Chance(2)) {
            mutation.cutAt = Below(size_);
            return mutation;
        }
        const int changes = 1 + static_cast<int>(Below(4));
        for (int i = 0; i < changes; ++i) {
            // Mostly into the headers; changed data mostly ends in a CRC-32 mismatch.
            const std::size_t at = Chance(95) ? InHeader() : Below(size_);
            mutation.bytes.emplace_back(at, static_cast<char>(NewByte(static_cast<unsigned char>(original[at]))));
        }
        return mutation;
    }

private:
    bool Chance(unsigned percent) { return Below(100) < percent; }
    // The same numbers in the 32-bit and the 64-bit build.
    std::size_t Below(std::size_t limit)
    {
        return std::uniform_int_distribution<std::uint32_t>(0, static_cast<std::uint32_t>(limit - 1))(random_);
    }

    std::size_t InHeader()
    {
        const auto& [begin, length] = headers_[Below(headers_.size())];
        return begin + Below(length);
    }

    unsigned char NewByte(unsigned char old)
    {
        switch (Below(4)) {
        case 0: return old ^ static_cast<unsigned char>(1u << Below(8));
        case 1: return static_cast<unsigned char>(old + 1);
        case 2: return Chance(50) ? 0x00 : 0xFF;
        default: return static_cast<unsigned char>(Below(256));
        }
    }

    std::size_t size_;
    std::vector<std::pair<std::size_t, std::size_t>> headers_;
    std::mt19937 random_{kSeed};
};

// The archive file, changed in place and put back after each run: rewriting the whole
// file every time would cost more than the extractions.
class ArchiveFile {
public:
    ArchiveFile(const std::string& path, const std::string& original) : path_(path), original_(original)
    {
        Put(0, original_);
    }

    void Apply(const Mutation& mutation)
    {
        for (const auto& [at, byte] : mutation.bytes)
            Put(at, std::string_view(&byte, 1));
        if (mutation.cutAt != std::string::npos)
            Cut(mutation.cutAt);
    }
    void Undo(const Mutation& mutation)
    {
        for (const auto& [at, byte] : mutation.bytes)
            Put(at, std::string_view(original_).substr(at, 1));
        if (mutation.cutAt != std::string::npos)
            Put(mutation.cutAt, std::string_view(original_).substr(mutation.cutAt));
    }

private:
    template <typename Action>
    void Open(Action action)
    {
        const HANDLE file = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        action(file);
        CloseHandle(file);
    }
    void Put(std::size_t at, std::string_view bytes)
    {
        Open([&](HANDLE file) {
            DWORD written = 0;
            SetFilePointer(file, static_cast<LONG>(at), nullptr, FILE_BEGIN);
            ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        });
    }
    void Cut(std::size_t at)
    {
        Open([&](HANDLE file) {
            SetFilePointer(file, static_cast<LONG>(at), nullptr, FILE_BEGIN);
            ASSERT_TRUE(SetEndOfFile(file));
        });
    }

    std::string path_;
    const std::string& original_;
};

TEST(ExtractZip, MutatedArchivesNeverCrashWriteOutsideOrLeaveDamagedFiles)
{
    const qtest::ScratchFolder scratch("zip_mutations");
    const std::string original = StandInArchive();
    ASSERT_FALSE(original.empty());
    scratch.MakeFile("original.zip", original);
    const std::map<std::string, std::string> members = MembersOf(scratch / "original.zip");
    ASSERT_EQ(members.size(), 25u);
    scratch.MakeFile("outside.txt", "outside");
    const std::string archive = scratch / "archive.zip";
    const std::string target = scratch / "目标";

    Mutator mutator(original);
    ArchiveFile archiveFile(archive, original);
    std::vector<char> buffer(64 * 1024);
    int extracted = 0;
    for (int n = 0; n < kMutations; ++n) {
        const Mutation mutation = mutator.Next(original);
        archiveFile.Apply(mutation);

        const int result = qtest::Extract(archive, target);
        archiveFile.Undo(mutation);

        ASSERT_TRUE(result == 0 || result == 1) << "mutation " << n << " gave " << result;
        ASSERT_EQ(EntriesOf(scratch.Path()), qtest::Sorted({"archive.zip", "original.zip", "outside.txt", "目标"}))
            << "mutation " << n;
        for (const std::string& name : EntriesOf(target)) {
            const auto member = members.find(name);
            ASSERT_NE(member, members.end()) << "mutation " << n << " left " << name;
            // A file in place came whole out of some run; a full read is only worth it
            // where this run claims success.
            WIN32_FILE_ATTRIBUTE_DATA data{};
            ASSERT_TRUE(GetFileAttributesExA((target + "\\" + name).c_str(), GetFileExInfoStandard, &data));
            ASSERT_EQ(data.nFileSizeLow, member->second.size()) << "mutation " << n << ": " << name;
            if (result == 1) {
                ASSERT_TRUE(HoldsExactly(target + "\\" + name, member->second, buffer))
                    << "mutation " << n << ": " << name;
            }
        }
        if (result == 1) {
            ++extracted;
            ASSERT_EQ(EntriesOf(target).size(), members.size()) << "mutation " << n;
        }
    }
    EXPECT_EQ(FileBytes(archive), original);
    EXPECT_EQ(FileBytes(scratch / "outside.txt"), "outside");
    std::printf("%d mutations, %d extracted whole\n", kMutations, extracted);
}

} // namespace
