#!/usr/bin/env python3
"""Derives the built-in dialog faces from Liberation Sans 2.1.5 (Debian package
fonts-liberation2): the outlines, metrics and hinting stay as they are, only the
names change. A face of its own name cannot be swapped for a host's copy of
Liberation Sans, and the SIL Open Font License keeps the reserved name
"Liberation" for unmodified fonts.

    python3 derive_faces.py /usr/share/fonts/truetype/liberation2

Needs fontTools (Debian package python3-fonttools).
"""
import pathlib
import sys

from fontTools.ttLib import TTFont

FAMILY, POSTSCRIPT = "KYV Dialog Sans", "KYVDialogSans"
here = pathlib.Path(__file__).resolve().parent
source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/truetype/liberation2")
for style in ("Regular", "Bold", "Italic", "BoldItalic"):
    font = TTFont(source / f"LiberationSans-{style}.ttf", recalcBBoxes=False, recalcTimestamp=False)
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6, 16):  # family, unique, full and PostScript names
            text = record.toUnicode().replace("Liberation Sans", FAMILY).replace("LiberationSans", POSTSCRIPT)
            record.string = text
    font.save(here / f"{POSTSCRIPT}-{style}.ttf")
    print(f"wrote {POSTSCRIPT}-{style}.ttf")
