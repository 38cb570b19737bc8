"""The art of the letter and pinyin bridge that a level brings: the car, the river's creatures and the high five."""

import math

from kit import rigs
from kit.mascot import add_mascot
from kit.output import bundle, package
from kit.palette import BLUE, INK, ORANGE, SKY, WHITE, YELLOW, darker, faded, lighter
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.sound import music, speech

def grounded(picture, **moves):
    """A picture that stands on the skeleton's origin."""
    rig = Skeleton().part("body", picture, offset=(0, picture.height / 2))
    for name, move in moves.items():
        move, seconds = move if isinstance(move, tuple) else (move, rigs.PROP_MOVES[move][0])
        rigs.PROP_MOVES[move][1](rig.animation(name, seconds))
    return rig


def car():
    # Tall enough for the wheels: the picture of a car stands on the foot of its square.
    p = Picture(400, 350).paste(thing("red_car", 370), 200, 180, (-1, 1))
    # It stands right of its place, so that the screen's edge does not cut it, and stops short of the waving mother.
    rig = Skeleton().part("body", p, offset=(170, 132))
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
    p = Picture(980, 420)
    for x, name, size in ((200, "deciduous_tree", 380), (530, "evergreen_tree", 330), (820, "deciduous_tree", 300)):
        p.paste(thing(name, size), x, 420 - size / 2)
    return grounded(p, idle="sway")


def high_five():
    """Tumbo, close up on the ground, lifts his hand to meet the child's open hand, which comes in from the right;
    stars burst where the two hands meet."""
    rig = Skeleton().part("shadow", Picture(380, 64).ellipse(190, 32, 186, 30, faded(INK, 0.14)), at=(-60, -280))
    add_mascot(rig, at=(-60, -110))
    rig.part("hand", thing("raised_hand", 230), at=(250, 50))
    burst = Picture(300)
    for n in range(8):
        angle = math.radians(n * 45)
        burst.star(150 + 105 * math.cos(angle), 150 + 105 * math.sin(angle), 22, YELLOW, WHITE, 4)
    rig.part("burst", burst.star(150, 150, 46, YELLOW, ORANGE, 6), at=(150, 50))
    five = rig.animation("high five", 1.4)
    five.rotate("right_arm", {0: 0, 0.35: 110, 1: 110}).move("mascot", {0: (0, 0), 0.35: (0, 30), 0.5: (0, 0), 1: (0, 0)})
    five.move("hand", {0: (360, -40), 0.35: (0, 0), 0.45: (-14, 0), 1: (0, 0)}).fade("hand", {0: 0, 0.2: 1, 1: 1})
    five.fade("burst", {0: 0, 0.4: 0, 0.5: 1, 1: 1}).scale("burst", {0: 0.3, 0.4: 0.3, 0.6: 1.15, 1: 1})
    five.fade("glad_eyes", {0: 0, 0.4: 1, 1: 1}).fade("eyes", {0: 1, 0.4: 0, 1: 0})
    idle = rig.animation("idle", 1.2)
    idle.rotate("right_arm", 110, 100, 110).fade("burst", 1, 0).scale("burst", 1, 1.3)
    idle.fade("glad_eyes", 1, 1).fade("eyes", 0, 0).rotate("sprout", 0, 10, -10, 0)
    return rig


def mother(width=150, height=220):
    """The child's mother, drawn whole, waving from her garden: golden hair, a purple dress and one hand raised."""
    skin, skin_rim, hair, hair_rim = "#ffd9b0", "#d89a6a", YELLOW, darker(YELLOW, 0.35)
    dress, dress_rim, shoes = "#b084e0", "#7d58b3", "#7a4b3a"
    p = Picture(width, height)
    with p.at(0, 0, width / 150):
        for x in (60, 90):
            p.box(x - 8, 170, 16, 36, 6, skin, skin_rim, 4).ellipse(x + (-4 if x < 75 else 4), 208, 14, 8, shoes)
        p.ellipse(112, 70, 10, 34, dress, dress_rim, 4, angle=25).circle(126, 40, 11, skin, skin_rim, 4)
        p.ellipse(38, 122, 10, 32, dress, dress_rim, 4, angle=14).circle(32, 150, 10, skin, skin_rim, 4)
        p.polygon([(56, 84), (94, 84), (118, 178), (32, 178)], dress, dress_rim, 4)
        p.box(68, 70, 14, 16, 5, skin, skin_rim, 3)
        for x in (50, 100):
            p.ellipse(x, 64, 11, 22, hair, hair_rim, 4)
        p.ellipse(75, 42, 32, 28, hair, hair_rim, 4)
        p.ellipse(75, 52, 24, 27, skin, skin_rim, 4)
        p.polygon([(50, 40), (60, 26), (90, 24), (100, 40), (86, 34), (70, 38)], hair, hair, 4)
        for x in (66, 84):
            p.circle(x, 50, 3.5, INK)
        p.arc(75, 58, 8, 30, 150, INK, 3)
        for x in (61, 89):
            p.ellipse(x, 60, 5, 3, faded("#ff7b6b", 0.45))
    return p


def title():
    p = Picture(1300, 360).box(20, 60, 1260, 240, 120, ORANGE, darker(ORANGE)).text("小桥搭一搭", 650, 185, 150, WHITE)
    return rigs.prop(p, appear="appear", disappear="disappear")


def rig_package(name, asset, rig):
    return package({f"Android/spine.{name}": bundle(rig.files(asset))})


def plank_letter(letter):
    return Picture(300, 240).text(letter, 150, 125, 170, BLUE, outline=WHITE, fit=250)


def bridge_fields(level, said, voice, sounds_field=None):
    """The bridge's members of a level's question; `sounds_field` names the list of the planks' sounds, when the level
    has none that fits already."""
    fields = {
        "bridgeTitleRes": level.file("bridge_title.zip", rig_package("action_bridgetitle", "daqiao_SkeletonData",
                                                                     title())),
        "driverRes": level.file("car.zip", rig_package("action_bcar", "che_SkeletonData", car())),
        "bridgeBackRes": level.file("bushes.zip", rig_package("action_blongbg", "huacong_SkeletonData", bushes())),
        "mutualBackRes": level.file("trees.zip", rig_package("action_binterbg", "beijing_SkeletonData", trees())),
        "waveHandRes": level.file("mother.zip", rig_package("action_bmomwave", "mama_SkeletonData",
                                                            grounded(mother(110, 160), idle="sway"))),
        "fishRes": level.file("fish.zip", rig_package("action_bfish", "yu_SkeletonData", fish())),
        "bubbleRes": level.file("bubbles.zip", rig_package("action_bbubble", "paopap_SkeletonData", bubbles())),
        "waterGrassRes": level.file("plants.zip", rig_package("action_bplants", "shuicao_SkeletonData", plants())),
        "highFiveRes": level.file("high_five.zip", rig_package(
            "action_bhighfive", "jizhang_SkeletonData", high_five())),
        "bridgeAudioList": [level.file("bridge_music.mp3", music(0.3) * 0.4),
                            level.file("bridge_hello.mp3", speech("小汽车要回家啦，我们一起帮它把小桥搭好吧！"))],
        "bridgeLetterList": level.pictures("plank", [plank_letter(s) for s in said]),
    }
    if sounds_field:
        fields[sounds_field] = level.sounds("plank", said, voice)
    return fields


