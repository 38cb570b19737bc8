"""The letter and pinyin themes' biscuit factory: its machines, its voices, and the demo lessons of both maps."""

from kit import rigs
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, ORANGE, SAND, SKY, TEAL, WHITE, WOOD, YELLOW, darker, lighter
from kit.picture import Picture, thing
from kit.scenery import room
from kit.skeleton import Skeleton
from kit.sound import chime, music, rustle, slide, speech
from kit.widgets import card, hand

LETTERS = ["A", "B", "C", "D"]
SYLLABLES = ["a", "o", "e", "i"]
DOUGH, BAKED = lighter(SAND, 0.4), lighter(WOOD, 0.2)

MAP_VOICES = {
    "level1Sound": "第一关打开啦，点一点进去玩吧！",
    "jiesuoSound": "这一关还没有解锁哦，先玩前面的关卡吧。",
    "weikaifangSound": "这个月的内容还没有开放哟。",
}

GUIDE = [
    "欢迎来到饼干工厂！",
    "饼干走到这里的时候，",
    "就按一下大按钮，",
    "机器会把字母印在饼干上。",
]


def biscuit(color, letter=None, letter_color=INK, rim=None):
    p = Picture(230).circle(115, 115, 108, color, darker(color), 8)
    for x, y in ((70, 70), (160, 80), (80, 160), (150, 155)):
        p.circle(x, y, 7, darker(color, 0.25))
    return p.text(letter, 115, 118, 120, letter_color, rim, fit=120) if letter else p


STEEL = "#8d939c"


def rivets(p, left, top, right, bottom, color):
    for x, y in ((left, top), (right, top), (left, bottom), (right, bottom)):
        p.circle(x, y, 7, lighter(color, 0.5), darker(color, 0.4), 3)


def housing(color, sign):
    """The machine's body: a riveted cabinet with a porthole that shows what it does, two lamps and a hazard band,
    hanging from a pipe that runs up to the ceiling."""
    p, rim = Picture(460, 1160), darker(color)
    with p.at(0, 400):
        return cabinet(p, color, rim, sign)


def cabinet(p, color, rim, sign):
    p.box(200, -400, 60, 730, 10, (lighter(STEEL, 0.3), STEEL), darker(STEEL), 5)
    for y in (90, 210):
        p.box(186, y, 88, 26, 8, STEEL, darker(STEEL), 5)
    p.box(20, 320, 420, 370, 40, color, rim, 9).box(48, 350, 364, 260, 28, lighter(color, 0.35), None)
    p.circle(230, 478, 92, WHITE, rim, 10).circle(230, 478, 76, lighter(SKY, 0.5), lighter(rim, 0.3), 4)
    p.paste(thing(sign, 120), 230, 478)
    p.circle(96, 392, 17, YELLOW, darker(YELLOW), 5).circle(364, 392, 17, GREEN, darker(GREEN), 5)
    p.box(40, 622, 380, 46, 10, INK, None)
    for x in range(48, 420, 44):
        p.polygon([(x, 664), (x + 22, 626), (x + 40, 626), (x + 18, 664)], YELLOW)
    rivets(p, 44, 344, 416, 666, color)
    return p.box(200, 688, 60, 72, 8, (lighter(STEEL, 0.3), STEEL), darker(STEEL), 5)


def tool_head(kind, color):
    """What comes down onto the biscuit."""
    p, metal = Picture(280, 130), darker(STEEL)
    if kind == "roller":
        p.box(16, 10, 248, 24, 10, STEEL, metal, 5)
        p.box(28, 40, 224, 80, 40, (WHITE, lighter(STEEL, 0.4)), metal, 6)
        for x in range(68, 240, 36):
            p.line([(x, 46), (x, 114)], lighter(STEEL, 0.1), 5)
        for x in (28, 252):
            p.circle(x, 80, 16, color, darker(color), 5)
    elif kind == "stamp":
        p.box(100, 0, 80, 40, 8, STEEL, metal, 5).box(26, 36, 228, 36, 12, color, darker(color), 6)
        p.box(46, 70, 188, 52, 14, lighter(color, 0.5), darker(color), 6).text("Aa", 140, 96, 44, darker(color))
    elif kind == "oven":
        p.polygon([(70, 8), (210, 8), (262, 86), (18, 86)], color, darker(color), 6)
        p.box(14, 80, 252, 40, 18, (YELLOW, ORANGE), darker(ORANGE), 6)
        for x in range(54, 240, 44):
            p.circle(x, 100, 8, lighter(YELLOW, 0.6))
    else:
        p.box(90, 4, 100, 56, 14, color, darker(color), 6).polygon([(112, 58), (168, 58), (150, 96), (130, 96)],
                                                                   STEEL, metal, 5)
        for index, (x, y) in enumerate(((110, 112), (140, 122), (170, 112), (124, 126), (156, 126))):
            p.circle(x, y, 7, (CORAL, YELLOW, GREEN, BLUE, ORANGE)[index])
    return p


def machine(color, sign, kind):
    """A machine over the belt. At work its head comes down onto the biscuit and goes back up; it shakes when the
    factory switches over."""
    rig = Skeleton().part("body", housing(color, sign), offset=(0, 397))
    rig.part("head", tool_head(kind, color), parent="body", at=(0, -120))
    rig.animation("idle", 1)
    rig.animation("rest", 1)
    rig.animation("work", 0.8).move("head", {0: (0, 0), 0.35: (0, -34), 0.6: (0, -34), 1: (0, 0)})
    rig.animation("switch", 0.8).rotate("body", 0, 3, -3, 2, -2, 0).move("head", (0, 0), (0, 14), (0, 0))
    return rig


def belt():
    """Its slats and rollers run by sliding one gap to the left, over and over, inside a frame on legs."""
    p = Picture(3320, 190)
    for x in range(120, 3320, 480):
        p.box(x, 100, 34, 90, 8, STEEL, darker(STEEL), 5)
    p.box(0, 14, 3320, 112, 52, STEEL, darker(STEEL), 6).box(0, 24, 3320, 54, 26, "#5c6470", None)
    for x in range(0, 3320, 80):
        p.line([(x, 30), (x + 14, 72)], "#7b8491", 6)
    for x in range(80, 3320, 160):
        p.circle(x, 102, 17, lighter(STEEL, 0.4), darker(STEEL), 4).circle(x, 102, 5, darker(STEEL))
    rig = rigs.prop(p, idle="still", rest="still")
    rig.animation("run", 0.8).move("body", (80, 0), (-80, 0), linear=True)
    return rig


def press_button():
    """A big red push button on a yellow stand, with a hand on it that says: press here."""
    p = Picture(340, 360)
    p.box(30, 230, 280, 110, 30, YELLOW, darker(YELLOW), 8)
    for x in range(58, 262, 46):
        p.polygon([(x, 326), (x + 22, 244), (x + 40, 244), (x + 18, 326)], darker(YELLOW, 0.1))
    p.ellipse(170, 236, 132, 40, darker(CORAL, 0.4))
    p.ellipse(170, 160, 128, 110, CORAL, darker(CORAL), 10).ellipse(130, 118, 48, 26, lighter(CORAL, 0.5), angle=-20)
    p.paste(hand(130), 186, 176, angle=180)
    rig = Skeleton().part("body", p)
    for name, move in {"animation1": "still", "animation2_idle": "still", "animation3_click1": "bounce",
                       "animation4_switch1": "shake", "animation4_switch2": "shake", "animation6_idle": "still",
                       "animation7_click2": "bounce"}.items():
        rigs.PROP_MOVES[move][1](rig.animation(name, rigs.PROP_MOVES[move][0]))
    rig.animation("animation2_idle", 1.4).scale("body", 1, 1.04, 1)
    rig.animation("animation6_idle", 1.4).scale("body", 1, 1.04, 1)
    return rig


def factory():
    """The factory hall: a window onto the sky between the machines, pipes under the ceiling, a sign, gears and a shelf
    of finished biscuits. On a pad the ceiling and the floor in front close the picture's top and bottom eighth, so the
    sign hangs below that; and a pad sees only the middle of the hall, so all of it stands there, clear of the
    machines, which stand a little apart on a phone and on a pad."""
    p = room(wall=lighter(YELLOW, 0.5), plant=False)
    x, y, across, down = 700, 188, 160, 150
    p.box(x, y, across, down, 18, (SKY, lighter(SKY, 0.6)), WOOD, 10)
    p.line([(x + across / 2, y + 2), (x + across / 2, y + down - 2)], WOOD, 8)
    p.line([(x + 2, y + down / 2), (x + across - 2, y + down / 2)], WOOD, 8).emoji("cloud", x + 50, y + 40, 46)
    p.box(0, 14, 1560, 26, 12, STEEL, darker(STEEL), 4)
    for x in (120, 520, 960, 1420):
        p.box(x - 16, 8, 32, 38, 6, lighter(STEEL, 0.3), darker(STEEL), 4)
    p.box(670, 94, 220, 70, 20, CORAL, darker(CORAL), 8).text("饼干工厂", 780, 129, 44, WHITE, darker(CORAL))
    for x in (706, 854):
        p.line([(x, 40), (x, 94)], darker(STEEL), 6)
    for top in (230, 320):
        p.box(1140, top, 116, 12, 5, WOOD, darker(WOOD), 4)
        for x in (1170, 1226):
            p.emoji("cookie", x, top - 24, 46)
    p.emoji("gear", 336, 306, 60).emoji("gear", 324, 252, 40)
    return p


TILE = 512  # How far the ceiling and the floor go before they repeat.


def ceiling():
    """Above the hall on a pad: wooden boards, a riveted steel girder along their foot, and a string of little flags
    under it. Only the girder's side of it shows."""
    p = Picture(TILE, 550, lighter(WOOD, 0.1))
    for x in range(0, TILE, 64):
        p.box(x + 4, 0, 56, 430, 6, lighter(WOOD, 0.2 if x % 128 else 0.28), None)
    p.box(0, 416, TILE, 18, 0, darker(WOOD, 0.25), None)
    p.box(-10, 430, TILE + 20, 18, 0, lighter(STEEL, 0.25), darker(STEEL), 4)
    p.box(0, 446, TILE, 58, 0, "#a9afb7", None)
    for x in range(0, TILE, 64):
        p.line([(x, 448), (x + 32, 502), (x + 64, 448)], darker(STEEL, 0.1), 8)
    p.box(-10, 502, TILE + 20, 18, 0, lighter(STEEL, 0.25), darker(STEEL), 4)
    for x in range(16, TILE, 32):
        p.circle(x, 439, 4, darker(STEEL, 0.2)).circle(x, 511, 4, darker(STEEL, 0.2))
    p.line([(0, 522), (TILE / 2, 530), (TILE, 522)], darker(WOOD, 0.3), 3)
    for n, x in enumerate(range(16, TILE, 64)):
        y = 523 + 6 * (1 - abs(x - TILE / 2) / (TILE / 2))
        p.polygon([(x, y), (x + 36, y), (x + 18, y + 20)], (CORAL, YELLOW, TEAL, ORANGE)[n % 4], None)
    return p


def floor():
    """Before the belt on a pad: a painted safety line at the hall's edge, then warm floor tiles. Only the line's
    side of it shows."""
    p = Picture(TILE, 550, lighter(WOOD, 0.3))
    p.box(0, 0, TILE, 12, 0, darker(WOOD, 0.1), None)
    p.box(0, 12, TILE, 34, 0, YELLOW, None)
    for x in range(-32, TILE, 32):
        p.polygon([(x, 46), (x + 18, 12), (x + 34, 12), (x + 16, 46)], INK)
    p.box(0, 46, TILE, 6, 0, darker(YELLOW, 0.3), None)
    for row, y in enumerate(range(52, 550, 96)):
        for x in range(-64 * (row % 2), TILE, 128):
            p.box(x + 3, y + 3, 122, 90, 10, lighter(SAND, 0.6 if (x // 128 + row) % 2 else 0.3), None)
    return p


def guide():
    """Tumbo explains the factory from the floor in front of the belt, left of the button that he points out, where
    he hides no machine."""
    rig = add_mascot(Skeleton(), at=(-60, -380))
    for name, move in {"speak1": "speak", "speak2": "speak", "jump": "cheer"}.items():
        perform(rig, name, move)
    return rig


def layer():
    return rigs.prop(Picture(8, 8), idle="still")


def group(name, main, rig):
    """An unpacked package: one bundle with the main skeleton and the two layers behind it."""
    return package({f"Android/spine.{name}": bundle(rig.files(main), layer().files("loop1_SkeletonData"),
                                                    layer().files("loop2_SkeletonData"))})


def ending(name, seconds, sign):
    rig = Skeleton().part("body", thing(sign, 520))
    rig.animation(name, seconds).scale("body", {0: 0, 0.3: 1.15, 0.5: 1, 1: 1})
    return rig


def sounds(out):
    for name, text in MAP_VOICES.items():
        out.packaged(f"Resources/lettermap/{name}.mp3", speech(text))
    out.packaged("Resources/lettermap/bgsound.mp3", music(0.34) * 0.5)
    for number, text in enumerate(GUIDE):
        out.packaged(f"Resources/letterbiscuit/guide{number}.mp3", speech(text))
    clips = {0: chime("C5"), 1: slide(200, 90, 0.6) & rustle(0.6, 8), 2: chime("E5"),
             3: rustle(1.0, 3) * 0.6, 4: chime("G5"), 5: chime("C6"), 6: speech("饼干到了，快按按钮！")}
    for number, clip in clips.items():
        out.packaged(f"Resources/letterbiscuit/clip{number}.mp3", clip)


class Level:
    def __init__(self, out, folder):
        self.out, self.folder = out, folder

    def file(self, name, content):
        return self.out.served(f"{self.folder}/{name}", content)

    def pictures(self, stem, pictures):
        return [self.file(f"{stem}{n}.png", p) for n, p in enumerate(pictures)]

    def sounds(self, stem, said, voice):
        return [self.file(f"{stem}{n}.mp3", speech(text, voice)) for n, text in enumerate(said)]


def biscuit_level(out, folder, letters, said, voice):
    level = Level(out, folder)
    return {
        "topic": level.file("factory.png", factory()),
        "backMusic": level.file("music.mp3", music(0.3) * 0.4),
        "pressList": level.pictures("dough", [biscuit(DOUGH) for _ in letters]),
        "stovingList": level.pictures("baked", [biscuit(BAKED) for _ in letters]),
        "letterList": level.pictures("pressed", [biscuit(DOUGH, l, BLUE) for l in letters]),
        # The spray pipes white icing with a red rim, which a baked brown biscuit sets off as it would a red letter.
        "sprayList": level.pictures("sprayed", [biscuit(BAKED, l, WHITE, CORAL) for l in letters]),
        "audioList": level.sounds("say", said, voice),
        "secondAudioList": level.sounds("again", said, voice),
        "trackResource": level.file("belt.zip", group("action_lvdai", "chuansong_SkeletonData", belt())),
        "buttonResource": level.file("button.zip", group("action_anniu", "anniu_SkeletonData", press_button())),
        "rollResource": level.file("roller.zip", group("action_nianya", "nianyaqi_SkeletonData",
                                                       machine(TEAL, "hammer", "roller"))),
        "stifleResource": level.file("stamp.zip", group("action_hongkao", "hongkao_SkeletonData",
                                                        machine(BLUE, "capital_abcd", "stamp"))),
        "backoutResource": level.file("oven.zip", group("action_yazhi", "yazhiji_SkeletonData",
                                                        machine(ORANGE, "fire", "oven"))),
        "coloringResource": level.file("spray.zip", group("action_pentang", "pentang_SkeletonData",
                                                          machine(GREEN, "candy", "spray"))),
        "guideResource": level.file("guide.zip", group("action_guide", "yindao_SkeletonData", guide())),
        "settleResource1": level.file("done.zip", group("action_jiewei", "jiewei_SkeletonData",
                                                        ending("once", 1.5, "cookie"))),
        "settleResource2": level.file("box.zip", group("action_jiesuan2", "jiesuan_SkeletonData",
                                                       ending("animation_start", 1.2, "package"))),
    }


def theme_members(message, questions, start):
    """A theme lesson's levels, the number released, and the progress of the child before the first record."""
    start = dict(start)
    levels = start.pop("levelNumber", "6")
    return {"modules": {message["themeId"]: questions}, "data": {"levelNumber": levels}, "theme": {"start": start}}


def theme_lesson(out, name, description, tile, message, ques_type, sub_type, content, data):
    first_id = 9100 if ques_type == "15" else 9200  # Pinyin levels are of question type 29.
    questions = [{"id": first_id + n, "quesType": ques_type, "subType": sub_type, "gameMonth": 202409,
                  "quesContent": content} for n in range(1, 7)]
    out.lesson(name, description, card(tile), message=message, **theme_members(message, questions, data))


def build(out):
    sounds(out)
    out.art("letterbiscuit/ceiling", ceiling())
    out.art("letterbiscuit/floor", floor())
    letters = biscuit_level(out, "letters", LETTERS, [l for l in LETTERS], "en-us")
    pinyin = biscuit_level(out, "pinyin", SYLLABLES, SYLLABLES, "cmn-latn-pinyin")
    theme = {"isSpecialTheme": "1", "severType": "0", "webID": "u1"}
    start = {"passedLevel": "0", "locatedLevel": "1", "levelNumber": "6", "integral": 12}
    theme_lesson(out, "letters-biscuits", "Letters: the map and the biscuit factory", "cookie",
                 theme | {"versionName": "5", "themeId": "7"}, "15", "1", letters, start)
    theme_lesson(out, "pinyin-biscuits", "Pinyin: the map and the biscuit factory", "cookie",
                 theme | {"versionName": "7", "themeId": "152"}, "29", "18", pinyin, start)
