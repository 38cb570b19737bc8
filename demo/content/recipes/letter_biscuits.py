"""The letter and pinyin themes' biscuit factory: its machines, its voices, and the demo lessons of both maps."""

from kit import rigs
from kit.mascot import mascot
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, ORANGE, SAND, TEAL, WHITE, WOOD, YELLOW, darker, lighter
from kit.picture import Picture, thing
from kit.scenery import room
from kit.skeleton import Skeleton
from kit.sound import chime, music, rustle, slide, speech
from kit.widgets import card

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


def biscuit(color, letter=None, letter_color=INK):
    p = Picture(230).circle(115, 115, 108, color, darker(color), 8)
    for x, y in ((70, 70), (160, 80), (80, 160), (150, 155)):
        p.circle(x, y, 7, darker(color, 0.25))
    return p.text(letter, 115, 118, 120, letter_color, fit=120) if letter else p


def machine(color, sign):
    p = Picture(420, 360)
    p.box(40, 40, 340, 220, 30, color, darker(color)).box(150, 260, 120, 90, 16, GRAY, darker(GRAY))
    p.paste(thing(sign, 150), 210, 150)
    return rigs.prop(p, idle="still", rest="still", work="bounce", switch="shake")


def belt():
    """Its rollers turn by sliding one gap to the left, over and over."""
    p = Picture(3320, 140).box(0, 20, 3320, 100, 50, GRAY, darker(GRAY))
    for x in range(60, 3320, 160):
        p.circle(x, 70, 22, lighter(GRAY, 0.5), darker(GRAY), 4)
    rig = rigs.prop(p, idle="still", rest="still")
    rig.animation("run", 0.8).move("body", (80, 0), (-80, 0), linear=True)
    return rig


def press_button():
    p = Picture(320).circle(160, 160, 150, CORAL, darker(CORAL), 12).circle(160, 150, 110, lighter(CORAL, 0.3))
    rig = Skeleton().part("body", p)
    for name, move in {"animation1": "still", "animation2_idle": "still", "animation3_click1": "bounce",
                       "animation4_switch1": "shake", "animation4_switch2": "shake", "animation6_idle": "still",
                       "animation7_click2": "bounce"}.items():
        rigs.PROP_MOVES[move][1](rig.animation(name, rigs.PROP_MOVES[move][0]))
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
        "topic": level.file("factory.png", room(wall=lighter(YELLOW, 0.5))),
        "backMusic": level.file("music.mp3", music(0.3) * 0.4),
        "pressList": level.pictures("dough", [biscuit(DOUGH) for _ in letters]),
        "stovingList": level.pictures("baked", [biscuit(BAKED) for _ in letters]),
        "letterList": level.pictures("pressed", [biscuit(DOUGH, l, BLUE) for l in letters]),
        "sprayList": level.pictures("sprayed", [biscuit(BAKED, l, CORAL) for l in letters]),
        "audioList": level.sounds("say", said, voice),
        "secondAudioList": level.sounds("again", said, voice),
        "trackResource": level.file("belt.zip", group("action_lvdai", "chuansong_SkeletonData", belt())),
        "buttonResource": level.file("button.zip", group("action_anniu", "anniu_SkeletonData", press_button())),
        "rollResource": level.file("roller.zip", group("action_nianya", "nianyaqi_SkeletonData",
                                                       machine(TEAL, "hammer"))),
        "stifleResource": level.file("stamp.zip", group("action_hongkao", "hongkao_SkeletonData",
                                                        machine(BLUE, "capital_abcd"))),
        "backoutResource": level.file("oven.zip", group("action_yazhi", "yazhiji_SkeletonData",
                                                        machine(ORANGE, "fire"))),
        "coloringResource": level.file("spray.zip", group("action_pentang", "pentang_SkeletonData",
                                                          machine(GREEN, "candy"))),
        "guideResource": level.file("guide.zip", group("action_guide", "yindao_SkeletonData",
                                                       mascot(speak1="speak", speak2="speak", jump="cheer"))),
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
    letters = biscuit_level(out, "letters", LETTERS, [l for l in LETTERS], "en-us")
    pinyin = biscuit_level(out, "pinyin", SYLLABLES, SYLLABLES, "cmn-latn-pinyin")
    theme = {"isSpecialTheme": "1", "severType": "0", "webID": "u1"}
    start = {"passedLevel": "0", "locatedLevel": "1", "levelNumber": "6", "integral": 12}
    theme_lesson(out, "letters-biscuits", "Letters: the map and the biscuit factory", "cookie",
                 theme | {"versionName": "5", "themeId": "7"}, "15", "1", letters, start)
    theme_lesson(out, "pinyin-biscuits", "Pinyin: the map and the biscuit factory", "cookie",
                 theme | {"versionName": "7", "themeId": "152"}, "29", "18", pinyin, start)
