"""The letter and pinyin bridge: the car, the river's creatures, the high five, and the demo lessons that fly to it."""

from kit import rigs
from kit.mascot import mascot
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, ORANGE, SKY, WHITE, darker, lighter
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.sound import chime, music, slide, speech
from recipes.letter_airship import airship_level
from recipes.letter_biscuits import LETTERS, SYLLABLES, Level, biscuit_level, theme_members
from kit.widgets import card

BRIDGE_LETTERS = ["A", "B", "C", "D", "E"]
BRIDGE_SYLLABLES = ["b", "p", "m", "f", "d", "t", "n", "l", "g"]


def grounded(picture, **moves):
    """A picture that stands on the skeleton's origin."""
    rig = Skeleton().part("body", picture, offset=(0, picture.height / 2))
    for name, move in moves.items():
        move, seconds = move if isinstance(move, tuple) else (move, rigs.PROP_MOVES[move][0])
        rigs.PROP_MOVES[move][1](rig.animation(name, seconds))
    return rig


def car():
    p = Picture(460, 330).paste(thing("red_car", 420), 230, 170, (-1, 1))
    rig = Skeleton().part("body", p, offset=(0, 150))
    rig.animation("run", 0.5).move("body", (0, 0), (0, 8), (0, 0)).rotate("body", 0, -1, 0)
    rig.animation("stop", 0.6).rotate("body", 0, 3, -2, 0)
    rig.animation("stopxiao", 0.8).scale("body", 1, (1.06, 0.95), 1)
    rig.animation("stop1", 0.6).rotate("body", 0, 3, -2, 0)
    return rig


def fish():
    rig = Skeleton().part("body", thing("tropical_fish", 170))
    rig.animation("back", 1.2).move("body", {0: (-500, -60), 1: (0, 0)}).fade("body", {0: 0, 0.3: 1, 1: 1})
    rig.animation("idle", 2).move("body", (0, 0), (30, 14), (0, 0))
    rig.animation("escape", 0.8).move("body", {0: (0, 0), 1: (520, -80)}).fade("body", {0: 1, 0.7: 1, 1: 0})
    return rig


def bubbles():
    p = Picture(160, 320)
    for x, y, r in ((50, 280, 18), (100, 200, 24), (60, 120, 14), (110, 50, 20)):
        p.circle(x, y, r, (lighter(SKY, 0.6), WHITE), WHITE, 4)
    rig = Skeleton().part("body", p)
    rig.animation("idle", 1.6).move("body", {0: (0, -60), 1: (0, 60)}).fade("body", {0: 0, 0.2: 1, 0.8: 1, 1: 0})
    return rig


def plants():
    p = Picture(700, 260)
    for x, name, size in ((90, "herb", 180), (260, "seedling", 150), (460, "herb", 200), (620, "ear_of_rice", 170)):
        p.paste(thing(name, size), x, 260 - size / 2)
    return grounded(p, idle="sway")


def bushes():
    p = Picture(3000, 220)
    for n in range(14):
        p.paste(thing(("tulip", "blossom", "sunflower", "bouquet")[n % 4], 150 + n % 3 * 20), 110 + n * 210, 140)
    return grounded(p, animation="sway")


def trees():
    p = Picture(900, 420)
    for x, name, size in ((140, "deciduous_tree", 380), (470, "evergreen_tree", 330), (760, "deciduous_tree", 300)):
        p.paste(thing(name, size), x, 420 - size / 2)
    return grounded(p, idle="sway")


def title():
    p = Picture(1300, 360).box(20, 60, 1260, 240, 120, ORANGE, darker(ORANGE)).text("小桥搭一搭", 650, 185, 150, WHITE)
    return rigs.prop(p, appear="appear", disappear="disappear")


def rig_package(name, asset, rig):
    return package({f"Android/spine.{name}": bundle(rig.files(asset))})


def plank_letter(letter):
    return Picture(300, 240).text(letter, 150, 125, 170, BLUE, outline=WHITE, fit=250)


def bridge_fields(level, said, voice, sounds_field):
    return {
        "bridgeTitleRes": level.file("bridge_title.zip", rig_package("action_bridgetitle", "daqiao_SkeletonData",
                                                                     title())),
        "driverRes": level.file("car.zip", rig_package("action_bcar", "che_SkeletonData", car())),
        "bridgeBackRes": level.file("bushes.zip", rig_package("action_blongbg", "huacong_SkeletonData", bushes())),
        "mutualBackRes": level.file("trees.zip", rig_package("action_binterbg", "beijing_SkeletonData", trees())),
        "waveHandRes": level.file("mother.zip", rig_package("action_bmomwave", "mama_SkeletonData",
                                                            grounded(thing("woman", 300), idle="sway"))),
        "fishRes": level.file("fish.zip", rig_package("action_bfish", "yu_SkeletonData", fish())),
        "bubbleRes": level.file("bubbles.zip", rig_package("action_bbubble", "paopap_SkeletonData", bubbles())),
        "waterGrassRes": level.file("plants.zip", rig_package("action_bplants", "shuicao_SkeletonData", plants())),
        "highFiveRes": level.file("high_five.zip", rig_package(
            "action_bhighfive", "jizhang_SkeletonData", mascot(**{"high five": "cheer", "idle": "idle"}))),
        "bridgeAudioList": [level.file("bridge_music.mp3", music(0.3) * 0.4),
                            level.file("bridge_hello.mp3", speech("小汽车要回家啦，我们一起帮它把小桥搭好吧！"))],
        "bridgeLetterList": level.pictures("plank", [plank_letter(s) for s in said]),
        sounds_field: level.sounds("plank", said, voice),
    }


def sounds(out):
    out.packaged("Resources/letterbridge/answright.mp3", chime("C5 E5 G5 C6", 0.09, 0.6))
    out.packaged("Resources/letterbridge/answwrong.mp3", slide(320, 160, 0.4) * 0.6)


def lesson(out, name, description, message, ques_type, sub_types, contents, progress, first_id):
    questions = [{"id": first_id + n, "quesType": ques_type, "subType": sub_type, "gameMonth": 202409,
                  "quesContent": contents[sub_type]} for n, sub_type in enumerate(sub_types, 1)]
    out.lesson(name, description, card("red_car"), message=message,
               **theme_members(message, questions, progress | {"integral": 24}))


def build(out):
    sounds(out)
    theme = {"isSpecialTheme": "1", "severType": "0", "webID": "u1"}
    letters = airship_level(out, "letters-bridge", BRIDGE_LETTERS, "en-us") | bridge_fields(
        Level(out, "letters-bridge"), BRIDGE_LETTERS, "en-us", "letterAudioList")
    pinyin = airship_level(out, "pinyin-bridge", SYLLABLES, "cmn-latn-pinyin") | bridge_fields(
        Level(out, "pinyin-bridge"), BRIDGE_SYLLABLES, "cmn-latn-pinyin", "bridgeLetterAudioList")
    lesson(out, "letters-bridge", "Letters: fly to the bridge and lay the planks that the voice names",
           theme | {"versionName": "5", "themeId": "7"}, "15", ["1", "2", "3", "4", "5", "2"],
           {"1": biscuit_level(out, "letters-bridge-biscuits", LETTERS, LETTERS, "en-us"), **dict.fromkeys(
               "2345", letters)}, {"passedLevel": "1", "locatedLevel": "2"}, 9900)
    lesson(out, "pinyin-bridge", "Pinyin: fly to the bridge and lay the planks that the voice names",
           theme | {"versionName": "7", "themeId": "152"}, "29", ["19", "20", "21", "22", "19", "19"],
           dict.fromkeys(["19", "20", "21", "22"], pinyin), {"passedLevel": "0", "locatedLevel": "1"},
           9950)
