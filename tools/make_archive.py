#!/usr/bin/env python3
"""Packs the product into the archive that the setup program carries.

Writes a ZIP archive of this exact shape: every member deflated (method 8) with
general-purpose flags 0, names in GBK (not flagged as UTF-8), all at the root,
no folder members, external attributes 0x20 (MS-DOS archive), version made by 0
(MS-DOS host). The central directory lists the 22 run-time libraries, then
Uninstall.exe, the update notes and, last, the main program. The output is the
counted byte block that the setup program embeds: 32-bit LE 1, 32-bit LE length,
the ZIP bytes.

    make_archive.py --app APP.exe --uninstaller UNINSTALL.exe --library LIB.dll
                    --notes NOTES.txt --block OUT.blk [--zip OUT.zip]

The notes are read as UTF-8 and stored as GBK with CR LF line ends. The library
is stored once under each of the 22 names.

Standard library only; other tools import write_zip() and counted_block().
"""

import argparse
import os
import struct
import time
import zlib

MAIN_PROGRAM = "Qelvo进销存.exe"
UNINSTALLER = "Uninstall.exe"
UPDATE_NOTES = "更新说明.txt"
LIBRARIES = [
    "QelvoCore.dll", "QelvoData.dll", "QelvoDb.dll", "QelvoUi.dll", "QelvoSkin.dll", "QelvoGrid.dll",
    "QelvoChart.dll", "QelvoPrint.dll", "QelvoReport.dll", "QelvoExcel.dll", "QelvoBarcode.dll",
    "QelvoImage.dll", "QelvoCrypt.dll", "QelvoNet.dll", "QelvoSync.dll", "QelvoBackup.dll",
    "QelvoUpdate.dll", "QelvoInventory.dll", "QelvoSales.dll", "QelvoPurchase.dll", "QelvoFinance.dll",
    "QelvoCustomer.dll",
]

DEFLATED = 8
VERSION_NEEDED = 20  # 2.0: deflate
VERSION_MADE_BY = 0  # MS-DOS host
DOS_ARCHIVE = 0x20


class Member:
    """One archive member: its name as stored (bytes), data and DOS date and time."""

    def __init__(self, name, data, when, attributes=DOS_ARCHIVE):
        self.name = name.encode("gbk") if isinstance(name, str) else name
        self.data = data
        self.dos_date, self.dos_time = dos_date_time(when)
        self.attributes = attributes


def dos_date_time(when):
    """(date, time) in DOS form from a time.struct_time or (y, m, d, h, min, s) in local time."""
    year, month, day, hour, minute, second = tuple(when)[:6]
    year = min(max(year, 1980), 2107)
    return ((year - 1980) << 9) | (month << 5) | day, (hour << 11) | (minute << 5) | (second // 2)


def deflate(data):
    compressor = zlib.compressobj(6, zlib.DEFLATED, -15)
    return compressor.compress(data) + compressor.flush()


def write_zip(members):
    """The bytes of a ZIP archive holding `members` in this order, each deflated."""
    body = bytearray()
    directory = bytearray()
    for member in members:
        packed = deflate(member.data)
        crc = zlib.crc32(member.data) & 0xFFFFFFFF
        common = struct.pack("<HHHHHIIIH", VERSION_NEEDED, 0, DEFLATED, member.dos_time, member.dos_date,
                             crc, len(packed), len(member.data), len(member.name))
        offset = len(body)
        body += b"PK\x03\x04" + common + struct.pack("<H", 0) + member.name + packed
        directory += (b"PK\x01\x02" + struct.pack("<H", VERSION_MADE_BY) + common
                      + struct.pack("<HHHHII", 0, 0, 0, 0, member.attributes, offset) + member.name)
    end = struct.pack("<4sHHHHIIH", b"PK\x05\x06", 0, 0, len(members), len(members), len(directory), len(body), 0)
    return bytes(body + directory + end)


def counted_block(data):
    """The counted byte block: 32-bit LE 1 (dimensions), 32-bit LE length, the bytes."""
    return struct.pack("<II", 1, len(data)) + data


def file_member(name, path):
    with open(path, "rb") as source:
        data = source.read()
    return Member(name, data, time.localtime(os.path.getmtime(path)))


def notes_member(path):
    with open(path, encoding="utf-8") as source:
        text = source.read()
    data = text.replace("\r\n", "\n").replace("\n", "\r\n").encode("gbk")
    return Member(UPDATE_NOTES, data, time.localtime(os.path.getmtime(path)))


def product_members(app, uninstaller, library, notes):
    return ([file_member(name, library) for name in LIBRARIES]
            + [file_member(UNINSTALLER, uninstaller), notes_member(notes), file_member(MAIN_PROGRAM, app)])


def write_file(path, data):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + ".part", "wb") as out:
        out.write(data)
    os.replace(path + ".part", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the main program, stored as " + MAIN_PROGRAM)
    parser.add_argument("--uninstaller", required=True, help="stored as " + UNINSTALLER)
    parser.add_argument("--library", required=True, help="the run-time library, stored under 22 names")
    parser.add_argument("--notes", required=True, help="update notes, UTF-8")
    parser.add_argument("--block", required=True, help="the counted block to write")
    parser.add_argument("--zip", help="also write the bare ZIP archive here")
    args = parser.parse_args()

    archive = write_zip(product_members(args.app, args.uninstaller, args.library, args.notes))
    write_file(args.block, counted_block(archive))
    if args.zip:
        write_file(args.zip, archive)


if __name__ == "__main__":
    main()
