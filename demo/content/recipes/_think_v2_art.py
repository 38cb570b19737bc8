"""What every level of the second thinking map may carry: the opening show, the persona, the end animation and the end
picture, each a package that the loader unpacks into the level's folder (a page's persona into its page folder)."""

import cairo

from kit import rigs
from kit.mascot import MOVES, add_mascot, mascot
from kit.output import bundle, package
from kit.palette import BLUE, CREAM, GREEN, ORANGE, PINK, YELLOW, darker, lighter
from kit.picture import Picture
from recipes._thinking_topics import bulb, edge_meadow
from kit.sound import chime, speech
from kit.widgets import card, panel, rays, star


def spine_package(name, rig, voices=None):
    """A package holding the bundle "action_<name>": its skeleton "action_SkeletonData" and the voices of its events."""
    return package({f"Android/spine.action_{name}": bundle(rig.files("action_SkeletonData"), voices or {})})


def opening_show(words="小朋友，我们一起来动动脑筋吧！", title="动动脑筋"):
    """The sign of the day's thinking game, waved in by Tumbo, who greets the child."""
    rig = rigs.burst("appear", pictures=[star(80, YELLOW), star(60, PINK)], radius=760, seconds=3.2, count=16)
    sign = panel(1100, 380, CREAM, ORANGE, 80).paste(bulb(270), 170, 190).text(title, 660, 190, 150)
    rig.part("sign", sign, at=(120, 220), hidden=True)
    add_mascot(rig, at=(-620, -160))
    appear = rig.animations["appear"]
    appear.scale("sign", {0: 0.2, 0.2: 1.08, 0.3: 1, 0.85: 1, 1: 0.3}).fade("sign", {0: 0, 0.12: 1, 0.88: 1, 1: 0})
    MOVES["wave"][1](appear)
    appear.scale("mascot", {0: 0, 0.15: 1.1, 0.22: 1, 0.85: 1, 1: 0})
    appear.event("hello", 0.3)
    return spine_package("openshow", rig, {"hello.mp3": speech(words)})


def persona(color=ORANGE, hello="我来考考你！"):
    """The character who asks a page's question: it walks in, speaks, cheers or encourages, and leaves."""
    rig = mascot(color, **{"in": ("appear", 0.8), "speak": ("speak", 1.4), "idle": "idle", "right": ("cheer", 1.2),
                           "wrong": ("try_again", 1.2), "out": ("disappear", 0.6)})
    rig.animations["in"].event("hello", 0.3)
    rig.animations["right"].event("great", 0.15)
    rig.animations["wrong"].event("again", 0.15)
    voices = {"hello.mp3": speech(hello), "great.mp3": speech("真棒！"), "again.mp3": speech("再想一想哦。")}
    return spine_package("persona", rig, voices)


def end_hill(width=1300, height=380):
    """A round green hill with flowers and two bushes, for Tumbo to stand on when the end has no picture of its own."""
    p = Picture(width, height)
    p.ellipse(width / 2, height * 0.62, width * 0.48, height * 0.36, (lighter(GREEN, 0.3), GREEN), darker(GREEN, 0.15), 6)
    for x, name, size in ((0.16, "deciduous_tree", 220), (0.84, "evergreen_tree", 200)):
        p.emoji(name, width * x, height * 0.5 - size * 0.35, size)
    for x, y, name in ((0.3, 0.72, "tulip"), (0.42, 0.86, "blossom"), (0.6, 0.84, "tulip"), (0.7, 0.7, "blossom")):
        p.emoji(name, width * x, height * y, 64)
    return p


def soft_rays(size, color):
    """Rays that die away well inside their picture, so that no straight end or picture edge shows as they turn."""
    picture = rays(size, color)
    middle = size / 2
    fade = cairo.RadialGradient(middle, middle, size * 0.2, middle, middle, size * 0.47)
    fade.add_color_stop_rgba(0, 0, 0, 0, 1)
    fade.add_color_stop_rgba(1, 0, 0, 0, 0)
    picture.pen.set_operator(cairo.OPERATOR_DEST_IN)
    picture.pen.set_source(fade)
    picture.pen.paint()
    picture.pen.set_operator(cairo.OPERATOR_OVER)
    return picture


def end_animation():
    """Tumbo jumps for joy on a hill, under turning rays and a shower of confetti."""
    rig = rigs.confetti("animation", seconds=2.4)
    rig.part("rays", soft_rays(1100, lighter(YELLOW, 0.3)), at=(0, 40))
    rig.part("hill", end_hill(), at=(0, -260))
    add_mascot(rig)
    rig.animations["animation"].rotate("rays", 0, -30, linear=True).fade("rays", 0.7, 0.9, 0.7)
    MOVES["cheer"][1](rig.animations["animation"])
    rig.animations["animation"].event("yay", 0.2)
    return spine_package("settlement", rig, {"yay.mp3": chime("C5 E5 G5 C6 E6")})


def end_picture():
    """A sunny meadow behind the end panel's stars and mascot."""
    return edge_meadow(1500, 880, (lighter(BLUE, 0.5), CREAM), GREEN)


def end_voice():
    return speech("你真棒，今天的思维游戏完成啦！")


def option_card(name, size=280):
    return card(name, size)


def framed_scene(width, height, scene):
    """A picture of a place, framed as a board on the wall."""
    board = panel(width + 40, height + 40, CREAM, YELLOW, 50)
    return board.paste(scene, *board.center)

