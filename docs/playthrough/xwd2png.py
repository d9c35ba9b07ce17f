#!/usr/bin/env python3
# xwd2png.py IN.xwd OUT.png [HALF]: a 24-bit TrueColor xwd dump as a PNG, optionally halved.
import struct, sys, zlib
def read_xwd(path):
    b = open(path, "rb").read()
    f = struct.unpack(">25I", b[:100])
    hsize, w, h, order, bpp, bpl, ncolors = f[0], f[4], f[5], f[7], f[11], f[12], f[19]
    off = hsize + ncolors * 12
    rows = []
    for y in range(h):
        line = b[off + y * bpl: off + y * bpl + w * 4]
        if order == 0:  # LSB first: B G R X
            rows.append(bytes(v for i in range(w) for v in (line[4*i+2], line[4*i+1], line[4*i])))
        else:
            rows.append(bytes(v for i in range(w) for v in (line[4*i+1], line[4*i+2], line[4*i+3])))
    return w, h, rows
def halve(w, h, rows):
    out = []
    for y in range(0, h - 1, 2):
        a, c = rows[y], rows[y + 1]
        out.append(bytes((a[6*x+k] + a[6*x+3+k] + c[6*x+k] + c[6*x+3+k]) // 4 for x in range(w // 2) for k in range(3)))
    return w // 2, h // 2, out
def write_png(path, w, h, rows):
    def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    raw = b"".join(b"\0" + r for r in rows)
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
w, h, rows = read_xwd(sys.argv[1])
if len(sys.argv) > 3: w, h, rows = halve(w, h, rows)
write_png(sys.argv[2], w, h, rows)
