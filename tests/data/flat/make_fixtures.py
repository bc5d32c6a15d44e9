#!/usr/bin/env python3
"""Writes the FITS fixtures of the flat-frame reader's tests, beside itself.

Each file holds a pixel pattern that a test can check exactly, or is broken in
one documented way; README.md lists them. The FITS writing here is typed from
the standard (80-character cards in 2880-byte blocks, big-endian data padded
to 2880 bytes), with no FITS library, so the reader is checked against files
its own library did not write. The tile-compressed file alone comes from
fpack (Debian package libcfitsio-bin), which writes that format by definition.

The good files are 66 x 64 pixels: the reader accepts nothing smaller than
64 x 64, and the two sizes differ so that a reader swapping columns and rows
fails. Rerun only to change a fixture: python3 make_fixtures.py
"""

import gzip
import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 66, 64  # NAXIS1 (columns), NAXIS2 (rows)
BLOCK = 2880

# The patterns, by 0-based column c and row r in file order (and plane p).
# A step of one along a row keeps the tile-compressed file small.
def camera(c, r): return 32000 + c + 100 * r      # crosses 32767: BZERO must be applied
def int16(c, r): return 1000 + c + 100 * r
def uint8(c, r): return c + 2 * r
def cube(c, r, p): return c + r + 60 * p
def int32(c, r): return 70000 + c + 1000 * r      # beyond 16 bits
def real(c, r): return (1000 + c + 100 * r) / 1024  # exact in a float

NAN_AT = [(0, 0), (5, 7), (33, 10), (65, 63)]     # (column, row) of the NaN pixels
BLANK_AT = [(1, 0), (10, 20), (65, 0), (0, 63)]   # (column, row) of the BLANK pixels
BLANK = -32768


def card(key, value, comment=""):
    if isinstance(value, bool):
        text = "%20s" % ("T" if value else "F")
    elif isinstance(value, int):
        text = "%20d" % value
    elif isinstance(value, float):
        text = "%20s" % repr(value)  # shortest round trip, with a full stop in any locale
        assert "." in text, text
    else:
        text = "'%-8s'" % value.replace("'", "''")
    line = "%-8s= %s" % (key, text)
    if comment:
        line = "%-30s / %s" % (line, comment)
    assert len(line) <= 80, line
    return line.ljust(80)


def header(cards):
    text = "".join(cards) + "END".ljust(80)
    text += " " * (-len(text) % BLOCK)
    return text.encode("ascii")


def image_cards(bitpix, axes, first, bzero=False, blank=None):
    cards = [first, card("BITPIX", bitpix), card("NAXIS", len(axes))]
    cards += [card("NAXIS%d" % (n + 1), size) for n, size in enumerate(axes)]
    if first.startswith("XTENSION"):
        cards += [card("PCOUNT", 0), card("GCOUNT", 1)]
    if bzero:
        cards += [card("BZERO", 32768, "unsigned 16-bit values"), card("BSCALE", 1)]
    if blank is not None:
        cards.append(card("BLANK", blank, "undefined pixels"))
    return cards


SIMPLE = card("SIMPLE", True, "conforms to FITS standard")
FORMATS = {8: ">B", 16: ">h", 32: ">i", -32: ">f", -64: ">d"}


def data(bitpix, values, bzero=False):
    packed = b"".join(struct.pack(FORMATS[bitpix], v - 32768 if bzero else v) for v in values)
    return packed + b"\0" * (-len(packed) % BLOCK)


def plane(pattern, width=WIDTH, height=HEIGHT):
    return [pattern(c, r) for r in range(height) for c in range(width)]


def simple_file(bitpix, values, axes=(WIDTH, HEIGHT), bzero=False, blank=None, extra=()):
    cards = image_cards(bitpix, axes, SIMPLE, bzero, blank) + list(extra)
    return header(cards) + data(bitpix, values, bzero)


def write(name, content):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(content)


def main():
    cam = simple_file(16, plane(camera), bzero=True, extra=[
        card("IMAGETYP", "FLAT", "frame type"),
        card("XPIXSZ", 3.76, "pixel width, um"), card("YPIXSZ", 3.76),
        card("XBINNING", 1), card("YBINNING", 1)])
    write("camera_u16.fits", cam)

    nan = float("nan")
    values = plane(real)
    for c, r in NAN_AT:
        values[r * WIDTH + c] = nan
    write("float32_nan.fits", simple_file(-32, values))

    values = [v for p in range(3) for v in plane(lambda c, r: cube(c, r, p))]
    write("colour_cube_u8.fits", simple_file(8, values, axes=(WIDTH, HEIGHT, 3), extra=[
        card("FRAME", "Flat"), card("IMAGETYP", "Flat Frame")]))

    values = plane(int16)
    for c, r in BLANK_AT:
        values[r * WIDTH + c] = BLANK
    write("int16_blank.fits", simple_file(16, values, blank=BLANK, extra=[
        card("XBINNING", 2), card("YBINNING", 2),
        card("XPIXSZ", 3.76, "unbinned, as older programs wrote it"), card("YPIXSZ", 3.76),
        card("BLKLEVEL", 100, "black level, ADU")]))

    u8 = simple_file(8, plane(uint8), extra=[
        card("XBINNING", 2), card("YBINNING", 2),
        card("XPIXSZ", 7.52, "binned"), card("YPIXSZ", 7.52),
        card("OFFSET", 16, "camera offset")])
    write("uint8.fits", u8)

    write("int32.fits", simple_file(32, plane(int32), extra=[
        card("PIXSIZE1", 3.76, "unbinned"), card("PIXSIZE2", 3.76),
        card("XBINNING", 2), card("YBINNING", 2),
        card("PEDESTAL", 100)]))

    write("float64.fits", simple_file(-64, plane(real)))

    write("flat[1](a).fits", simple_file(8, plane(uint8)))

    # The frame type and binning in the empty primary HDU, the pitch beside
    # the image: a reader must look in both.
    primary = header([SIMPLE, card("BITPIX", 8), card("NAXIS", 0), card("EXTEND", True),
                      card("IMAGETYP", "FLAT"), card("XBINNING", 1)])
    extension = header(image_cards(8, (WIDTH, HEIGHT), card("XTENSION", "IMAGE")) +
                       [card("XPIXSZ", 3.76)])
    write("image_in_extension.fits", primary + extension + data(8, plane(uint8)))

    # fpack's Rice compression, without the checksum keywords (whose date and
    # sums would change the file at every run).
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "camera_u16.fits")
        write_to = os.path.join(HERE, "camera_u16.fits.fz")
        with open(source, "wb") as f:
            f.write(cam)
        if os.path.exists(write_to):
            os.remove(write_to)
        subprocess.run(["fpack", "-r", "-C", "-O", write_to, source], check=True)

    # mtime 0 and no name: the same bytes at every run. The 8-bit file, whose
    # rows repeat each other shifted, compresses to a tenth of the camera's.
    write("uint8.fits.gz", gzip.compress(u8, compresslevel=9, mtime=0))

    # --- files the reader must refuse
    write("empty.fits", b"")
    write("text.fits", b"This is a list of flats, not a flat.\n")
    write("truncated.fits", u8[:BLOCK + WIDTH * HEIGHT // 2])  # the header, half the data
    write("huge_header_only.fits", header(image_cards(16, (200000, 200000), SIMPLE)))
    write("all_zero.fits", simple_file(8, [0] * (WIDTH * HEIGHT)))
    write("small_32x32.fits", simple_file(16, plane(camera, 32, 32), axes=(32, 32), bzero=True))
    # A sound gzip member of uint8.fits whose size trailer (the last four
    # bytes: the size modulo 2^32) claims 1.25 GiB instead of 8640 bytes. The
    # content is a good image, so only a reader that checks the trailer before
    # expanding refuses it, rather than sizing its buffer from the claim.
    claim = gzip.compress(u8, compresslevel=9, mtime=0)[:-4] + struct.pack("<I", 0x50000000)
    write("size_trailer_1_25_gib.fits.gz", claim)


if __name__ == "__main__":
    main()
