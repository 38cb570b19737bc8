"""The art of the letter and pinyin balloons that a level brings: the balloons with a skin per letter, the gift cart,
the gifts and the mascot's show."""

import math

from kit import rigs
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, ORANGE, PURPLE, SKY, WHITE, WOOD, YELLOW, darker, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow
from kit.skeleton import Skeleton
from kit.sound import music

# How far the mascot's soles lie below its belly.
FEET = 171
SYLLABLES = ["q", "pao", "mei", "fei", "dui", "tou", "niu", "lou", "gan", "ken",
             "hun", "jin", "qin", "xie", "rui", "zai", "cui", "sao", "yan", "wai"]
COLORS = [CORAL, BLUE, YELLOW, GREEN, PURPLE, ORANGE]
SETS = {"fen": ["idlefen", "kaifen", "kaifen1", "kaifen2", "jinfen1", "jinfen2", "jinfen3", "idlefen1", "idlefen2",
                "idlefen3"],
        "huang": ["idlehuang", "kaihuang", "kaihuang1", "kaihuang2", "jinhuang1", "jinhuang2", "jinhuang3",
                  "idlehuang1", "idlehuang2", "idlehuang3"],
        "kafei": ["idlekafei", "kaikafei", "kaikafei1", "kaikafei2", "jinkafei1", "jinkafei2", "jinkafei3",
                  "idlekafei1", "idlekafei2", "idlekafei3"]}


def balloon(color, letter=None):
    p = Picture(260, 340).ellipse(130, 135, 112, 128, (lighter(color, 0.35), color), darker(color), 6)
    p.ellipse(95, 85, 22, 34, lighter(color, 0.6)).line([(130, 262), (125, 300), (135, 340)], INK, 4)
    return p.text(letter, 130, 140, 100, WHITE, outline=darker(color), fit=150) if letter else p


def balloons(letters):
    """The plain balloon first; then one skin per letter, in the order of the letters' sounds."""
    rig = Skeleton().part("body", balloon(CORAL))
    for n, letter in enumerate(letters):
        rig.skin(letter, body=balloon(COLORS[n % len(COLORS)], letter))
    rigs.PROP_MOVES["float"][1](rig.animation("idle", 2))
    rig.animation("boom", 0.4).scale("body", {0: 1, 0.5: 1.3, 1: 0}).fade("body", {0: 1, 1: 0})
    rig.animation("wrong", 0.8).rotate("body", 0, 12, -12, 8, -8, 0)
    return rig


def cart():
    """A wooden gift wagon with an open top, bunting along its side, a pull handle and spoked wheels."""
    p, wood = Picture(520, 300), lighter(WOOD, 0.15)
    p.line([(40, 150), (4, 96)], darker(WOOD, 0.3), 12).circle(4, 96, 12, CORAL, darker(CORAL), 4)
    p.box(30, 50, 460, 26, 12, lighter(WOOD, 0.35), darker(WOOD, 0.2), 6)
    p.box(40, 70, 440, 160, 22, (wood, WOOD), darker(WOOD, 0.3), 8)
    for y in (118, 166):
        p.line([(52, y), (468, y)], darker(WOOD, 0.2), 4)
    for x in (40, 480):
        p.box(x - 10, 66, 20, 168, 8, lighter(WOOD, 0.35), darker(WOOD, 0.3), 4)
    flags = [CORAL, YELLOW, BLUE, GREEN, PURPLE, ORANGE, CORAL]
    p.arc(260, -300, 400, 62, 118, darker(INK, 0.1), 3)
    for index, color in enumerate(flags):
        x = 110 + index * 50
        y = 100 - (index - 3) ** 2 * 1.8
        p.polygon([(x - 16, y - 6), (x + 16, y - 6), (x, y + 26)], color, darker(color), 2)
    for x in (120, 400):
        p.circle(x, 248, 46, INK).circle(x, 248, 34, lighter(WOOD, 0.3), darker(WOOD, 0.3), 4)
        for spoke in range(6):
            angle = math.pi * spoke / 3
            p.line([(x, 248), (x + 32 * math.cos(angle), 248 + 32 * math.sin(angle))], darker(WOOD, 0.3), 4)
        p.circle(x, 248, 9, INK)
    rig = Skeleton().part("body", p, offset=(0, 150))
    for names in SETS.values():
        for name in names:
            move = "bounce" if name.startswith("jin") else "still" if name.startswith("idle") else "sway"
            rigs.PROP_MOVES[move][1](rig.animation(name, rigs.PROP_MOVES[move][0]))
    return rig


def show():
    """The elephant and its gift, low in the middle, so that they stand on the grass of the end's meadow."""
    p = Picture(900, 700).paste(thing("elephant", 420), 250, 400).paste(thing("gift", 300), 640, 420)
    rig = Skeleton().part("body", p, offset=(0, -170))
    for name in ("daxiang", "zhezhi", "heka"):
        rig.animation(name, 1.6).scale("body", {0: 0, 0.4: 1.1, 0.6: 1, 1: 1})
    for name in ("daxiangspeak", "zhezhispeak", "hekaispeak"):
        rigs.PROP_MOVES["bounce"][1](rig.animation(name, 1))
    return rig


def title():
    p = Picture(1300, 360).box(20, 60, 1260, 240, 120, CORAL, darker(CORAL)).text("戳气球", 650, 185, 150, WHITE)
    return rigs.prop(p.paste(balloon(YELLOW), 160, 180, 0.55), appear="appear", disappear="disappear")


def guide():
    """The mascot of the first play. It stands on its origin, a little right of it, since the scene puts that point
    near the bottom-left corner."""
    rig = add_mascot(Skeleton(), at=(40, FEET))
    for name, move in {"idle0.5": "idle", "speak1": "speak", "disappear": "wave"}.items():
        perform(rig, name, move)
    return rig


def gift(name, color):
    return Picture(240).circle(120, 120, 112, lighter(color, 0.5)).paste(thing(name, 200), 120, 120)


def tent(width=220, color=CORAL):
    """A striped fair tent with a pennant on its peak."""
    height = width * 0.95
    p = Picture(width, height * 1.25)
    top, foot = height * 0.32, height * 1.2
    p.line([(width / 2, top), (width / 2, height * 0.06)], darker(WOOD, 0.2), 5)
    p.polygon([(width / 2, height * 0.06), (width / 2 + width * 0.2, height * 0.12), (width / 2, height * 0.18)],
              YELLOW)
    stripes = 6
    for index in range(stripes):
        left, right = width * index / stripes, width * (index + 1) / stripes
        fill = color if index % 2 == 0 else WHITE
        p.polygon([(width / 2, top), (left, height * 0.7), (right, height * 0.7)], fill, darker(color, 0.15), 3)
        p.box(left, height * 0.7, right - left, foot - height * 0.7, 0, lighter(fill, 0.1) if fill == WHITE else fill)
    p.polygon([(width * 0.4, foot), (width / 2, height * 0.78), (width * 0.6, foot)], darker(color, 0.45))
    for index in range(stripes):
        x = width * (index + 0.5) / stripes
        scallop = darker(color, 0.1) if index % 2 == 0 else lighter(color, 0.4)
        p.ellipse(x, height * 0.7, width / stripes / 2, 10, scallop)
    return p


def fair(colors):
    """The balloons' fair: the meadow with a striped tent on the far hill at each side, where the balloons and the
    cart leave the sky and the grass free. A pad shows the middle 960 of the picture's 1560, so the tents stand just
    inside that."""
    picture = meadow(colors=colors)
    # Each stands on the crest of the far hill, which the meadow draws at these shares of its height.
    hill = lambda x: picture.height * (0.68 + 0.05 * math.sin(1 + 1.6 * math.tau * x / picture.width))
    for x, color, size in ((410, CORAL, 210), (1150, BLUE, 190)):
        shape = tent(size, color)
        picture.paste(shape, x, hill(x) + 24 - shape.height / 2)
    return picture


def balloon_fields(level, said, voice, sounds_field=None):
    """The balloons' members of a level's question; the skins are `said`, and `sounds_field` names the list of their
    sounds when the level has none that fits already."""
    spine = lambda name, asset, rig: {f"Android/spine.{name}": bundle(rig.files(asset))}
    fields = {
        "bolloonTitleRes": level.file("balloon_title.zip", package(spine("action_ballomtitle", "biaoti_SkeletonData",
                                                                         title()))),
        "bolloonRes": level.file("balloons.zip", package(spine("action_balloms", "qiu_SkeletonData", balloons(said)))),
        "basketRes": level.file("cart.zip", package(spine("action_giftbasket", "xiaoche_SkeletonData", cart()))),
        "bolloonTigerRes": level.file("balloon_mascot.zip", package(
            spine("action_jwspeak", "tumbozz_SkeletonData", guide())
            | spine("action_jwgameend", "huahua_SkeletonData", show()))),
        "bolloonBackList": [level.file("balloon_sky.png", fair((SKY, lighter(SKY, 0.6)))),
                            level.file("balloon_end.png", fair((lighter(SKY, 0.3), CREAM)))],
        "bolloonBackAudioList": [level.file("balloon_music.mp3", music(0.3) * 0.4)],
        "giftPicList1": [level.file(f"gift1_{n}.png", gift(e, CORAL)) for n, e in enumerate(("bear", "gift", "balloon"))],
        "giftPicList2": [level.file(f"gift2_{n}.png", gift(e, BLUE)) for n, e in enumerate(("basketball", "trophy", "gift"))],
        "giftPicList3": [level.file(f"gift3_{n}.png", gift(e, GREEN)) for n, e in enumerate(("cake", "lollipop",
                                                                                              "gift"))],
    }
    if sounds_field:
        fields[sounds_field] = level.sounds("balloon", said, voice)
    return fields
