"""The art of the letter and pinyin adventure that a level brings: three landscapes, the car, the bags of letters,
the obstacles and the props."""

import math

from kit import rigs
from kit.output import bundle, package
from kit.palette import (BLUE, CORAL, GRAY, GREEN, INK, LEAF, ORANGE, PURPLE, SAND, SKY, WHITE, WOOD, YELLOW, darker,
                         faded, lighter, mix)
from kit.picture import Picture, thing
from kit.scenery import cloud, tree, wave
from kit.skeleton import Skeleton
from kit.sound import music

LETTER_LOOKS = {"W1idle": ("W", CORAL), "W2idle": ("W", BLUE), "Xidle": ("X", GREEN), "Y1idle": ("Y", ORANGE),
                "Y2idle": ("Y", PURPLE), "Z1idle": ("Z", BLUE), "Z2idle": ("Z", CORAL)}
SYLLABLES = ["ri", "zi", "ci", "si", "yi", "yu", "ye", "wu"]
# The panels' sky is one colour, the game's own sky behind them, so that no seam shows where a panel meets the next
# or, lowered, leaves the game's sky above it.
PANEL_SKY = "#cdeefd"


def panel(ground, far, things, lift=0):
    """A back panel; `lift` draws it that many pixels higher, for a panel that the game moves down by as much."""
    height = 642
    p = Picture(1498, height, PANEL_SKY)
    p.paste(cloud(260), 300, 120 - lift).paste(cloud(200), 1100, 90 - lift)
    wave(p, 0.45 - lift / height, 0.08, 2, far, 1)
    p.box(0, 470 - lift, 1498, 172 + lift, 0, ground)
    for x, name, size in things:
        p.paste(thing(name, size), x, 470 - lift - size / 2 + 20)
    return p


def ridge_panel(n, lift=0):
    """A back panel of the ridge: a far range of snowy peaks over rolling green foothills with pines. Its edges meet
    the next panel's, since the foothills' waves fit the panel a whole number of times and no peak crosses an edge."""
    height = 642
    p = Picture(1498, height, PANEL_SKY)
    p.paste(cloud(240), 260 + 200 * n, 100 - lift).paste(cloud(180), 1180 - 120 * n, 70 - lift)
    far = lighter(mix(BLUE, PURPLE, 0.4), 0.45)
    base = 380 - lift
    for x, width, rise in [(190, 420, 230), (560, 520, 300), (930, 440, 210), (1280, 400, 260)]:
        x = min(max(x + 60 * ((n * 3 + x) % 3) - 60, width / 2 + 10), 1488 - width / 2)
        top = base - min(rise, base - 20)  # A lifted panel keeps its peaks inside the picture.
        rise = base - top
        p.polygon([(x - width / 2, base + 40), (x, top), (x + width / 2, base + 40)], far, darker(far, 0.1), 5)
        p.polygon([(x, top), (x + width / 2, base + 40), (x + width * 0.12, base + 40)], darker(far, 0.08))
        cap = [(-0.2, 0.3), (-0.1, 0.38), (0, 0.3), (0.1, 0.4), (0.2, 0.3), (0, 0)]
        p.polygon([(x + width / 2 * dx * 1.2, top + rise * dy) for dx, dy in cap], WHITE, lighter(far, 0.5), 3)
    wave(p, (base + 10 + lift) / height - lift / height, 0.04, 3, lighter(GREEN, 0.25), 0.6)
    wave(p, (base + 60 + lift) / height - lift / height, 0.03, 2, lighter(LEAF, 0.3), 2.2)
    for x, size in [(140, 150), (230, 110), (690 + 40 * n, 170), (1040, 120), (1350 - 30 * n, 150)]:
        p.paste(pine(size), x, base + 70 - size / 2)
    p.box(0, 470 - lift, 1498, 172 + lift, 0, (lighter(WOOD, 0.25), lighter(WOOD, 0.1)))
    for x in (120, 520, 900, 1310):
        p.ellipse(x + 37 * n % 90, 540 - lift, 34, 14, lighter(WOOD, 0.45))
    return p


def pine(height, color=LEAF):
    """A fir of three tiers on a short trunk, lit from the left."""
    width = height * 0.62
    p = Picture(width, height)
    p.box(width * 0.42, height * 0.78, width * 0.16, height * 0.22, 4, darker(WOOD, 0.1))
    for tier in range(3):
        top, bottom = height * (0.02 + 0.22 * tier), height * (0.42 + 0.19 * tier)
        half = width * (0.3 + 0.1 * tier)
        shade = darker(color, 0.05 * tier)
        p.polygon([(width / 2 - half, bottom), (width / 2, top), (width / 2 + half, bottom)], shade, darker(shade), 4)
        p.polygon([(width / 2, top), (width / 2 - half, bottom), (width / 2 - half * 0.45, bottom)], lighter(shade, 0.2))
    return p


def bags():
    rig = Skeleton()
    looks = dict(LETTER_LOOKS) | {f"{s}idle": (s, (CORAL, BLUE, GREEN, ORANGE)[n % 4]) for n, s in enumerate(SYLLABLES)}
    for name, (label, color) in looks.items():
        p = Picture(300).ellipse(150, 170, 125, 115, (lighter(color, 0.4), color), darker(color), 8)
        p.box(105, 30, 90, 60, 24, darker(color, 0.2)).text(label, 150, 175, 120, WHITE, outline=darker(color), fit=200)
        rig.part(name, p, hidden=True)
    for name in looks:
        rig.animation(name, 1.6).fade(name, 1, 1, 1).move(name, (0, 0), (0, 10), (0, 0))
    return rig


def car():
    # Tall enough for the wheels: the picture of a car stands on the foot of its square.
    p = Picture(480, 400).paste(thing("blue_car", 440), 240, 205, (-1, 1))
    rig = Skeleton().part("body", p, offset=(0, 120))
    rig.animation("kai", 0.5).move("body", (0, 0), (0, 8), (0, 0))
    rigs.PROP_MOVES["still"][1](rig.animation("idle2", 1))
    rig.animation("jump", 1.2).move("body", {0: (0, 0), 0.5: (0, 320), 1: (0, 0)}).rotate("body", {0: 0, 0.5: 8, 1: 0})
    rig.animation("wangzi", 1).scale("body", 1, 1.06, 1)
    rig.animation("zuantoukai", 0.3).move("body", (0, 0), (6, 0), (0, 0))
    return rig


def prop_icon():
    def badge(name):
        return Picture(260).circle(130, 130, 120, WHITE, YELLOW, 10).paste(thing(name, 170), 130, 130)
    rig = Skeleton().part("body", badge("hammer_and_wrench"))
    for skin, name in (("tanhuang", "hammer"), ("wang", "butterfly"), ("zuantou", "pick")):
        rig.skin(skin, body=badge(name))
    rigs.PROP_MOVES["still"][1](rig.animation("idle", 1))
    rig.animation("fly", 1.2).move("body", {0: (0, 0), 1: (-520, -330)}).scale("body", {0: 1, 0.3: 1.3, 1: 0.6})
    return rig


def boulder():
    rock = mix(WOOD, GRAY, 0.7)
    outline = [(40, 560), (20, 420), (90, 250), (230, 120), (420, 90), (560, 170), (670, 330), (680, 560)]
    p = Picture(700, 600).polygon(outline, (lighter(rock, 0.3), rock), darker(rock, 0.35), 10)
    p.polygon([(90, 250), (230, 120), (420, 90), (330, 260), (160, 330)], lighter(rock, 0.45))
    p.polygon([(560, 170), (670, 330), (680, 560), (500, 560), (470, 330)], faded(darker(rock, 0.3), 0.5))
    p.line([(330, 260), (360, 380), (320, 470)], darker(rock, 0.4), 8).line([(360, 380), (440, 420)], darker(rock, 0.4), 6)
    rig = Skeleton().part("body", p, offset=(0, 260))
    rig.animation("zuanshan", 1.6).rotate("body", 0, 3, -3, 3, 0).fade("body", {0: 1, 0.7: 1, 1: 0})
    return rig


def simple(picture, name="idle", move="sway", offset=None):
    rig = Skeleton().part("body", picture, offset=offset or (0, picture.height / 2))
    rigs.PROP_MOVES[move][1](rig.animation(name, rigs.PROP_MOVES[move][0]))
    return rig


def camel(width=420, height=360):
    """A whole dromedary standing side on, hump and all, looking ahead the way the car drives."""
    fur, rim = "#dcaa6e", "#a7743f"
    p = Picture(width, height)
    with p.at(0, 0, width / 420):
        for x, lean in ((95, -4), (135, 4), (250, -4), (290, 4)):
            p.box(x - 14, 215, 28, 135, 12, darker(fur, 0.08 if lean > 0 else 0), rim, 5)
            p.ellipse(x + lean, 350, 22, 9, darker(fur, 0.3))
        p.line([(50, 170), (30, 230)], rim, 8).circle(30, 236, 9, darker(fur, 0.3))
        p.ellipse(175, 132, 72, 62, (lighter(fur, 0.2), fur), rim, 6)
        p.ellipse(190, 190, 145, 62, (lighter(fur, 0.1), fur), rim, 6)
        p.polygon([(300, 200), (318, 130), (352, 70), (378, 82), (350, 150), (330, 215)], fur, rim, 6)
        p.ellipse(372, 70, 40, 26, lighter(fur, 0.1), rim, 6, angle=12)
        p.ellipse(352, 46, 10, 16, darker(fur, 0.1), rim, 4, angle=-20)
        p.circle(372, 62, 6, INK).circle(374, 60, 2, WHITE).ellipse(404, 78, 5, 3, darker(rim, 0.2))
        p.ellipse(388, 90, 12, 7, lighter(CORAL, 0.3))
    return p


def standing_bear(width=360, height=420):
    """A whole brown bear standing on its hind legs, arms out, waiting on the path."""
    fur, rim, light = "#a86b3c", "#6e4322", "#e2b98f"
    p = Picture(width, height)
    with p.at(0, 0, width / 360):
        for x in (130, 230):
            p.ellipse(x, 384, 52, 28, darker(fur, 0.1), rim, 6)
        for x, angle in ((62, 28), (298, -28)):
            p.ellipse(x, 250, 34, 74, fur, rim, 6, angle=angle)
        p.ellipse(180, 285, 118, 120, (lighter(fur, 0.1), fur), rim, 6)
        p.ellipse(180, 305, 68, 78, light)
        for x in (100, 260):
            p.circle(x, 58, 34, fur, rim, 6).circle(x, 58, 18, light)
        p.circle(180, 125, 92, (lighter(fur, 0.15), fur), rim, 6)
        p.ellipse(180, 158, 44, 32, light).ellipse(180, 144, 16, 11, INK)
        p.arc(180, 160, 16, 30, 150, INK, 5)
        for x in (145, 215):
            p.circle(x, 112, 9, INK).circle(x + 3, 109, 3, WHITE)
        for x in (130, 230):
            p.ellipse(x, 140, 12, 7, faded(CORAL, 0.5))
    return p


def bear():
    rig = simple(standing_bear(), "idle", "float")
    rig.animation("beizhua", 1.4).rotate("body", 0, 10, -10, 6, 0).move("body", {0: (0, 0), 1: (500, 0)})
    return rig


def peak(width, height, color):
    """A rocky mountain lit from the left: a lower shoulder behind it, a ragged ridge, a shaded flank with a gully,
    layered rock, boulders and firs at its foot, and a snow cap melting in a wavy edge."""
    p = Picture(width, height)
    shade = darker(color, 0.14)
    behind = [(width * 0.5, height), (width * 0.77, height * 0.28), (width * 0.96, height * 0.7), (width, height)]
    p.polygon(behind, (lighter(mix(color, BLUE, 0.25), 0.2), mix(color, BLUE, 0.2)), darker(color, 0.2), 6)
    ridge = [(0, height), (width * 0.16, height * 0.66), (width * 0.27, height * 0.55), (width * 0.36, height * 0.3),
             (width * 0.44, height * 0.12), (width * 0.5, 0), (width * 0.57, height * 0.1), (width * 0.64, height * 0.3),
             (width * 0.73, height * 0.46), (width * 0.84, height * 0.66), (width, height)]
    p.polygon(ridge, (lighter(color, 0.3), color), darker(color, 0.25), 8)
    flank = [(width * 0.5, 0), (width * 0.57, height * 0.1), (width * 0.64, height * 0.3), (width * 0.73, height * 0.46),
             (width * 0.84, height * 0.66), (width, height), (width * 0.6, height), (width * 0.58, height * 0.7),
             (width * 0.53, height * 0.42)]
    p.polygon(flank, shade)
    p.line([(width * 0.5, height * 0.1), (width * 0.46, height * 0.4), (width * 0.5, height * 0.62),
            (width * 0.45, height * 0.86)], darker(color, 0.22), 6)
    for y, left, right in ((0.52, 0.3, 0.46), (0.66, 0.2, 0.4), (0.6, 0.62, 0.78), (0.78, 0.66, 0.86)):
        p.line([(width * left, height * y), (width * (left + right) / 2, height * (y - 0.02)),
                (width * right, height * (y + 0.01))], darker(color, 0.18), 5)
    cap = [(0.36, 0.3), (0.4, 0.36), (0.44, 0.3), (0.48, 0.38), (0.52, 0.31), (0.56, 0.36), (0.6, 0.28),
           (0.64, 0.3), (0.57, 0.1), (0.5, 0), (0.44, 0.12)]
    p.polygon([(width * x, height * y) for x, y in cap], (WHITE, lighter(SKY, 0.6)), lighter(SKY, 0.2), 4)
    for x, size in ((0.1, 0.07), (0.3, 0.05), (0.7, 0.06), (0.9, 0.08)):
        p.ellipse(width * x, height * 0.9, width * size, height * size * 0.6, lighter(color, 0.15), darker(color, 0.3), 4)
    for x in (0.16, 0.24, 0.8, 0.88):
        p.paste(pine(height * 0.2), width * x, height * 0.86)
    return p


def hill(width, height, color):
    """A round green hill with bushes and flowers on it."""
    p = Picture(width, height)
    p.pen.move_to(0, height)
    p.pen.curve_to(width * 0.2, height * 0.05, width * 0.8, height * 0.05, width, height)
    p.pen.close_path()
    p.paint((lighter(color, 0.25), color), darker(color), 8)
    p.ellipse(width * 0.38, height * 0.35, width * 0.16, height * 0.06, lighter(color, 0.45), angle=-12)
    for x, y, name, size in ((0.3, 0.62, "herb", 70), (0.62, 0.5, "blossom", 50), (0.72, 0.72, "herb", 80),
                             (0.45, 0.78, "blossom", 46)):
        p.paste(thing(name, size), width * x, height * y)
    return p


def tunnel(width=700, height=520):
    """A stone arch on the road, dark inside, where the car drives into the mountain."""
    p = Picture(width, height)

    def arch(margin, fill, stroke=None):
        radius = width / 2 - margin
        p.pen.move_to(margin, height)
        p.pen.arc(width / 2, radius + margin, radius, math.pi, 0)
        p.pen.line_to(width - margin, height)
        p.pen.close_path()
        p.paint(fill, stroke, 8)

    arch(10, (lighter(GRAY, 0.35), GRAY), darker(GRAY, 0.3))
    for index in range(9):
        angle = math.pi * (index + 0.5) / 9
        x, y = width / 2 - math.cos(angle) * (width / 2 - 45), width / 2 - math.sin(angle) * (width / 2 - 45)
        with p.at(x, y, angle=math.degrees(angle) - 90):
            p.box(-34, -22, 68, 44, 14, lighter(GRAY, 0.5), darker(GRAY, 0.2), 4)
    arch(90, (darker(INK, 0.3), INK))
    return p


def strip(width, height, color, top):
    return Picture(width, height).box(0, 0, width, height, 0, color).box(0, 0, width, 16, 0, top)


def rig_package(name, asset, rig):
    return package({f"Android/spine.{name}": bundle(rig.files(asset))})


def quicksand(width=600, height=160):
    """A pit of sinking sand: rings that swirl in towards its dark middle, with a few pebbles at its rim."""
    p = Picture(width, height).ellipse(width / 2, height / 2, width / 2 - 10, height / 2 - 10,
                                       (lighter(SAND, 0.1), darker(SAND, 0.25)), darker(SAND, 0.3), 5)
    for share in (0.72, 0.48, 0.26):
        p.ellipse(width / 2, height / 2 + 4, (width / 2 - 10) * share, (height / 2 - 10) * share, None,
                  darker(SAND, 0.2 + share * 0.15), 5)
    p.ellipse(width / 2, height / 2 + 6, width * 0.06, height * 0.07, darker(SAND, 0.5))
    for x, y, r in ((70, 60, 10), (520, 70, 12), (470, 126, 8), (130, 118, 9)):
        p.ellipse(x, y, r * 1.4, r, lighter(darker(SAND, 0.4), 0.2), darker(SAND, 0.5), 3)
    return p


def adventure_fields(level, voice, sounds_field=None):
    """The adventure's members of a level's question; `sounds_field` names the pinyin list of its syllables' sounds."""
    # The first panel's palm stands in from the left edge that a pad shows early in the drive, and its small cactus
    # beyond the camel and beyond that view's right edge.
    desert = lambda n: panel(SAND, lighter(ORANGE, 0.3), [(380 if n == 0 else 300 + 500 * n, "palm_tree", 200),
                                                          (1300 if n == 0 else 1100, "cactus", 140)])
    forest = lambda n: panel(GREEN, lighter(GREEN, 0.3), [(250, "evergreen_tree", 260), (750 + 200 * n, "mushroom", 90)])
    # The ridge's third panel takes the place of the first 447 units (half as many pixels) lower, so it is drawn higher.
    ridge = lambda n: ridge_panel(n, 447 / 2 if n == 2 else 0)
    fields = {
        "desertBackList": [level.file(f"adventure_desert{n}.png", desert(n)) for n in range(3)],
        "forestBackList": [level.file(f"adventure_forest{n}.png", forest(n)) for n in range(3)],
        "ridgeBackList": [level.file(f"adventure_ridge{n}.png", ridge(n)) for n in range(3)],
        # Near the road but not a tower over the car: the cactus fills the middle of its picture only, its foot on the
        # sand above the picture's bottom edge, which lies at the screen's.
        "desertFrontBackList": [level.file(f"adventure_cactus{n}.png", Picture(520).paste(thing("cactus", 300), 260, 280))
                                for n in range(2)],
        "forestFrontBackList": [level.file("adventure_grass.png", strip(1500, 80, GREEN, lighter(GREEN, 0.3))),
                                level.file("adventure_flowers.png", Picture(900, 260).paste(thing("tulip", 200), 200, 140)
                                           .paste(thing("sunflower", 220), 650, 130))],
        "ridgeFrontBackList": [level.file("adventure_road.png", strip(1500, 80, darker(WOOD, 0.1), lighter(WOOD, 0.3))),
                               level.file("adventure_hill.png", hill(600, 420, lighter(GREEN, 0.1))),
                               level.file("adventure_mountain.png", peak(1000, 900, lighter(GRAY, 0.2))),
                               level.file("adventure_tunnel.png", tunnel())],
        "travelBackAudioList": [level.file(f"adventure_travel{n}.mp3", music(0.28 + 0.03 * n) * 0.4) for n in range(3)],
        "travelTitleRes": level.file("adventure_title.zip", rig_package(
            "action_adtitle", "biaoti_SkeletonData",
            rigs.prop(Picture(1300, 360).box(20, 60, 1260, 240, 120, ORANGE, darker(ORANGE))
                      .text("去探险啦", 650, 185, 150, WHITE), appear="appear", disappear="disappear"))),
        "offRoadRes": level.file("adventure_offroad.zip", rig_package("action_adoffroad", "che_SkeletonData", car())),
        "letterIdeaRes": level.file("adventure_bags.zip", rig_package("action_adletteridea", "jinnang_SkeletonData", bags())),
        "camelRes": level.file("adventure_camels.zip", rig_package("action_adcamel", "tuodui_SkeletonData",
                                                         simple(camel()))),
        "sandRes": level.file("adventure_sand.zip", rig_package("action_adsand", "liusha_SkeletonData", simple(
            quicksand(), move="spin"))),
        "forestPlantRes": level.file("adventure_plants.zip", rig_package("action_adforestplant", "bg_SkeletonData",
                                                               simple(tree(420)))),
        "bearRes": level.file("adventure_bear.zip", rig_package("action_adbear", "xiongda_SkeletonData", bear())),
        "ridgeTreeRes": level.file("adventure_trees.zip", rig_package("action_adridgetree", "shumu_SkeletonData",
                                                            simple(tree(380, darker(GREEN, 0.2))))),
        "ridgeStoneRes": level.file("adventure_rock.zip", rig_package("action_adridgestone", "shanshi_SkeletonData", boulder())),
        "squirrelRes": level.file("adventure_squirrel.zip", rig_package("action_adsquirrel", "songshu_SkeletonData",
                                                              simple(thing("chipmunk", 200), move="float"))),
        "propIconRes": level.file("adventure_props.zip", rig_package("action_adtubiao", "tubiao_SkeletonData", prop_icon())),
    }
    if sounds_field:
        fields[sounds_field] = level.sounds("travel", SYLLABLES, voice)
    return fields
