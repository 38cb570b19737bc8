"""The letter and pinyin airship: the companion choice, the rocket flight with its three spoken letters, and the
demo lessons that fly it."""

import random

from kit import rigs
from kit.mascot import mascot, portrait
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, NIGHT, ORANGE, PURPLE, SKY, TEAL, WHITE, YELLOW, darker
from kit.palette import faded, lighter
from kit.picture import Picture, thing
from kit.scenery import landing, meadow, night
from kit.skeleton import Skeleton
from kit.sound import chime, music, silence, speech
from kit.widgets import card, disc
from recipes._balloon_art import SYLLABLES as BALLOON_SYLLABLES
from recipes._adventure_art import adventure_fields
from recipes._balloon_art import balloon_fields
from recipes._bridge_art import bridge_fields
from recipes._penalty_art import penalty_fields
from recipes.letter_biscuits import LETTERS, SYLLABLES, Level, biscuit_level, theme_members

COMPANIONS = {"jw": "tumbo", "zr": "rabbit", "pnd": "panda_face"}
LINES = [
    "我们一起坐火箭出发吧！先跟我读一读这个字母。",
    "读得真响亮！", "没关系，我们再读一次。", "太棒了！", "好啦，我们继续。",
    "火箭起飞啦！", "哎呀，火箭没有能量了，快读字母帮帮它！", "能量满满，继续飞！",
    "前面有太空垃圾，读出字母就能打掉它！", "打中啦！", "我们到啦，一起去玩吧！",
]
MOVES = {"idle": "float", "speak": "bounce", "dai": "shake", "walk": "sway", "speak2": "bounce",
         "idlezheng": "still", "wave": "sway"}



def launch_field():
    """Where the companions wait for the rocket: the meadow with a launch tower on the far hill at the right, its
    red and white girders lit at the top, and a windsock at the left. A pad shows the middle 960 of the picture's
    1560, so the tower stands just inside that, clear of the companions and of the stars' trails."""
    picture = meadow(colors=(SKY, CREAM))
    steel, paint = darker(WHITE, 0.25), CORAL
    left, right, top, foot = 1150, 1230, 200, 520
    for index, y in enumerate(range(top, foot, 40)):
        picture.box(left, y, right - left, 40, 0, faded(paint if index % 2 == 0 else WHITE, 0.55))
        picture.line([(left, y), (right, y + 40)], steel, 5).line([(right, y), (left, y + 40)], steel, 5)
    for x in (left, right):
        picture.line([(x, foot), (x, top)], darker(paint, 0.1), 10)
    picture.box(left - 20, top - 14, right - left + 40, 16, 6, paint, darker(paint, 0.2), 3)
    picture.line([((left + right) / 2, top - 14), ((left + right) / 2, top - 60)], steel, 5)
    picture.circle((left + right) / 2, top - 66, 10, YELLOW, darker(YELLOW, 0.3), 3)
    picture.box(left - 60, foot - 6, right - left + 120, 24, 8, darker(WHITE, 0.15), darker(WHITE, 0.35), 3)
    # The windsock, on a pole at the left of what a pad shows.
    picture.line([(330, 560), (330, 380)], darker(WHITE, 0.35), 6)
    for index in range(4):
        x = 334 + index * 26
        picture.polygon([(x, 384 + index * 3), (x + 26, 387 + index * 3), (x + 26, 419 - index * 3),
                         (x, 416 - index * 3)], ORANGE if index % 2 == 0 else WHITE, darker(ORANGE, 0.2), 2)
    return picture


def space(width=1560, height=3000):
    """The sky the rocket flies through. Its top and bottom rows are alike, so tile after tile scrolls by without a
    seam; no star sits on the edges."""
    picture = Picture(width, height, (NIGHT, lighter(NIGHT, 0.18), NIGHT))
    chance = random.Random(5)
    for _ in range(90):
        x, y, radius = width * chance.random(), height * chance.uniform(0.02, 0.98), width * chance.uniform(0.004, 0.012)
        picture.star(x, y, radius, chance.choice([WHITE, YELLOW]), tips=4, waist=0.4)
    for x, y, name, size in ((0.86, 0.2, "crescent_moon", 280), (0.14, 0.55, "earth_asia", 200),
                             (0.8, 0.8, "comet", 200)):
        picture.emoji(name, width * x, height * y, size)
    return picture

def prop(picture, moves, **skins):
    rig = Skeleton().part("body", picture)
    for name, move in moves.items():
        rigs.PROP_MOVES[move][1](rig.animation(name, rigs.PROP_MOVES[move][0]))
    for skin, look in skins.items():
        rig.skin(skin, body=look)
    return rig


def standing_rabbit(width=360, height=420):
    """A whole white rabbit standing up, long ears raised and paws out, ready to walk beside the child."""
    fur, rim, pink = "#f6f1ea", "#9b8d80", "#f4a9b8"
    p = Picture(width, height)
    with p.at(0, 0, width / 360):
        for x in (132, 228):
            p.ellipse(x, 392, 48, 22, darker(fur, 0.06), rim, 6)
        for x, angle in ((86, 30), (274, -30)):
            p.ellipse(x, 280, 26, 58, fur, rim, 6, angle=angle)
        p.ellipse(180, 300, 98, 100, (WHITE, fur), rim, 6)
        p.ellipse(180, 320, 58, 64, lighter(CREAM, 0.3))
        for x, angle in ((140, -10), (220, 10)):
            p.ellipse(x, 88, 30, 74, fur, rim, 6, angle=angle).ellipse(x, 94, 14, 54, pink, angle=angle)
        p.circle(180, 180, 84, (WHITE, fur), rim, 6)
        for x in (148, 212):
            p.circle(x, 168, 10, INK).circle(x + 3, 164, 3, WHITE)
        p.ellipse(180, 196, 11, 8, CORAL)
        p.arc(170, 206, 10, 20, 160, INK, 4).arc(190, 206, 10, 20, 160, INK, 4)
        for side in (-1, 1):
            p.line([(180 + side * 30, 200), (180 + side * 66, 192)], rim, 3)
            p.line([(180 + side * 30, 208), (180 + side * 66, 212)], rim, 3)
            p.ellipse(180 + side * 48, 218, 13, 8, pink)
    return p


def standing_panda(width=360, height=420):
    """A whole panda standing up, black arms out and a round white tummy."""
    black, rim = "#3a3536", "#1f1b1c"
    fur = "#f7f4ef"
    p = Picture(width, height)
    with p.at(0, 0, width / 360):
        for x in (128, 232):
            p.ellipse(x, 390, 50, 26, black, rim, 6)
        for x, angle in ((80, 32), (280, -32)):
            p.ellipse(x, 270, 30, 62, black, rim, 6, angle=angle)
        p.ellipse(180, 300, 104, 102, (WHITE, fur), darker(fur, 0.35), 6)
        p.ellipse(180, 318, 60, 66, lighter(CREAM, 0.3))
        for x in (110, 250):
            p.circle(x, 100, 34, black, rim, 6)
        p.circle(180, 170, 92, (WHITE, fur), darker(fur, 0.35), 6)
        for x, angle in ((146, 25), (214, -25)):
            p.ellipse(x, 164, 22, 30, black, angle=angle)
            p.circle(x + (2 if x < 180 else -2), 160, 8, WHITE).circle(x + (2 if x < 180 else -2), 160, 4, INK)
        p.ellipse(180, 200, 16, 11, black)
        p.arc(170, 212, 10, 20, 160, INK, 4).arc(190, 212, 10, 20, 160, INK, 4)
        for x in (124, 236):
            p.ellipse(x, 214, 14, 8, "#f4a9b8")
    return p


def professor(width=420, height=560):
    """The professor who asks who will fly, drawn whole: a grey-haired man in round glasses and a white coat, one hand
    raised to wave the children on. He stands in the upper part of his picture, since the screen sets him low, with
    his feet near its bottom edge."""
    coat, coat_rim, skin, skin_rim = "#fbfaf6", "#a9a197", "#ffd9b0", "#d89a6a"
    hair, hair_rim, shirt, trousers = "#e9e6e1", "#9d968e", lighter(BLUE, 0.3), "#6d6a8a"
    p = Picture(width, height)
    with p.at(0, 0, width / 420):
        p.ellipse(210, 372, 120, 16, faded(INK, 0.18))
        for x in (176, 244):
            p.box(x - 20, 300, 40, 62, 14, trousers, darker(trousers, 0.3))
            p.ellipse(x + (-8 if x < 210 else 8), 362, 34, 16, "#4a3b34", darker("#4a3b34", 0.3))
        # The waving arm behind the coat, then the other hanging at his side.
        p.ellipse(318, 176, 20, 56, coat, coat_rim, 6, angle=35).circle(348, 132, 20, skin, skin_rim, 5)
        p.polygon([(150, 178), (270, 178), (300, 318), (120, 318)], coat, coat_rim, 6)
        p.polygon([(186, 178), (234, 178), (222, 300), (198, 300)], shirt, darker(shirt, 0.3), 4)
        p.polygon([(196, 180), (210, 192), (224, 180), (224, 200), (210, 192), (196, 200)], CORAL, darker(CORAL), 3)
        for side in (-1, 1):
            p.line([(210 + side * 24, 178), (210 + side * 34, 236), (210 + side * 18, 300)], coat_rim, 4)
        p.box(236, 236, 30, 26, 6, lighter(coat, 0.2), coat_rim, 3).line([(246, 232), (246, 248)], BLUE, 5)
        p.ellipse(138, 240, 19, 58, coat, coat_rim, 6, angle=16).circle(122, 296, 19, skin, skin_rim, 5)
        p.box(194, 152, 32, 30, 10, skin, skin_rim, 5)
        # Tufts of white hair over the ears, behind the bald head, and a few strands on top.
        for side in (-1, 1):
            p.ellipse(210 + side * 58, 96, 18, 26, hair, hair_rim, 5, angle=side * 20)
            p.ellipse(210 + side * 46, 70, 16, 20, hair, hair_rim, 5, angle=side * 30)
        for x in (146, 274):
            p.ellipse(x, 114, 12, 17, skin, skin_rim, 5)
        p.circle(210, 104, 62, skin, skin_rim, 6)
        p.arc(200, 64, 24, 200, 300, hair_rim, 4).arc(222, 64, 24, 240, 340, hair_rim, 4)
        for x in (184, 236):
            p.circle(x, 108, 21, faded(SKY, 0.6), INK, 6).circle(x, 108, 6, INK).circle(x + 2, 105, 2, WHITE)
        p.line([(205, 106), (215, 106)], INK, 5).line([(163, 104), (150, 98)], INK, 5).line([(257, 104), (270, 98)], INK, 5)
        for x in (174, 246):
            p.ellipse(x, 134, 10, 6, faded(CORAL, 0.45))
        p.ellipse(198, 138, 16, 8, hair, hair_rim, 4, angle=-12).ellipse(222, 138, 16, 8, hair, hair_rim, 4, angle=12)
        p.arc(210, 140, 12, 30, 150, INK, 4)
    return p


# Each companion stands on its shadow; a scarf, when it wears one, sits at its neck.
FIGURES = {"rabbit": (standing_rabbit, 266), "panda_face": (standing_panda, 270)}


def companion(emoji, scarf=None):
    # A see-through shade, which darkens whatever ground the companion stands on rather than lying on it.
    p = Picture(320, 420).ellipse(160, 395, 110, 18, faded(INK, 0.3))
    if emoji in FIGURES:
        draw, neck = FIGURES[emoji]
        figure = draw(288, 336)
        p.paste(figure, 160, 402 - figure.height / 2)
        neck = 402 - figure.height + neck * figure.height / 420
    else:
        p.paste(thing(emoji, 300), 160, 210)
        neck = 348
    if scarf:
        across = 150 if emoji in FIGURES else 180
        p.box(160 - across / 2, neck - 18, across, 36, 18, scarf, darker(scarf))
    return p


def walker(emoji):
    return prop(companion(emoji), MOVES, lv=companion(emoji, GREEN), lvyin=companion(emoji, TEAL),
                huang=companion(emoji, YELLOW))


def face(emoji):
    return portrait(150) if emoji == "tumbo" else thing(emoji, 150)


def craft(emoji):
    p = Picture(420).paste(thing("rocket", 380), 210, 230).paste(disc(170, WHITE).paste(face(emoji), 85, 85), 210, 120)
    rig = Skeleton().part("body", p)
    rig.animation("empty", 1).fade("body", 0, 0)
    rig.animation("empty2", 1).fade("body", 0, 0)
    rig.animation("appear", 0.8).scale("body", {0: 0, 0.7: 1.1, 1: 1})
    rig.animation("idle", 1.2).move("body", (0, 0), (0, 20), (0, 0))
    rig.animation("qifei", 1.5).move("body", {0: (0, 0), 1: (0, 900)})
    rig.animation("slide", 1.5).move("body", {0: (-700, 600), 1: (0, 0)}).scale("body", {0: 0.5, 1: 1})
    return rig


def rocket():
    rig = Skeleton().part("body", thing("rocket", 360))
    for n in "123":
        rigs.PROP_MOVES["float"][1](rig.animation(f"idle{n}", 2.4))
        rig.animation(f"attack{n}", 0.6).move("body", (0, 0), (0, 60), (0, 0))
        rig.animation(f"insufficient{n}", 2).rotate("body", 0, 4, -4, 0).fade("body", 1, 0.7, 1)
        rigs.PROP_MOVES["bounce"][1](rig.animation(f"speak{n}", rigs.PROP_MOVES["bounce"][0]))
        rig.animation(f"insufficientspeak{n}", 1).rotate("body", 0, 5, -5, 0)
    return rig


def simple(picture, **moves):
    return rigs.prop(picture, **moves)


def common_bundles():
    junk = Picture(500, 300)
    for x, y, name in ((110, 150, "satellite"), (260, 110, "wrench"), (390, 170, "gear")):
        junk.paste(thing(name, 150), x, y)
    title = Picture(1300, 360).box(20, 60, 1260, 240, 120, BLUE, darker(BLUE)).text("火箭大冒险", 650, 185, 150, WHITE)
    stars = Picture(1600, 900)
    for n in range(40):
        stars.star(37 * n % 1600, 61 * n % 900, 10 + n % 3 * 6, YELLOW)
    rigs_ = {
        "action_choicebg": ("s1_SkeletonData", simple(stars, idle="float")),
        "action_mordo": ("mordo_SkeletonData", simple(professor(), idle="float", speak="bounce")),
        "action_airshiptitle": ("huojianbiao_SkeletonData", simple(title, appear="appear", disappear="disappear")),
        "action_rocket": ("huojian_SkeletonData", rocket()),
        "action_spacejunk": ("laji_SkeletonData", simple(junk, idle="float", scatter="pop")),
        "action_mike": ("maikefeng_SkeletonData", simple(disc(240, CORAL).paste(thing("microphone", 170), 120, 120),
                                                         appear="appear", idle="float", lu="bounce")),
        "action_transition": ("zhuan_SkeletonData", transition()),
        "action_jwscene": ("changjing_SkeletonData", simple(thing("milky_way", 700), animation="spin")),
        "action_zrscene": ("zrchangjing_SkeletonData", simple(ringed_planet(), idle="float")),
        "action_pndscene": ("pindlechangjing_SkeletonData", simple(thing("earth_asia", 650), idle="sway")),
        "action_jwalien": ("jiqiren_SkeletonData", simple(thing("robot", 300), animation="bounce")),
        "action_pndalien": ("waixingr_SkeletonData", simple(thing("alien", 300), idle="float")),
    }
    return {f"Android/spine.{name}": bundle(rig.files(asset)) for name, (asset, rig) in rigs_.items()}


def ringed_planet(size=600):
    """A banded planet in a tilted ring: the rabbit's landing place has it in the sky, which holds a moon already."""
    p, middle, radius = Picture(size, size * 0.7), size / 2, size * 0.27
    y, tilt, ring = size * 0.35, -14, (size * 0.47, size * 0.12)
    rim = darker(ORANGE, 0.2)
    p.ellipse(middle, y, *ring, None, lighter(YELLOW, 0.3), size * 0.035, tilt)
    p.circle(middle, y, radius, (lighter(ORANGE, 0.3), ORANGE), rim, size * 0.012)
    for band, share in ((-0.45, 0.05), (0.1, 0.07), (0.5, 0.045)):
        with p.at(middle, y, 1, tilt):
            half = radius * (1 - (abs(band) + share) ** 2) ** 0.5 * 0.92
            p.box(-half, radius * (band - share), half * 2, radius * share * 2, radius * share, faded(CORAL, 0.55))
    # The ring's near half passes in front of the planet.
    with p.at(middle, y, ring, tilt):
        p.pen.arc(0, 0, 1, 0, 3.1416)
    return p.paint(None, lighter(YELLOW, 0.3), size * 0.035)


def transition():
    rig = Skeleton().part("body", Picture(3200, 1600, CREAM))
    rig.animation("once", 1.6).fade("body", {0: 0, 0.5: 1, 1: 1})
    return rig


def person_bundles(folder, emoji):
    walk = {"jw": "action_jwwalk", "zr": "action_zrwalk", "pnd": "action_pndwalk"}[folder]
    asset = {"jw": "tumboxin_SkeletonData", "zr": "zr_SkeletonData", "pnd": "pindle1_SkeletonData"}[folder]
    fly = f"action_{folder}flyland"
    fly_asset = {"jw": "tumbojiangluoqifei", "zr": "zrjiangluoqifei", "pnd": "pindlejiangluoqifei"}[folder]
    rig = mascot(**{name: move for name, move in {"idle": "idle", "speak": "speak", "dai": "wave", "walk": "walk",
                                                     "speak2": "speak", "idlezheng": "idle", "wave": "wave"}.items()}) \
        if folder == "jw" else walker(emoji)
    if folder == "jw":
        for skin, scarf in {"lv": GREEN, "lvyin": TEAL, "huang": YELLOW}.items():
            rig.skin(skin)
    return (package({f"Android/spine.{walk}": bundle(rig.files(asset))}),
            package({f"Android/spine.{fly}": bundle(craft(emoji).files(f"{fly_asset}_SkeletonData"))}))


def sounds(out):
    for folder in COMPANIONS:
        pitch = {"jw": 70, "zr": 85, "pnd": 55}[folder]
        for number, line in enumerate(LINES):
            out.packaged(f"Resources/letterairship/{folder}{number}.mp3", speech(line, pitch=pitch))


def airship_level(out, folder, letters, voice, bridge=None, penalty=None):
    """The letters of the flight, and the bridge's, the penalty kick's and the balloons', which are the same unless
    `bridge` or `penalty` say otherwise; pinyin balloons have their twenty syllables. The letter games say theirs with
    the flight's sounds; pinyin has lists of its own."""
    level = Level(out, folder)
    persons, crafts = zip(*(person_bundles(f, e) for f, e in COMPANIONS.items()))
    letter_cards = [Picture(420).inset(10, 60, WHITE, BLUE, 10).text(l, 210, 215, 260, BLUE, fit=300) for l in letters]
    return {
        "back": level.file("launch.png", launch_field()),
        "selectAudioList": [level.file("choice_music.mp3", music(0.32) * 0.4),
                            level.file("choice_hello.mp3", speech("小朋友，选一位伙伴陪你坐火箭吧！"))],
        "recordBackList": [level.file("space.png", space())],
        "recordAudioList": [level.file("flight_music.mp3", music(0.28) * 0.4),
                            level.file("landing_music.mp3", chime("C5 E5 G5 C6 E6", 0.2, 1.2))],
        "letterList": level.pictures("letter", letter_cards),
        "letterAudioList": level.sounds("letter", letters, voice),
        "starBackList": [level.file(f"land{n}.png", landing(ground=ground))
                         for n, ground in enumerate((PURPLE, lighter(BLUE, 0.2), TEAL))],
        "shipFlightRes": level.file("ship.zip", package(common_bundles())),
        "personResList": [level.file(f"person{n}.zip", p) for n, p in enumerate(persons)],
        "flightLandResList": [level.file(f"craft{n}.zip", c) for n, c in enumerate(crafts)],
        **(balloon_fields(level, letters, voice) if voice == "en-us"
           else balloon_fields(level, BALLOON_SYLLABLES, voice, "bolloonLetterAudioList")),
        **adventure_fields(level, voice, None if voice == "en-us" else "travelLetterAudioList"),
        **bridge_fields(level, bridge or letters, voice, None if voice == "en-us" else "bridgeLetterAudioList"),
        **penalty_fields(level, penalty or letters, voice, None if voice == "en-us" else "penaltyLetterAudioList"),
    }


def adventure_level(out):
    """The adventure asks W, X, Y and Z, which its airship teaches."""
    return airship_level(out, "letters-adventure-air", ["W", "X", "Y", "Z"], "en-us")


def lesson(out, name, description, message, ques_type, sub_types, biscuits, airship, first_id, levels=None):
    """`levels` gives some levels, by number, a content of their own."""
    levels = levels or {}
    questions = [{"id": first_id + n, "quesType": ques_type, "subType": sub_type, "gameMonth": 202409,
                  "quesContent": levels.get(n, biscuits if sub_type in ("1", "18") else airship)}
                 for n, sub_type in enumerate(sub_types, 1)]
    out.lesson(name, description, card("rocket"), message=message,
               **theme_members(message, questions, {"passedLevel": "1", "locatedLevel": "2", "integral": 30}))


def build(out):
    sounds(out)
    # What a child who says nothing is heard as.
    out.write("silence.wav", silence(1))
    theme = {"isSpecialTheme": "1", "severType": "0", "webID": "u1"}
    letters = airship_level(out, "letters", ["A", "B", "C", "D"], "en-us")
    pinyin = airship_level(out, "pinyin", SYLLABLES, "cmn-latn-pinyin")
    lesson(out, "letters-airship", "Letters: pick a companion and say three letters on a rocket flight",
           theme | {"versionName": "5", "themeId": "7"}, "15", ["1", "2", "3", "4", "5", "2"],
           biscuit_level(out, "letters-air", LETTERS, LETTERS, "en-us"), letters, 9300,
           # The balloons show five letters at a time.
           {4: airship_level(out, "letters-balloons-air", ["A", "B", "C", "D", "E"], "en-us"),
            5: adventure_level(out)})
    lesson(out, "pinyin-airship", "Pinyin: pick a companion and say three sounds on a rocket flight",
           theme | {"versionName": "7", "themeId": "152"}, "29", ["18", "19", "20", "21", "22", "19"],
           biscuit_level(out, "pinyin-air", SYLLABLES, SYLLABLES, "cmn-latn-pinyin"), pinyin, 9400)
