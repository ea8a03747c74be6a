#!/usr/bin/env python3
"""Writes kyv_column.ico (32 x 32, 256 colours) from the program icon's XPM in
toolbar_images.cpp, so that the Windows build's executable shows the same picture."""
import pathlib
import re
import struct

here = pathlib.Path(__file__).resolve().parent
source = (here.parent / "toolbar_images.cpp").read_text()
block = source[source.index("program_icon_xpm[]"):]
lines = re.findall(r'"([^"]*)"', block[: block.index("};")])
w, h, n_colours, _ = map(int, lines[0].split())
palette, transparent = [], set()
index = {}
for line in lines[1 : 1 + n_colours]:
    key, value = line[0], line.split(" c ")[1]
    if value == "None":
        transparent.add(key)
        value = "#000000"
    index[key] = len(palette)
    palette.append(tuple(int(value[i : i + 2], 16) for i in (1, 3, 5)))
rows = lines[1 + n_colours : 1 + n_colours + h]
assert len(rows) == h and all(len(r) == w for r in rows)

colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
colour_table += b"\0" * (4 * 256 - len(colour_table))
xor = b"".join(bytes(index[c] for c in row) for row in reversed(rows))
mask = b""
for row in reversed(rows):
    bits = "".join("1" if c in transparent else "0" for c in row)
    mask += int(bits, 2).to_bytes(w // 8, "big")
header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 8, 0, 0, 0, 0, 256, 0)
image = header + colour_table + xor + mask
directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 8, len(image), 22)
(here / "kyv_column.ico").write_bytes(directory + image)
