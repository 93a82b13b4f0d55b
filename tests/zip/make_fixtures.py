#!/usr/bin/env python3
"""Writes the small ZIP archives that the extraction tests unpack.

    make_fixtures.py OUTPUT_FOLDER

Names, contents and times here are what ExtractZipTest.cpp expects.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from make_archive import Member, write_zip  # noqa: E402

FOLDER_ATTRIBUTE = 0x10


def text(value):
    return value.encode("gbk")


def big_data():
    return bytes((i * 7 + i // 251) % 256 for i in range(100_000))


def gbk_names():
    return write_zip([
        Member("说明.txt", text("第一个文件\r\n"), (2019, 5, 17, 13, 45, 30)),
        Member("数据/子目录/报表.txt", text("报表内容"), (2020, 2, 29, 23, 59, 58)),
        # 乗 is 81 5C in GBK: its second byte is a backslash.
        Member("乗/数据乗.txt", text("乗"), (2015, 1, 1, 0, 0, 0)),
        Member("空目录/", b"", (2018, 8, 8, 8, 8, 8), FOLDER_ATTRIBUTE),
        Member("大文件.bin", big_data(), (2021, 12, 31, 12, 0, 0)),
    ])


def three_files():
    when = (2022, 6, 1, 8, 0, 0)
    return write_zip([Member(name, text("new " + name[0]), when) for name in ("a.txt", "b.txt", "c.txt")])


def refused(bad_name):
    when = (2022, 6, 1, 8, 0, 0)
    return write_zip([Member("ok.txt", text("ok"), when), Member(bad_name, text("escaped"), when)])


def without_directory():
    return b"PK\x03\x04" + bytes(range(60))


def damaged_data():
    """ok.txt, then a member whose deflate data opens with an invalid block type."""
    when = (2022, 6, 1, 8, 0, 0)
    first = Member("ok.txt", text("ok"), when)
    archive = bytearray(write_zip([first, Member("broken.bin", big_data(), when)]))
    second = archive.index(b"PK\x03\x04", 4)
    name_length, extra_length = struct.unpack_from("<HH", archive, second + 26)
    archive[second + 30 + name_length + extra_length] = 0xFF
    return bytes(archive)


def wrong_checksum():
    """One member whose stored CRC-32 (local and central header) does not match its data."""
    archive = bytearray(write_zip([Member("crc.txt", text("checksum"), (2022, 6, 1, 8, 0, 0))]))
    central = archive.index(b"PK\x01\x02")
    for offset in (14, central + 16):
        archive[offset] ^= 0xFF
    return bytes(archive)


FIXTURES = {
    "gbk_names.zip": gbk_names,
    "three_files.zip": three_files,
    "refused_parent.zip": lambda: refused("../escaped.txt"),
    "refused_parent_backslash.zip": lambda: refused("..\\escaped.txt"),
    "refused_nested_parent.zip": lambda: refused("sub/../../escaped.txt"),
    "refused_absolute.zip": lambda: refused("/escaped.txt"),
    "refused_drive.zip": lambda: refused("C:/escaped.txt"),
    "without_directory.zip": without_directory,
    "damaged_data.zip": damaged_data,
    "wrong_checksum.zip": wrong_checksum,
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in FIXTURES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(make())


if __name__ == "__main__":
    main()
