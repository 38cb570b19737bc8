"""The art of the letter and pinyin penalty kick that a level brings: the pitch, the keepers, the kicker and the bear
referee."""

from kit import rigs
from kit.mascot import mascot, portrait
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, ORANGE, SKY, WHITE, YELLOW, darker, faded, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow
from kit.skeleton import Skeleton
from kit.sound import music
from kit.widgets import disc, glow, rays
from recipes._adventure_art import standing_bear

KEEPERS = [("action_goalkeeperhema", "pomsy  4 _SkeletonData", "pelmo  4 _SkeletonData", "water_buffalo"),
           ("action_goalkeeperhexiang", "grelda 6_SkeletonData", "varnu 6_SkeletonData", "elephant"),
           ("action_goalkeeperlu", "vintel 4_SkeletonData", "ruskel 4_SkeletonData", "deer")]


def pitch():
    p = Picture(1500, 643, (lighter(SKY, 0.3), CREAM))
    p.box(0, 300, 1500, 343, 0, (lighter(GREEN, 0.2), GREEN))
    for x in range(0, 1500, 150):
        p.box(x, 300, 75, 343, 0, lighter(GREEN, 0.3))
    # The goal stands in depth: its net runs back from the posts to a smaller frame behind them, over its shadow on the
    # grass, and the front posts are round, lit on one side.
    left, right, top, foot = 470, 1030, 80, 318
    back_left, back_right, back_top, back_foot = 520, 980, 112, 300
    net = faded(WHITE, 0.5)
    p.polygon([(left, foot), (right, foot), (back_right + 30, foot + 14), (back_left - 30, foot + 14)],
              faded(darker(GREEN, 0.3), 0.35))
    p.polygon([(back_left, back_top), (back_right, back_top), (back_right, back_foot), (back_left, back_foot)],
              faded(WHITE, 0.18), net, 3)
    for x in range(back_left, back_right + 1, 38):
        p.line([(x, back_top), (x, back_foot)], net, 2)
    for y in range(back_top, back_foot + 1, 34):
        p.line([(back_left, y), (back_right, y)], net, 2)
    for share in (0.25, 0.5, 0.75):
        p.line([(left + (back_left - left) * share, top + (back_top - top) * share),
                (left + (back_left - left) * share, foot - (foot - back_foot) * share)], net, 2)
        p.line([(right - (right - back_right) * share, top + (back_top - top) * share),
                (right - (right - back_right) * share, foot - (foot - back_foot) * share)], net, 2)
        x = left + (right - left) * share
        p.line([(x, top), (back_left + (back_right - back_left) * share, back_top)], net, 2)
    for a, b in (((left, top), (back_left, back_top)), ((right, top), (back_right, back_top)),
                 ((left, foot), (back_left, back_foot)), ((right, foot), (back_right, back_foot))):
        p.line([a, b], faded(WHITE, 0.8), 4)
    post = lighter(GRAY, 0.5)
    for x in (left, right):
        p.box(x - 11, top - 11, 22, foot - top + 11, 11, (WHITE, post), darker(post, 0.15), 3)
    p.box(left - 11, top - 11, right - left + 22, 22, 11, (WHITE, post), darker(post, 0.15), 3)
    # The penalty spot lies under the ball, where the kicker's rig stands it.
    return p.ellipse(750, 486, 34, 11, WHITE)


def standing_deer(width=300, height=360):
    """A whole young deer standing up in the goal, antlers high, white spots on its back and its hooves apart."""
    fur, rim, light, antler = "#c98a55", "#86552e", "#f3d9b8", "#8a5a36"
    p = Picture(width, height)
    with p.at(0, 0, width / 300):
        for x in (112, 188):
            p.box(x - 15, 262, 30, 80, 12, fur, rim, 5).ellipse(x, 344, 20, 11, "#5a3a26")
        for x, angle in ((70, 30), (230, -30)):
            p.ellipse(x, 222, 20, 50, fur, rim, 5, angle=angle)
            p.ellipse(x + (-18 if x < 150 else 18), 258, 15, 11, "#5a3a26")
        p.ellipse(150, 236, 74, 70, (lighter(fur, 0.1), fur), rim, 6).ellipse(150, 250, 42, 44, light)
        for x, y in ((108, 204), (124, 186), (184, 190), (196, 210)):
            p.circle(x, y, 6, lighter(light, 0.3))
        for side in (-1, 1):
            x = 150 + side * 36
            p.line([(x, 92), (x + side * 18, 44), (x + side * 10, 14)], antler, 9)
            p.line([(x + side * 14, 54), (x + side * 42, 40)], antler, 8)
            p.ellipse(150 + side * 64, 108, 26, 13, fur, rim, 5, angle=side * -25)
        p.ellipse(150, 120, 54, 50, (lighter(fur, 0.15), fur), rim, 6)
        p.ellipse(150, 146, 30, 22, light)
        for x in (128, 172):
            p.circle(x, 114, 9, INK).circle(x + 3, 110, 3, WHITE)
        p.ellipse(150, 140, 11, 8, "#4a2f22")
        p.arc(150, 148, 10, 30, 150, INK, 4)
    return p


# The keepers that have no whole picture of their own.
FIGURES = {"deer": standing_deer}


def figure(emoji, size):
    return FIGURES[emoji](size * 300 / 360, size) if emoji in FIGURES else thing(emoji, size)


def card(emoji, color):
    p = Picture(560, 340).box(10, 10, 540, 320, 60, lighter(color, 0.5), color, 10)
    return p.paste(figure(emoji, 280), 280, 170)


def keeper(emoji):
    body = Picture(300, 270).paste(figure(emoji, 240), 150, 135)
    rig = Skeleton().part("body", body, offset=(0, 135))
    rigs.PROP_MOVES["float"][1](rig.animation("idle", 2.4))
    rig.animation("zuopu", 0.9).move("body", {0: (0, 0), 1: (-420, 0)}).rotate("body", {0: 0, 1: 40})
    rig.animation("zuopuzhu", 0.9).move("body", {0: (0, 0), 1: (-420, 0)}).rotate("body", {0: 0, 1: 40})
    rig.animation("shangpuzhu", 0.9).move("body", {0: (0, 0), 0.5: (0, 160), 1: (0, 0)})
    rig.animation("baoqian", 1).rotate("body", 0, 8, -8, 0)
    return rig


def kicker():
    rig = Skeleton().part("kid", portrait(300), at=(-220, 150)).part("ball", thing("soccer", 140), at=(0, 70))
    rig.animation("idle", 2).move("kid", (0, 0), (0, 12), (0, 0))
    for name, target, saved in (("tizuo", (-560, 620), False), ("tizheng", (0, 720), False), ("tiyou", (560, 620), False),
                                ("tizuopu", (-380, 560), True), ("tizhengpu", (0, 640), True),
                                ("tiyoupu", (380, 560), True)):
        motion = rig.animation(name, 0.9).move("kid", {0: (0, 0), 0.3: (120, 20), 1: (60, 0)})
        motion.move("ball", {0: (0, 0), 0.3: (0, 0), 1: target}).scale("ball", {0: 1, 0.3: 1, 1: 0.6})
    rig.animation("shengli", 0.8).scale("kid", 1, (1.15, 0.88), (0.94, 1.12), 1).fade("ball", 0, 0)
    rig.animation("shibai", 0.8).rotate("kid", 0, 6, -6, 0).fade("ball", 0, 0)
    return rig


def referee():
    def bear(badge):
        # The headmaster wears the round's number as a badge on his tummy.
        p = Picture(520, 620).paste(standing_bear(360, 420), 260, 250)
        return p.paste(disc(120, YELLOW).text(badge, 60, 64, 84, INK), 260, 340)
    rig = Skeleton().part("body", bear("1"), offset=(-760, -520))
    for badge in "123":
        rig.skin(badge, body=bear(badge))
    rig.animation("appear", 0.8).scale("body", {0: 0, 0.7: 1.1, 1: 1})
    rigs.PROP_MOVES["bounce"][1](rig.animation("speak", 0.8))
    rig.animation("disappear", 0.5).scale("body", {0: 1, 0.3: 1.1, 1: 0})
    return rig


def prize():
    # The headmaster and the cup stand side by side on a podium, in a burst of light that hides the goal behind them.
    p = Picture(900, 760).paste(glow(900, YELLOW), 450, 380).circle(450, 370, 330, lighter(YELLOW, 0.75))
    p.paste(rays(740, lighter(YELLOW, 0.3)), 450, 370)
    p.box(150, 600, 600, 130, 30, BLUE, darker(BLUE), 10).box(170, 620, 560, 30, 14, lighter(BLUE, 0.4))
    p.star(450, 680, 30, YELLOW, darker(YELLOW), 4)
    p.paste(standing_bear(300, 350), 310, 430).paste(thing("trophy", 230), 640, 470)
    rig = Skeleton().part("body", p)
    rig.animation("gei", 1.4).scale("body", {0: 0, 0.4: 1.1, 0.6: 1, 1: 1})
    rigs.PROP_MOVES["float"][1](rig.animation("idle", 1.6))
    return rig


def title():
    p = Picture(1300, 360).box(20, 60, 1260, 240, 120, GREEN, darker(GREEN)).text("点球大战", 650, 185, 150, WHITE)
    return rigs.prop(p.paste(thing("soccer", 200), 160, 185), appear="appear", disappear="disappear")


def select():
    rig = Skeleton().part("body", glow(640, YELLOW))
    rig.animation("animation", 1.2).scale("body", 1, 1.08, 1).fade("body", 0.7, 1, 0.7)
    return rig


def rig_package(name, *rigs_):
    return package({f"Android/spine.{name}": bundle(*(rig.files(asset) for asset, rig in rigs_))})


def ball_letter(letter):
    return Picture(230).circle(115, 115, 108, WHITE, BLUE, 8).text(letter, 115, 120, 130, BLUE, fit=170)


def penalty_fields(level, said, voice, sounds_field=None):
    """The penalty kick's members of a level's question; `sounds_field` names the list of the letters' sounds, when
    the level has none that fits already."""
    fields = {
        "penaltyBackList": [level.file("penalty_choice.png", meadow(colors=(SKY, CREAM))),
                            level.file("pitch.png", pitch())],
        "penaltyBackAudioList": [level.file("penalty_choice.mp3", music(0.34) * 0.4),
                                 level.file("penalty_music.mp3", music(0.26) * 0.4)],
        "goalkeeperPicList": [level.file(f"keeper{n}.png", card(emoji, color))
                              for n, ((*_, emoji), color) in enumerate(zip(KEEPERS, (BLUE, ORANGE, CORAL)))],
        "goalkeeperResList": [level.file(f"keeper{n}.zip", rig_package(name, (letters, keeper(emoji)),
                                                                       (pinyin, keeper(emoji))))
                              for n, (name, letters, pinyin, emoji) in enumerate(KEEPERS)],
        "penaltyTitleRes": level.file("soccer_title.zip", rig_package("action_soccertitle", ("dian_SkeletonData", title()))),
        "goalkeeperSelectedRes": level.file("select.zip", rig_package("action_selecteffects",
                                                                      ("texiao_SkeletonData", select()))),
        "penaltyTigerRes": level.file("soccer_mascot.zip", rig_package(
            "action_jwsoccer", ("tumbo_SkeletonData", mascot(idle="idle", speak="speak")))),
        "tigerPlayRes": level.file("kicker.zip", rig_package("action_jwkick", ("zuqiu_SkeletonData", kicker()))),
        "bearPrincipalRes": level.file("referee.zip", rig_package("action_soccerreferee",
                                                                  ("brumble_SkeletonData", referee()))),
        "settlementRes": level.file("prize.zip", rig_package("action_soccergameend", ("brumble_SkeletonData", prize()))),
        "penaltyLetterList": level.pictures("ball", [ball_letter(s) for s in said]),
    }
    if sounds_field:
        fields[sounds_field] = level.sounds("ball", said, voice)
    return fields
