#!/usr/bin/env python3
"""Packs an archive of the real product's shape from real PE files, for the extraction
benchmark: 22 libraries of about 0.93 MB each, an uninstaller of about 0.3 MB, the
update notes and a main program of about 4.3 MB, in the product's names and order
(about 25 MB inflated).

    make_real_shaped_archive.py PE_FOLDER NOTES.txt OUT.zip

PE_FOLDER: a folder of Windows DLLs and programs, say Wine's own. The files are
picked by size, ties broken by name, so the same folder gives the same archive.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from make_archive import (LIBRARIES, MAIN_PROGRAM, UNINSTALLER, file_member, notes_member,  # noqa: E402
                          write_file, write_zip)

MAIN_PROGRAM_SIZE = 4_323_936
UNINSTALLER_SIZE = 300_000
LIBRARY_SIZE = 930_000


def closest(candidates, size, count):
    """The `count` files whose sizes lie nearest `size`."""
    return sorted(candidates, key=lambda item: (abs(item[1] - size), item[0]))[:count]


def main():
    folder, notes, out = sys.argv[1:4]
    files = sorted((name, os.path.getsize(os.path.join(folder, name))) for name in os.listdir(folder)
                   if name.endswith((".dll", ".exe")) and os.path.isfile(os.path.join(folder, name)))
    [main_program] = closest(files, MAIN_PROGRAM_SIZE, 1)
    files.remove(main_program)
    [uninstaller] = closest([f for f in files if f[0].endswith(".exe")], UNINSTALLER_SIZE, 1)
    files.remove(uninstaller)
    libraries = closest(files, LIBRARY_SIZE, len(LIBRARIES))

    path = lambda item: os.path.join(folder, item[0])  # noqa: E731
    members = ([file_member(name, path(library)) for name, library in zip(LIBRARIES, libraries)]
               + [file_member(UNINSTALLER, path(uninstaller)), notes_member(notes),
                  file_member(MAIN_PROGRAM, path(main_program))])
    write_file(out, write_zip(members))


if __name__ == "__main__":
    main()
