"""Backgrounds. Each fills any size, keeps its middle calm for the game, and is the same every time."""

import math
import random

from kit.palette import BLUE, CREAM, GREEN, LEAF, NIGHT, PURPLE, SAND, SKY, WHITE, WOOD, YELLOW, darker, faded, lighter
from kit.picture import Picture

WIDTH, HEIGHT = 1560, 720


def cloud(width=320, color=WHITE):
    picture = Picture(width, width * 0.55)
    with picture.at(0, 0, width / 100):
        picture.box(2, 28, 96, 26, 13, color).circle(34, 28, 19, color).circle(60, 24, 23, color)
    return picture


def tree(height=320, color=LEAF):
    picture = Picture(height * 0.8, height)
    with picture.at(0, 0, height / 100):
        picture.box(34, 55, 12, 45, 5, WOOD)
        picture.circle(21, 48, 20, color).circle(59, 48, 20, color).circle(40, 30, 28, color)
        picture.circle(32, 22, 9, lighter(color, 0.2)).circle(60, 46, 6, lighter(color, 0.2))
    return picture


def wave(picture, level, swell, crests, fill, phase=0):
    """Fills all below a wavy line, for hills and water. `level` and `swell` are shares of the height."""
    edge = [
        (picture.width * step / 120, picture.height * (level + swell * math.sin(phase + crests * math.tau * step / 120)))
        for step in range(121)
    ]
    return picture.polygon([*edge, (picture.width, picture.height), (0, picture.height)], fill)


def sky(width=WIDTH, height=HEIGHT, colors=(SKY, CREAM)):
    picture = Picture(width, height, colors)
    unit = min(width, height)
    for x, y, size in [(0.17, 0.2, 0.3), (0.48, 0.1, 0.2), (0.76, 0.24, 0.34), (0.95, 0.42, 0.18)]:
        picture.paste(cloud(unit * size), width * x, height * y, alpha=0.9)
    return picture


def meadow(width=WIDTH, height=HEIGHT, colors=(SKY, CREAM), grass=GREEN):
    picture = sky(width, height, colors)
    unit = min(width, height)
    wave(picture, 0.68, 0.05, 1.6, lighter(grass, 0.5), 1)
    for x, size in [(0.04, 0.36), (0.12, 0.24), (0.95, 0.33)]:
        picture.paste(tree(unit * size, darker(grass, 0.1)), width * x, height * 0.8 - unit * size / 2)
    wave(picture, 0.78, 0.02, 1.1, (lighter(grass, 0.25), grass), 3)
    chance = random.Random(1)
    for index in range(11):
        x, y = width * (index + chance.random()) / 11, height * chance.uniform(0.87, 0.97)
        picture.emoji(chance.choice(["blossom", "tulip", "seedling"]), x, y, unit * 0.05)
    return picture


def seaside(width=WIDTH, height=HEIGHT, palm=0.06):
    """`palm` is where the palm tree stands, as a share of the width; None leaves it out, for a screen whose side
    buttons would stand on it."""
    picture = wave(sky(width, height), 0.58, 0.006, 9, (lighter(BLUE), BLUE))
    wave(wave(picture, 0.76, 0.02, 2, faded(WHITE, 0.8)), 0.78, 0.02, 2, SAND)
    unit = min(width, height)
    if palm is not None:
        picture.emoji("palm_tree", width * palm, height * 0.84 - unit * 0.2, unit * 0.45)
    return picture.emoji("shell", width * 0.88, height * 0.92, unit * 0.08)


def night(width=WIDTH, height=HEIGHT, moon=(0.88, 0.18)):
    """`moon` is where the moon stands, as shares of the width and height."""
    picture = Picture(width, height, (NIGHT, PURPLE))
    unit, chance = min(width, height), random.Random(2)
    for _ in range(60):
        x, y, radius = width * chance.random(), height * chance.random(), unit * chance.uniform(0.004, 0.014)
        picture.star(x, y, radius, chance.choice([WHITE, YELLOW]), tips=4, waist=0.4)
    return picture.emoji("crescent_moon", width * moon[0], height * moon[1], unit * 0.18)


def room(width=WIDTH, height=HEIGHT, wall=SAND, plant=True):
    """A striped wall over a wooden floor; `plant` puts a sunflower in its left corner."""
    picture = Picture(width, height, lighter(wall, 0.5))
    for stripe in range(0, 24, 2):
        picture.box(width * stripe / 24, 0, width / 24, height, 0, lighter(wall, 0.3))
    picture.box(0, height * 0.8, width, height * 0.2, 0, (lighter(WOOD, 0.45), lighter(WOOD, 0.25)))
    picture.box(0, height * 0.78, width, height * 0.025, 0, WHITE)
    if not plant:
        return picture
    unit = min(width, height)
    return picture.emoji("sunflower", width * 0.05, height * 0.8 - unit * 0.1, unit * 0.24)


def polka(size=256, color=YELLOW):
    """A tile that repeats without seams."""
    picture = Picture(size, size, color)
    picture.star(size / 4, size / 4, size / 11, lighter(color, 0.35), lighter(color, 0.35), size / 24)
    return picture.circle(size * 0.75, size * 0.75, size / 14, lighter(color, 0.35))
