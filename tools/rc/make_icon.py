#!/usr/bin/env python3
"""Writes app/sizorama.ico, the program's icon, from the pixel map below.

The icon is 32 x 32 in the 16 standard colours: a page with a folded corner carrying a
histogram of four falling bars, for "file sizes". Each character of the map is one pixel;
'.' is transparent (set in the AND mask). Edit the map and run
    python3 tools/rc/make_icon.py [output.ico]
to remake the file (default: app/sizorama.ico beside this repository's tools/).
"""
import os
import struct
import sys

# The standard 16-colour palette, as (red, green, blue), in its usual order.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

# Map characters to palette indexes.
COLOURS = {
    'K': 0,   # black
    'M': 1,   # maroon
    'E': 2,   # green
    'O': 3,   # olive
    'N': 4,   # navy
    'P': 5,   # purple
    'T': 6,   # teal
    'S': 7,   # silver
    'G': 8,   # grey
    'R': 9,   # red
    'L': 10,  # lime
    'Y': 11,  # yellow
    'B': 12,  # blue
    'F': 13,  # fuchsia
    'C': 14,  # aqua
    'W': 15,  # white
}

PIXELS = """
................................
....KKKKKKKKKKKKKKKKK...........
....KWWWWWWWWWWWWWWWKK..........
....KWWWWWWWWWWWWWWWKSK.........
....KWWGGGGGGGGGGGWWKSSK........
....KWWWWWWWWWWWWWWWKSSSK.......
....KWWGGGGGGGGWWWWWKSSSSK......
....KWWWWWWWWWWWWWWWKSSSSSK.....
....KWWWWWWWWWWWWWWWKKKKKKKK....
....KWWKWWWWWWWWWWWWWWWWWWWKG...
....KWWKWBBNWWWWWWWWWWWWWWWKG...
....KWWKWBBNWWWWWWWWWWWWWWWKG...
....KWWKWBBNWWWWWWWWWWWWWWWKG...
....KWWKWBBNWWWWWWWWWWWWWWWKG...
....KWWKWBBNWWWWWWWWWWWWWWWKG...
....KWWKWBBNWRRMWWWWWWWWWWWKG...
....KWWKWBBNWRRMWWWWWWWWWWWKG...
....KWWKWBBNWRRMWWWWWWWWWWWKG...
....KWWKWBBNWRRMWWWWWWWWWWWKG...
....KWWKWBBNWRRMWWWWWWWWWWWKG...
....KWWKWBBNWRRMWLLEWWWWWWWKG...
....KWWKWBBNWRRMWLLEWWWWWWWKG...
....KWWKWBBNWRRMWLLEWWWWWWWKG...
....KWWKWBBNWRRMWLLEWWWWWWWKG...
....KWWKWBBNWRRMWLLEWYYOWWWKG...
....KWWKWBBNWRRMWLLEWYYOWWWKG...
....KWWKWBBNWRRMWLLEWYYOWWWKG...
....KWWKKKKKKKKKKKKKKKKKKWWKG...
....KWWWWWWWWWWWWWWWWWWWWWWKG...
....KWWWWWWWWWWWWWWWWWWWWWWKG...
....KKKKKKKKKKKKKKKKKKKKKKKKG...
.....GGGGGGGGGGGGGGGGGGGGGGGG...
"""

SIDE = 32


def rows():
    lines = [line for line in PIXELS.strip().splitlines()]
    if len(lines) != SIDE or any(len(line) != SIDE for line in lines):
        sys.exit("the pixel map must be 32 lines of 32 characters")
    for y, line in enumerate(lines):
        for x, c in enumerate(line):
            if c != '.' and c not in COLOURS:
                sys.exit(f"unknown colour {c!r} at x {x}, y {y}")
    return lines


def icon_bytes(lines):
    # Colour bitmap: 4 bits per pixel, rows bottom-up, each row 16 bytes (a multiple of 4).
    colour = bytearray()
    for line in reversed(lines):
        for x in range(0, SIDE, 2):
            hi = COLOURS.get(line[x], 0)
            lo = COLOURS.get(line[x + 1], 0)
            colour.append((hi << 4) | lo)
    # AND mask: 1 bit per pixel, set where the icon is transparent; rows of 4 bytes.
    mask = bytearray()
    for line in reversed(lines):
        bits = 0
        for x, c in enumerate(line):
            if c == '.':
                bits |= 1 << (SIDE - 1 - x)
        mask += struct.pack('>I', bits)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, SIDE, 2 * SIDE, 1, 4, 0, len(colour) + len(mask), 0, 0, 16, 0)
    image = header + palette + bytes(colour) + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIDE, SIDE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'app', 'sizorama.ico')
    with open(output, 'wb') as f:
        f.write(icon_bytes(rows()))


if __name__ == '__main__':
    main()
