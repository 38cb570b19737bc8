"""Backgrounds. Each fills any size, keeps its middle calm for the game, and is the same every time."""

import math
import random

from kit.palette import BLUE, CREAM, GREEN, LEAF, NIGHT, PURPLE, SAND, SKY, WHITE, WOOD, YELLOW, darker, faded, lighter
from kit.picture import Picture

WIDTH, HEIGHT = 1560, 720

# The narrowest and the widest screens that a background covers: a pad's 4:3 and a phone's 2340 x 1080. A picture
# covers each whole one way and loses its edges the other, so what stands near its sides is cut on one of them.
NARROWEST, WIDEST = 4 / 3, 2340 / 1080


def shown(width, height):
    """The middle of a background that every screen shows, centred, when the picture covers it: (left, top, right,
    bottom). Whatever must be seen whole stands inside it."""
    across = min(width, height * NARROWEST)
    down = min(height, width / WIDEST)
    return (width - across) / 2, (height - down) / 2, (width + across) / 2, (height + down) / 2


def across(width, height, share):
    """The x at `share` of the way across what every screen shows of a background `width` by `height`."""
    left, _, right, _ = shown(width, height)
    return left + (right - left) * share


def edges(width, height, behind=None):
    """How far in from its left edge a phone and a pad each begin to show a background `width` by `height`:
    (phone, pad). It covers the screen, or, with `behind` = (node, design), it covers a node of that size behind a
    design that every screen shows whole, as the word games' scenery does, larger than their design."""
    if behind is None:
        return tuple((width - min(width, height * ratio)) / 2 for ratio in (WIDEST, NARROWEST))
    (node_width, node_height), (design_width, design_height) = behind
    scale = max(node_width / width, node_height / height)
    return tuple(width / 2 - min(node_width, max(design_width, design_height * ratio)) / (2 * scale)
                 for ratio in (WIDEST, NARROWEST))


def sunflower(size=200):
    """Petals round a brown, seeded heart: a flower, not a hole."""
    picture = Picture(size)
    with picture.at(size / 2, size / 2, size / 200):
        for ring, (reach, long, wide, color) in enumerate([(62, 36, 17, YELLOW), (50, 28, 13, lighter(YELLOW, 0.25))]):
            for n in range(14):
                turn = n * 360 / 14 + ring * 360 / 28
                x, y = reach * math.sin(math.radians(turn)), -reach * math.cos(math.radians(turn))
                picture.ellipse(x, y, wide, long, color, darker(YELLOW, 0.3) if ring == 0 else None, 3, angle=turn)
        picture.circle(0, 0, 40, (lighter(WOOD, 0.15), darker(WOOD, 0.1)), darker(WOOD, 0.3), 4)
        for n in range(18):
            radius, angle = 10 + 11 * (n % 3), math.radians(n * 137.5)
            picture.circle(radius * math.cos(angle), radius * math.sin(angle), 3.5, lighter(WOOD, 0.45))
    return picture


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


# The sky's clouds: each one's middle, as shares of the width and the height, and its size, as a share of the shorter
# side.
CLOUDS = ((0.17, 0.2, 0.3), (0.48, 0.1, 0.2), (0.76, 0.24, 0.34), (0.95, 0.42, 0.18))


def sky(width=WIDTH, height=HEIGHT, colors=(SKY, CREAM), clouds=CLOUDS):
    picture = Picture(width, height, colors)
    unit = min(width, height)
    for x, y, size in clouds:
        picture.paste(cloud(unit * size), width * x, height * y, alpha=0.9)
    return picture


MEADOW_TREES = ((0.04, 0.36), (0.12, 0.24), (0.95, 0.33))


def grove(width, height, trees, behind=None):
    """Where trees stand on a background `width` by `height` that covers the screen, so that every screen shows each
    of them whole or not at all. `trees` gives each tree's middle and foot and its height, in pixels; the same comes
    back. A tree wholly inside what every screen shows stays. The others at each side stand, as a group, in the band
    that a phone shows and a pad does not, made smaller if they are wider than the band, since inside what a pad shows
    they would stand behind the game; where the band is too narrow for a tree, they step in, whole, inside it."""
    edge, pad = edges(width, height, behind)
    margin = min(width, height) * 0.02
    outer, inner = edge + margin, pad - margin
    placed = list(trees)
    for mirror in (lambda x: x, lambda x: width - x):
        # Worked out for the left side; the right is its mirror.
        near = [index for index, (x, _, tall) in enumerate(trees)
                if mirror(x) < width / 2 and mirror(x) - tall * 0.4 < pad]
        if not near:
            continue
        group = [(mirror(trees[index][0]), *trees[index][1:]) for index in near]
        left = min(x - tall * 0.4 for x, _, tall in group)
        right = max(x + tall * 0.4 for x, _, tall in group)
        if left >= edge and right <= pad:
            continue
        scale = min(1, (inner - outer) / (right - left))
        for index, (x, foot, tall) in zip(near, group):
            if scale >= 0.2:
                placed[index] = (mirror(inner - (right - x) * scale), foot, tall * scale)
            else:
                # A picture little wider than a pad: a step in, where every screen sees them whole.
                placed[index] = (mirror(x + pad + margin - left), foot, tall)
    return placed


def plant(picture, trees, color=LEAF, behind=None):
    """Pastes the trees of `grove()`."""
    for x, foot, tall in grove(picture.width, picture.height, trees, behind):
        picture.paste(tree(tall, color), x, foot - tall / 2)
    return picture


def meadow(width=WIDTH, height=HEIGHT, colors=(SKY, CREAM), grass=GREEN, trees=MEADOW_TREES,
           flowers=(0.87, 0.97), covers=True, behind=None, clouds=CLOUDS):
    """`trees` gives each tree's place, as a share of the width, and its height, as a share of the shorter side;
    `flowers` is the band, as shares of the height, where the flowers stand in the grass. A meadow that `covers` the
    screen stands its trees as `grove()` does, `behind` as there; one that scrolls, as a map's ground, keeps them
    where they are given."""
    picture = sky(width, height, colors, clouds)
    unit = min(width, height)
    wave(picture, 0.68, 0.05, 1.6, lighter(grass, 0.5), 1)
    standing = []
    for x, size in trees:
        # Each tree stands whole inside the picture, a little in from its sides, since a screen as wide as the
        # picture shows its edges.
        half = unit * (size * 0.4 + 0.02)
        standing.append((min(max(width * x, half), width - half), height * 0.8, unit * size))
    if covers:
        standing = grove(width, height, standing, behind)
    for x, foot, tall in standing:
        picture.paste(tree(tall, darker(grass, 0.1)), x, foot - tall / 2)
    wave(picture, 0.78, 0.02, 1.1, (lighter(grass, 0.25), grass), 3)
    chance = random.Random(1)
    cuts = [cut for edge in edges(width, height, behind) for cut in (edge, width - edge) if 0 < edge]
    for index in range(11):
        x, y = width * (index + chance.random()) / 11, height * chance.uniform(*flowers)
        if covers:
            # Nor is a flower cut at a screen's edge: it steps to the nearer side of it.
            for edge in cuts:
                if abs(x - edge) < unit * 0.03:
                    x = edge + unit * 0.03 * (1 if x >= edge else -1)
        picture.emoji(chance.choice(["blossom", "tulip", "seedling"]), x, y, unit * 0.05)
    return picture


def bush(width=120, color=LEAF):
    """A low round shrub that sits on the grass, for where a tree would stand too tall."""
    picture = Picture(width, width * 0.6)
    with picture.at(0, 0, width / 100):
        picture.circle(28, 38, 22, color).circle(72, 38, 22, color).circle(50, 30, 28, color)
        picture.box(8, 40, 84, 20, 10, color)
        picture.circle(42, 20, 8, lighter(color, 0.2)).circle(74, 32, 5, lighter(color, 0.2))
    return picture


# What a course question leaves free on a phone and on a pad alike, as shares of the screen: a column at the right,
# between the multiple choice's OK button above and the picture talk's below, and a corner at the bottom left, under
# the level strip and beside the cards. Each planting is (tree or bush, its place across, its height and the line of
# its foot, the last two as shares of what a phone shows of the height).
COURSE_PLANTS = (("tree", 0.87, 0.125, 0.835), ("tree", 0.925, 0.11, 0.83), ("bush", 0.968, 0.07, 0.835),
                 ("tree", 0.035, 0.125, 0.905), ("bush", 0.07, 0.07, 0.91))


# The share of the width that the course questions' cards and pictures span on a phone: the sums' keypad reaches
# furthest right.
CARDS_ACROSS = (0.2, 0.9)


def course_meadow(width=WIDTH, colors=(SKY, CREAM), grass=GREEN):
    """The meadow behind the course questions. It is drawn at a pad's shape, so that a phone and a pad both show its
    whole width and each share of it falls at the same share of either screen, so the trees stand in the same free
    places on both. A phone shows the middle band of its height, where the hills and the flowers are; a pad
    sees more sky above and more grass below."""
    height = round(width / NARROWEST)
    picture = Picture(width, height, colors)
    _, top, _, bottom = shown(width, height)
    band = bottom - top

    def down(share):
        return top + band * share

    for x, y, size in [(0.17, 0.2, 0.3), (0.48, 0.1, 0.2), (0.76, 0.24, 0.34), (0.95, 0.42, 0.18), (0.33, -0.12, 0.26)]:
        picture.paste(cloud(band * size), width * x, down(y), alpha=0.9)
    wave(picture, down(0.68) / height, 0.05 * band / height, 1.6, lighter(grass, 0.5), 1)
    wave(picture, down(0.78) / height, 0.02 * band / height, 1.1, (lighter(grass, 0.25), grass), 3)
    for kind, x, size, foot in COURSE_PLANTS:
        if kind == "tree":
            plant = tree(band * size, darker(grass, 0.1))
        else:
            plant = bush(band * size / 0.6, darker(grass, 0.05))
        picture.ellipse(width * x, down(foot), plant.width * 0.45, band * 0.012, faded(darker(grass, 0.3), 0.35))
        picture.paste(plant, width * x, down(foot) - plant.height / 2)
    chance = random.Random(1)
    for low, high in [(0.87, 0.97), (1.03, 1.27)]:
        for index in range(11):
            x, y = width * (index + chance.random()) / 11, down(chance.uniform(low, high))
            kind = chance.choice(["blossom", "tulip", "seedling"])
            # The cards of a phone's questions reach down into the first row between the side plantings, where a
            # flower would show only half of itself under a card's edge.
            if low < 1 and CARDS_ACROSS[0] < x / width < CARDS_ACROSS[1]:
                continue
            picture.emoji(kind, x, y, band * 0.05)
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


def landing(width=WIDTH, height=HEIGHT, ground=PURPLE, moon=(0.88, 0.18)):
    """The night sky over the rolling ground of a little planet, pocked with craters, for whoever lands there to
    stand on. The ground rises from a quarter of the height at the sides to a little more in the middle."""
    picture = night(width, height, moon)
    rim = [(width * step / 60, height * (0.76 - 0.035 * math.sin(math.pi * step / 60))) for step in range(61)]
    picture.polygon([*rim, (width, height), (0, height)], (lighter(ground, 0.35), darker(ground, 0.15)),
                    lighter(ground, 0.55), 6)
    chance = random.Random(3)
    for index in range(9):
        x = width * (index + chance.uniform(0.2, 0.8)) / 9
        y, size = height * chance.uniform(0.82, 0.95), min(width, height) * chance.uniform(0.025, 0.05)
        picture.ellipse(x, y, size * 1.6, size * 0.55, darker(ground, 0.25), lighter(ground, 0.2), 3)
    return picture


def room(width=WIDTH, height=HEIGHT, wall=SAND, plant=True, plant_in=0.6):
    """A striped wall over a wooden floor; `plant` puts a sunflower in its left corner, its middle `plant_in` of its
    size from the picture's left edge, for a screen that shows a little less than the picture's width."""
    picture = Picture(width, height, lighter(wall, 0.5))
    for stripe in range(0, 24, 2):
        picture.box(width * stripe / 24, 0, width / 24, height, 0, lighter(wall, 0.3))
    picture.box(0, height * 0.8, width, height * 0.2, 0, (lighter(WOOD, 0.45), lighter(WOOD, 0.25)))
    picture.box(0, height * 0.78, width, height * 0.025, 0, WHITE)
    if not plant:
        return picture
    unit = min(width, height)
    size = unit * 0.24
    bloom = sunflower(size)
    # Whole in the corner, where a pad does not see it at all; on a picture too narrow for that, whole inside what
    # every screen shows.
    left = shown(width, height)[0]
    x, y = size * plant_in, height * 0.8 - unit * 0.3
    if x + size / 2 > left:
        x = left + size * 0.6
    picture.line([(x, y), (x, height * 0.8)], LEAF, unit * 0.018)
    picture.ellipse(x + unit * 0.035, height * 0.8 - unit * 0.1, unit * 0.035, unit * 0.014, GREEN, LEAF, 2, -30)
    return picture.paste(bloom, x, y)


def polka(size=256, color=YELLOW):
    """A tile that repeats without seams."""
    picture = Picture(size, size, color)
    picture.star(size / 4, size / 4, size / 11, lighter(color, 0.35), lighter(color, 0.35), size / 24)
    return picture.circle(size * 0.75, size * 0.75, size / 14, lighter(color, 0.35))
