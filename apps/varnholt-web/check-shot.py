"""Checks a page screenshot (PNG, 8-bit RGB or RGBA) for a drawn game frame: enough distinct colours,
and the sky at the top unlike the road at the bottom. The loading screen and a blank canvas are one
flat colour. Reads the PNG itself, so that it needs nothing beyond Python."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in (2, 6):
        raise ValueError("unsupported PNG kind")
    channels = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return rows


def main(path):
    try:
        rows = read_png(path)
    except (OSError, ValueError, zlib.error) as error:
        sys.exit(f"smoke-test: FAILED (no screenshot: {error})")
    colours = {(r >> 3, g >> 3, b >> 3) for row in rows[::8] for (r, g, b) in row[::8]}

    def mean(row):
        return tuple(sum(p[c] for p in row) // len(row) for c in range(3))

    top, bottom = mean(rows[len(rows) // 40]), mean(rows[-len(rows) // 40])
    print(f"smoke-test: {len(colours)} colours, top {top}, bottom {bottom}")
    problems = []
    if len(colours) < 16:
        problems.append("the page shows (nearly) one colour: no frame was drawn")
    if sum(abs(a - b) for a, b in zip(top, bottom)) < 30:
        problems.append("the top of the picture is like its bottom: no sky")
    if problems:
        sys.exit("smoke-test: FAILED: " + "; ".join(problems))
    print("smoke-test: passed")


if __name__ == "__main__":
    main(sys.argv[1])
