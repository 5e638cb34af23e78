#!/usr/bin/env python3
"""Writes the small bitmap files the render tests read. Run it in this folder;
the files are committed, so this is only needed to change them."""
import struct


def bmp(width, height, bits, pixels, compression=0, palette=b"", info_size=40, offset=None, extra=b""):
    header_end = 14 + info_size + len(extra) + len(palette)
    if info_size == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bits, compression, len(pixels), 2835, 2835, 0, 0)
        info += b"\0" * (info_size - 40)
    body = info + extra + palette + pixels
    off = header_end if offset is None else offset
    return b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, off) + body


def rows24(rows):
    """rows: list of rows (bottom first as stored), each a list of (b, g, r)."""
    out = b""
    for row in rows:
        data = b"".join(bytes(px) for px in row)
        out += data + b"\0" * ((4 - len(data) % 4) % 4)
    return out


bottom = [(1, 2, 3), (4, 5, 6), (7, 8, 9)]
top = [(10, 11, 12), (13, 14, 15), (16, 17, 18)]
red, blue = (0, 0, 255), (255, 0, 0)
checker = [[red, red, blue, blue]] * 4

files = {
    "rgb24_3x2.bmp": bmp(3, 2, 24, rows24([bottom, top])),
    "rgb24_3x2_topdown.bmp": bmp(3, -2, 24, rows24([top, bottom])),
    "rgb24_core_3x2.bmp": bmp(3, 2, 24, rows24([bottom, top]), info_size=12),
    "rgb24_3x2_v5.bmp": bmp(3, 2, 24, rows24([bottom, top]), info_size=124),
    "red_blue_4x4.bmp": bmp(4, 4, 24, rows24(checker)),
    "indexed8_2x2.bmp": bmp(2, 2, 8, bytes([0, 1, 0, 0, 1, 0, 0, 0]), palette=b"\0\0\0\0\xff\xff\xff\0" * 128),
    "rgba32_2x2.bmp": bmp(2, 2, 32, bytes(range(16))),
    "bitfields32_2x2.bmp": bmp(2, 2, 32, bytes(range(16)), compression=3,
                               extra=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)),
    "rle8_2x2.bmp": bmp(2, 2, 8, bytes([2, 1, 0, 0, 2, 0, 0, 1]), compression=1, palette=b"\0\0\0\0" * 256),
    "truncated_24_4x4.bmp": bmp(4, 4, 24, rows24(checker))[:-20],
    "huge_24.bmp": bmp(20000, 20000, 24, b""),
    "overflow_24.bmp": bmp(0x7FFFFFFF, 0x7FFFFFFF, 24, b""),
    "zero_width_24.bmp": bmp(0, 2, 24, b""),
    "zero_height_24.bmp": bmp(2, 0, 24, b""),
    "negative_width_24.bmp": bmp(-2, 2, 24, rows24([[red, red]] * 2)),
    "min_height_24.bmp": bmp(2, -0x80000000, 24, b""),
    "offset_past_end_24.bmp": bmp(3, 2, 24, rows24([bottom, top]), offset=4000),
    "header_cut.bmp": bmp(3, 2, 24, rows24([bottom, top]))[:20],
    "not_bitmap.bmp": b"This is a text file, not a bitmap.\n",
    "empty.bmp": b"",
}
for name, data in files.items():
    with open(name, "wb") as f:
        f.write(data)
