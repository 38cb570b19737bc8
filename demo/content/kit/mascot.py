"""Tumbo, a round little sprout. It stands about 400 high with the origin in its belly.

    mascot(idle="idle", right="cheer", speak=("speak", 2)).files("tumbo_SkeletonData")
"""

from kit.palette import CORAL, CREAM, GREEN, INK, LEAF, ORANGE, WHITE, darker, faded, lighter
from kit.picture import Picture
from kit.skeleton import Skeleton

# Drawn larger than life, since screens scale it up.
DETAIL = 1.5


def _piece(width, height, draw):
    picture = Picture(width * DETAIL, height * DETAIL)
    with picture.at(*picture.center, DETAIL):
        draw(picture)
    return picture


def _body(p, color):
    p.ellipse(0, 0, 150, 142, (lighter(color, 0.25), color), darker(color, 0.3), 7)
    p.ellipse(0, 84, 82, 50, faded(CREAM, 0.85))
    for side in (-1, 1):
        p.ellipse(side * 96, 6, 24, 15, faded(CORAL, 0.65))


def _sprout(p):
    p.line([(0, 48), (0, 8)], LEAF, 11)
    p.ellipse(-30, -8, 34, 17, GREEN, LEAF, 5, 28).ellipse(34, -16, 40, 20, GREEN, LEAF, 5, -32)


def _eyes(p):
    for x in (-54, 54):
        p.ellipse(x, 0, 18, 23, INK).circle(x + 5, -8, 7, WHITE).circle(x - 6, 9, 3, WHITE)


def _glad_eyes(p):
    """Eyes closed in a smile, for the happy moods."""
    for x in (-54, 54):
        p.arc(x, 10, 20, 200, 340, INK, 8)


def _ponder(p):
    """Three little dots that rise from the head while it thinks."""
    for index, (x, y) in enumerate([(-30, 20), (0, -4), (34, -26)]):
        p.circle(x, y, 9 + index * 3, WHITE, lighter(INK, 0.55), 4)


def add_mascot(rig, color=ORANGE, at=(0, 0), parent="root"):
    """Adds the parts to a larger rig. The part "mascot" carries the others; MOVES animates them."""

    def part(name, size, draw, **placement):
        rig.part(name, _piece(*size, draw), zoom=1 / DETAIL, **({"parent": "body"} | placement))

    rim = darker(color, 0.3)
    rig.part("mascot", at=at, parent=parent)
    for side, sign in (("left", -1), ("right", 1)):
        part(f"{side}_foot", (96, 60), lambda p: p.ellipse(0, 0, 43, 25, darker(color, 0.12), rim, 7),
             at=(sign * 62, -146), parent="mascot")
        part(f"{side}_arm", (100, 76), lambda p: p.ellipse(0, 0, 46, 23, color, rim, 7, sign * 25),
             at=(sign * 128, -20), offset=(sign * 34, -16))
    part("sprout", (160, 112), _sprout, at=(0, 136), offset=(0, 44))
    part("body", (312, 296), lambda p: _body(p, color), parent="mascot")
    part("eyes", (152, 52), _eyes, at=(0, 32))
    part("glad_eyes", (152, 52), _glad_eyes, at=(0, 32), hidden=True)
    part("ponder", (110, 90), _ponder, at=(140, 150), hidden=True)
    part("smile", (72, 40), lambda p: p.arc(0, -18, 28, 30, 150, INK, 7), at=(0, -12))
    part("mouth", (60, 52), lambda p: p.ellipse(0, 0, 27, 22, INK).ellipse(0, 10, 16, 10, CORAL),
         at=(0, -18), hidden=True)
    return rig


def _idle(a):
    a.scale("body", 1, (1.02, 0.97), 1).rotate("sprout", 0, 9, -7, 0)
    a.scale("eyes", {0: 1, 0.7: 1, 0.74: (1, 0.1), 0.78: 1})


def _speak(a):
    _idle(a)
    a.fade("mouth", 1).fade("smile", 0).scale("mouth", *[(1, 0.35), 1] * max(1, round(a.seconds * 3)), (1, 0.35))
    a.rotate("right_arm", 0, 35, 10, 35, 0)


def _wave(a):
    _idle(a)
    a.rotate("right_arm", 0, 85, 45, 85, 45, 85, 0).rotate("body", 0, 5, 5, 0).fade("mouth", 0, 1, 1, 1, 0)


def _walk(a):
    a.move("left_foot", (-18, 0), (0, 26), (18, 0), (0, 0), (-18, 0))
    a.move("right_foot", (18, 0), (0, 0), (-18, 0), (0, 26), (18, 0))
    a.move("body", (0, 0), (0, 14), (0, 0), (0, 14), (0, 0)).rotate("body", -6, 2, -6).move("eyes", (16, 0))
    a.move("smile", (16, 0)).rotate("left_arm", -25, 20, -25).rotate("right_arm", -20, 25, -20)
    a.rotate("sprout", 16, 4, 16, 4, 16)


def _glad(a):
    a.fade("eyes", 0).fade("glad_eyes", 1)


def _cheer(a):
    a.move("mascot", (0, 0), (0, 80), (0, 0), (0, 60), (0, 0)).fade("mouth", 1).rotate("sprout", 0, 14, -14, 14, 0)
    a.rotate("left_arm", 0, -85, -50, -85, 0).rotate("right_arm", 0, 85, 50, 85, 0)
    _glad(a)


def _happy(a):
    """A little bounce with a wide smile: pleased, not yet jumping for joy."""
    _glad(a)
    a.move("mascot", (0, 0), (0, 24), (0, 0), (0, 24), (0, 0)).scale("body", 1, (1.04, 0.96), 1, (1.04, 0.96), 1)
    a.rotate("left_arm", 0, -30, 0, -30, 0).rotate("right_arm", 0, 30, 0, 30, 0).rotate("sprout", 0, 10, -10, 10, 0)


def _think(a):
    """Head aside, an arm raised a little, eyes up, and a few dots rising."""
    a.rotate("body", 0, 7, 7, 7, 0).move("eyes", (0, 0), (14, 10), (14, 10), (14, 10), (0, 0))
    a.rotate("right_arm", 0, 50, 40, 50, 0).rotate("sprout", 0, -12, -6, -12, 0)
    a.fade("ponder", 0, 1, 1, 1, 0).move("ponder", (0, -20), (0, 0), (0, 12), (0, 20), (0, 30))


def _try_again(a):
    """After a miss: a kind nod and a small wave that say "once more", with the smile kept."""
    _idle(a)
    a.move("mascot", (0, 0), (0, -14), (0, 0), (0, -14), (0, 0)).rotate("body", 0, -4, 0, -4, 0)
    a.rotate("left_arm", 0, -60, -35, -60, 0).rotate("sprout", 0, -14, 6, 0)


def _sad(a):
    a.rotate("body", 0, 6, -6, 6, 0).rotate("sprout", 0, -45, -45, -45, 0).scale("smile", 1, *[(1, -1)] * 4, 1)
    a.rotate("left_arm", 0, 25, 25, 0).rotate("right_arm", 0, -25, -25, 0)


# Each gives the usual length in seconds, and what keys an animation.
MOVES = {
    "idle": (2.4, _idle),
    "speak": (1.4, _speak),
    "wave": (1.6, _wave),
    "walk": (0.8, _walk),
    "run": (0.45, _walk),
    "cheer": (1.2, _cheer),
    "happy": (1.2, _happy),
    "think": (2, _think),
    "try_again": (1.4, _try_again),
    "sad": (1.4, _sad),
    "appear": (0.6, lambda a: a.scale("mascot", {0: 0, 0.7: 1.12, 1: 1})),
    "disappear": (0.5, lambda a: a.scale("mascot", {0: 1, 0.3: 1.12, 1: 0})),
}


def perform(rig, name, move, seconds=None):
    """Adds the animation `name`, in which the mascot makes one of MOVES, and gives it for further keys."""
    usual, key = MOVES[move]
    animation = rig.animation(name, seconds or usual)
    key(animation)
    return animation


def mascot(color=ORANGE, **animations):
    """Each keyword names an animation and gives its move, or (move, seconds). With none, it has all of MOVES."""
    rig = add_mascot(Skeleton(), color)
    for name, move in (animations or {move: move for move in MOVES}).items():
        perform(rig, name, *(move if isinstance(move, tuple) else (move,)))
    return rig


def portrait(size=400, move="wave", color=ORANGE):
    """A still of the mascot early in a move, arms and all: spread wide they reach 480 across."""
    rig = mascot(color, pose=move)
    rig.animations["pose"].move("mascot", (0, 0))
    return rig.draw(Picture(size), size / 2, size * 0.57, size / 480, "pose", MOVES[move][0] * 0.22)
