"""The topics of the first-generation thinking levels: a spoken question over real pictures, each with its opening,
its right and its wrong animation, for the route map's first level and the first thinking map."""

from kit import rigs
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CREAM, GREEN, SKY, WHITE, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow, seaside
from kit.sound import chime, music, slide, speech
from kit.widgets import card

THINKING_GAME = "20"

# The question, the right picture and the others.
TOPICS = [
    ("哪一个会飞？", "bird", ["cat", "fish", "turtle"], "对啦，小鸟会飞", "再想想，它会飞吗？"),
    ("哪一个是水果？", "apple", ["red_car", "athletic_shoe", "football"], "对啦，苹果是水果", "再想想，它能吃吗？"),
    ("哪一个住在水里？", "fish", ["lion", "chicken", "dog"], "对啦，小鱼住在水里", "再想想，它会游泳吗？"),
    ("哪一个是圆的？", "soccer", ["book", "house", "pencil2"], "对啦，足球是圆的", "再看看，它是圆的吗？"),
    ("下雨天要用什么？", "umbrella", ["sunglasses", "balloon", "ice_cream"], "对啦，下雨要打伞", "再想想，它能挡雨吗？"),
    ("哪一个是红色的？", "strawberry", ["banana", "frog", "cloud"], "对啦，草莓是红色的", "再看看颜色哦"),
]


def opening(title):
    rig = rigs.burst("a_action_animation", radius=600, seconds=2.4)
    rig.part("sign", card("thinking_face", 460, title), hidden=True)
    animation = rig.animations["a_action_animation"]
    animation.scale("sign", {0: 0.2, 0.25: 1.08, 0.35: 1, 0.8: 1, 1: 0.4}).fade("sign", {0: 0, 0.15: 1, 0.85: 1, 1: 0})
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


def backdrop(index):
    return (edge_meadow if index % 2 == 0 else bare_seaside)(1500, 845)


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
        "backgroundPic": served("bg.jpg", backdrop(index)),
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
