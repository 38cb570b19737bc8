"""Preload phase 2: the letter and pinyin maps, and the pictures of their games."""

import math
import random

from kit import rigs
from kit.icons import icon
from kit.mascot import mascot, portrait
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, ORANGE, PURPLE, RAINBOW, SAND, SKY, TEAL, WHITE, WOOD, YELLOW
from kit.palette import darker, faded, lighter
from kit.picture import Picture, thing
from kit.rigs import PROP_MOVES
from kit.scenery import bush, cloud, tree, wave
from kit.skeleton import Skeleton
from kit.widgets import button, disc, panel, round_button, rounded
from recipes.common_set import chest

GAMES = "Image/twolettergame"


# The map's ground: 1560 by 720, drawn to cover a map of 2996 by 1284, so that a map unit is 0.52 of its pixels and it
# loses 26 of them at its top and at its bottom.
LAND = (1560, 720)
MOUNTAIN = "#8f9fd6"
# Where the mascot walks on the map, in the map's units from its middle, as the walking map has it: in from the left
# to the first stand, and on from stand to stand up to the box's.
WALK = [(-546, 236), (-204, 189), (380, 190), (-390, -470), (20, -130), (380, -470), (380, -60), (385, -330)]
# The trail's picture, drawn over 2700 by 1200 of the map, 1.8 units to its pixel, its middle 20 units above the map's.
TRAIL = (1500, 667)


def windmill(height=200):
    """A white mill with a red cap and four sails."""
    p = Picture(height, height)
    with p.at(0, 0, height / 200):
        p.polygon([(76, 196), (86, 86), (114, 86), (124, 196)], WHITE, darker(WHITE, 0.3), 4)
        p.box(92, 156, 16, 40, 8, darker(WOOD, 0.2))
        p.circle(100, 122, 8, lighter(SKY, 0.2), darker(WHITE, 0.3), 3)
        p.polygon([(80, 90), (100, 62), (120, 90)], CORAL, darker(CORAL, 0.2), 4)
        for angle in (20, 110, 200, 290):
            p.paste(Picture(30, 140).box(4, 0, 22, 78, 3, lighter(SAND, 0.4), darker(WOOD, 0.1), 3)
                    .line([(15, 0), (15, 140)], darker(WOOD, 0.3), 4), 100, 80, angle=angle)
        p.circle(100, 80, 9, darker(WOOD, 0.2))
    return p


def cottage(width=90, roof=CORAL):
    p = Picture(width, width)
    with p.at(0, 0, width / 100):
        p.box(14, 44, 72, 54, 4, CREAM, darker(SAND, 0.4), 4)
        p.polygon([(4, 48), (50, 8), (96, 48)], roof, darker(roof, 0.2), 4)
        p.box(42, 66, 16, 32, 3, WOOD).box(22, 56, 14, 14, 2, lighter(SKY, 0.1), darker(SAND, 0.4), 3)
        p.box(64, 56, 14, 14, 2, lighter(SKY, 0.1), darker(SAND, 0.4), 3)
    return p


def sheep(width=80):
    p = Picture(width, width * 0.8)
    with p.at(0, 0, width / 100):
        for x in (30, 44, 60, 72):
            p.line([(x, 60), (x, 78)], INK, 5)
        for x, y in ((30, 40), (50, 32), (70, 40), (42, 52), (62, 52)):
            p.circle(x, y, 17, WHITE, darker(WHITE, 0.2), 3)
        p.ellipse(86, 40, 11, 14, "#6b5a55").circle(90, 37, 2.5, WHITE)
    return p


def castle_land():
    """The land the road of castles runs through: blue mountains with snow on the far horizon, a patchwork of fields
    on the far hill, a windmill in the gap left of the fourth castle, and on the near grass a sheep under it, where
    the mascot never stands. The cottage, the bush and the other sheep stand out at the sides, where only a phone
    shows them. The castles stand in front of the mountains, the rest keeps to the gaps between them."""
    width, height = LAND
    picture = Picture(width, height, (SKY, CREAM))
    for x, y, size in ((0.1, 0.14, 0.26), (0.52, 0.1, 0.2), (0.66, 0.55, 0.2), (0.97, 0.24, 0.22)):
        picture.paste(cloud(height * size), width * x, height * y, alpha=0.9)
    # The mountains, each a peak with its snowcap, the far row paler.
    for row, (base, color) in enumerate(((0.64, lighter(MOUNTAIN, 0.35)), (0.68, MOUNTAIN))):
        for index in range(9):
            middle = width * (index + 0.5 * row + 0.1) / 8
            top = height * (0.44 + 0.06 * ((index * 5 + row * 3) % 4) / 3 + 0.04 * row)
            half = width * 0.085
            picture.polygon([(middle - half, height * base + 30), (middle, top), (middle + half, height * base + 30)],
                            color)
            cap = (height * base - top) * 0.3
            picture.polygon([(middle - half * cap / (height * base + 30 - top), top + cap), (middle, top),
                             (middle + half * cap / (height * base + 30 - top), top + cap),
                             (middle + 8, top + cap * 0.75), (middle - 6, top + cap * 1.1)], WHITE)
    wave(picture, 0.68, 0.05, 1.6, lighter(GREEN, 0.5), 1)
    # The fields: rows of strips that follow the far hill down to the near grass.
    strips = (lighter(YELLOW, 0.35), lighter(GREEN, 0.25), lighter(SAND, 0.1), lighter(GREEN, 0.4))
    crest = lambda x: height * (0.68 + 0.05 * math.sin(1 + 1.6 * math.tau * x / width)) + 14
    far = lambda x: width / 2 + (x - width / 2) * 0.85
    for index in range(26):
        left, right = width * index / 26, width * (index + 1) / 26
        picture.polygon([(far(left), crest(far(left))), (far(right), crest(far(right))), (right, height * 0.8),
                         (left, height * 0.8)], faded(strips[(index * 3) % 4], 0.7))
    wave(picture, 0.78, 0.02, 1.1, (lighter(GREEN, 0.25), GREEN), 3)
    picture.paste(bush(80, darker(GREEN, 0.1)), 1301, 579)
    picture.paste(windmill(190), 457, 381)
    picture.paste(cottage(72, CORAL), 259, 490)
    for x, y in ((697, 631), (1379, 631), (181, 641)):
        picture.paste(sheep(70), x, y)
    chance = random.Random(1)
    for index in range(11):
        x, y = width * (index + chance.random()) / 11, height * chance.uniform(0.88, 0.97)
        picture.emoji(chance.choice(["blossom", "tulip", "seedling"]), x, y, height * 0.05)
    return picture


def castle(letter, color):
    p, rim = Picture(360), darker(color)
    p.box(80, 130, 200, 220, 14, CREAM, rim)
    for left in (24, 256):
        p.box(left, 150, 80, 200, 12, lighter(color, 0.6), rim)
        p.polygon([(left - 10, 150), (left + 40, 70), (left + 90, 150)], color, rim)
    p.polygon([(100, 130), (180, 16), (260, 130)], color, rim).text(letter, 180, 240, 190, rim, fit=130)
    return rigs.prop(p, idle="sway", click="bounce")


def avatar_frame(kind, color):
    """The ring that the child's camera face looks through once an avatar is chosen, dressed as that avatar: a crown,
    cat's ears or an aerial on top. The middle stays clear for the face."""
    p, rim = Picture(320), darker(color)
    if kind == "cat":
        for side in (-1, 1):
            x = 160 + side * 80
            p.polygon([(x - 52 * side, 96), (x + 12 * side, 8), (x + 44 * side, 120)], color, rim, 8)
            p.polygon([(x - 24 * side, 92), (x + 10 * side, 40), (x + 26 * side, 104)], lighter(color, 0.6))
    elif kind == "robot":
        p.line([(160, 70), (160, 22)], rim, 10).circle(160, 20, 16, YELLOW, rim, 6)
    p.circle(160, 180, 124, None, color, 26).circle(160, 180, 137, None, rim, 6).circle(160, 180, 111, None, WHITE, 4)
    if kind == "princess":
        p.paste(thing("crown", 130), 160, 52)
    return p


def hill_fort():
    """Two green hills with snowy tops and a little fort flying a flag on the taller one; no ground of its own, so it
    stands on the map's meadow."""
    p = Picture(360)
    for (left, top, right), color in (((150, 140, 360), darker(GREEN, 0.05)), ((0, 70, 250), GREEN)):
        middle = (left + right) / 2
        p.polygon([(left, 350), (middle, top), (right, 350)], (lighter(color, 0.2), color), darker(color, 0.2), 6)
        p.polygon([(middle - 30, top + 45), (middle, top), (middle + 30, top + 45), (middle + 10, top + 38),
                   (middle - 8, top + 50)], WHITE)
    p.box(100, 40, 50, 40, 6, lighter(SAND, 0.3), darker(SAND, 0.4), 4)
    for x in (100, 118, 136):
        p.box(x, 30, 14, 14, 2, lighter(SAND, 0.3), darker(SAND, 0.4), 3)
    p.line([(125, 30), (125, 2)], INK, 4).polygon([(125, 2), (152, 10), (125, 18)], CORAL)
    return p


def balloon_guard(width=200, height=280):
    """A toy guard in his tall black hat and red coat, drawn whole, who floats over the map under a bunch of
    balloons."""
    skin, skin_rim, coat, hat, trousers = "#ffd9b0", "#d89a6a", CORAL, "#3d3a40", "#3f4a7a"
    p = Picture(width, height)
    with p.at(0, 0, width / 200):
        for x, y, color in ((116, 48, YELLOW), (170, 44, BLUE), (144, 22, GREEN)):
            p.line([(x, y + 30), (146, 128)], INK, 2)
            p.ellipse(x, y, 24, 28, (lighter(color, 0.3), color), darker(color), 4)
            p.circle(x - 9, y - 10, 5, faded(WHITE, 0.7))
        for x in (88, 112):
            p.box(x - 9, 214, 18, 44, 6, trousers, darker(trousers, 0.3), 4).ellipse(x, 260, 13, 7, hat)
        p.ellipse(134, 150, 9, 28, coat, darker(coat), 4, angle=40).circle(146, 130, 9, skin, skin_rim, 4)
        p.ellipse(70, 192, 9, 26, coat, darker(coat), 4, angle=-10).circle(68, 216, 9, skin, skin_rim, 4)
        p.box(74, 158, 52, 62, 12, coat, darker(coat), 4).box(74, 196, 52, 8, 2, WHITE)
        for y in (170, 184):
            p.circle(100, y, 3, YELLOW)
        p.circle(100, 140, 20, skin, skin_rim, 4)
        p.box(78, 78, 44, 62, 20, hat, darker(hat, 0.4), 4)
        p.line([(82, 140), (118, 140)], YELLOW, 3)
        for x in (93, 107):
            p.circle(x, 142, 3, INK)
        p.arc(100, 148, 6, 30, 150, INK, 3)
    return p


def bubble(lock=110):
    """As wide as the castle it closes, so that neighbouring bubbles and the box keep clear of each other. `lock` is
    the lock's size: a map whose stops carry their numbers under the bubble hides them behind a larger one."""
    p = Picture(350).circle(175, 175, 169, faded(SKY, 0.45), WHITE, 8).arc(175, 175, 138, 200, 250, WHITE, 12)
    return rigs.prop(p.paste(round_button("lock", BLUE, lock), 175, 175), idle="float", broken="pop", click="shake")


def trail(color=SAND, gap=34):
    """A dotted way along the mascot's walk, a dot every `gap` pixels."""
    width, height = TRAIL
    p = Picture(width, height)
    at = [(width / 2 + x / 1.8, height / 2 - (y - 20) / 1.8) for x, y in WALK]
    for (x0, y0), (x1, y1) in zip(at, at[1:]):
        steps = max(1, round(math.dist((x0, y0), (x1, y1)) / gap))
        for step in range(steps):
            p.circle(x0 + (x1 - x0) * step / steps, y0 + (y1 - y0) * step / steps, 10, color)
    return p


def treasure_box():
    """The box at the end of the road: shut while there are levels to play, its lid thrown back on its treasure once
    the last one is passed."""
    rig = Skeleton().part("body").part("shut", chest(False), parent="body")
    rig.part("opened", chest(True), parent="body", hidden=True)
    for name, move in {"idle": "sway", "click": "shake", "open": "bounce", "idle2": "float"}.items():
        seconds, keys = PROP_MOVES[move]
        keys(rig.animation(name, seconds))
    rig.animations["open"].fade("shut", {0: 1, 0.35: 1, 0.5: 0, 1: 0}).fade("opened", {0: 0, 0.35: 0, 0.5: 1, 1: 1})
    rig.animations["idle2"].fade("shut", 0, 0).fade("opened", 1, 1)
    return rig


def companion(name):
    return disc(160).emoji(name, 80, 80, 116)


def build_maps(out):
    for folder, letters in {"letterlist": "ceoswj", "phoneticlist": "aoeiuv"}.items():
        for level, (letter, color) in enumerate(zip(letters, RAINBOW)):
            rig = castle(letter.replace("v", "ü"), color)
            out.skeleton(f"{folder}/level{level}/spine.action_level{level}", rig, f"castle {letter}_SkeletonData")
    for name, (asset, rig) in {
        "treabox": ("box", treasure_box()),
        "tumbo": ("tumbo", mascot(idle="idle", walk="walk", happy="cheer", wave="wave")),
        "paopao": ("paopao1", bubble()),
        "xuanwo": ("xuanwo", rigs.prop(thing("cyclone", 200), animation="spin", idle="spin")),
        "shu": ("tree", rigs.prop(tree(220), animation="sway")),
        "shanbao": ("shanbao", rigs.prop(hill_fort(), animation="still")),
        "xiaoren": ("soldiera", rigs.prop(balloon_guard(), animation="float")),
        "caidai": ("caidai", rigs.confetti("animation")),
    }.items():
        out.skeleton(f"letterlist/{name}/spine.action_{name}", rig, f"{asset}_SkeletonData")
    out.pictures("Texture/GameLeverList", {"perarrow": icon("down", 120, ORANGE), "returnbtn": round_button("back")})
    # What the points count, beside them, and what the points buy, on the shop's button.
    coin = Picture(96).circle(48, 48, 44, (lighter(YELLOW, 0.2), YELLOW), darker(ORANGE, 0.1), 6)
    out.art("lettermap/coin", coin.star(48, 50, 24, WHITE, None, 0))
    out.art("lettermap/shop", Picture(92).emoji("gift", 46, 46, 84))
    out.pictures(f"{GAMES}/gamelist", {"dimian": castle_land(), "luxian": trail()})


def build_games(out):
    out.pictures(f"{GAMES}/biscuitsgame", {
        "zhuomian": Picture(1500, 300, (lighter(WOOD), WOOD)),
        "truetip": panel(300, 300),
    })
    out.pictures(f"{GAMES}/airshipgame", {"kuang": panel(260, 260, WHITE, BLUE), "qqqiu": thing("earth_asia")})
    out.pictures(f"{GAMES}/airshipgame/jindutiao", {
        "star01": disc(160).paste(portrait(140), 80, 76),
        "star02": companion("rabbit"),
        "star03": companion("panda_face"),
        **{f"jindu{number}": rounded(200, 84, color) for number, color in {1: YELLOW, 4: ORANGE, 5: CORAL}.items()},
    })
    # The bar's three slots lie across the top of the screen: each an empty socket in a sandy rim, with the outline of
    # a star to be won, until a coloured segment fills it.
    track = rounded(220, 100, darker(SAND, 0.2)).inset(8, 42, (lighter(SAND, 0.5), CREAM))
    track.star(110, 52, 30, lighter(SAND, 0.2), darker(SAND, 0.15), 5)
    out.pictures("Texture/LetterAirshrecord/jindutiao", {f"jindudi{number}": track for number in (1, 2, 3)})
    out.pictures(f"{GAMES}/penaltykickgame", {
        f"jiantou{number}": Picture(200).paste(icon("forward", 180, YELLOW), 100, 100, angle=angle)
        for number, angle in {1: -125, 2: -90, 3: -55}.items()
    })
    out.pictures("Texture/AlphabetRecord", {
        "sharegame": round_button("share", TEAL),
        "shareFriends": round_button("speech_balloon", GREEN),
        "sharecircle": round_button("busts_in_silhouette", PURPLE),
        "playvideo": round_button("play"),
        "playagain": button("再唱一次", BLUE, "replay", 460),
        "closegame": round_button("close", CORAL),
        "playback": button("回放", GREEN, "play"),
    })
    out.pictures("Image/songrecord", {
        "1_gongzhu2": avatar_frame("princess", PURPLE),
        "2_xiaomao2": avatar_frame("cat", ORANGE),
        "3_jiqiren2": avatar_frame("robot", TEAL),
    })
    out.skeleton("LuYinYellow/luyin.yellow", rigs.sounding_button("microphone", YELLOW, 220), "skeleton_SkeletonData")


def build(out):
    build_maps(out)
    build_games(out)
