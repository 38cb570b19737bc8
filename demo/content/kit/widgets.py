"""Buttons, panels and badges in the house style: rounded, with a darker lip below."""

import math

from kit.icons import icon
from kit.palette import CREAM, GRAY, INK, ORANGE, WHITE, YELLOW, darker, faded, lighter
from kit.picture import Picture


def slab(width, height, color, radius=None):
    """The blank face of a button or key."""
    radius = height / 2 if radius is None else radius
    lip = min(width, height) * 0.07
    picture = Picture(width, height).box(2, 2 + lip, width - 4, height - 4 - lip, radius, darker(color))
    return picture.box(2, 2, width - 4, height - 4 - lip, radius, (lighter(color, 0.25), color))


def round_button(sign, color=ORANGE, size=160):
    """`sign` is an icon or an emoji."""
    picture = Picture(size).circle(size / 2, size / 2, size / 2 - 1, WHITE)
    picture.paste(slab(size * 0.9, size * 0.9, color), *picture.center)
    return picture.paste(icon(sign, size * 0.52), size / 2, size * 0.48)


def button(label="", color=ORANGE, sign=None, width=400, height=140, kept=0):
    """A slab with a label. `kept` is the room at its right end that the game writes a count into."""
    picture = slab(width, height, color)
    middle, sign_width = height * 0.47, height * 0.62 if sign else 0
    if not label:
        return picture.paste(icon(sign, sign_width), width / 2, middle) if sign else picture
    room = width - kept
    label_width = min(len(label) * height * 0.44, room - sign_width - height * 0.5)
    if sign:
        picture.paste(icon(sign, height * 0.5), (room - label_width) / 2, middle)
    return picture.text(label, (room + sign_width) / 2, middle, height * 0.44, WHITE, darker(color), label_width)


def rounded(width=128, height=None, color=WHITE, radius=36):
    """A plain shape. At this radius it slices well with a border of 40."""
    return Picture(width, height).inset(0, radius, color)


def frame(width=128, height=None, color=WHITE, radius=36, thickness=10):
    """An outline that fits `rounded`."""
    return Picture(width, height).inset(thickness / 2, radius - thickness / 2, None, color, thickness)


def panel(width, height, color=CREAM, rim=YELLOW, radius=38):
    return rounded(width, height, rim, radius).inset(12, radius - 12, color)


def disc(size, color=WHITE):
    return Picture(size).circle(size / 2, size / 2, size / 2 - 1, color)


def star(size=200, color=YELLOW):
    picture = Picture(size)
    x, y, radius = size / 2, size * 0.54, size * 0.42
    rim = ORANGE if color == YELLOW else darker(color, 0.15)
    picture.star(x, y, radius, rim, rim, size * 0.14).star(x, y, radius * 0.96, color, color, size * 0.08)
    return picture.ellipse(size * 0.42, size * 0.4, size * 0.04, size * 0.08, faded(WHITE, 0.7), angle=30)


def stars(lit, count=3, size=80):
    picture = Picture(size * count, size)
    for index in range(count):
        picture.paste(star(size, YELLOW if index < lit else GRAY), size * (index + 0.5), size / 2)
    return picture


def ribbon(label, color=ORANGE, width=900, height=220):
    picture = Picture(width, height)
    top, bottom, tail = height * 0.3, height * 0.95, height * 0.7
    for side in (-1, 1):
        edge, inner = width / 2 + side * (width / 2 - 8), width / 2 + side * (width / 2 - tail * 1.3)
        notch = (edge - side * tail * 0.3, (top + bottom) / 2)
        picture.polygon([(edge, top), (inner, top), (inner, bottom), (edge, bottom), notch], darker(color), darker(color))
    picture.box(tail * 0.75, 4, width - tail * 1.5, height * 0.78, height * 0.16, (lighter(color, 0.25), color))
    return picture.text(label, width / 2, height * 0.41, height * 0.5, WHITE, darker(color), width - tail * 2)


def tag(label, color=ORANGE, width=200, height=80):
    return rounded(width, height, color, height / 2).text(label, width / 2, height / 2, height * 0.58, WHITE, fit=width * 0.8)


def card(name, size=360, label=None, color=WHITE):
    """An emoji on a card, with its word below when there is one."""
    picture = rounded(size, size, color, size * 0.1)
    if not label:
        return picture.emoji(name, *picture.center, size * 0.74)
    return picture.emoji(name, size / 2, size * 0.4, size * 0.6).text(label, size / 2, size * 0.85, size * 0.17, INK)


def glow(size=256, color=WHITE):
    picture = Picture(size)
    for ring in range(24):
        picture.circle(*picture.center, size / 2 * (1 - ring / 32), faded(color, 0.07))
    return picture


def rays(size=512, color=YELLOW, count=12):
    picture = Picture(size)
    for index in range(count):
        with picture.at(*picture.center, size / 2, 360 * index / count):
            half = math.tan(math.pi / count / 2)
            picture.polygon([(0, 0), (-half, -1), (half, -1)], (faded(color, 0), color))
    return picture


def hand(size=200):
    """Points at its top edge, a little left of the middle."""
    picture = Picture(size)
    shapes = [(31, 5, 19, 62, 10), (47, 33, 17, 34, 9), (60, 37, 16, 32, 8), (72, 43, 15, 32, 8), (29, 52, 58, 42, 20)]
    with picture.at(0, 0, size / 100):
        for fill, stroke in [(INK, INK), (WHITE, None)]:
            for shape in shapes:
                picture.box(*shape, fill, stroke, 6)
            picture.ellipse(27, 67, 9, 20, fill, stroke, 6, -35)
    return picture
