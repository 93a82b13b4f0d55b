#!/usr/bin/env bash
# Draws the setup program's artwork into setup/resources/images/.
#
# Everything is drawn from scratch with Debian's ImageMagick (convert) and a small
# standard-library Python step that encodes the PNG files, adds the logo's metadata
# and packs the binary containers. Noise comes from SHAKE-256 of fixed labels, no
# file carries a date, so every run writes the same bytes.
#
#   close_normal.png   83 x 60  palette PNG with tRNS: light grey cross, transparent ground
#   close_hover.png    83 x 60  RGBA PNG: white cross on a bright blue square
#   close_*.blk        the two PNGs as byte blocks, as the executable stores them:
#                        u32 1 (dimensions), u32 byte length, the PNG bytes
#   logo.jpg           144 x 144 baseline JPEG with Exif, XMP and Photoshop (APP13) segments
#   main_skin.jpg      2048 x 1280 baseline JFIF: dark brushed metal, darker at the left
#   licence_skin.jpg   612 x 529 baseline JFIF, 96 dpi: soft colour wash
#   caption_*.png      the window frame's caption buttons, RGBA PNG
#                        min, max, restore 28 x 20; close 39 x 20; each normal/hover/pressed
#   caption_buttons.pkg the twelve caption-button PNGs in one file:
#                        "QCBP"                       4 bytes, magic
#                        u32 count                    number of entries
#                        count times:
#                          u32 name length, name      ASCII, "<face>.<state>", e.g. "min.normal",
#                                                     "max.hover", "restore.pressed", "close.normal"
#                          u32 data length, data      the PNG file bytes
#                      every u32 is little-endian; entries follow in the order min, max,
#                      restore, close, each normal, hover, pressed
#   setup.ico          the program icon, 16, 32 and 48 px, the logo's motif
#
# Usage: scripts/make-artwork.sh [--preview out.png]
#   --preview also composes the main window's background with the logo and the close
#   picture in their places, to judge them together.
set -euo pipefail

preview=
if [ "${1:-}" = --preview ] && [ -n "${2:-}" ] && [ $# -eq 2 ]; then preview=$2
elif [ $# -gt 0 ]; then echo "usage: $0 [--preview out.png]" >&2; exit 2; fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/setup/resources/images"

# Debian's own ImageMagick 6 and Python: another convert or python3 earlier in PATH could
# change the bytes (or the run time).
IM=/usr/bin/convert
PY=/usr/bin/python3
"$IM" -version 2>/dev/null | grep -q '^Version: ImageMagick' || {
  echo "make-artwork: $IM is not ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
[ -x "$PY" ] || { echo "make-artwork: $PY is missing (apt-get install python3)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# ---------------------------------------------------------------- Python helpers
cat > "$work/art.py" <<'PY'
import hashlib, math, struct, sys, zlib

def noise(label, count):
    """Deterministic bytes for a named noise field."""
    return hashlib.shake_256(label.encode()).digest(count)

def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)

def filter_rows(rows, bpp):
    """Per row, the PNG filter that gives the smallest sum of magnitudes."""
    out, prev = bytearray(), bytes(len(rows[0]))
    for row in rows:
        cands = []
        for ftype in range(5):
            f = bytearray(len(row))
            for i, x in enumerate(row):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                pred = (0, a, b, (a + b) >> 1, paeth(a, b, c))[ftype]
                f[i] = (x - pred) & 0xFF
            cands.append((sum(v if v < 128 else 256 - v for v in f), ftype, f))
        _, ftype, f = min(cands)
        out.append(ftype)
        out += f
        prev = row
    return bytes(out)

def png(width, height, colour_type, idat_raw, extra=b''):
    ihdr = struct.pack('>IIBBBBB', width, height, 8, colour_type, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + extra
            + chunk(b'IDAT', zlib.compress(idat_raw, 9)) + chunk(b'IEND', b''))

def read_rgba(path, width, height):
    data = open(path, 'rb').read()
    assert len(data) == width * height * 4, path
    px = [tuple(data[i:i + 4]) for i in range(0, len(data), 4)]
    # Fully transparent pixels carry no colour.
    return [p if p[3] else (0, 0, 0, 0) for p in px]

def png_rgba(src, dst, width, height):
    px = read_rgba(src, width, height)
    rows = [bytes(v for p in px[y * width:(y + 1) * width] for v in p) for y in range(height)]
    open(dst, 'wb').write(png(width, height, 6, filter_rows(rows, 4)))

def png_palette(src, dst, width, height):
    px = read_rgba(src, width, height)
    # Translucent entries first, so tRNS can stop at the last of them.
    colours = sorted(set(px), key=lambda p: (p[3] == 255, p[3], p[:3]))
    if len(colours) > 256:
        sys.exit(f'{dst}: {len(colours)} colours do not fit a palette')
    index = {p: i for i, p in enumerate(colours)}
    rows = b''.join(b'\0' + bytes(index[p] for p in px[y * width:(y + 1) * width])
                    for y in range(height))
    alphas = bytes(p[3] for p in colours if p[3] < 255)
    extra = chunk(b'PLTE', b''.join(bytes(p[:3]) for p in colours))
    if alphas:
        extra += chunk(b'tRNS', alphas)
    open(dst, 'wb').write(png(width, height, 3, rows, extra))

# ---- logo metadata

def tiff_ifd(entries, start, next_ifd=0):
    """One little-endian TIFF IFD at offset start; values longer than 4 bytes follow it."""
    size = 2 + 12 * len(entries) + 4
    head, tail = struct.pack('<H', len(entries)), b''
    for tag, kind, count, value in sorted(entries):
        if len(value) <= 4:
            head += struct.pack('<HHI', tag, kind, count) + value.ljust(4, b'\0')
        else:
            head += struct.pack('<HHII', tag, kind, count, start + size + len(tail))
            tail += value + (b'\0' if len(value) % 2 else b'')
    return head + struct.pack('<I', next_ifd) + tail

def ascii_entry(tag, text):
    raw = text.encode('ascii') + b'\0'
    return (tag, 2, len(raw), raw)

def exif_segment(width, height):
    SHORT, LONG, RATIONAL, UNDEFINED = 3, 4, 5, 7
    exif_entries = [
        (0x9000, UNDEFINED, 4, b'0231'),                 # Exif version
        (0xA001, SHORT, 1, struct.pack('<H', 1)),        # colour space sRGB
        (0xA002, LONG, 1, struct.pack('<I', width)),
        (0xA003, LONG, 1, struct.pack('<I', height)),
    ]
    def ifd0(exif_offset):
        return tiff_ifd([
            ascii_entry(0x010E, 'Qelvo logo'),
            (0x0112, SHORT, 1, struct.pack('<H', 1)),    # orientation: upright
            (0x011A, RATIONAL, 1, struct.pack('<II', 72, 1)),
            (0x011B, RATIONAL, 1, struct.pack('<II', 72, 1)),
            (0x0128, SHORT, 1, struct.pack('<H', 2)),    # inches
            ascii_entry(0x0131, 'make-artwork.sh'),
            (0x8769, LONG, 1, struct.pack('<I', exif_offset)),
        ], 8)
    first = ifd0(0)                                      # its size does not depend on the offset
    tiff = b'II*\0' + struct.pack('<I', 8) + ifd0(8 + len(first))
    tiff += tiff_ifd(exif_entries, len(tiff))
    return b'Exif\0\0' + tiff

def xmp_segment(width, height):
    packet = f'''<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about=""
    xmlns:dc="http://purl.org/dc/elements/1.1/"
    xmlns:xmp="http://ns.adobe.com/xap/1.0/"
    xmlns:tiff="http://ns.adobe.com/tiff/1.0/"
    xmlns:exif="http://ns.adobe.com/exif/1.0/"
    xmlns:photoshop="http://ns.adobe.com/photoshop/1.0/"
   xmp:CreatorTool="make-artwork.sh"
   tiff:Orientation="1"
   tiff:XResolution="72/1"
   tiff:YResolution="72/1"
   tiff:ResolutionUnit="2"
   exif:ColorSpace="1"
   exif:PixelXDimension="{width}"
   exif:PixelYDimension="{height}"
   photoshop:ColorMode="3">
   <dc:format>image/jpeg</dc:format>
   <dc:title>
    <rdf:Alt>
     <rdf:li xml:lang="x-default">Qelvo logo</rdf:li>
    </rdf:Alt>
   </dc:title>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
'''
    # The usual writable padding, so the packet can be edited in place.
    packet += (' ' * 99 + '\n') * 20 + '<?xpacket end="w"?>'
    return b'http://ns.adobe.com/xap/1.0/\0' + packet.encode('utf-8')

def photoshop_segment():
    def resource(rid, data):
        return (b'8BIM' + struct.pack('>H', rid) + b'\0\0' + struct.pack('>I', len(data))
                + data + (b'\0' if len(data) % 2 else b''))
    def dataset(number, value):
        return b'\x1c\x02' + bytes([number]) + struct.pack('>H', len(value)) + value
    iptc = dataset(0, b'\0\x04') + dataset(5, b'Qelvo logo')
    resolution = struct.pack('>IHHIHH', 72 << 16, 1, 1, 72 << 16, 1, 1)
    return (b'Photoshop 3.0\0' + resource(0x0404, iptc)
            + resource(0x0425, hashlib.md5(iptc).digest()) + resource(0x03ED, resolution))

def jpeg_with_metadata(src, dst, width, height):
    data = open(src, 'rb').read()
    assert data[:4] == b'\xff\xd8\xff\xe0', 'expected a JFIF file'
    app0_end = 4 + struct.unpack('>H', data[4:6])[0]
    def segment(marker, body):
        assert len(body) + 2 <= 0xFFFF
        return b'\xff' + bytes([marker]) + struct.pack('>H', len(body) + 2) + body
    meta = (segment(0xE1, exif_segment(width, height)) + segment(0xED, photoshop_segment())
            + segment(0xE1, xmp_segment(width, height)))
    open(dst, 'wb').write(data[:app0_end] + meta + data[app0_end:])

# ---- containers

def byte_block(src, dst):
    data = open(src, 'rb').read()
    open(dst, 'wb').write(struct.pack('<II', 1, len(data)) + data)

def package(dst, *pairs):
    entries = list(zip(pairs[0::2], pairs[1::2]))
    blob = b'QCBP' + struct.pack('<I', len(entries))
    for name, path in entries:
        data = open(path, 'rb').read()
        raw = name.encode('ascii')
        blob += struct.pack('<I', len(raw)) + raw + struct.pack('<I', len(data)) + data
    open(dst, 'wb').write(blob)

def write_noise(dst, label, count):
    open(dst, 'wb').write(noise(label, int(count)))

def light_map(dst, width, height):
    """A small brightness map for the 2048 px wide skin: dark at the left edge, most of the
    rise within the first 600 px (what a 510 px window shows), a little lighter at the top."""
    out = bytearray()
    for y in range(height):
        top_light = 1.0 - 0.10 * y / (height - 1)
        for x in range(width):
            t = x / (width - 1)
            across = 0.30 + 0.55 * (1 - math.exp(-t * 2048 / 560)) + 0.15 * t
            out.append(round(255 * min(1.0, across * top_light)))
    open(dst, 'wb').write(out)

COMMANDS = {'png-rgba': png_rgba, 'png-palette': png_palette, 'jpeg-meta': jpeg_with_metadata,
            'block': byte_block, 'package': package, 'noise': write_noise,
            'light-map': light_map}

if __name__ == '__main__':
    # Commands separated by ";", run in order: one interpreter start for many steps.
    words = sys.argv[1:] + [';']
    while words:
        end = words.index(';')
        if end:
            command, *args = words[:end]
            COMMANDS[command](*(int(a) if a.isdigit() else a for a in args))
        words = words[end + 1:]
PY
art() { "$PY" "$work/art.py" "$@"; }

# ---------------------------------------------------------------- drawing helpers
# Small pictures are drawn 8x larger without antialiasing and then averaged down, which
# gives exact coverage at the edges; lines on whole pixels stay sharp. MVG is written in
# the final picture's pixel units: (0,0) is the top-left corner of the first pixel.
# All small pictures are drawn by one convert run and encoded by one Python run.
pictures=()   # convert arguments, one parenthesised picture after another
encode=()     # the matching PNG encoder steps

# start_picture W H: a new transparent picture; add_layer paints on it.
start_picture() { pw=$1 ph=$2 size8="$(($1 * 8))x$(($2 * 8))"; pictures+=('(' -size "$size8" xc:none); }
# add_layer FILL MVG [OPACITY]: FILL (an ImageMagick source such as xc:#rrggbb or gradient:a-b)
# where MVG paints white; MVG may paint black to cut holes and grey for translucency.
add_layer() {
  pictures+=('(' -size "$size8" "$1"
             '(' -size "$size8" xc:black +antialias -fill white -stroke none
                 -draw "translate -0.5,-0.5 scale 8,8 $2" ')'
             -alpha off -compose CopyOpacity -composite
             -channel A -evaluate multiply "${3:-1}" +channel ')' -compose Over -composite)
}
# finish_picture palette|rgba OUT: averages the picture down and queues its PNG encoding.
finish_picture() {
  local raw="$work/picture${#encode[@]}.rgba"
  pictures+=(-filter box -resize "${pw}x${ph}!" -depth 8 -write "RGBA:$raw" ')' +delete)
  encode+=("png-$1" "$raw" "$2" "$pw" "$ph" ';')
}

# jpeg OUT CONVERT-ARGS...: a baseline JPEG with no metadata of ImageMagick's own.
jpeg() { local dst=$1; shift; "$IM" "$@" -strip -interlace none -define jpeg:optimize-coding=true "$dst"; }

# ---------------------------------------------------------------- close picture
# An 83 x 60 picture that the window shows about 35 x 25: the cross is thin but not a
# hairline once scaled down.
cross='stroke white stroke-linecap round stroke-width 3.4 line 29.5,18 53.5,42 line 53.5,18 29.5,42'

start_picture 83 60
add_layer 'xc:#d6d6d6' "$cross"
finish_picture palette "$out/close_normal.png"

start_picture 83 60
add_layer 'gradient:#4aa6ff-#0e6fe8' 'roundrectangle 11,0 72,60 6,6'
add_layer xc:white "$cross"
finish_picture rgba "$out/close_hover.png"

# ---------------------------------------------------------------- caption buttons
# 10 x 10 glyphs on whole pixels, centred in 28 x 20 (39 x 20 for close).
declare -A glyph=(
  [min]='polygon 9,10 19,10 19,11 9,11'
  [max]='polygon 9,5 19,5 19,15 9,15 fill black polygon 10,6 18,6 18,14 10,14'
  [restore]='polygon 11,5 19,5 19,13 11,13 fill black polygon 12,6 18,6 18,12 12,12
    fill white polygon 9,7 17,7 17,15 9,15 fill black polygon 10,8 16,8 16,14 10,14'
  [close]='stroke white stroke-width 1.2 line 14.5,5 24.5,15 line 24.5,5 14.5,15'
)
dark='xc:#1c1c1c'
# caption FACE STATE BACKFILL BACKOPACITY GLYPHFILL GLYPHOPACITY
caption() {
  local w=28
  [ "$1" = close ] && w=39
  start_picture "$w" 20
  [ -n "$3" ] && add_layer "$3" "roundrectangle 0,0 $w,20 3,3" "$4"
  add_layer "$5" "${glyph[$1]}" "$6"
  finish_picture rgba "$out/caption_$1_$2.png"
}
for face in min max restore; do
  caption "$face" normal '' 0 "$dark" 0.9
  caption "$face" hover xc:white 0.5 "$dark" 0.9
  caption "$face" pressed xc:black 0.2 "$dark" 1
done
caption close normal '' 0 "$dark" 0.9
caption close hover 'xc:#e81123' 1 xc:white 1
caption close pressed 'xc:#b40c1c' 1 xc:white 0.9

# ---------------------------------------------------------------- small icon
# At 16 px the logo's drawing turns to mush: the small icon has its own, on whole pixels.
start_picture 16 16
add_layer 'gradient:#52c87c-#1c9148' 'roundrectangle 0,0 16,16 3,3'
add_layer xc:white 'polygon 3,2 8,2 10,4 10,14 3,14
  fill gray(55%) polygon 8,2 8,4 10,4
  fill black polygon 5,5 8,5 8,6 5,6 polygon 5,7 8,7 8,8 5,8 polygon 5,9 7,9 7,10 5,10
  push graphic-context translate 7.6,14.4 rotate -45
  fill black stroke black stroke-width 1.7 polygon 0,0 2.5,-1.5 9,-1.5 9,1.5 2.5,1.5
  fill white stroke none polygon 0,0 2.5,-1.5 9,-1.5 9,1.5 2.5,1.5
  pop graphic-context'
finish_picture rgba "$work/icon16.png"

"$IM" -size 1x1 xc:none "${pictures[@]}" null:

pkg=()
for face in min max restore close; do
  for state in normal hover pressed; do pkg+=("$face.$state" "$out/caption_${face}_$state.png"); done
done
art "${encode[@]}" \
  block "$out/close_normal.png" "$out/close_normal.blk" ';' \
  block "$out/close_hover.png" "$out/close_hover.blk" ';' \
  package "$out/caption_buttons.pkg" "${pkg[@]}"

# ---------------------------------------------------------------- main window skin
# Vertical brushed-metal streaks: per-column noise stretched down the picture at four
# scales (whole column, long, medium and short streaks), softened across, then lit by a
# map that is dark at the left and a little lighter at the top.
art noise "$work/n_col.gray" skin-col 2048 ';' noise "$work/n_long.gray" skin-long $((2048 * 6)) ';' \
    noise "$work/n_mid.gray" skin-mid $((2048 * 24)) ';' noise "$work/n_fine.gray" skin-fine $((2048 * 160)) ';' \
    light-map "$work/light.gray" 256 40 ';' noise "$work/grain.gray" licence-grain $((612 * 529))
jpeg "$out/main_skin.jpg" -depth 8 \
  '(' -size 2048x1 "gray:$work/n_col.gray" -scale '2048x1280!' ')' \
  '(' -size 2048x6 "gray:$work/n_long.gray" -resize '2048x1280!' ')' \
  '(' -size 2048x24 "gray:$work/n_mid.gray" -resize '2048x1280!' ')' \
  '(' -size 2048x160 "gray:$work/n_fine.gray" -resize '2048x1280!' ')' \
  -poly '0.4,1 0.3,1 0.2,1 0.1,1' \
  -morphology Convolve Blur:0x0.6 \
  '(' -size 256x40 "gray:$work/light.gray" -resize '2048x1280!' ')' -compose Multiply -composite \
  -colorspace sRGB -type TrueColor +level-colors '#101214,#6e7278' -write "$work/skin.miff" -sampling-factor 2x2 -quality 70

# ---------------------------------------------------------------- logo and icon
# A white sheet with a folded corner and three text lines, and a pencil across its lower
# right corner, cut out of a green square. Drawn at 576 px in 144 px units.
logo='scale 4,4 translate -7,1
stroke-linejoin round stroke-linecap round
fill white stroke white stroke-width 4
polygon 38,26 76,26 94,44 94,114 38,114
fill gray(55%) stroke gray(55%) stroke-width 2
polygon 76,26 76,44 94,44
fill none stroke black stroke-width 5
line 50,58 82,58 line 50,70 82,70 line 50,82 74,82
push graphic-context
translate 72,110 rotate -45
fill black stroke black stroke-width 10
polygon 0,0 16,-8 64,-8 64,8 16,8
fill white stroke white stroke-width 2
polygon 1,0 16,-7.5 50,-7.5 50,7.5 16,7.5
polygon 54,-7.5 63,-7.5 63,7.5 54,7.5
fill none stroke black stroke-width 2.5
line 16.5,-8 16.5,8
fill black stroke none
polygon 0,0 7,-3.4 7,3.4
pop graphic-context'
# The symbol casts a faint shadow on the green; the rounded corners are cut out last.
"$IM" -size 576x576 xc:black -draw "$logo" -write "$work/logo_mask.miff" +delete \
  -size 576x576 'gradient:#52c87c-#1c9148' \
  '(' -size 576x576 'xc:#0a4a22' ')' \
  '(' "$work/logo_mask.miff" -blur 0x6 -roll +0+8 -evaluate multiply 0.35 ')' -composite \
  '(' -size 576x576 xc:white ')' "$work/logo_mask.miff" -composite \
  '(' -size 576x576 xc:black -fill white -draw 'roundrectangle 0,0 575,575 60,60' ')' \
  -alpha off -compose CopyOpacity -composite "$work/logo_big.miff"

# The logo's corners take the skin's colour where the logo sits in the window, so only
# the rounding shows there.
corner=$("$IM" "$work/skin.miff" -crop 90x90+210+72 -scale '1x1!' -format '#%[hex:p{0,0}]' info:)
jpeg "$work/logo_plain.jpg" "$work/logo_big.miff" -background "$corner" -flatten -resize 144x144 \
  -sampling-factor 1x1 -quality 95
art jpeg-meta "$work/logo_plain.jpg" "$out/logo.jpg" 144 144

"$IM" "$work/logo_big.miff" '(' -clone 0 -resize 48x48 ')' '(' -clone 0 -resize 32x32 ')' -delete 0 \
  "$work/icon16.png" "$out/setup.ico"

# ---------------------------------------------------------------- licence window skin
# A soft wash between the corner colours, lightened, with a faint grain against banding.
# Drawn at a quarter of the size: it is all low frequencies.
jpeg "$out/licence_skin.jpg" -size 153x132 xc: \
  -sparse-color Shepards '0,0 #f7a24e  95,0 #e2445f  152,0 #9a4fc8  0,131 #b9d65a  152,131 #6f63e0  75,67 #f2c9a8' \
  -blur 0x7.5 -resize '612x529!' -fill white -colorize 12% \
  '(' -size 612x529 -depth 8 "gray:$work/grain.gray" -evaluate multiply 0.02 -evaluate add 49% ')' \
  -compose Overlay -composite -sampling-factor 2x2 -quality 90 -units PixelsPerInch -density 96

# ---------------------------------------------------------------- optional preview
# The main window's top 400 pixels with the logo and the close picture in their places.
if [ -n "$preview" ]; then
  "$IM" "$out/main_skin.jpg" -crop 510x400+0+0 +repage \
    '(' "$out/logo.jpg" -resize '90x90!' ')' -geometry +210+72 -composite \
    '(' "$out/close_normal.png" -resize 35x25 ')' -geometry +466+9 -composite \
    "$preview"
fi
