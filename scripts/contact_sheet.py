#!/usr/bin/python3
"""Lays the screenshots of lessons side by side on one page, to look at many screens at once.

    scripts/contact_sheet.py OUT.png DIR...     every PNG of each DIR (a lesson's --shots folder), one row a folder
      --width W      the page's width in pixels (2400)
      --columns N    pictures a row; a folder with more wraps onto further rows (8)
      --pick first,verdict,end   only the first settled screen, the first verdict and the last screen of each folder;
                     "each" picks the first screen of each scene and state
      --flow         the pictures of one folder after another, with no new row for each folder
"""

import argparse
import re
import sys
from pathlib import Path

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

GAP, LABEL = 8, 28


def in_order(folder):
    """The host numbers its screenshots from 01, and past 99 the numbers grow a digit."""
    return sorted(folder.glob("*.png"), key=lambda shot: [int(part) if part.isdigit() else part
                                                          for part in re.split(r"(\d+)", shot.name)])


def picked(shots, pick):
    if not pick:
        return shots
    chosen = []
    for want in pick:
        if want == "first":
            found = next((s for s in shots if not s.stem.endswith(("-open", "-loading"))), shots[0] if shots else None)
        elif want == "each":
            kinds = {}
            for shot in shots:
                kinds.setdefault(shot.stem.split("-", 1)[-1], shot)
            chosen += [shot for shot in kinds.values() if shot not in chosen]
            continue
        elif want == "end":
            found = shots[-1] if shots else None
        else:
            found = next((s for s in shots if want in s.stem), None)
        if found and found not in chosen:
            chosen.append(found)
    return chosen


def label(pen, text, x, y, width, size=18):
    layout = PangoCairo.create_layout(pen)
    font = Pango.FontDescription("Sans Bold")
    font.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(font)
    layout.set_text(text, -1)
    layout.set_width(int(width * Pango.SCALE))
    layout.set_ellipsize(Pango.EllipsizeMode.MIDDLE)
    pen.move_to(x, y)
    pen.set_source_rgb(0.1, 0.1, 0.1)
    PangoCairo.show_layout(pen, layout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("dirs", nargs="+")
    parser.add_argument("--width", type=int, default=2400)
    parser.add_argument("--columns", type=int, default=8)
    parser.add_argument("--pick", default="")
    parser.add_argument("--flow", action="store_true")
    args = parser.parse_args()
    pick = [p for p in args.pick.split(",") if p]

    named = [(folder.name, shot) for folder in map(Path, args.dirs) for shot in picked(in_order(folder), pick)]
    rows = []
    for name, shot in named:
        if not rows or len(rows[-1]) == args.columns or (not args.flow and rows[-1][-1][0] != name):
            rows.append([])
        rows[-1].append((name, shot))
    if not rows:
        sys.exit("no screenshots")
    cell = (args.width - GAP * (args.columns + 1)) / args.columns
    pictures = {shot: cairo.ImageSurface.create_from_png(str(shot)) for row in rows for _, shot in row}
    heights = [max(cell * pictures[shot].get_height() / pictures[shot].get_width() for _, shot in row) for row in rows]
    page = cairo.ImageSurface(cairo.FORMAT_RGB24, args.width, int(sum(heights) + len(rows) * (LABEL + GAP) + GAP))
    pen = cairo.Context(page)
    pen.set_source_rgb(0.85, 0.85, 0.85)
    pen.paint()
    top = GAP
    for shots, height in zip(rows, heights):
        for column, (name, shot) in enumerate(shots):
            left = GAP + column * (cell + GAP)
            picture = pictures[shot]
            pen.save()
            pen.translate(left, top + LABEL)
            pen.scale(cell / picture.get_width(), cell / picture.get_width())
            pen.set_source_surface(picture, 0, 0)
            pen.paint()
            pen.restore()
            new = column == 0 or shots[column - 1][0] != name
            caption = f"{name}  {shot.stem}" if new else shot.stem
            label(pen, caption, left, top + 3, cell)
        top += height + LABEL + GAP
    page.write_to_png(args.out)


if __name__ == "__main__":
    main()
