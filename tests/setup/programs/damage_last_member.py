#!/usr/bin/env python3
"""Writes a copy of the product's archive block whose last member's data is damaged.

    damage_last_member.py ARCHIVE_BLOCK OUTPUT_BLOCK

The block is the counted byte block (32-bit 1, 32-bit length, the ZIP bytes). Every
header stays as it was; one byte in the middle of the last member's compressed data is
changed, so that only inflating it, or its CRC-32, tells: every check made before the
extraction passes.
"""

import struct
import sys


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, "rb") as f:
        block = bytearray(f.read())
    dimensions, length = struct.unpack_from("<II", block, 0)
    assert dimensions == 1 and length == len(block) - 8, "not a counted byte block"
    archive = memoryview(block)[8:]
    end = bytes(archive).rindex(b"PK\x05\x06")
    entries, _, directory = struct.unpack_from("<HII", archive, end + 10)
    last_local = 0
    at = directory
    for _ in range(entries):
        compressed, name_length, extra_length, comment_length = struct.unpack_from("<I4xHHH", archive, at + 20)
        last_local = max(last_local, struct.unpack_from("<I", archive, at + 42)[0])
        at += 46 + name_length + extra_length + comment_length
    compressed, _, name_length, extra_length = struct.unpack_from("<IIHH", archive, last_local + 18)
    data = last_local + 30 + name_length + extra_length
    archive[data + compressed // 2] ^= 0x5A
    with open(target, "wb") as f:
        f.write(block)


if __name__ == "__main__":
    main()
