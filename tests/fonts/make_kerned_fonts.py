#!/usr/bin/env python3
"""Writes the fonts of the kerning tests, each a subset of DejaVu Sans (the letters of
"AVTLoWaterinxQ" and two combining marks) under a family name of its own:
  gpos-kerned.ttf  "Kerned In GPOS": its kerning in GPOS only, no `kern` table;
  kern-doubled.ttf "Kerned Twice":   GPOS as DejaVu Sans has it, the `kern` table's
                                     values doubled (the two tables disagree).

    make_kerned_fonts.py FONT FOLDER
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def subset_of(path):
    options = subset.Options()
    options.layout_features = ["kern", "mark", "mkmk"]
    options.name_IDs = ["*"]
    options.legacy_kern = True  # else the subsetter drops the old `kern` table
    options.drop_tables += ["FFTM"]
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="AVTLoWaterinxQ \u0302\u0303")
    subsetter.subset(font)
    return font


def rename(font, family):
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")


def main():
    source, folder = sys.argv[1], sys.argv[2]
    font = subset_of(source)
    del font["kern"]
    assert "GPOS" in font
    rename(font, "Kerned In GPOS")
    font.save(os.path.join(folder, "gpos-kerned.ttf"))

    font = subset_of(source)
    for table in font["kern"].kernTables:
        for pair in table.kernTable:
            table.kernTable[pair] *= 2
    rename(font, "Kerned Twice")
    font.save(os.path.join(folder, "kern-doubled.ttf"))


if __name__ == "__main__":
    main()
