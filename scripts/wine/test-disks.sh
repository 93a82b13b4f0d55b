#!/usr/bin/env bash
# Small disks for the setup program's failure tests, mounted for one test session and
# given to Wine as drive letters (links in the prefix's dosdevices folder):
#   T:  a disk too small for the product's archive
#   U:  a disk with room for the archive but not for the files it holds
#   V:  a disk with room in bytes but in too few files for the product (its inodes)
#   W:  a read-only disk
# Mounting needs the right to mount (root). When the system refuses it, the drives stay
# missing and the reason is written to <session>/test-disks/refused: SetupDiskFailuresTest
# then reports its rows as skipped with that reason (failed where CI is set).
# Usage: test-disks.sh mount <session dir> <archive block>
#        test-disks.sh unmount <session dir>
set -uo pipefail

action=${1:?usage: test-disks.sh mount|unmount <session dir> [archive block]}
session=${2:?usage: test-disks.sh mount|unmount <session dir> [archive block]}
disks="$session/test-disks"
letters=(t u v w)

unmount_all() {
  local prefix=${session_prefix:-}
  for letter in "${letters[@]}"; do
    [ -n "$prefix" ] && rm -f "$prefix/dosdevices/$letter:"
    if mountpoint -q "$disks/$letter"; then
      umount "$disks/$letter" || umount -l "$disks/$letter"
    fi
  done
  rm -f "$disks/refused"
}

if [ -f "$session/session.env" ]; then
  source "$session/session.env"
elif [ "$action" = mount ]; then
  echo "test-disks: no Wine session in $session" >&2
  exit 1
else
  session_prefix="$session/prefix" # the session has ended already
fi

if [ "$action" = unmount ]; then
  unmount_all
  exit 0
fi

archive=${3:?usage: test-disks.sh mount <session dir> <archive block>}
unmount_all
mkdir -p "$disks"/{t,u,v,w}
archive_kb=$(( ($(stat -c %s "$archive") + 1023) / 1024 ))

refuse() {
  echo "$1" > "$disks/refused"
  echo "test-disks: $1; the tests that need these disks are skipped" >&2
  unmount_all_but_reason
  exit 0
}
unmount_all_but_reason() {
  local reason
  reason=$(cat "$disks/refused")
  unmount_all
  echo "$reason" > "$disks/refused"
}

mount_tmpfs() { # folder, options
  local output
  if ! output=$(mount -t tmpfs -o "$2" qelvo-test-disk "$1" 2>&1); then
    refuse "mounting a tmpfs at $1 was refused: $output"
  fi
}
mount_tmpfs "$disks/t" "size=$(( archive_kb / 2 ))k"
mount_tmpfs "$disks/u" "size=$(( archive_kb + 256 ))k"
# The root, the archive, an earlier installation's three files and a few of the 25
# product files: the extraction runs out of files while writing them.
mount_tmpfs "$disks/v" "size=64m,nr_inodes=12"
mount_tmpfs "$disks/w" "ro,size=64m"
for letter in "${letters[@]}"; do
  ln -sfn "$disks/$letter" "$session_prefix/dosdevices/$letter:"
done
echo "test-disks: T: $(( archive_kb / 2 )) KB, U: $(( archive_kb + 256 )) KB, V: 12 files, W: read-only" \
  "(archive $archive_kb KB)"
