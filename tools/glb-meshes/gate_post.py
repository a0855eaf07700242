#!/usr/bin/env python3
"""Writes the gate post mesh as a binary glTF file (.glb): a turned post on a round plinth, with a
rounded collar under a ball on top. Python's standard library only.

The post stands on the origin and rises along +Y, 3.36 units tall; it is round, so it has no front.
Each part of the outline (plinth, shaft, collar, neck, ball) is smooth within itself and meets the next
at a crisp edge, so vertices are not shared across those edges.

Usage: tools/glb-meshes/gate_post.py [OUTPUT]   (default: content/Meshes/GatePost.glb)
"""
import json
import math
import os
import struct
import sys

SEGMENTS = 24  # around the post
HEIGHT = 3.36


def line(r0, y0, r1, y1, steps=1):
    return [(r0 + (r1 - r0) * i / steps, y0 + (y1 - y0) * i / steps) for i in range(steps + 1)]


def arc(cy, cr, radius, a0, a1, steps):
    """Points of a circle in the (r, y) outline around (cr, cy), from angle a0 to a1 (degrees, 0 = outward)."""
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((max(0.0, cr + radius * math.cos(a)), cy + radius * math.sin(a)))
    return out


def ball():
    radius, centre = 0.16, 3.2
    start = math.degrees(math.asin(-math.sqrt(radius ** 2 - 0.07 ** 2) / radius))  # where the neck meets it
    return arc(centre, 0.0, radius, start, 90.0, 10)


# The outline from the bottom up, in parts that meet at crisp edges.
PARTS = [
    line(0.0, 0.0, 0.21, 0.0),                  # the underside
    line(0.21, 0.0, 0.21, 0.12),                # the plinth's side
    line(0.21, 0.12, 0.145, 0.2),               # its bevelled top
    line(0.145, 0.2, 0.115, 2.86, 4),           # the shaft, narrowing a little
    arc(2.92, 0.115, 0.06, -90.0, 90.0, 8),     # the collar
    line(0.115, 2.98, 0.07, 3.056),             # the neck
    ball(),                                     # the ball
]


def outline_normals(points):
    """Outward normals along a smooth outline: perpendicular to the direction it runs in."""
    normals = []
    for i in range(len(points)):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        dr, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dr, dy)
        normals.append((dy / length, -dr / length))
    return normals


def lathe():
    positions, normals, uv, indices = [], [], [], []
    for part in PARTS:
        part_normals = outline_normals(part)
        first = len(positions) // 3
        for (r, y), (nr, ny) in zip(part, part_normals):
            for j in range(SEGMENTS + 1):  # the seam is doubled so that u runs 0 to 1
                angle = 2.0 * math.pi * j / SEGMENTS
                c, s = math.cos(angle), math.sin(angle)
                positions += [r * c, y, r * s]
                normals += [nr * c, ny, nr * s]
                uv += [j / SEGMENTS, 1.0 - y / HEIGHT]
        ring = SEGMENTS + 1
        for i in range(len(part) - 1):
            for j in range(SEGMENTS):
                a, b = first + i * ring + j, first + i * ring + j + 1
                c, d = a + ring, b + ring
                for tri in ((a, b, d), (a, d, c)):
                    indices += facing_out(tri, positions, normals)
    return positions, normals, uv, indices


def facing_out(tri, positions, normals):
    """The triangle wound counter-clockwise seen from outside (glTF's rule); none if it has no area."""
    p = [positions[3 * k:3 * k + 3] for k in tri]
    e1 = [p[1][i] - p[0][i] for i in range(3)]
    e2 = [p[2][i] - p[0][i] for i in range(3)]
    face = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]]
    if math.sqrt(sum(f * f for f in face)) < 1e-12:
        return []
    n = [sum(normals[3 * k + i] for k in tri) for i in range(3)]
    return list(tri) if sum(f * m for f, m in zip(face, n)) > 0 else [tri[0], tri[2], tri[1]]


def pad(data, fill):
    return data + fill * ((4 - len(data) % 4) % 4)


def glb(positions, normals, uv, indices):
    blobs = [struct.pack("<%df" % len(positions), *positions), struct.pack("<%df" % len(normals), *normals),
             struct.pack("<%df" % len(uv), *uv), struct.pack("<%dH" % len(indices), *indices)]
    views, binary = [], b""
    for blob, target in zip(blobs, (34962, 34962, 34962, 34963)):
        binary = pad(binary, b"\0")
        views.append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(blob), "target": target})
        binary += blob
    count = len(positions) // 3
    xs, ys, zs = positions[0::3], positions[1::3], positions[2::3]
    document = {
        "asset": {"version": "2.0", "generator": "Varnholt tools/glb-meshes/gate_post.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "GatePost", "mesh": 0}],
        "meshes": [{"name": "GatePost", "primitives": [
            {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3, "mode": 4}]}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
             "min": [min(xs), min(ys), min(zs)], "max": [max(xs), max(ys), max(zs)]},
            {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC2"},
            {"bufferView": 3, "componentType": 5123, "count": len(indices), "type": "SCALAR"},
        ],
        "bufferViews": views,
        "buffers": [{"byteLength": len(binary)}],
    }
    text = pad(json.dumps(document, separators=(",", ":")).encode(), b" ")
    binary = pad(binary, b"\0")
    total = 12 + 8 + len(text) + 8 + len(binary)
    return (struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(text), b"JSON") + text +
            struct.pack("<I4s", len(binary), b"BIN\0") + binary)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Meshes", "GatePost.glb")
    positions, normals, uv, indices = lathe()
    assert max(indices) < 65536, "too many vertices for 16-bit indices"
    data = glb(positions, normals, uv, indices)
    with open(out, "wb") as f:
        f.write(data)
    print("%s: %d vertices, %d triangles, %d bytes" % (out, len(positions) // 3, len(indices) // 3, len(data)))


if __name__ == "__main__":
    main()
