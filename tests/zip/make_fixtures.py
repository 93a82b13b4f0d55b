#!/usr/bin/env python3
"""Writes the small ZIP archives that the extraction tests unpack.

    make_fixtures.py OUTPUT_FOLDER

Writes one NAME.zip per fixture and fixtures.rc, which embeds each as RCDATA
resource NAME_ZIP (upper case). Names, contents and times here are what
ExtractZipTest.cpp expects.
"""

import bz2
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from make_archive import Member, deflate, dos_date_time, write_zip  # noqa: E402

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


def short_then_long_name():
    """A short name, then one 15 characters longer: a folder can leave room for the
    second's path but not for the temporary name it is first written under."""
    when = (2022, 6, 1, 8, 0, 0)
    return write_zip([Member("first.dll", text("first"), when), Member("longername0123456789.exe", text("long"), when)])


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


# Hostile archives: each holds ok.txt ("ok"), then bad.txt ("bad data, long enough to
# deflate well " repeated), whose headers or data carry one fault. The tests place an
# old bad.txt in the target folder first: it must survive.

BAD_DATA = b"bad data, long enough to deflate well " * 40
LOCAL_FIELDS = {"flags": 6, "method": 8, "crc": 14, "csize": 18, "usize": 22}
CENTRAL_FIELDS = {"flags": 8, "method": 10, "crc": 16, "csize": 20, "usize": 24, "disk": 34, "offset": 42}
FIELD_FORMATS = {"flags": "<H", "method": "<H", "crc": "<I", "csize": "<I", "usize": "<I", "disk": "<H",
                 "offset": "<I"}


class Raw:
    """A member as it is written, with every header field open to a fault."""

    def __init__(self, name, data, method=8, packed=None):
        self.name = name.encode("gbk") if isinstance(name, str) else name
        self.local_name = self.name
        self.method = method
        self.packed = packed if packed is not None else (deflate(data) if method == 8 else data)
        self.fields = {"flags": 0, "method": method, "crc": zlib.crc32(data), "csize": len(self.packed),
                       "usize": len(data)}
        self.local = {}    # field: value, in the local header only
        self.central = {}  # field: value, in the central entry only (also "offset")
        self.central_extra = b""


def raw_zip(members, entries=None, shared_local=False, disk=0):
    """An archive of `members` with their faults. `entries`: the end record's count;
    `shared_local`: every central entry points at the first local header; `disk`: the
    end record's disk numbers."""
    when_time, when_date = dos_date_time((2022, 6, 1, 8, 0, 0))
    body = bytearray()
    directory = bytearray()
    for member in members:
        offset = 0 if shared_local else len(body)
        local = bytearray(b"PK\x03\x04" + struct.pack("<HHHHHIIIHH", 20, 0, 0, when_time, when_date, 0, 0, 0,
                                                        len(member.local_name), 0) + member.local_name)
        central = bytearray(b"PK\x01\x02" + struct.pack("<HHHHHHIIIHHHHHII", 0, 20, 0, 0, when_time, when_date,
                                                          0, 0, 0, len(member.name), len(member.central_extra),
                                                          0, 0, 0, 0x20, 0)
                            + member.name + member.central_extra)
        for field, value in {**member.fields, **member.local}.items():
            struct.pack_into(FIELD_FORMATS[field], local, LOCAL_FIELDS[field], value)
        for field, value in {**member.fields, "offset": offset, **member.central}.items():
            struct.pack_into(FIELD_FORMATS[field], central, CENTRAL_FIELDS[field], value)
        if not (shared_local and body):
            body += local + member.packed
        directory += central
    count = len(members) if entries is None else entries
    end = struct.pack("<4sHHHHIIH", b"PK\x05\x06", disk, disk, count, count, len(directory), len(body), 0)
    return bytes(body + directory + end)


def hostile(change, **archive):
    """ok.txt and bad.txt, after `change(bad)` has put its fault into bad.txt."""
    bad = Raw("bad.txt", BAD_DATA)
    change(bad)
    return raw_zip([Raw("ok.txt", b"ok"), bad], **archive)


def setting(where, field, value):
    def change(member):
        getattr(member, where)[field] = value
    return change


def both(field, value):
    def change(member):
        member.fields[field] = value
    return change


def stored_bytes_changed(member):
    member.__init__("bad.txt", BAD_DATA, method=0)
    member.packed = b"B" + member.packed[1:]


def unsupported_method(member):
    member.__init__("bad.txt", BAD_DATA, method=12, packed=bz2.compress(BAD_DATA))


def corrupt_deflate(member):
    member.packed = b"\xff" + member.packed[1:]


def local_name(member):
    member.local_name = b"bag.txt"


def bomb():
    """Ten central entries, all of one name, pointing at one local header of 4 MB of zeros."""
    return raw_zip([Raw("zeros.bin", bytes(4 << 20)) for _ in range(10)], shared_local=True)


def overlapping():
    """The second member's local header lies inside the first member's data."""
    inner = raw_zip([Raw("bad.txt", b"bad")])
    inner = inner[:inner.index(b"PK\x01\x02")]
    first = Raw("ok.txt", inner + BAD_DATA, method=0)
    archive = bytearray(raw_zip([first]))
    # A second central entry for bad.txt, pointing into ok.txt's data.
    central = archive.index(b"PK\x01\x02")
    end = archive.index(b"PK\x05\x06")
    entry = bytearray(b"PK\x01\x02" + struct.pack("<HHHHHHIIIHHHHHII", 0, 20, 0, 8, 0, 0x54C1, zlib.crc32(b"bad"),
                                                    len(deflate(b"bad")), 3, 7, 0, 0, 0, 0, 0x20, 30 + 6)
                      + b"bad.txt")
    directory = archive[central:end] + entry
    tail = struct.pack("<4sHHHHIIH", b"PK\x05\x06", 0, 0, 2, 2, len(directory), central, 0)
    return bytes(archive[:central] + directory + tail)


def numbered_lines(member):
    """About 1 MB: 40,000 numbered lines."""
    return b"".join(b"line %7d of member %2d\r\n" % (line, member) for line in range(40000))


LARGE_MEMBERS = (["early/", "early/a.bin"] + ["part%02d.bin" % n for n in range(2, 8)] + ["damaged.bin"]
                 + ["part%02d.bin" % n for n in range(9, 14)] + ["later/", "later/sub/b.bin"])


def large_members(damaged):
    """Enough data for the extraction to write on several threads; with `damaged`, the
    CRC-32 of damaged.bin, member 8 of 16, is wrong in both headers."""
    members = []
    for number, name in enumerate(LARGE_MEMBERS):
        member = Raw(name, b"" if name.endswith("/") else numbered_lines(number))
        if damaged and name == "damaged.bin":
            member.fields["crc"] ^= 0xFFFF
        members.append(member)
    return raw_zip(members)


def zip64_sizes(member):
    """Both headers defer the sizes to a ZIP64 extra field, which the central entry holds."""
    sizes = {"csize": member.fields["csize"], "usize": member.fields["usize"]}
    member.fields.update(csize=0xFFFFFFFF, usize=0xFFFFFFFF)
    member.central_extra = struct.pack("<HHQQ", 1, 16, sizes["usize"], sizes["csize"])


def empty_archive():
    return struct.pack("<4sHHHHIIH", b"PK\x05\x06", 0, 0, 0, 0, 0, 0, 0)


DEVICE_NAMES = ["COM1.txt", "NUL.txt", "sub/AUX", "con", "Prn.log.txt", "lpt9", "CONIN$", "conout$.dat", "nul .txt",
                "AUX.", "com7 ", "sub/COM3/file.txt"]

HOSTILE = {
    "crc_mismatch": hostile(both("crc", zlib.crc32(BAD_DATA) ^ 0x5A5A5A5A)),
    "stored_bytes_changed": hostile(stored_bytes_changed),
    "size_smaller": hostile(both("usize", len(BAD_DATA) - 100)),
    "size_larger": hostile(both("usize", len(BAD_DATA) + 1)),
    "compressed_size_short": hostile(lambda m: (m.fields.update(csize=m.fields["csize"] - 8),
                                                setattr(m, "packed", m.packed[:-8]))),
    "corrupt_deflate": hostile(corrupt_deflate),
    "method_bzip2": hostile(unsupported_method),
    "encrypted": hostile(both("flags", 1)),
    "local_encrypted": hostile(setting("local", "flags", 1)),
    "local_name": hostile(local_name),
    "local_method": hostile(setting("local", "method", 0)),
    "local_crc": hostile(setting("local", "crc", 0x12345678)),
    "local_compressed_size": hostile(setting("local", "csize", 5)),
    "local_size": hostile(setting("local", "usize", 5)),
    "count_smaller": hostile(lambda m: None, entries=1),
    "count_larger": hostile(lambda m: None, entries=3),
    "count_zero": hostile(lambda m: None, entries=0),
    "offset_outside": hostile(setting("central", "offset", 0x7FFFFFF0)),
    "zip64_sizes": hostile(zip64_sizes),
    "member_on_other_disk": hostile(setting("central", "disk", 1)),
    "end_on_other_disk": hostile(lambda m: None, disk=1),
    "zero_in_name": hostile(lambda m: (setattr(m, "name", b"bad.txt\0.exe"), setattr(m, "local_name", m.name))),
    "shared_local_header": bomb(),
    "overlapping_data": overlapping(),
}
for number, device in enumerate(DEVICE_NAMES):
    HOSTILE["device_%d" % number] = hostile(lambda m, name=device.encode(): (setattr(m, "name", name),
                                                                             setattr(m, "local_name", name)))

# Names that Windows refuses or would take for another, each after ok.txt: raw bytes, or
# (text, flags) for a name flagged as UTF-8 (general-purpose bit 11).
UTF8_FLAG = 0x0800
REFUSED_NAMES = [b"a<b.txt", b"a>b.txt", b'q"uote.txt', b"a|b.txt", b"a?b.txt", b"a*b.txt", b"tab\t.txt",
                 b"\x1fctl.txt", b"dot./x.txt", b"space /x.txt", b"end.", b"end ", b"\x81/x.txt", b"ab\x81",
                 ("\U0001F600.txt".encode("utf-8"), UTF8_FLAG), (b"\xff\xfe.txt", UTF8_FLAG)]
# Members that land on one path, after ok.txt.
CLASHING_NAMES = [["A.txt", "a.txt"], ["x", "x/"], ["x", "x/y.txt"], ["X/", "x"], ["\u0391.txt", "\u03b1.txt"]]


def named(members):
    """ok.txt, then members named as given: raw bytes or (bytes, flags)."""
    raws = [Raw("ok.txt", b"ok")]
    for name in members:
        name, flags = name if isinstance(name, tuple) else (name, 0)
        raw = Raw(name, b"" if name.endswith(b"/") else BAD_DATA)
        raw.fields["flags"] = flags
        raws.append(raw)
    return raw_zip(raws)


def utf8_names():
    """A name flagged UTF-8 beside a GBK one, and a name with a doubled separator."""
    return named([("数据/说明.txt".encode("utf-8"), UTF8_FLAG), "普通.txt".encode("gbk"),
                  "空层//文件.txt".encode("gbk")])


FIXTURES = {
    "gbk_names.zip": gbk_names,
    "three_files.zip": three_files,
    "short_then_long_name.zip": short_then_long_name,
    "refused_parent.zip": lambda: refused("../escaped.txt"),
    "refused_parent_backslash.zip": lambda: refused("..\\escaped.txt"),
    "refused_nested_parent.zip": lambda: refused("sub/../../escaped.txt"),
    "refused_absolute.zip": lambda: refused("/escaped.txt"),
    "refused_drive.zip": lambda: refused("C:/escaped.txt"),
    "without_directory.zip": without_directory,
    "refused_dots_space.zip": lambda: refused(".. /escaped.txt"),
    "refused_dot_space_dot.zip": lambda: refused(". ./escaped.txt"),
    "refused_nested_dots_space.zip": lambda: refused("sub/. ./. ./escaped.txt"),
    "refused_dots_space_folder.zip": lambda: refused(". ./escaped.txt/"),
    "without_directory.zip": without_directory,
    "damaged_data.zip": damaged_data,
    "truncated.zip": lambda: gbk_names()[:-30],
    "empty_archive.zip": empty_archive,
    "large_members.zip": lambda: large_members(False),
    "large_members_damaged.zip": lambda: large_members(True),
    "utf8_names.zip": utf8_names,
    "long_folder_member.zip": lambda: named([b"d" * 240 + b"/"]),
    **{"refused_name_%d.zip" % n: (lambda name=name: named([name])) for n, name in enumerate(REFUSED_NAMES)},
    **{"clashing_names_%d.zip" % n: (lambda names=names: named([name.encode("gbk") for name in names]))
       for n, names in enumerate(CLASHING_NAMES)},
    **{"hostile_%s.zip" % name: (lambda data=data: data) for name, data in HOSTILE.items()},
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    resources = []
    for name, make in FIXTURES.items():
        path = os.path.join(folder, name)
        with open(path, "wb") as out:
            out.write(make())
        resource = name.replace(".", "_").upper()
        resources.append('%s RCDATA "%s"\n' % (resource, path.replace("\\", "/")))
    with open(os.path.join(folder, "fixtures.rc"), "w") as out:
        out.writelines(resources)


if __name__ == "__main__":
    main()
