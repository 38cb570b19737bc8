"""Ready-made skeletons that many screens need."""

import math

from kit.icons import icon
from kit.palette import CORAL, ORANGE, RAINBOW, faded
from kit.picture import Picture
from kit.skeleton import Skeleton
from kit.widgets import disc, hand, round_button, star

# Each gives the usual length in seconds, and keys the part "body".
PROP_MOVES = {
    "still": (1, lambda a: a),
    "sway": (2.4, lambda a: a.rotate("body", 0, 2, -2, 0).scale("body", 1, 1.02, 1)),
    "float": (2.4, lambda a: a.move("body", (0, 0), (0, 18), (0, 0))),
    "spin": (6, lambda a: a.rotate("body", 0, -360, linear=True)),
    "bounce": (0.8, lambda a: a.scale("body", 1, (1.15, 0.88), (0.94, 1.12), 1)),
    "shake": (0.8, lambda a: a.rotate("body", 0, 10, -10, 7, -7, 0)),
    "appear": (0.6, lambda a: a.scale("body", {0: 0, 0.7: 1.15, 1: 1})),
    "disappear": (0.5, lambda a: a.scale("body", {0: 1, 0.3: 1.15, 1: 0})),
    "pop": (0.5, lambda a: a.scale("body", 1, 1.5).fade("body", 1, 0)),
}


def prop(picture, zoom=1, **animations):
    """One picture that moves. Each keyword names an animation and gives one of PROP_MOVES, or (move, seconds)."""
    rig = Skeleton().part("body", picture, zoom=zoom)
    for name, move in animations.items():
        move, seconds = move if isinstance(move, tuple) else (move, PROP_MOVES[move][0])
        PROP_MOVES[move][1](rig.animation(name, seconds))
    return rig


def burst(*names, pictures=None, radius=260, seconds=1, count=12, at=(0, 0), start=0.2):
    """Stars that fly outward from `at` and fade, under each of the animation names. Nothing shows at rest. They set
    out at `start` of the way: a burst round a picture that must stay in sight starts near its rim."""
    pictures, rig = pictures or [star(72)], Skeleton()
    for index in range(count):
        rig.part(f"piece{index}", pictures[index % len(pictures)], hidden=True)
    for animation in [rig.animation(name, seconds) for name in names]:
        for index in range(count):
            angle, reach = math.tau * index / count, radius * (1, 0.72, 0.86)[index % 3]
            x, y = reach * math.cos(angle), reach * math.sin(angle)
            piece, (cx, cy) = f"piece{index}", at
            animation.move(piece, {0: (cx + x * start, cy + y * start), 0.35: (cx + x * 0.85, cy + y * 0.85),
                                   1: (cx + x, cy + y - 30)}, linear=True)
            animation.rotate(piece, 0, 140).scale(piece, 0.4, 1.1, 0.8).fade(piece, {0: 1, 0.6: 1, 1: 0})
    return rig


def fireworks(*names, seconds=2.4):
    """Three rockets that rise and burst into rings of coloured sparks, one after the other, over and over. Nothing
    shows at rest."""
    rig = Skeleton()
    shells = [((-300, 80), (-40, -420), 0.0, 0), ((260, 220), (30, -460), 0.25, 2), ((-20, -60), (0, -380), 0.5, 4)]
    for shell, ((x, y), _, _, hue) in enumerate(shells):
        rig.part(f"rocket{shell}", disc(26, RAINBOW[hue]), hidden=True)
        for index in range(14):
            spark = Picture(40).circle(20, 20, 14, RAINBOW[(hue + index) % len(RAINBOW)])
            rig.part(f"spark{shell}_{index}", spark, hidden=True)
    for animation in [rig.animation(name, seconds) for name in names]:
        for shell, ((x, y), (dx, dy), start, _) in enumerate(shells):
            burst_at = start + 0.25
            rocket = f"rocket{shell}"
            animation.move(rocket, {0: (x + dx, y + dy), start: (x + dx, y + dy), burst_at: (x, y)})
            animation.fade(rocket, {0: 0, start: 0, start + 0.01: 1, burst_at: 1, burst_at + 0.01: 0, 1: 0})
            for index in range(14):
                angle = math.tau * index / 14
                reach = (230, 180)[index % 2]
                out = (x + reach * math.cos(angle), y + reach * math.sin(angle))
                spark = f"spark{shell}_{index}"
                animation.move(spark, {0: (x, y), burst_at: (x, y), min(burst_at + 0.3, 1): out,
                                       1: (out[0], out[1] - 60)}, linear=True)
                animation.scale(spark, {0: 0.3, burst_at: 0.3, min(burst_at + 0.2, 1): 1.2, 1: 0.6})
                animation.fade(spark, {0: 0, burst_at: 0, burst_at + 0.01: 1, min(burst_at + 0.45, 1): 1, 1: 0})
    return rig


def confetti(*names, seconds=2):
    pieces = [Picture(44, 26).inset(1, 8, color) for color in RAINBOW]
    return burst(*names, pictures=pieces, radius=760, seconds=seconds, count=47)


def sounding_button(sign="speaker", color=ORANGE, size=160, animation="animation"):
    """A round button that sends out ripples while its one animation plays."""
    rig = Skeleton().part("ripple", disc(size, faded(color, 0.6)), hidden=True)
    rig.part("body", round_button(sign, color, size * 1.5), zoom=1 / 1.5)
    rig.animation(animation, 0.9).scale("ripple", 1, 1.45).fade("ripple", 1, 0).scale("body", 1, 1.08, 1)
    return rig


def record_button(size=240):
    """A microphone with three animations: recording starts, goes on, and is saved."""
    rig = sounding_button("microphone", CORAL, size, "loop")
    rig.part("saved", icon("white_check_mark", size * 0.4), at=(size * 0.36, -size * 0.36), hidden=True)
    loop = rig.animations.pop("loop")
    rig.animation("start", 0.3).scale("body", 1, 0.88, 1)
    rig.animations["loop"] = loop
    rig.animation("saved", 1).fade("saved", 0, 1, 1, 0).scale("saved", 0, 1.2, 1, 1)
    return rig


def tap_hint(animation="animation"):
    """A hand that taps the origin."""
    rig = Skeleton().part("ripple", disc(120, faded(ORANGE, 0.7)), hidden=True).part("hand", hand(), offset=(18, -90))
    tap = rig.animation(animation, 1.2).move("hand", (24, -30), (0, 0), (24, -30))
    tap.scale("ripple", {0.45: 0.2, 1: 1.3}).fade("ripple", {0.44: 0, 0.45: 1, 1: 0})
    return rig


def swipe_hint(animation="animation", reach=200):
    """A hand that swipes to the left."""
    rig = Skeleton().part("hand", hand(), offset=(18, -90))
    swipe = rig.animation(animation, 1.6).move("hand", {0: (reach, 0), 0.15: (reach, 0), 0.8: (-reach, 0)})
    swipe.fade("hand", {0: 0, 0.15: 1, 0.8: 1, 1: 0})
    return rig
