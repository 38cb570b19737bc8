"""The toddlers' animated lessons, in which a tap or a long press moves the story on."""

import math

from kit import scenery
from kit.mascot import MOVES, add_mascot
from kit.output import bundle, package
from kit.palette import CREAM, GRAY, GREEN, LEAF, ORANGE, SAND, SKY, WHITE, WOOD, darker, faded, lighter
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.sound import chime, rustle, slide, speech
from kit.widgets import disc, hand
from recipes.single_choice import NATURE, YOUNGER, Questions

CLICK, LONG_PRESS = "7", "8"
# A phone sees 800 of the height and a pad 1500 of the width, so scenery is larger both ways.
STAGE = (2000, 1240)


def countryside(window=False, home=None):
    """Seen through a `window`, whose edges would leave only the tips of the sun's rays and a sliver of the far cloud,
    the scene leaves those two out, keeps its cloud inside the window, and may show an animal's `home` on the grass: a
    drawing made on demand and how far right of the middle it stands."""
    land = scenery.wave(Picture(STAGE[0] // 2, STAGE[1] // 2, (SKY, CREAM)), 0.6, 0.03, 1.4, lighter(GREEN, 0.5), 1)
    scenery.wave(land, 0.67, 0.012, 1, (lighter(GREEN, 0.25), GREEN), 3)
    rig = Skeleton().part("land", land, zoom=2)
    if not window:
        rig.part("sun", thing("sunny", 190), at=(500, 280))
        rig.part("near", scenery.cloud(260), at=(-430, 280))
        rig.part("far", scenery.cloud(170), at=(230, 330))
    else:
        rig.part("near", scenery.cloud(180), at=(-300, 240))
    if window and home:
        draw, across = home
        picture = draw()
        rig.part("home", picture, at=(across, -192 + picture.height / 2))
    drift = rig.animation("drift", 24)
    if not window:
        drift.rotate("sun", 0, -360, linear=True)
    drift.move("near", (0, 0), (120 if not window else 60, 0), (0, 0))
    if not window:
        drift.move("far", (0, 0), (-90, 0), (0, 0))
    return rig


def flowers():
    rig, tulip = Skeleton(), thing("tulip", 110)
    sway = rig.animation("sway", 3)
    # The left pair stands clear of the corner where the reward's treasure box lands.
    for index, x in enumerate((-540, -460, 600, 680)):
        rig.part(f"tulip{index}", tulip, at=(x, -395 + index % 2 * 20), offset=(0, 50))
        sway.rotate(f"tulip{index}", *((-6, 6, -6) if index % 2 else (6, -6, 6)))
    return rig


class Story:
    """The mascot, a pointing hand, and whatever the story adds to `rig` before it calls `show_hand_at`."""

    def __init__(self, mascot_at):
        self.rig, self.sounds = add_mascot(Skeleton(), at=mascot_at), {}

    def show_hand_at(self, at):
        self.rig.part("ripple", disc(170, faded(ORANGE, 0.7)), at=at, hidden=True)
        self.rig.part("hand", hand(), at=at, offset=(18, -90), hidden=True)

    def step(self, name, move, seconds=0, say=None, effect=None):
        sound = speech(say) if say else None
        animation = self.rig.animation(name, max(seconds, sound.seconds + 0.3 if sound else 0))
        MOVES[move][1](animation)
        if sound or effect:
            self.sounds[f"{name}.mp3"] = sound & effect if sound and effect else sound or effect
            animation.event(name, 0.05)
        return animation

    def waiting(self, name, holds=False):
        idle = self.step(name, "idle", 2.4).fade("hand", 1)
        if holds:
            idle.move("hand", {0: (30, -40), 0.15: (0, 0), 0.85: (0, 0), 1: (30, -40)})
            return idle.scale("ripple", {0.15: 0.2, 0.85: 1.4}).fade("ripple", {0.14: 0, 0.15: 1, 0.8: 1, 0.9: 0})
        idle.move("hand", (30, -40), (0, 0), (30, -40), (0, 0), (30, -40))
        return idle.scale("ripple", {0.25: 0.2, 0.5: 1.2, 0.75: 0.2, 1: 1.2}).fade(
            "ripple", {0.24: 0, 0.25: 1, 0.5: 0, 0.74: 0, 0.75: 1, 1: 0})

    def package(self, suffix):
        layers = [self.rig.files(), flowers().files("loop1_SkeletonData"), countryside().files("loop2_SkeletonData")]
        return package({f"Android/spine.{suffix}": bundle(*layers, self.sounds)})


def growing(opening, first, stages, base=None):
    """A tap story. Each stage is (what to say, the picture it leads to, what to say then)."""
    story, place = Story((-380, -90)), (220, -270)
    if base:
        story.rig.part("base", base, at=place)
    for index, picture in enumerate([first, *(picture for _, picture, _ in stages)]):
        story.rig.part(f"form{index}", picture, at=place, offset=(0, picture.height / 2 - 10), hidden=index > 0)
    story.show_hand_at((place[0] + 120, place[1] + 90))

    def showing(animation, form):
        return animation.fade("form0", 0).fade(f"form{form}", 1)

    story.step("opening", "wave", say=opening)
    for form, (ask, _, praise) in enumerate(stages):
        showing(story.step(f"guide{form}", "speak", say=ask), form).fade("hand", 0, 1, 1)
        showing(story.waiting(f"idle{form}"), form)
        change = showing(story.step(f"act{form}", "cheer", 2, praise, chime("C5 E5 G5") * 0.4), form)
        change.fade(f"form{form}", {0: 1, 0.2: 1, 0.25: 0}).rotate(f"form{form}", {0: 0, 0.07: 8, 0.14: -8, 0.2: 0})
        change.fade(f"form{form + 1}", {0.2: 0, 0.25: 1}).scale(f"form{form + 1}", {0.2: 0.5, 0.4: 1.12, 0.5: 1})
    return story.package("click")


def tilled(width, height):
    """A patch of dug earth, lighter on top, with a few clods."""
    p = Picture(width, height)
    earth = (lighter(WOOD, 0.15), WOOD)
    # Low enough that the outline stays inside the picture's bottom edge.
    p.ellipse(width / 2, height * 0.52, width / 2 - 10, min(height * 0.46, height * 0.48 - 6), earth, darker(WOOD, 0.2))
    clods = ((0.23, 0.62, 0.062), (0.75, 0.65, 0.05), (0.37, 0.79, 0.042), (0.64, 0.37, 0.038), (0.81, 0.46, 0.035))
    for x, y, r in clods:
        p.circle(width * x, height * y, min(width, height * 2) / 2 * r, darker(WOOD, 0.12))
    return p


def sunflower():
    soil = tilled(380, 120).ellipse(190, 62, 66, 17, darker(WOOD, 0.45), darker(WOOD, 0.55), 4)
    return growing("我们来种向日葵吧！", thing("chestnut", 130), [
        ("点一点，给种子浇浇水。", thing("seedling", 230), "发芽啦！"),
        ("再点一点，晒晒太阳。", thing("herb", 360), "长高啦！"),
        ("再点一点，会怎么样呢？", thing("sunflower", 500), "开花啦！真漂亮！"),
    ], soil)


def egg(width=240, height=300):
    """Narrower at the top, lit from the upper left, with a few freckles and the shadow it sits in."""
    p = Picture(width, height).ellipse(width / 2, height - 16, width * 0.4, 13, faded(darker(GREEN, 0.3), 0.35))
    rx, ry, cy = width * 0.45, height * 0.45, height * 0.49
    for step in range(73):
        t = math.tau * step / 72
        p.pen.line_to(width / 2 + rx * math.sin(t) * (1 - 0.13 * math.cos(t)), cy - ry * math.cos(t))
    p.pen.close_path()
    p.paint((WHITE, CREAM, SAND), darker(SAND, 0.2), 6)
    for x, y, r in ((0.62, 0.36, 7), (0.38, 0.55, 5), (0.66, 0.62, 9), (0.5, 0.78, 6), (0.3, 0.33, 4)):
        p.circle(width * x, height * y, r, faded(darker(SAND, 0.35), 0.45))
    return p.ellipse(width * 0.36, height * 0.3, width * 0.07, height * 0.11, faded(WHITE, 0.8), angle=20)


def chick():
    return growing("咦，这里有一个蛋！", egg(), [
        ("点一点，敲敲蛋壳。", thing("hatching_chick", 340), "小鸡出来啦！"),
        ("再点一点，帮帮小鸡。", thing("hatched_chick", 420), "小鸡，你好！"),
    ])


def pressing(opening, ask, cheer, effect, add_parts, move):
    """A long-press story, whose one interaction lasts seven seconds."""
    story = Story((-480, -110))
    add_parts(story.rig)
    story.show_hand_at((170, -90))
    story.step("opening", "wave", say=opening)
    story.step("guide", "speak", say=ask).fade("hand", 0, 1, 1)
    story.waiting("idle", holds=True)
    move(story.step("act", "cheer", 7, effect=effect).event("cheer", 5.8))
    story.sounds["cheer.mp3"] = speech(cheer)
    return story.package("longpress")


def red_balloon(size=260):
    """Round and shiny, since it is blown up to more than twice its size."""
    p, x, red = Picture(size), size / 2, "#f0525f"
    p.pen.move_to(x, size * 0.76)
    p.pen.curve_to(x - size * 0.12, size * 0.84, x + size * 0.1, size * 0.9, x - size * 0.03, size * 0.99)
    p.paint(None, GRAY, size * 0.02)
    # The tied neck: a little fan below the balloon, gathered into a round knot where the string starts.
    p.polygon([(x, size * 0.7), (x - size * 0.045, size * 0.765), (x + size * 0.045, size * 0.765)], darker(red, 0.2),
              darker(red, 0.2), size * 0.012)
    p.ellipse(x, size * 0.768, size * 0.026, size * 0.017, darker(red, 0.3))
    p.ellipse(x, size * 0.38, size * 0.3, size * 0.34, (lighter(red, 0.2), red, darker(red, 0.15)), darker(red, 0.3),
              size * 0.015)
    p.ellipse(x - size * 0.11, size * 0.22, size * 0.05, size * 0.1, faded(WHITE, 0.75), angle=25)
    return p.circle(x - size * 0.05, size * 0.11, size * 0.02, faded(WHITE, 0.75))


def balloon():
    def add_parts(rig):
        rig.part("balloon", red_balloon(), at=(120, -270), offset=(0, 120))

    def swell(act):
        # It drifts aside, not up: a phone's reward stars fly along the top of the screen, above the full balloon.
        act.scale("balloon", {0: 1, 0.8: 1.85}, linear=True).move("balloon", {0.8: (0, 0), 1: (60, 0)})

    return pressing("我们来吹气球吧！", "按住屏幕，不要松手。", "好大的气球！", slide(220, 660, 5.6) * 0.25, add_parts, swell)


def carrot():
    def add_parts(rig):
        # Tilled earth with the hole that the carrot comes out of, so the carrot plainly grew there. The hole's far
        # lip lies on the mound's far rim, so the pulled carrot stands in the hole and does not hover behind it.
        mound = tilled(520, 260).ellipse(260, 50, 78, 26, darker(WOOD, 0.45), darker(WOOD, 0.55), 4)
        rig.part("carrot", Picture(480).emoji("carrot", 240, 240, 340, -45), at=(120, -150))
        rig.part("mound", mound.ellipse(110, 70, 34, 14, LEAF, angle=-30), at=(120, -270))

    def pull(act):
        # Out with a tug, and it comes to rest with its tip in the hole.
        act.move("carrot", {0: (0, 0), 0.78: (0, 110), 0.88: (0, 200), 1: (0, 150)})
        act.rotate("carrot", *[0, 6, -6] * 5, 0, 0, 0)

    return pressing("好大一个胡萝卜！", "按住屏幕，用力拔。", "拔出来啦！", rustle(5.6) * 0.4, add_parts, pull)


def build(out):
    q = Questions(out, 8410)

    def question(kind, make, **more):
        content = {"resource": out.served(f"{make.__name__}.zip", make()), **more}
        return 1, {"quesType": kind, "fieldValue": NATURE[0], "fieldName": NATURE[1], "quesContent": content}

    q.lesson("tap-stories", "Tap stories: grow a sunflower and hatch a chick", "sunflower", YOUNGER,
             question(CLICK, sunflower), question(CLICK, chick))
    q.lesson("press-stories", "Long press: blow up a balloon and pull a carrot", "balloon", YOUNGER,
             question(LONG_PRESS, balloon), question(LONG_PRESS, carrot, isShock="1"))
