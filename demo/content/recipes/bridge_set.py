"""The preloaded scenery of the bridge game, for the letter map and for the course."""

import random

from kit.palette import BLUE, CORAL, GREEN, ORANGE, SKY, WHITE, WOOD, YELLOW, darker, faded, lighter
from kit.picture import Picture, thing
from kit.scenery import cloud, sky, wave
from kit.widgets import frame, slab


# Where the road's grounds end their last tile, as a length from the tile's left edge: the left ground under the
# start and the ground from the right bank to the end of the drive home are these wide, so each ends on a tile cut
# short at its right. The right bank's own strip lies under the start of the drive home's, tile for tile.
ROAD_GROUNDS = (4162, 7162)

# Life under the road, for the long drive home over it, one stretch of 1024 to a tile of 3072, each different, so
# that no creature comes twice on one screen: (emoji, x in the stretch, depth, size, angle). Shallow enough that a
# phone, which shows the least of the ground, sees all of it.
LIFE = (
    (("carrot", 256, 130, 150, -45), ("potato", 61, 300, 100, 20), ("snail", 389, 340, 110, 0),
     ("ant", 835, 328, 70, 20)),
    (("sweet_potato", 230, 150, 130, -30), ("beetle", 380, 330, 80, -10), ("shell", 700, 310, 90, 15),
     ("key", 900, 230, 80, 30)),
    (("peanuts", 150, 220, 90, 30), ("bug", 330, 320, 90, 0), ("gem", 760, 350, 70, 0),
     ("chestnut", 930, 170, 80, -15)),
)


def ground(width=512, height=800):
    """The road's ground, which repeats along the way: grass along the top with tufts and flowers, then warm earth in
    layers, with pebbles and a root or two. The car drives on its top edge. A tile wide enough for it holds one
    stretch of `LIFE` in each 1024 of its width."""
    soil, grass = "#c98d55", "#7ccb5a"
    p = Picture(width, height, (lighter(soil, 0.1), darker(soil, 0.2)))
    chance = random.Random(7)
    for level, color in ((0.35, darker(soil, 0.08)), (0.62, darker(soil, 0.16))):
        wave(p, level, 0.02, 2, color, level * 10)
    # The road cuts the last tile of each of its grounds short and starts the next ground afresh, so nothing lies
    # across a tile's edges or the places where a ground cuts it, where it would show cut in half.
    seams = (0, width, *(length % width for length in ROAD_GROUNDS))
    pebbles = 0
    while pebbles < 16 * width // 512:
        x, y, r = chance.uniform(0, width), chance.uniform(130, height - 30), chance.uniform(8, 20)
        if any(abs(x - seam) < r * 1.4 + 6 for seam in seams):
            continue
        p.ellipse(x, y, r * 1.4, r, lighter(soil, chance.uniform(0.15, 0.35)), darker(soil, 0.3), 3)
        pebbles += 1
    for x in (x + repeat for repeat in range(0, width, 512) for x in (110, 380)):
        p.line([(x, 90), (x - 18, 150), (x + 6, 200), (x - 10, 240)], darker(soil, 0.35), 5)
    for stretch, life in zip(range(0, width - 1023, 1024), LIFE):
        for name, x, y, size, angle in life:
            at = stretch + x
            if any(abs(at - seam) < size / 2 + 10 for seam in seams):
                raise ValueError(f"the {name} of the road's ground lies across a seam at {at}")
            if name == "ant":
                # The ant sits in the round chamber of its nest, a hollow in the earth behind it.
                p.ellipse(at, y + size * 0.1, size * 0.85, size * 0.5, darker(soil, 0.28), darker(soil, 0.4), 3)
            p.emoji(name, at, y, size, angle=angle)
    edge = [(width * step / 32, 70 + 10 * (step % 2)) for step in range(33)]
    p.polygon([(0, 0), (width, 0), *reversed(edge)], (lighter(grass, 0.15), grass))
    p.box(0, 0, width, 8, 0, darker(grass, 0.15))
    for x in range(16, width, 32):
        p.line([(x, 66), (x + 6, 48)], darker(grass, 0.2), 4)
    for x, color in ((x + repeat, color) for repeat in range(0, width, 512)
                     for x, color in ((70, YELLOW), (250, WHITE), (430, CORAL))):
        p.circle(x, 34, 9, color, darker(color, 0.25), 2).circle(x, 34, 3, ORANGE)
    return p


# The scene shows the banks' picture this much larger than the road's ground, whose tiles it must meet.
BANKS_SHOWN = 1.2


def banks():
    """The river's two banks, cut from the road's own ground, with the grass rounded over their edges. The ground is
    drawn smaller by the scale at which the scene shows the banks, so that its grass and layers meet the road's."""
    earth = ground()
    strip = Picture(earth.width * 2, earth.height).paste(earth, earth.width / 2, earth.height / 2)
    strip.paste(earth, earth.width * 1.5, earth.height / 2)
    p = Picture(1500, 320)
    for left, edge in ((-60, 420), (1080, 1080)):
        p.paste(strip.cropped(0, 0, 480 * BANKS_SHOWN, 320 * BANKS_SHOWN), left + 240, 160, 1 / BANKS_SHOWN)
        p.circle(edge, 36, 36, "#7ccb5a")
    return p


def build(out):
    out.art("bridge/ground", ground(3072))
    plank = slab(260, 200, lighter(WOOD, 0.35), 26).inset(20, 14, None, faded(darker(WOOD), 0.35), 5)
    crates = {"xiang": plank, "kuang": frame(260, 200, WHITE, 26).inset(10, 18, faded(WHITE, 0.3))}
    landscape = {
        "xiashui": wave(wave(Picture(1500, 300), 0.1, 0.04, 10, lighter(BLUE)), 0.3, 0.04, 8, BLUE, 2),
        "dimian": banks(),
        "fangzi": thing("house_with_garden", 400),
        "yun": Picture(1500, 300).paste(cloud(320), 260, 170).paste(cloud(220), 760, 80).paste(cloud(280), 1240, 190),
    }
    distance = {"beijceng": sky(), "ys": wave(Picture(1500, 400), 0.35, 0.25, 3, (lighter(GREEN), SKY))}
    out.pictures("Image/BridgingProgram", crates | landscape)
    out.pictures("Texture/LetterAirshrecord/letterdaqiao", crates)
    out.pictures("Image/twolettergame/bridgegame", landscape | distance)
