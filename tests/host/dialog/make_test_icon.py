#!/usr/bin/env python3
"""Writes test_icon.ico: 32 x 32, 16 colours, a red square with a green
centre on a ground that the mask leaves clear (a 2-pixel border)."""
import struct

W = H = 32


def index(x, y):
    if x < 2 or y < 2 or x >= 30 or y >= 30:
        return 0
    if 12 <= x < 20 and 12 <= y < 20:
        return 2
    return 1


def main():
    palette = [(0, 0, 0)] * 16
    palette[1] = (255, 0, 0)
    palette[2] = (0, 255, 0)
    colours = b"".join(
        bytes((index(x, y) << 4) | index(x + 1, y) for x in range(0, W, 2))
        for y in reversed(range(H)))
    mask = bytearray()
    for y in reversed(range(H)):
        for byte in range(W // 8):
            bits = 0
            for x in range(byte * 8, byte * 8 + 8):
                bits = (bits << 1) | (1 if index(x, y) == 0 else 0)
            mask.append(bits)
    header = struct.pack("<IiiHHIIiiII", 40, W, H * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    table = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in palette)
    image = header + table + colours + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", W, H, 16, 0, 1, 4, len(image), 22)
    with open("test_icon.ico", "wb") as out:
        out.write(directory + image)


if __name__ == "__main__":
    main()
