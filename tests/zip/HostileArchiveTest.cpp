// Damaged and hostile archives, written by make_fixtures.py. Each holds ok.txt ("ok")
// and then bad.txt, whose headers or data carry the row's fault (the device-name rows
// give the second member the device's name instead). Every row must give 0, write
// nothing outside the target folder and leave the old bad.txt there as it was.
#include "zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qtest::EntriesOf;
using qtest::FileBytes;
using qtest::Sorted;

struct Hostile {
    const char* fault;
    const char* resource;
    // Found only in the member's data, after ok.txt is in place; every other fault is
    // found before anything is written.
    bool inData = false;
};

const Hostile kHostileArchives[] = {
    {"CRC-32 wrong in both headers", "HOSTILE_CRC_MISMATCH_ZIP", true},
    {"stored member whose bytes were changed", "HOSTILE_STORED_BYTES_CHANGED_ZIP", true},
    {"inflated size smaller than the data, in both headers", "HOSTILE_SIZE_SMALLER_ZIP", true},
    {"inflated size larger than the data, in both headers", "HOSTILE_SIZE_LARGER_ZIP", true},
    {"deflate data cut short, with sizes to match", "HOSTILE_COMPRESSED_SIZE_SHORT_ZIP", true},
    {"deflate data that cannot be inflated", "HOSTILE_CORRUPT_DEFLATE_ZIP", true},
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
};

TEST(ExtractZip, RefusesDamagedAndHostileArchivesAndDamagesNothing)
{
    for (const Hostile& row : kHostileArchives) {
        SCOPED_TRACE(row.fault);
        const qtest::ScratchFolder scratch("zip_hostile");
        scratch.MakeFile("outside.txt", "outside");
        scratch.MakeFolder("目标");
        scratch.MakeFile("目标\\bad.txt", "old bad");
        const std::string archive = qtest::PlaceArchive(scratch, row.resource);
        std::vector<int> progress;

        EXPECT_EQ(qtest::Extract(archive, scratch / "目标", &progress), 0);

        EXPECT_EQ(FileBytes(scratch / "目标\\bad.txt"), "old bad");
        EXPECT_EQ(EntriesOf(scratch.Path()), Sorted({"archive.zip", "outside.txt", "目标"}));
        EXPECT_EQ(FileBytes(scratch / "outside.txt"), "outside");
        EXPECT_EQ(FileBytes(archive), qtest::EmbeddedBytes(row.resource));
        // No temporary file left; ok.txt, which comes first, only when the fault lies in
        // the data of the member after it.
        if (row.inData) {
            EXPECT_EQ(EntriesOf(scratch / "目标"), Sorted({"bad.txt", "ok.txt"}));
            EXPECT_EQ(FileBytes(scratch / "目标\\ok.txt"), "ok");
        } else {
            EXPECT_EQ(EntriesOf(scratch / "目标"), std::vector<std::string>{"bad.txt"});
        }
        for (const int percent : progress)
            EXPECT_TRUE(percent > 0 && percent < 100) << percent;
    }
}

} // namespace
