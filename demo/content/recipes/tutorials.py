"""The short videos in which a hand shows how each template is played, the first time a child meets it."""

from kit.icons import icon
from kit.mascot import mascot, portrait
from kit.output import bundle
from kit.palette import BLUE, CORAL, GREEN, INK, ORANGE, PINK, TEAL, WHITE, faded, lighter
from kit.picture import Picture
from kit.scenery import meadow
from kit.sound import chime, silence, speech
from kit.video import video
from kit.widgets import card, glow, hand, round_button, rounded, slab

SIZE = (960, 540)
HAND_START = (820, 470)
# Seconds: before the hand sets off, from one stop to the next, and from the last stop to the end.
LEAD_IN, STRIDE, APPLAUSE = 0.4, 1.0, 1.2

LEFT, MIDDLE, RIGHT = ((x, 320) for x in (300, 500, 700))
TOP = (500, 120)
CARDS = {name: card(name, 160) for name in ("apple", "banana", "bus", "cat", "dog")}
TICK = round_button("check", TEAL, 70)


def mark(p, place):
    p.paste(TICK, place[0] + 65, place[1] - 65)


def deal(p, *names):
    for name, place in zip(names, (LEFT, MIDDLE, RIGHT)):
        p.paste(CARDS[name], *place)


# Each of these draws its board, given how many stops the hand has reached and where it is.


def single(p, reached, _):
    deal(p.text("哪个是苹果？", *TOP, 64, INK, WHITE), "bus", "apple", "cat")
    if reached:
        mark(p, MIDDLE)


def multiple(p, reached, _):
    deal(p.text("哪些是水果？", *TOP, 64, INK, WHITE), "apple", "bus", "banana")
    for place in (LEFT, RIGHT)[:reached]:
        mark(p, place)


def audio(p, reached, _):
    deal(p.paste(round_button("speaker", GREEN if reached else ORANGE, 130), *TOP), "dog", "bus", "cat")
    if reached == 2:
        mark(p, RIGHT)


def carried(reached, finger, source, target):
    return (source, finger, target)[reached]


def drag(p, reached, finger):
    p.paste(rounded(190, 190, faded(WHITE, 0.7)), *TOP).emoji("monkey_face", 350, 120, 110)
    p.paste(CARDS["bus"], *RIGHT).paste(CARDS["banana"], *carried(reached, finger, LEFT, TOP))


def puzzle(p, reached, finger):
    whole = Picture(300, 300, WHITE).emoji("sunflower", 150, 150, 270)
    p.paste(whole, 400, 260).box(400, 260, 150, 150, 0, faded(INK, 0.85))
    p.paste(whole.cropped(150, 150, 150, 150), *carried(reached, finger, (760, 260), (475, 335)))


def flop(p, reached, _):
    # The back that the game's cards show: the mascot on a pale tile, on blue.
    back = rounded(160, 160, "#78bfff", 16).paste(rounded(110, 110, lighter(PINK)).paste(portrait(90), 55, 55), 80, 80)
    p.paste(back, *MIDDLE)
    for turn, place in enumerate((LEFT, RIGHT)):
        p.paste(CARDS["cat"] if reached > turn else back, *place)


def line(p, reached, finger):
    start, end = (360, 130), (640, 390)
    if reached:
        p.line([start, end if reached == 2 else finger], ORANGE, 12)
    for name, place in {"cat": start, "dog": (640, 130)}.items():
        p.paste(CARDS[name], *place)
    p.paste(CARDS["dog"], 360, 390).paste(CARDS["cat"], *end)


def record(p, reached, _):
    p.paste(card("apple", 220, "苹果"), 500, 150)
    if reached == 1:
        p.paste(glow(260, CORAL), 500, 380)
    p.paste(round_button(("microphone", "stop", "check")[reached], CORAL, 150), 500, 380)


def arithmetic(p, reached, _):
    p.text("1 + 2 = " + ("3" if reached else "?"), *TOP, 96, INK, WHITE)
    for label, x in {"1": 270, "2": 420, "3": 570}.items():
        p.paste(slab(130, 130, BLUE, 30), x, 320).text(label, x, 315, 84, WHITE)
    p.paste(slab(130, 130, GREEN, 30), 720, 320).paste(icon("check", 76), 720, 315)


# By template: the board, what is said, and where the hand stops.
TUTORIALS = {
    "Single": (single, "点一点对的那个", [MIDDLE]),
    "Multiple": (multiple, "把对的都选出来", [LEFT, RIGHT]),
    "Audio": (audio, "先听一听，再选一选", [TOP, RIGHT]),
    "Drag": (drag, "按住卡片，拖过去", [LEFT, TOP]),
    "Puzzle": (puzzle, "把拼图拖到空位上", [(760, 260), (475, 335)]),
    "Flop": (flop, "翻开两张一样的卡片", [LEFT, RIGHT]),
    "Line": (line, "把一样的连起来", [(360, 130), (640, 390)]),
    "Record": (record, "点话筒，大声读出来", [(500, 380), (500, 380)]),
    "Arithmetic": (arithmetic, "点数字，再点对勾", [(570, 320), (720, 320)]),
}


def tutorial(board, words, stops):
    background, pointer, host = meadow(*SIZE), hand(140), mascot()
    way = [HAND_START, *stops, stops[-1]]
    solved = LEAD_IN + STRIDE * len(stops)

    def draw(time):
        reached, share = divmod(min(max(time - LEAD_IN, 0) / STRIDE, len(stops)), 1)
        reached, share = int(reached), share * share * (3 - 2 * share)
        x, y = finger = tuple(a + (b - a) * share for a, b in zip(way[reached], way[reached + 1]))
        p = Picture(*SIZE).paste(background, *background.center)
        board(p, reached, finger)
        move, since = ("speak", time % 1.4) if time < solved else ("cheer", time - solved)
        host.draw(p, 110, 440, 0.42, move, since)
        if reached and (pressed := time - LEAD_IN - reached * STRIDE) < 0.4:
            p.circle(*way[reached], 20 + 130 * pressed, None, faded(ORANGE, 1 - pressed / 0.4), 8)
        return p.paste(pointer, x + 13, y + 63)

    sound = speech(words) & (silence(solved) + chime("E5 G5 C6"))
    return video(draw, max(solved + APPLAUSE, sound.seconds), sound)


def build(out):
    videos = bundle({f"{name}.mp4": tutorial(*script) for name, script in TUTORIALS.items()})
    for platform in ("Android", "iOS"):
        out.packaged(f"Video/VideoAssetBundle/{platform}/novicetutorial.video", videos)
