#!/usr/bin/python3
"""Draws the Kelmora table theme: every image the theme store loads, the
layout file, Kelmora.ini and the tile folder. Deterministic: the same
output directory gets the same bytes on every run.

    make_theme.py OUTPUT_DIR
"""
import os
import sys

from layout import layout
from output import THEME, write_ini
from program_art import program_art
from table_art import table_art
from tiles import make_tiles


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    table_art(out)
    program_art(out)
    make_tiles(out)
    write_ini(os.path.join(out, THEME + ".thm"), layout())
    write_ini(os.path.join(out, "Kelmora.ini"), {"theme": {"theme": THEME}})
    with open(os.path.join(out, "theme.stamp"), "w") as f:
        f.write("theme %s\n" % THEME)


if __name__ == "__main__":
    main()
