#!/usr/bin/env python3
"""A designer's aid: draws the pictures of stage files as PNG sheets, five pictures side by side on
the board's indigo, in the colours of the colour table, to look at them the way the diary shows them.

    preview.py <out folder> <stage file>...
"""
import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "..", "data", "MainGame", "MosaicsData", "RGBS.txt")
CELL, GAP, PAD = 18, 2, 20
BACK, EMPTY = (0x23, 0x1E, 0x38), (0x4A, 0x44, 0x68)  # the board's backing, an open cell


def colour_table():
    colours = {}
    for m in re.finditer(r"RGB(\d+)\s*=\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)", open(TABLE).read()):
        colours[int(m.group(1))] = tuple(int(m.group(i)) for i in (2, 3, 4))
    return colours


def read_stage(path):
    pictures, current = [], None
    for raw in open(path):
        line = raw.strip()
        if line.startswith("%") or line.startswith("scene"):
            continue
        if not line:
            current = None
            continue
        if line.startswith("picture"):
            current = {"name": line[7:].strip(), "keys": {}, "rows": []}
            pictures.append(current)
        elif line.startswith("colours"):
            for w in line[7:].split():
                current["keys"][w[0]] = int(w[2:])
        elif current is not None:
            current["rows"].append(line)
    return pictures


def png(path, w, h, pixels):
    raw = b"".join(b"\0" + bytes(c for px in pixels[y * w:(y + 1) * w] for c in px) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def sheet(pictures, colours, out):
    step = CELL + GAP
    width = PAD + sum(len(p["rows"][0]) * step + PAD for p in pictures)
    height = PAD * 2 + max(len(p["rows"]) for p in pictures) * step
    pixels = [BACK] * (width * height)
    x0 = PAD
    for p in pictures:
        for r, row in enumerate(p["rows"]):
            for c, ch in enumerate(row):
                colour = EMPTY if ch == "." else colours[p["keys"][ch]]
                for y in range(CELL):
                    base = (PAD + r * step + y) * width + x0 + c * step
                    pixels[base:base + CELL] = [colour] * CELL
        x0 += len(p["rows"][0]) * step + PAD
    png(out, width, height, pixels)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    colours = colour_table()
    for path in sys.argv[2:]:
        name = os.path.splitext(os.path.basename(path))[0]
        sheet(read_stage(path), colours, os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
