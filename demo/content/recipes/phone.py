"""The mascot's phone calls, played upright: rock-paper-scissors and pick-n-of-six, in one course of five calls."""

import math

from kit import rigs, scenery
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, LEAF, ORANGE, SKY, TEAL, WHITE, YELLOW, darker, faded, lighter
from kit.picture import Picture, thing
from kit.served import Served
from kit.skeleton import Skeleton
from kit.sound import chime
from kit.widgets import button, card, disc, frame, ribbon, rounded

ROCK_PAPER_SCISSORS, PICK_N = "1", "2"
COURSE, VERSION = "9601", "3"
# Paper, rock and scissors, in the order of the throw animations.
HANDS = (("paper", "raised_hand", BLUE), ("rock", "fist", CORAL), ("scissors", "v", GREEN))
TILE = 300

# The tiles show their animals whole, where the short name is only the face.
WHOLE = {"dog": "dog2", "cat": "cat2", "rabbit": "rabbit2"}


def hand_button(emoji, color, size=TILE):
    return Picture(size).circle(size / 2, size / 2, size * 0.47, lighter(color, 0.55), color, 14).emoji(
        emoji, size / 2, size / 2, size * 0.62)


def room_for_calls():
    """A warm room, upright, with space for the mascot above and the hands below."""
    picture = scenery.room(1080, 1920, plant=False)
    # A phone sees the room cropped to its width and a pad behind bars at both sides, so the sunflower stands in from
    # the wall's edge, between the mascot's screen and the hands, where both show it whole.
    size, x, y, floor = 230, 290, 1225, 1536
    picture.line([(x, y), (x, floor)], LEAF, 19)
    picture.ellipse(x + 38, floor - 108, 38, 15, GREEN, LEAF, 2, -30)
    picture.paste(scenery.sunflower(size), x, y)
    return picture.box(90, 1330, 900, 420, 60, faded(WHITE, 0.55))


def phone_screen():
    """The glowing phone screen that the mascot appears in."""
    p = Picture(1000).box(60, 40, 880, 920, 120, lighter(YELLOW, 0.6), darker(ORANGE, 0.2), 16)
    p.box(380, 70, 240, 34, 17, faded(INK, 0.25))
    for x, y in ((180, 820), (820, 780), (760, 190)):
        p.star(x, y, 30, lighter(YELLOW, 0.2), None, 0)
    return p


def waiting_mascot():
    """Animation 0 talks into the receiver, 1 waits with it held."""
    rig = Skeleton().part("shadow", Picture(360, 60).ellipse(180, 30, 178, 28, faded(INK, 0.12)), at=(0, -330))
    add_mascot(rig, at=(0, -40))
    # The receiver is held up at his cheek, clear of the child's hand that lands at his right.
    rig.part("phone", thing("telephone_receiver", 180), at=(165, 175), parent="mascot")
    talk = perform(rig, "talk", "speak", 1.2)
    talk.rotate("phone", 0, -8, 0, -8, 0)
    wait = perform(rig, "wait", "idle", 2)
    wait.rotate("phone", 0, 4, 0)
    return rig


def owner_tag(label, color):
    """The name under a thrown hand, so that the child sees which hand is whose."""
    return Picture(240, 96).box(6, 6, 228, 84, 42, color, WHITE, 8).text(label, 120, 50, 54, WHITE, fit=200)


def throws(start, end, owner, color, zoom=1):
    """One hand flies in from `start` and lands at `end`, beside the mascot and never behind him, with a shake: paper,
    rock, scissors. The owner's name shows under it once it has landed. The game shows the child's rig at full size and
    the mascot's smaller, so `zoom` makes the child's hand as large as his."""
    rig = Skeleton()
    for name, emoji, hand_color in HANDS:
        rig.part(name, hand_button(emoji, hand_color, 230), at=end, zoom=zoom, hidden=True)
    rig.part("owner", owner_tag(owner, color), at=(end[0], end[1] - 175 * zoom), zoom=zoom, hidden=True)
    for name, _, _ in HANDS:
        animation = rig.animation(name, 1.0)
        offset = (start[0] - end[0], start[1] - end[1])
        animation.move(name, {0: offset, 0.35: (0, 0), 1: (0, 0)}).fade(name, {0: 0, 0.2: 1, 1: 1})
        animation.rotate(name, {0: 0, 0.35: 0, 0.5: 12, 0.65: -12, 0.8: 6, 1: 0}).scale(name, {0: 0.6, 0.35: 1.1, 1: 1})
        animation.fade("owner", {0: 0, 0.35: 0, 0.5: 1, 1: 1})
    return rig


def result_banner():
    """Draw, the mascot wins, the child wins."""
    labels = (("平局！", BLUE), ("Tumbo赢啦！", ORANGE), ("你赢啦！", CORAL))
    # The stars stay round the mascot, inside the two hands that stand at his sides.
    rig = rigs.burst("draw", "tumbo", "child", radius=200, seconds=1.4)
    for index, (label, color) in enumerate(labels):
        rig.part(f"ribbon{index}", ribbon(label, color, 820, 200), at=(0, 380), hidden=True)
    for index, name in enumerate(("draw", "tumbo", "child")):
        part = f"ribbon{index}"
        rig.animations[name].fade(part, {0: 0, 0.2: 1, 1: 1}).scale(part, {0: 0.3, 0.25: 1.12, 0.4: 1, 1: 1})
    return rig


def praise():
    rig = rigs.burst("bang", radius=460, seconds=1.2)
    rig.part("thumb", Picture(520).circle(260, 260, 240, lighter(YELLOW, 0.4), ORANGE, 16).emoji("star", 260, 250, 330))
    rig.animations["bang"].scale("thumb", {0: 0, 0.3: 1.15, 0.45: 1, 1: 1})
    return rig


def puzzled():
    rig = Skeleton().part("mark", Picture(420).circle(210, 210, 195, lighter(BLUE, 0.6), BLUE, 14).text(
        "?", 210, 215, 300, darker(BLUE, 0.3)))
    rig.animation("wonder", 1.2).rotate("mark", 0, 12, -12, 0).move("mark", (0, 0), (0, 30), (0, 0))
    return rig


def in_sky(*names):
    """The question's picture: its things side by side in the middle of a patch of sky with rounded corners, as the
    white card that holds it has. Its clouds stand whole inside the patch, clear of its edges."""
    p = Picture(900, 900, (SKY, CREAM))
    for x, y, size in ((230, 170, 250), (660, 120, 200), (700, 330, 150)):
        p.paste(scenery.cloud(size), x, y, alpha=0.9)
    for index, name in enumerate(names):
        p.emoji(WHOLE.get(name, name), 450 + (index - (len(names) - 1) / 2) * 360, 470 + (index % 2) * 80, 300)
    return rounded_off(p, 90)


def rounded_off(picture, radius):
    """`picture` with its corners cut round."""
    cut = Picture(picture.width, picture.height)
    pen, (width, height) = cut.pen, (picture.width, picture.height)
    for quarter, (x, y) in enumerate([(width - radius, height - radius), (radius, height - radius), (radius, radius),
                                      (width - radius, radius)]):
        pen.arc(x, y, radius, quarter * math.pi / 2, (quarter + 1) * math.pi / 2)
    pen.close_path()
    pen.clip()
    pen.set_source_surface(picture.surface, 0, 0)
    pen.paint()
    return cut


def answer_picture(*names):
    """The reveal fills the upright call, so its things stand one above another, well inside the 9:16 frame."""
    p = scenery.sky(1080, 1920)
    gap = 560 if len(names) < 3 else 480
    top = 960 - gap * (len(names) - 1) / 2
    for index, name in enumerate(names):
        p.emoji(WHOLE.get(name, name), 540 + (-70 if index % 2 == 0 else 70) * (len(names) > 1), top + index * gap, 420)
    return p


def chosen_mark():
    return frame(330, 330, ORANGE, 60, 16)


class Calls(Served):
    def say(self, text):
        return self.spoken(text)

    def spine(self, name, key, rig, asset="action_SkeletonData"):
        return self.file(f"{name}.zip", lambda: package({f"Android/spine.{key}": bundle(rig.files(asset))}))

    def voices(self):
        return {"replayAudio": self.say("还想再玩一次吗？"), "exitAudio": self.say("要挂电话了吗？")}

    def rock_paper_scissors(self, number, hello, probability):
        pictures = [self.file(f"{name}.png", lambda e=emoji, c=color: hand_button(e, c)) for name, emoji, color in
                    (HANDS[2], HANDS[1], HANDS[0])]
        content = {
            "probability": probability,
            "bottombackground": self.file("room.jpg", room_for_calls),
            "bottombackground2": self.file("phone_screen.png", phone_screen),
            "actionPic": self.file("hand.png", lambda: thing("raised_hand", 300)),
            "guessingList": pictures,
            "StandbyAnimation": self.spine("spr_wait", "spr_wait", waiting_mascot()),
            "punchesAnimation": self.spine("spr_tumbovp", "spr_tumbovp", throws((-60, 600), (-330, -60), "Tumbo", ORANGE)),
            "punchesAnimation2": self.spine("pvtumbo", "pvtumbo", throws((60, -700), (300, -50), "你", CORAL, zoom=0.84)),
            "resultAnimation": self.spine("spr_result", "spr_result", result_banner()),
            "subAudio": self.say(hello),
            "tipAudio": self.say("快出拳呀，剪刀、石头还是布？"),
            "endAudio": self.say("Tumbo要挂电话啦，下次再玩吧，拜拜！"),
            "gestureAudio": self.file("throw.mp3", lambda: chime("G5 C6", 0.08, 0.3)),
            "victoryAudio": self.say("哎呀，我输了！"),
            "userVictoryAudio": self.say("你赢啦，真厉害！"),
            "failAudio": self.say("哈哈，我赢啦！"),
            "tieAudio": self.say("一样的，平局！"),
            "userDefeatedAudio": self.file("oops.mp3", lambda: chime("E5 C5", 0.14, 0.5)),
            **self.voices(),
        }
        return {"id": number, "quesID": str(number), "subType": ROCK_PAPER_SCISSORS, "quesContent": content}

    def pick(self, number, question, things, answers, count_time=8):
        content = {
            "countTime": count_time,
            # The grid of answers covers the wall's lower left corner, where the room's sunflower would peek out
            # from behind a tile.
            "background": self.file("call_room.jpg", lambda: scenery.room(1080, 1920, SKY, plant=False)),
            "explain": self.file(f"ask_{number}.png", lambda: in_sky("question") .text(question, 450, 120, 90, INK)),
            "choiceList": [self.file(f"{name}.png", lambda n=name: rounded(TILE, TILE, CREAM, 40).emoji(
                WHOLE.get(n, n), TILE / 2, TILE / 2, TILE * 0.7)) for name in things],
            "answerChoiseList": [{"key": str(index + 1), "theAnswerList": str(sorted(numbers)).replace(" ", ""),
                                  "answerPic": self.file(f"answer_{number}_{index}.png",
                                                         lambda ns=numbers: answer_picture(*(things[n - 1] for n in ns)))}
                                 for index, numbers in enumerate(answers)],
            "trueAnswerAnimation": self.spine("6_n_win", "6_n_win", praise(), "bang_SkeletonData"),
            "falseAnimation": self.spine("6_n_fail", "6_n_fail", puzzled(), "wenhao_SkeletonData"),
            "subAudio": self.say(f"喂，小朋友！{question}选好了就按确定。"),
            "countDowntip": self.say("点一点图片，再按确定哦。"),
            "endAudio": self.say("Tumbo要挂电话啦，拜拜！"),
            "victoryAudio": self.say("答对啦！"),
            "userVictoryAudio": self.say("你真棒，就是它们！"),
            "failAudio": self.say("嗯？再想一想哦。"),
            "userDefeatedAudio": self.file("oops.mp3", lambda: chime("E5 C5", 0.14, 0.5)),
            **self.voices(),
        }
        return {"id": number, "quesID": str(number), "subType": PICK_N, "quesContent": content}


def build(out):
    out.art("phone/chosen", chosen_mark())
    out.art("phone/confirm", button("确定", GREEN, width=420, height=170))
    c = Calls(out)
    calls = [
        c.rock_paper_scissors(9601, "喂，小朋友，我是Tumbo！我们来玩石头剪刀布吧！", 50),
        c.pick(9602, "哪两个会飞？", ["bird", "dog", "butterfly", "fish", "cat", "rabbit"], [[1, 3]]),
        c.rock_paper_scissors(9603, "喂，又是我，Tumbo！再来一局吧！", 50),
        c.pick(9604, "哪两个是水果？", ["apple", "bee", "duck", "banana", "turtle", "frog"], [[1, 4]]),
        c.rock_paper_scissors(9605, "喂，小朋友，最后一局，出拳吧！", 70),
    ]
    for call, flag in zip(calls, ("1", "1", "0", "1", "1")):
        call["flag"] = flag
    message = {"isSpecialTheme": "2", "isPortrait": "1", "courseId": COURSE, "courseVersion": VERSION, "period": "2"}
    out.lesson("phone-call", "Tumbo calls: rock-paper-scissors, then pick the two that fly", card("telephone_receiver"),
               message=message | {"StageNumber": "1"}, phone=calls)
    out.lesson("phone-stage-3", "Tumbo calls again: pick the two fruits, then rock-paper-scissors",
               card("iphone"), message=message | {"StageNumber": "3"}, phone=calls)
