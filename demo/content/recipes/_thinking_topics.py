"""The topics of the first-generation thinking levels: a spoken question over real pictures, each with its opening,
its right and its wrong animation, for the route map's first level and the first thinking map."""

import math

from kit import rigs
from kit.mascot import add_mascot, perform, portrait
from kit.output import bundle, package
from kit.palette import GRAY, INK, ORANGE, WHITE, YELLOW, darker, lighter
from kit.picture import Picture
from kit.scenery import meadow, seaside
from kit.sound import chime, music, slide, speech
from kit.skeleton import Skeleton
from kit.widgets import card, disc, panel, star

THINKING_GAME = "20"


def bulb(size=256):
    """A bright idea: a glowing light bulb with rays about it, the sign of a thinking game."""
    p = Picture(size)
    with p.at(size / 2, size / 2, size / 256):
        for degrees in (-90, -55, -125, -20, -160, 15, -195):
            angle, inner, outer = math.radians(degrees), 92, 118
            p.line([(inner * math.cos(angle), -14 + inner * math.sin(angle)),
                    (outer * math.cos(angle), -14 + outer * math.sin(angle))], YELLOW, 12)
        p.circle(0, -26, 70, (lighter(YELLOW, 0.45), YELLOW), darker(YELLOW, 0.35), 7)
        p.polygon([(-34, 24), (34, 24), (26, 52), (-26, 52)], YELLOW, darker(YELLOW, 0.35), 6)
        p.ellipse(-26, -52, 16, 26, lighter(YELLOW, 0.8), angle=30)
        p.line([(-18, 18), (-10, -14), (0, 4), (10, -14), (18, 18)], darker(YELLOW, 0.45), 5)
        for y in (60, 76, 92):
            p.box(-30, y - 8, 60, 16, 8, lighter(GRAY, 0.2), darker(GRAY, 0.3), 4)
        p.ellipse(0, 104, 14, 8, darker(GRAY, 0.4))
    return p

# The question, the right picture and the others.
TOPICS = [
    ("哪一个会飞？", "bird", ["cat", "fish", "turtle"], "对啦，小鸟会飞", "再想想，它会飞吗？"),
    ("哪一个是水果？", "apple", ["red_car", "athletic_shoe", "football"], "对啦，苹果是水果", "再想想，它能吃吗？"),
    ("哪一个住在水里？", "fish", ["lion", "chicken", "dog"], "对啦，小鱼住在水里", "再想想，它会游泳吗？"),
    ("哪一个是圆的？", "soccer", ["book", "house", "pencil2"], "对啦，足球是圆的", "再看看，它是圆的吗？"),
    ("下雨天要用什么？", "umbrella", ["sunglasses", "balloon", "ice_cream"], "对啦，下雨要打伞", "再想想，它能挡雨吗？"),
    ("哪一个是红色的？", "strawberry", ["banana", "frog", "cloud"], "对啦，草莓是红色的", "再看看颜色哦"),
]


# The game's backdrop covers a node of this size, centred on its design. The row of options stands from 230 below
# the middle to 170 above it, on a route map's board up to 270, and a phone shows 642 above it: the question's sign
# hangs in the sky between, in the node's units, y up, so that neither the board nor a phone's top edge touch it.
BACKDROP_NODE, BACKDROP = (3000, 1760), (2600, 1464)
SIGN_AT, SIGN_SIZE = 432, (1240, 230)


def question_sign(question):
    """The question on a board, after a round sign that asks."""
    width, height = SIGN_SIZE
    picture = panel(width, height)
    mark = height * 0.66
    picture.paste(disc(mark + 16, WHITE), height * 0.62, height / 2).paste(disc(mark, ORANGE), height * 0.62, height / 2)
    picture.text("?", height * 0.62, height / 2, mark * 0.7, WHITE)
    return picture.text(question, (width + height * 1.1) / 2, height / 2, height * 0.42, INK, fit=width - height * 1.5)


def opening(title):
    """Tumbo wonders, and the question lands on its sign in the sky, where the backdrop keeps it once the opening
    fades: away from the options, which show meanwhile."""
    rig = Skeleton()
    sparks = [(side, angle) for side in (-1, 1) for angle in (-35, -10, 15, 40)]
    for index in range(len(sparks)):
        rig.part(f"spark{index}", star(72), at=(0, SIGN_AT), hidden=True)
    rig.part("sign", question_sign(title), at=(0, SIGN_AT), hidden=True)
    rig.part("thinker", portrait(300, "think"), at=(-SIGN_SIZE[0] / 2 - 120, SIGN_AT), hidden=True)
    animation = rig.animation("a_action_animation", 2.4)
    # The sparks fly out of the sign's ends, level enough to stay in the sky over the options.
    for index, (side, angle) in enumerate(sparks):
        start = (side * SIGN_SIZE[0] * 0.4, 0)
        reach = (side * (SIGN_SIZE[0] / 2 + 260 * math.cos(math.radians(angle))), 200 * math.sin(math.radians(angle)))
        animation.move(f"spark{index}", {0: start, 0.2: start, 0.55: reach, 1: (reach[0], reach[1] + 30)})
        animation.rotate(f"spark{index}", 0, 140).scale(f"spark{index}", 0.4, 1.1, 0.8)
        animation.fade(f"spark{index}", {0: 0, 0.2: 0, 0.25: 1, 0.7: 1, 1: 0})
    animation.scale("sign", {0: 0.2, 0.25: 1.08, 0.35: 1}).fade("sign", {0: 0, 0.15: 1, 0.85: 1, 1: 0})
    animation.scale("thinker", {0: 0.3, 0.3: 1.1, 0.4: 1, 0.8: 1, 1: 0.6})
    animation.fade("thinker", {0: 0, 0.2: 1, 0.8: 1, 1: 0})
    animation.event("hello", 0.2)
    return rig


def feedback(name, move, cheer):
    rig = add_mascot(rigs.confetti(name, seconds=2.2) if cheer else rigs.burst(name, radius=1, count=1))
    perform(rig, name, move, 2.2)
    rig.animations[name].event("say", 0.3)
    return rig


def animation_package(bundle_name, rig, asset, words):
    return package({f"Android/spine.{bundle_name}": bundle(rig.files(asset),
                                                            {"say.mp3": speech(words), "hello.mp3": chime("C5 E5 G5")})})


# Trees at the very sides of a meadow as wide as a phone's screen, small enough to stand wholly outside the middle
# that a pad shows: a phone sees them whole and a pad not at all, rather than half a tree at its edge.
EDGE_TREES = ((0, 0.2), (1, 0.2))


def edge_meadow(width, height, *args):
    return meadow(width, height, *args, trees=EDGE_TREES)


def bare_seaside(width, height):
    """The seaside without its palm, which would stand cut at the edge of a phone and of a pad."""
    return seaside(width, height, palm=None)


def backdrop(index, question):
    """Drawn near the size that the screen shows it, so that the question's letters stay sharp."""
    width, height = BACKDROP
    picture = (edge_meadow if index % 2 == 0 else bare_seaside)(width, height)
    scale = max(BACKDROP_NODE[0] / width, BACKDROP_NODE[1] / height)
    return picture.paste(question_sign(question), width / 2, height / 2 - SIGN_AT / scale, 1 / scale)


def topic(out, folder, number, index, with_opening=True, tip_time=0):
    question, right, others, praise, hint = TOPICS[index % len(TOPICS)]
    # Topics of one level share their cache folder, so their files are named apart.
    served = lambda name, content: out.served(f"{folder}/{number}/q{index}_{name}", content)
    names = [right, *others]
    choices = [{"key": 10 + k, **served(f"{name}.png", card(name, 400))} for k, name in enumerate(names)]
    content = {
        "chooiseList": choices,
        "optionNumber": len(choices),
        "answer": "10",
        "tipTime": tip_time,
        "subjectAudio": served("question.mp3", speech(question)),
        "tipAudio": served("tip.mp3", speech("点一点，" + question)),
        "trueAudio": served("right.mp3", chime("C5 E5 G5 C6")),
        "falseAudio": served("wrong.mp3", slide(420, 220, 0.35)),
        "backgroundAudio": served("music.mp3", music(0.3)),
        "backgroundPic": served("bg.jpg", backdrop(index, question)),
        "trueAnimation": served("right.zip", animation_package("truefbanim", feedback("b_right_animation", "cheer", True),
                                                               "action2_SkeletonData", praise)),
        "falseAnimation": served("wrong.zip", animation_package("falsefbanim", feedback("c_wrong_animation", "try_again", False),
                                                                "action3_SkeletonData", hint)),
    }
    if with_opening:
        content["startAnimation"] = served("opening.zip", animation_package("openshowanim", opening(question),
                                                                            "action1_SkeletonData", question))
    return {"id": 3000 + number * 10 + index, "quesType": THINKING_GAME, "subType": "1", "gameMonth": 202409,
            "quesContent": content}
