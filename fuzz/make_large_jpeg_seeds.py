#!/usr/bin/env python3
"""Writes the large JPEG seeds of fuzz/corpus/jpeg with cjpeg (libjpeg-turbo-progs).

Each is over 64 KB, so that the entropy decoder's reads cross a refill of its input buffer, and
its picture is uneven (smooth gradients, a field of noise, hard-edged squares), so that the
optimised Huffman tables hold codes of up to 16 bits, longer than the decoder's fast look-up.

    make_large_jpeg_seeds.py [FOLDER]   default: fuzz/corpus/jpeg beside this script
"""
import pathlib
import struct
import subprocess
import sys

# name: (width, height, cjpeg options)
SEEDS = {
    "large-422-restarts.jpg": (320, 240, ["-quality", "95", "-sample", "2x1", "-restart", "1", "-optimize"]),
    "large-420-long-codes.jpg": (344, 264, ["-quality", "97", "-sample", "2x2", "-restart", "7B", "-optimize"]),
}


def picture(width, height):
    """A binary PPM, the same on every run (its noise comes from a fixed linear congruence)."""
    state = 7
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (state >> 16) & 0xFF
            if x < width // 3:
                pixels += bytes(((x * 3) & 255, (y * 2) & 255, 128))
            elif x < 2 * width // 3:
                pixels += bytes((noise, (noise * 7 + y) & 255, (noise ^ x) & 255))
            elif ((x // 9) + (y // 7)) % 2:
                pixels += bytes((240, 20, 60))
            else:
                pixels += bytes((10, 200 + (noise & 15), 30))
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(pixels)


def longest_codes(jpeg):
    """The longest code of each Huffman table, by its class and number (0x10 | n for AC)."""
    longest = {}
    at = 2
    while at + 4 <= len(jpeg) and jpeg[at] == 0xFF and jpeg[at + 1] != 0xDA:
        length = struct.unpack(">H", jpeg[at + 2 : at + 4])[0]
        if jpeg[at + 1] == 0xC4:
            table = at + 4
            while table < at + 2 + length:
                counts = jpeg[table + 1 : table + 17]
                longest[jpeg[table]] = max(bits + 1 for bits in range(16) if counts[bits])
                table += 17 + sum(counts)
        at += 2 + length
    return longest


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "corpus" / "jpeg"
    for name, (width, height, options) in SEEDS.items():
        jpeg = subprocess.run(["cjpeg", *options], input=picture(width, height), capture_output=True, check=True).stdout
        longest = longest_codes(jpeg)
        if len(jpeg) <= 64 * 1024 or max(longest.values()) < 16:
            sys.exit(f"{name}: {len(jpeg)} bytes, longest codes {longest}: not the seed it should be")
        (folder / name).write_bytes(jpeg)
        print(f"{name}: {width}x{height}, {len(jpeg)} bytes, longest codes {longest}")


if __name__ == "__main__":
    main()
