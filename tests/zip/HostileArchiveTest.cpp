// Damaged and hostile archives, written by make_fixtures.py. Each holds ok.txt ("ok")
// and then bad.txt, whose headers or data carry the row's fault (the name rows give the
// second member, or the members after ok.txt, names instead). Every row must give 0 as
// a damaged archive, write nothing at all, not even ok.txt, and leave the old bad.txt
// there as it was.
#include "zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qtest::EntriesOf;
using qtest::FileBytes;
using qtest::Sorted;

// One table row: the fault described in words, and the embedded resource that holds an archive
// carrying it.
struct Hostile {
    // Text handed to SCOPED_TRACE, so any failed expectation names the row that caused it.
    const char* fault;
    // Resource name, used twice: PlaceArchive writes the archive from it, and EmbeddedBytes gives
    // the bytes the archive is compared with at the end.
    const char* resource;
};

// The test body treats every row alike, so a new case needs only a row here and a resource of that
// name.
const Hostile kHostileArchives[] = {
    {"CRC-32 wrong in both headers", "HOSTILE_CRC_MISMATCH_ZIP"},
    {"stored member whose bytes were changed", "HOSTILE_STORED_BYTES_CHANGED_ZIP"},
    {"inflated size smaller than the data, in both headers", "HOSTILE_SIZE_SMALLER_ZIP"},
    {"inflated size larger than the data, in both headers", "HOSTILE_SIZE_LARGER_ZIP"},
    {"deflate data cut short, with sizes to match", "HOSTILE_COMPRESSED_SIZE_SHORT_ZIP"},
    {"deflate data that cannot be inflated", "HOSTILE_CORRUPT_DEFLATE_ZIP"},
    {"method 12 (bzip2)", "HOSTILE_METHOD_BZIP2_ZIP"},
    {"encryption flag in both headers", "HOSTILE_ENCRYPTED_ZIP"},
    {"encryption flag in the local header only", "HOSTILE_LOCAL_ENCRYPTED_ZIP"},
    {"local header names another file", "HOSTILE_LOCAL_NAME_ZIP"},
    {"local header gives another method", "HOSTILE_LOCAL_METHOD_ZIP"},
    {"local header gives another CRC-32", "HOSTILE_LOCAL_CRC_ZIP"},
    {"local header gives another compressed size", "HOSTILE_LOCAL_COMPRESSED_SIZE_ZIP"},
    {"local header gives another inflated size", "HOSTILE_LOCAL_SIZE_ZIP"},
    {"end record counts fewer entries than the central directory holds", "HOSTILE_COUNT_SMALLER_ZIP"},
    {"end record counts more entries than the central directory holds", "HOSTILE_COUNT_LARGER_ZIP"},
    {"end record counts no entries", "HOSTILE_COUNT_ZERO_ZIP"},
    {"central entry points past the end of the file", "HOSTILE_OFFSET_OUTSIDE_ZIP"},
    {"sizes in a ZIP64 extra field", "HOSTILE_ZIP64_SIZES_ZIP"},
    {"central entry starts on another disk", "HOSTILE_MEMBER_ON_OTHER_DISK_ZIP"},
    {"end record on another disk", "HOSTILE_END_ON_OTHER_DISK_ZIP"},
    {"name holding a zero byte: bad.txt\\0.exe", "HOSTILE_ZERO_IN_NAME_ZIP"},
    {"ten central entries sharing one local header of 4 MB of zeros", "HOSTILE_SHARED_LOCAL_HEADER_ZIP"},
    {"second member's local header inside the first member's data", "HOSTILE_OVERLAPPING_DATA_ZIP"},
    {"device name COM1.txt", "HOSTILE_DEVICE_0_ZIP"},
    {"device name NUL.txt", "HOSTILE_DEVICE_1_ZIP"},
    {"device name sub/AUX", "HOSTILE_DEVICE_2_ZIP"},
    {"device name con", "HOSTILE_DEVICE_3_ZIP"},
    {"device name Prn.log.txt", "HOSTILE_DEVICE_4_ZIP"},
    {"device name lpt9", "HOSTILE_DEVICE_5_ZIP"},
    {"device name CONIN$", "HOSTILE_DEVICE_6_ZIP"},
    {"device name conout$.dat", "HOSTILE_DEVICE_7_ZIP"},
    {"device name 'nul .txt'", "HOSTILE_DEVICE_8_ZIP"},
    {"device name 'AUX.'", "HOSTILE_DEVICE_9_ZIP"},
    {"device name 'com7 '", "HOSTILE_DEVICE_10_ZIP"},
    {"device name as a folder: sub/COM3/file.txt", "HOSTILE_DEVICE_11_ZIP"},
    // Names Windows refuses or would take for another.
    {"name with <", "REFUSED_NAME_0_ZIP"},
    {"name with >", "REFUSED_NAME_1_ZIP"},
    {"name with a quote", "REFUSED_NAME_2_ZIP"},
    {"name with |", "REFUSED_NAME_3_ZIP"},
    {"name with ?", "REFUSED_NAME_4_ZIP"},
    {"name with *", "REFUSED_NAME_5_ZIP"},
    {"name with a tab", "REFUSED_NAME_6_ZIP"},
    {"name with a control character", "REFUSED_NAME_7_ZIP"},
    {"a folder level ending in a dot: dot./x.txt", "REFUSED_NAME_8_ZIP"},
    {"a folder level ending in a space: 'space /x.txt'", "REFUSED_NAME_9_ZIP"},
    {"a name ending in a dot", "REFUSED_NAME_10_ZIP"},
    {"a name ending in a space", "REFUSED_NAME_11_ZIP"},
    {"a lead byte that swallows the slash after it: 81 2F", "REFUSED_NAME_12_ZIP"},
    {"a lead byte at the end of the name", "REFUSED_NAME_13_ZIP"},
    {"a UTF-8 name with no GBK form", "REFUSED_NAME_14_ZIP"},
    {"a name flagged UTF-8 that is no UTF-8", "REFUSED_NAME_15_ZIP"},
    // Members that land on one path.
    {"A.txt and a.txt", "CLASHING_NAMES_0_ZIP"},
    {"file x and folder x/", "CLASHING_NAMES_1_ZIP"},
    {"file x and x/y.txt", "CLASHING_NAMES_2_ZIP"},
    {"folder X/ and file x", "CLASHING_NAMES_3_ZIP"},
    {"Greek capital and small alpha", "CLASHING_NAMES_4_ZIP"},
};

TEST(ExtractZip, RefusesDamagedAndHostileArchivesAndDamagesNothing)
{
    // All rows run inside one test, and EXPECT rather than ASSERT is used throughout, so a failing
    // row does not stop the rows after it.
    for (const Hostile& row : kHostileArchives) {
        SCOPED_TRACE(row.fault);
        // Declared inside the loop, so each row starts from a fresh scratch folder and leaves
        // nothing behind for the next row.
        const qtest::ScratchFolder scratch("zip_hostile");
        // A file beside the target folder; its bytes are checked afterwards to show that nothing
        // outside the target was touched.
        scratch.MakeFile("outside.txt", "outside");
        scratch.MakeFolder("目标");
        // A bad.txt with known bytes already in the target, in the spot the archive's bad.txt
        // would take; it must still read "old bad" afterwards.
        scratch.MakeFile("目标\\bad.txt", "old bad");
        // The listing check below expects the placed archive to appear in the scratch folder as
        // archive.zip.
        const std::string archive = qtest::PlaceArchive(scratch, row.resource);
        // Starts empty; the last check requires that it is still empty, so no progress was
        // reported for a refused archive.
        std::vector<int> progress;

        // Set to kNone first, so the kDamaged check below can only pass if Extract itself reports
        // the fault.
        auto failure = platform::zip::ExtractFailure::kNone;
        // Zero must come with nothing written at all, not even ok.txt, although ok.txt comes
        // before the faulty member in every archive.
        EXPECT_EQ(qtest::Extract(archive, scratch / "目标", &progress, &failure), 0);

        EXPECT_EQ(failure, platform::zip::ExtractFailure::kDamaged);
        EXPECT_EQ(FileBytes(scratch / "目标\\bad.txt"), "old bad");
        // Exactly these three entries may be in the scratch folder; a stray file or folder, such
        // as one from a name that escaped the target, fails here.
        EXPECT_EQ(EntriesOf(scratch.Path()), Sorted({"archive.zip", "outside.txt", "目标"}));
        EXPECT_EQ(FileBytes(scratch / "outside.txt"), "outside");
        // The archive must be left byte for byte as it was placed.
        EXPECT_EQ(FileBytes(archive), qtest::EmbeddedBytes(row.resource));
        // No temporary file left, no member put in place, no folder made.
        EXPECT_EQ(EntriesOf(scratch / "目标"), std::vector<std::string>{"bad.txt"});
        // A refused archive must report no progress values at all.
        EXPECT_EQ(progress, std::vector<int>{});
    }
}

} // namespace
