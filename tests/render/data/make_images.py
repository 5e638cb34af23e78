#!/usr/bin/env python3
"""Writes the small PNG and JPEG files the render tests read. Run it in this
folder; the files are committed, so this is only needed to change them. PNGs
are written here byte by byte; JPEGs need ImageMagick's convert."""
import os
import struct
import subprocess
import zlib

# The 3 x 2 picture of make_corpus.py, top row first, as red, green, blue.
TOP = [(12, 11, 10), (15, 14, 13), (18, 17, 16)]
BOTTOM = [(3, 2, 1), (6, 5, 4), (9, 8, 7)]
RGB_3X2 = [TOP, BOTTOM]
GREY_3X2 = [[0, 100, 255], [7, 128, 200]]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def adam7(rows):
    """The seven passes of an interlaced image, each a list of rows (possibly empty)."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    out = []
    for x0, y0, dx, dy in passes:
        sub = [row[x0::dx] for row in rows[y0::dy]]
        out.append([r for r in sub if r])
    return out


def png(rows, colour_type, depth=8, palette=None, trns=None, interlace=False, extra=b"", size=None):
    """rows: top row first, each a list of pixels; a pixel is a tuple of samples or an int.
    size, when given, is the width and height written in the header instead."""
    def sample_bytes(pixel):
        samples = pixel if isinstance(pixel, tuple) else (pixel,)
        if depth == 16:
            return b"".join(struct.pack(">H", s) for s in samples)
        return bytes(samples)

    def scanlines(image_rows):
        return b"".join(b"\0" + b"".join(sample_bytes(p) for p in row) for row in image_rows)

    width, height = size or (len(rows[0]), len(rows))
    raw = b"".join(scanlines(p) for p in adam7(rows)) if interlace else scanlines(rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0,
                                                            1 if interlace else 0))
    out += extra
    if palette is not None:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    out += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    return out


palette = [c for row in RGB_3X2 for c in row]
indexed = [[0, 1, 2], [3, 4, 5]]
with_alpha = [[p + (255,) for p in row] for row in RGB_3X2]
with_alpha[0][1] = (200, 200, 200, 0)  # fully transparent: black over black
sixteen = [[tuple(s * 257 for s in p) for p in row] for row in RGB_3X2]
rgb_3x2 = png(RGB_3X2, 2)

files = {
    "rgb8_3x2.png": rgb_3x2,
    "rgb8_3x2_interlaced.png": png(RGB_3X2, 2, interlace=True),
    "rgb16_3x2.png": png(sixteen, 2, depth=16, extra=chunk(b"sRGB", b"\0")),
    "palette_3x2.png": png(indexed, 3, palette=palette),
    "palette_trns_3x2.png": png(indexed, 3, palette=palette, trns=bytes([255, 0, 255, 255, 255, 255])),
    "rgba8_3x2.png": png(with_alpha, 6),
    "grey8_3x2.png": png(GREY_3X2, 0),
    "grey16_3x2.png": png([[g * 257 for g in row] for row in GREY_3X2], 0, depth=16, extra=chunk(b"sRGB", b"\0")),
    "grey_alpha_3x2.png": png([[(g, 255) for g in row] for row in GREY_3X2], 4),
    "truncated_3x2.png": rgb_3x2[:len(rgb_3x2) - 20],
    "bad_crc_3x2.png": rgb_3x2[:29] + b"\0\0\0\0" + rgb_3x2[33:],  # the IHDR checksum
    "huge_3x2.png": png(RGB_3X2, 2, size=(20000, 20000)),
    "wide_3x2.png": png(RGB_3X2, 2, size=(0x7FFFFFFF, 2)),
    "signature_only.png": b"\x89PNG\r\n\x1a\n",
    "tiny.gif": b"GIF89a\x01\x00\x01\x00\x00\x00\x00;",
    "png_named.bmp": rgb_3x2,
}
for name, data in files.items():
    with open(name, "wb") as f:
        f.write(data)

# JPEG: 16 x 16, the top half red, the bottom half blue; quality 100 without
# chroma subsampling keeps flat blocks within a step or two of their colour.
ppm = b"P6 16 16 255\n" + bytes([255, 0, 0]) * 128 + bytes([0, 0, 255]) * 128
with open("red_blue_16x16.ppm", "wb") as f:
    f.write(ppm)
jpeg = ["convert", "red_blue_16x16.ppm", "-quality", "100", "-sampling-factor", "1x1", "-strip"]
subprocess.run(jpeg + ["colour_16x16.jpg"], check=True)
subprocess.run(jpeg + ["-interlace", "JPEG", "progressive_16x16.jpg"], check=True)
grey = b"P6 16 16 255\n" + bytes([200] * 3) * 128 + bytes([50] * 3) * 128
with open("grey_16x16.ppm", "wb") as f:
    f.write(grey)
subprocess.run(["convert", "grey_16x16.ppm", "-quality", "100", "-strip", "-colorspace", "Gray", "grey_16x16.jpg"],
               check=True)
subprocess.run(jpeg + ["-colorspace", "CMYK", "cmyk_16x16.jpg"], check=True)
subprocess.run(jpeg + ["jpg:jpeg_named.png"], check=True)
with open("colour_16x16.jpg", "rb") as f:
    whole = f.read()
with open("truncated_16x16.jpg", "wb") as f:
    f.write(whole[:len(whole) - 8])  # the headers whole, the data cut
os.remove("red_blue_16x16.ppm")
os.remove("grey_16x16.ppm")

# Progressive files keep every coefficient until the last scan: about twice the
# decoded rows, which the decoder's memory ceiling must bound too.
subprocess.run(["convert", "-size", "512x512", "xc:red", "-quality", "90", "-interlace", "JPEG", "-sampling-factor",
                "1x1", "-strip", "progressive_512x512.jpg"], check=True)
