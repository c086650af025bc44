#!/usr/bin/env python3
"""big_bmp.py W H PATH: a 24-bit BMP of W x H black pixels, written sparse."""
import struct
import sys

w, h, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
rows = (w * 3 + 3) // 4 * 4 * h
with open(path, "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", 54 + rows, 0, 0, 54))
    f.write(struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, rows, 0, 0, 0, 0))
    f.truncate(54 + rows)
