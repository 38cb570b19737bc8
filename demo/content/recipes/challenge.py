"""The older children's challenge race against Tumbo: its list, ten picture questions over five layouts, the ships,
stars, rewards and closing scenes, and a course flow that ends in the race."""

import math

from kit import rigs, scenery
from kit.mascot import portrait
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, ORANGE, PURPLE, RAINBOW, SKY, TEAL, WHITE, WOOD, YELLOW, \
    darker, faded, lighter
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.sound import chime, music, speech
from kit.video import video
from kit.widgets import panel, rays, ribbon, rounded, star
from recipes.blindbox import MONTHS, Catalogue
from recipes.course_set import avatar
from recipes.flow import FLOW, NEXT_LESSON, reply
from recipes.single_choice import OLDER, Questions

COURSE_MONTH, VERSION, BASIC_ID, SYNTH_ID = "202409", "5", "12", "24"
HISTORY = "5_202409_12_24,4_202408_11_23"
TITLE = (1080, 190)
STRIP = (1600, 640)


def sky_strip(things, seed, heights):
    """One picture of the strip. Its top and bottom rows are plain sky, so that the pictures join unseen."""
    p = Picture(*STRIP, SKY)
    for index, (x, y) in enumerate(((180, 150), (620, 420), (1050, 210), (1420, 470), (880, 560), (330, 520))):
        p.paste(scenery.cloud(150 + (index * 37 + seed) % 90), x, y)
    for index, (name, y) in enumerate(zip(things, heights)):
        # Inside the middle that a pad shows too, so that its side edges cut none of them.
        x = 320 + index * 480
        if name == "rainbow":
            rainbow(p, x, y + 30, 70)
        else:
            p.emoji(name, x, y, 90)
    return p


RAINBOW = ("#f26b5b", "#f9a24b", "#ffd45a", "#7cc96b", "#5bb4e8", "#9b86d9")


def rainbow(p, x, y, radius):
    """A whole rainbow, its feet in two little clouds."""
    band = radius * 0.09
    for index, color in enumerate(RAINBOW):
        p.arc(x, y, radius - index * band, 180, 360, color, band + 1)
    middle = radius - band * (len(RAINBOW) - 1) / 2
    for side in (-1, 1):
        p.paste(scenery.cloud(round(radius * 0.9)), x + side * middle, y + 4)
    return p


def title(text):
    return Picture(*TITLE).box(20, 10, TITLE[0] - 40, TITLE[1] - 20, 60, faded(WHITE, 0.9), YELLOW, 8).text(
        text, TITLE[0] / 2, TITLE[1] / 2, 84, INK)


def scene_with(*names, fill=(SKY, CREAM), apart=230):
    """A question's picture, as wide as the race's picture frame, with its things standing on a little hill, `apart`
    from one middle to the next."""
    p = Picture(800, 600, fill).ellipse(400, 640, 520, 170, lighter(GREEN, 0.45))
    size = 380 if len(names) == 1 else 240
    for index, name in enumerate(names):
        p.emoji(name, 400 + (index - (len(names) - 1) / 2) * apart, 330, size)
    return p


# The options' tiles bring their own frame and ground, so an option is the thing alone.
def option_card(name):
    return Picture(400).emoji(name, 200, 200, 320)


def number_card(number):
    return Picture(400).text(str(number), 200, 205, 300, BLUE, WHITE)


def saucer(color):
    """The ship's hull, seen from the side: a rim with lights round a darker belly, and a nozzle below."""
    hull = Picture(360, 240).box(150, 168, 60, 44, 12, darker(GRAY, 0.1), darker(GRAY, 0.4), 6)
    hull.ellipse(180, 140, 150, 50, (color, darker(color, 0.25)), darker(color, 0.4), 8)
    hull.ellipse(180, 112, 172, 38, (lighter(color, 0.45), lighter(color, 0.15)), darker(color, 0.3), 8)
    for index in range(5):
        hull.circle(80 + index * 50, 134 - abs(index - 2) * 5, 10, YELLOW, darker(ORANGE, 0.1), 3)
    return hull.ellipse(130, 100, 34, 7, faded(WHITE, 0.6))


def dome():
    """A glass bubble over the pilot, with a shine on it."""
    glass = Picture(220, 120)
    glass.polygon([(110 + 104 * math.cos(math.pi + t / 24 * math.pi), 116 + 104 * math.sin(math.pi + t / 24 * math.pi))
                   for t in range(25)], faded(lighter(SKY, 0.5), 0.3), faded(WHITE, 0.85), 5)
    return glass.ellipse(62, 52, 12, 26, faded(WHITE, 0.7), angle=35)


def flame():
    return Picture(140, 200).ellipse(70, 90, 42, 88, (YELLOW, ORANGE, CORAL)).ellipse(70, 70, 20, 55, faded(WHITE, 0.5))


def piloted(pilot, color):
    """The race's ship at rest, its pilot under the dome, as one picture."""
    p = Picture(360, 330)
    p.paste(pilot, 180, 108, 0.78).paste(dome(), 180, 118)
    return p.paste(saucer(color), 180, 212)


def ship(pilot, color):
    """A little airship with a pilot, with the eight moves of the race."""
    rig = Skeleton()
    # The flame hangs from the hull, behind it, and grows downwards from the nozzle, so it goes wherever the ship goes.
    rig.part("flame", flame(), at=(0, -70), offset=(0, -90), parent="hull")
    rig.part("hull", saucer(color), at=(0, -20))
    rig.part("pilot", pilot, at=(0, 62), parent="hull", zoom=0.78)
    rig.part("dome", dome(), at=(0, 58), parent="hull")
    bob = {0: (0, 0), 0.5: (0, 14), 1: (0, 0)}
    rig.animation("idle", 2).move("hull", bob).scale("flame", 1, 0.85, 1)
    rig.animation("fly", 1.2).move("hull", {0: (0, -160), 0.7: (0, 20), 1: (0, 0)}).scale("flame", 0.6, 1.4, 1)
    rig.animation("flyidle", 1.6).move("hull", bob).scale("flame", 1, 1.2, 1)
    rig.animation("speedup", 1.4).move("hull", {0: (0, 0), 0.4: (0, 90), 1: (0, 0)}).scale("flame", 1, 2, 1.6, 1)
    rig.animation("wrong", 1.3).rotate("hull", 0, 12, -12, 8, -8, 0).scale("flame", 1, 0.3, 1)
    rig.animation("win", 1.6).move("hull", {0: (0, 0), 0.5: (0, 160), 1: (0, 120)}).rotate("hull", 0, 360, 360)
    rig.animation("lose", 1.6).move("hull", {0: (0, 0), 1: (0, -80)}).rotate("hull", 0, -10, -6).scale("flame", 1, 0)
    rig.animation("draw", 1.2).move("hull", bob).rotate("hull", 0, 6, -6, 0)
    return rig


def answer_star():
    rig = Skeleton().part("glow", Picture(220).circle(110, 110, 100, faded(YELLOW, 0.35)))
    rig.part("star", star(150, YELLOW))
    rig.part("cross", Picture(150).line([(30, 30), (120, 120)], CORAL, 22).line([(120, 30), (30, 120)], CORAL, 22),
             hidden=True)
    rig.animation("idle", 1.2).scale("star", 1, 1.1, 1).fade("glow", 0.4, 1, 0.4)
    rig.animation("idlelast", 0.8).scale("star", 1, 1.2, 1).fade("glow", 0.6, 1, 0.6)
    rig.animation("get", 0.8).scale("star", 1, 1.6, 1.2).rotate("star", 0, 72)
    rig.animation("getlast", 1).scale("star", 1, 2, 1.3).rotate("star", 0, 144)
    rig.animation("wrong", 0.8).fade("cross", 0, 1, 1).fade("star", 1, 0.3, 0.3)
    rig.animation("wronglast", 1).fade("cross", 0, 1, 1).fade("star", 1, 0.2, 0.2).rotate("cross", 0, 10, -10, 0)
    return rig


def win_ribbon():
    rig = Skeleton().part("you", ribbon("你赢啦！", CORAL, 680, 180), hidden=True)
    rig.part("zuo", ribbon("Tumbo赢啦！", BLUE, 680, 180), hidden=True)
    for name in ("you", "zuo"):
        rig.animation(name, 1.2).fade(name, {0: 0, 0.3: 1, 1: 1}).scale(name, {0: 0.3, 0.35: 1.1, 0.5: 1, 1: 1})
    return rig


def halo(radius, soft, color):
    """A solid disc whose rim fades out over `soft` pixels."""
    p = Picture(2 * (radius + soft))
    for ring in range(16):
        p.circle(*p.center, radius + soft * (1 - ring / 16), faded(color, 0.14))
    return p.circle(*p.center, radius, color)


CONFETTI = 36


def exclaimed(picture, label, x, y, size, color):
    """A caption that ends in "！", centred on the point. The font draws that mark as a hairline at the left of its box,
    which reads as a half-width one, so the mark is drawn apart, as stout as the letters."""
    words, unit = label.rstrip("！"), size / 64
    gap, mark = 22 * unit, 13 * unit
    picture.text(words, x - (gap + mark) / 2, y, size, color, WHITE)
    middle = x + len(words) * size * 0.98 / 2 - (gap + mark) / 2 + gap + mark / 2
    bar = [(middle - mark / 2, y - 27 * unit), (middle + mark / 2, y - 27 * unit), (middle + 3 * unit, y + 12 * unit),
           (middle - 3 * unit, y + 12 * unit)]
    for fill, stroke in ((WHITE, WHITE), (color, None)):
        picture.polygon(bar, fill, stroke, size / 5).circle(middle, y + 24 * unit, 6 * unit, fill, stroke, size / 5)
    return picture


def closing():
    """The scene over the sky when the race is over: a cup, two cups or a hug."""
    rig = Skeleton()
    # The win's words are on the ribbon that flies in beside it, so the cup's own caption says something else. The
    # caption is lettering inside the card, which no ribbon tail can overhang.
    looks = {"win": ("trophy", "真棒！", CORAL), "pingshou": ("handshake", "平手，一样棒！", TEAL),
             "lose": ("muscle", "下次加油哦！", BLUE)}
    # The card shines out over a halo and a ring of rays, so that the strip's clouds, birds and rainbow, wherever the
    # race left them, stay far behind it instead of perching on its rim.
    rig.part("halo", halo(560, 120, CREAM), hidden=True)
    rig.part("rays", rays(1300, faded(YELLOW, 0.7), 18), hidden=True)
    # A won race throws confetti out from behind the card, which then flutters round it for as long as it stays.
    bits = [Picture(44, 26).inset(1, 8, color) for color in (CORAL, ORANGE, YELLOW, GREEN, BLUE, PURPLE)]
    for index in range(CONFETTI):
        rig.part(f"confetti{index}", bits[index % len(bits)], hidden=True)
    for key, (emoji, label, color) in looks.items():
        picture = exclaimed(panel(840, 630, radius=76).emoji(emoji, 420, 260, 330), label, 420, 530, 112, color)
        rig.part(key, picture, hidden=True)
    for key in looks:
        appear = rig.animation(f"{key}appear", 1).fade(key, {0: 0, 0.3: 1, 1: 1})
        appear.scale(key, {0: 0.2, 0.6: 1.08, 1: 1})
        appear.fade("halo", {0: 0, 0.4: 1, 1: 1}).fade("rays", {0: 0, 0.5: 0, 1: 1}).scale("rays", {0: 0.6, 1: 1})
        idle = rig.animation(f"{key}idle", 2).fade(key, 1, 1).scale(key, 1, 1.04, 1)
        idle.fade("halo", 1, 1).fade("rays", 1, 1).rotate("rays", 0, 10, linear=True)
    for index in range(CONFETTI):
        bit, angle = f"confetti{index}", math.tau * index / CONFETTI
        reach = (620, 760, 540)[index % 3]
        x, y = reach * math.cos(angle) * 1.3, reach * math.sin(angle) * 0.8
        appear, idle = rig.animations["winappear"], rig.animations["winidle"]
        appear.move(bit, {0: (0, 0), 0.6: (x * 1.05, y * 1.05), 1: (x, y)}).fade(bit, {0: 0, 0.15: 1, 1: 1})
        appear.rotate(bit, 0, 200 + 40 * (index % 5))
        idle.move(bit, {0: (x, y), 0.5: (x + 24, y - 36), 1: (x, y)}).fade(bit, 1, 1).rotate(bit, 0, 180, 360)
    return rig


# The middle of the sky between the question card's top and the top of the race's play area.
REWARD_BAND = (0, 497)


def reward(label, color, animation):
    """A banner in the sky above the question's card, over the stopped countdown, so that the question's line, its
    speaker, the picture and the answers below, the chosen one with its tick, all stay in view. Its stars spring from
    the two tails and stay in the banner's band, clear of the names and the progress rows beside it and of a phone's
    top edge."""
    rig = Skeleton().part("band", at=REWARD_BAND)
    for index in range(16):
        rig.part(f"piece{index}", star(64), parent="band", hidden=True)
    stars = rig.animation(animation, 1.6)
    for index in range(16):
        side, step = (-1, 1)[index % 2], index // 2
        x, y = side * (390 + 20 * ((step * 3) % 8)), 50 * math.sin(math.tau * step / 8)
        piece = f"piece{index}"
        stars.move(piece, {0: (side * 300, 0), 0.35: (x * 0.92, y * 0.92), 1: (x, y)}, linear=True)
        stars.rotate(piece, 0, 140).scale(piece, 0.4, 1.1, 0.8).fade(piece, {0: 0, 0.1: 1, 0.6: 1, 1: 0})
    rig.part("banner", ribbon(label, color, 700, 160), parent="band", hidden=True)
    rig.animations[animation].fade("banner", {0: 0, 0.15: 1, 0.85: 1, 1: 0}).scale("banner", {0: 0.3, 0.25: 1.1,
                                                                                                0.4: 1, 1: 1})
    return rig


def list_stage():
    """The list's show: the two ships meet under a VS, the same saucers that fly the race, Tumbo's blue and the
    child's coral."""
    rig = Skeleton()
    rig.part("tumbo", piloted(portrait(160), BLUE), at=(-300, 0)).part("child", piloted(avatar().resized(160), CORAL),
                                                                        at=(300, 0))
    rig.part("vs", Picture(260, 190).text("VS", 130, 95, 170, CORAL, WHITE), at=(0, 20))
    appear = rig.animation("appear", 1.4)
    appear.move("tumbo", {0: (-500, 0), 0.6: (0, 0), 1: (0, 0)}).move("child", {0: (500, 0), 0.6: (0, 0), 1: (0, 0)})
    appear.scale("vs", {0: 0, 0.6: 0, 0.8: 1.3, 1: 1})
    return rig


def start_ground():
    """Wider and taller than the play area, whose middle 2284 x 1284 holds all that matters. The race starts here:
    bunting runs along the far hill's crest behind the racers and the start button, and a chequered flag stands in
    the near grass at each side, where a phone (y 214 to 1498) and a pad (x 258 to 2542) both show it whole."""
    p = scenery.meadow(2800, 1712)
    hill = lambda x: p.height * (0.68 + 0.05 * math.sin(1 + 1.6 * math.tau * x / p.width))
    crest = [(x, hill(x) - 40) for x in range(0, p.width + 1, 40)]
    p.line(crest, lighter(WOOD, 0.2), 5)
    for index, x in enumerate(range(20, p.width, 90)):
        y = hill(x) - 40
        p.polygon([(x - 26, y), (x + 26, y), (x, y + 56)], RAINBOW[index % len(RAINBOW)])
    for x in (520, 2280):
        p.emoji("checkered_flag", x, 1320, 220, -8 if x < 1400 else 8)
    p.paste(ribbon("Tumbo挑战赛", ORANGE, 1000, 240), 1400, 384)
    # The child stands as large as the mascot across the VS, on a white ring as on the race's portrait.
    p.paste(portrait(360), 778, 974).circle(2018, 974, 172, WHITE)
    return p.paste(avatar(320), 2018, 974)


def guide_frame(time):
    """The race in small: the child's coral saucer pulls ahead of Tumbo's blue one along two lanes to the finish
    flag."""
    p = scenery.sky(1280, 720)
    for lane in (330, 560):
        p.box(120, lane + 70, 1000, 14, 7, faded(WHITE, 0.85))
    p.emoji("checkered_flag", 1160, 420, 150)
    share = min(time / 3.5, 1)
    p.paste(saucer(BLUE), 220 + 560 * share, 330, 0.55).paste(saucer(CORAL), 220 + 820 * share, 560, 0.55)
    p.paste(ribbon("答对题目，飞船就会加速！", ORANGE, 1000, 150), 640, 110)
    if time > 2:
        p.box(470, 610, 340, 92, 40, faded(WHITE, 0.92), GREEN, 6).emoji("star", 540, 656, 60).text("点一点", 680, 656,
                                                                                                    46)
    return p


class Race(Questions):
    """The settings and questions of the race. Each file is made and served once."""

    def spine(self, name, rig, asset="action_SkeletonData"):
        return self.file(f"{name}.zip", lambda: package({f"Android/spine.{name}": bundle(rig.files(asset))}))

    def settings(self, **changes):
        """The record that the list and the race share."""
        guide_voice = "小朋友，和Tumbo来比一比吧！答对得越多，你的飞船就飞得越快！"
        record = {
            "isRoll": "1", "rollDirection": "0", "backMove": 60, "ruler": 1, "isHave": "1", "countDown": 10,
            "isShow": "1", "trueMin": 4, "trueMax": 6, "NpcName": "Tumbo", "guessStart": 2,
            # The strip scrolls down all race long, so whatever is on it crosses the bottom edge on its way out. The
            # first picture stands at the bottom while the race's screens settle (an answer, a reward, the end and
            # its closing scene), where the bottom edge crosses its rows 250 to 620 on a phone, and 70 and 440 to 560
            # on a pad; a pad's still strip crosses the second picture's row 100. The things fly clear of those
            # rows, each at its own height.
            "answerBackgroundList": [
                self.file("sky_a.jpg", lambda: sky_strip(["bird", "balloon", "bird"], 0, (140, 190, 165))),
                self.file("sky_b.jpg", lambda: sky_strip(["airplane", "rainbow", "bird"], 40, (190, 300, 410)))],
            "NPCHeader": self.file("tumbo_head.png", lambda: portrait(300)),
            "UserHead": self.file("head_frame.png", lambda: Picture(300).circle(150, 150, 140, None, YELLOW, 16)),
            "answerAreaBack": self.file("question_area.png", lambda: panel(1380, 1000, radius=70)),
            "startGameGround": self.file("list_ground.jpg", start_ground),
            "backAudio": self.file("race_music.mp3", lambda: music(0.28)),
            "countAudio": self.spoken("完成挑战，就能去抽卡片哦！"),
            "guideVideo": self.file("guide.mp4", lambda: video(guide_frame, 4, speech(guide_voice))),
            "guideAudio": self.spoken(guide_voice),
            "trueAudio": self.file("yay.mp3", lambda: chime("C5 E5 G5 C6", 0.08, 0.5)),
            "falseAudio": self.file("oops.mp3", lambda: chime("E5 C5", 0.14, 0.5)),
            "victoryAudio": self.spoken("哇，你赢了Tumbo，真厉害！"),
            "tieAudio": self.spoken("你和Tumbo一样棒，是平局哦！"),
            "failAudio": self.spoken("Tumbo赢啦，下次再加油吧！"),
            "gameEnd": self.spine("action_gameend", closing()),
            "NPCContestAnimation": self.spine("action_shipjw", ship(portrait(160), BLUE)),
            "userContestAnimation": self.spine("action_shipuser", ship(avatar().resized(160), CORAL)),
            "NPCStarAnimation": self.spine("action_starjw", answer_star()),
            "starAnimation": self.spine("action_star", answer_star()),
            "fireworksAnimation": self.spine("action_fireworks", rigs.confetti("animation")),
            "ribbonAnimation": self.spine("action_ribbon", win_ribbon()),
            "backAnimation": self.spine("action_vsbg", list_stage()),
            "connectList": [{"key": "1", "connectNum": 3,
                             "connectZip": self.spine("action_pairedrewards3", reward("连对三题！", ORANGE,
                                                                                       "lianduijiangli"),
                                                      "lianduijiangli_SkeletonData"),
                             "connectAudio": self.spoken("连续答对三题，太棒啦！")}],
            "stepList": [{"key": "1", "stepNum": 5,
                          "stepZip": self.spine("action_progressrewards0", reward("完成一半啦！", PURPLE,
                                                                                   "jindujianglixiaoguo"),
                                                "jindujianglixiaoguo_SkeletonData"),
                          "stepAudio": self.spoken("已经答完一半啦，继续加油！")}],
        }
        record.update(changes)
        return {"id": 990000, "quesType": "25", "subType": "1", "quesContent": record}

    def question(self, number, sub_type, ask, options, answer, main=None):
        """`options` are emoji names or numbers; `answer` is the position of the right one, counted from 1."""
        picture = (lambda o: number_card(o)) if isinstance(options[0], int) else option_card
        content = {
            "explain": self.file(f"ask_{number}.png", lambda: title(ask)),
            "subAudio": self.spoken(ask),
            "isAnswer": "1" if main else "0",
            "answer": str(answer),
            "choiceList": [dict(self.file(f"option_{option}.png", lambda o=option: picture(o)), key=index)
                           for index, option in enumerate(options, 1)],
        }
        if main:
            content["subpic"] = self.file(f"main_{number}.png", lambda: scene_with(*main))
        return {"id": 990000 + number, "quesType": "25", "subType": str(sub_type), "period": OLDER,
                "quesContent": content}

    def day(self):
        q = self.question
        return [
            q(1, 1, "小猴子爱吃什么？", ["banana", "carrot", "fish"], 1, ["monkey"]),
            q(2, 2, "下雨了，要带什么？", ["sunglasses", "umbrella"], 2, ["cloud_rain"]),
            q(3, 3, "图上有几个苹果？", [2, 3, 4], 2, ["apple", "apple", "apple"]),
            q(4, 4, "哪一个更大？", ["mouse", "elephant"], 2),
            q(5, 5, "哪一个会飞？", ["dog", "bird", "fish"], 2),
            q(6, 1, "小蜜蜂喜欢什么？", ["cheese", "blossom", "red_car"], 2, ["bee"]),
            q(7, 2, "晚上天上有什么？", ["crescent_moon", "sunny"], 1, ["house"]),
            q(8, 3, "小鱼住在哪里？", ["deciduous_tree", "ocean", "house"], 2, ["tropical_fish"]),
            q(9, 4, "哪一个是水果？", ["strawberry", "red_car"], 1),
            q(10, 5, "哪一个是黄色的？", ["grapes", "banana", "apple"], 2),
        ]


def message(course, **changes):
    base = {"isSpecialTheme": "4", "gameType": "3", "period": OLDER, "courseId": course, "courseVersion": VERSION,
            "versionName": VERSION, "courseMonth": COURSE_MONTH, "basicId": BASIC_ID, "synthId": SYNTH_ID,
            "versionMonthBasicIdSynthIdList": HISTORY}
    return base | changes


def build(out):
    race = Race(out)
    day = race.day()
    # The cards that the race's draws open: this month's and last month's.
    catalogue = Catalogue(out)
    catalogue.month("5_202409", MONTHS["4_202409"])
    catalogue.month("4_202408", MONTHS["4_202408"], specials=False)
    draws = {"draws": {"5_202409": 2, "4_202408": 3}, "cards": catalogue.cards,
             "public": catalogue.shared(editions=("5", "4"), months=("5_202409", "4_202408"))}
    tile = lambda name, color: rounded(512, 512, color, 60).emoji(name, 256, 256, 380)  # noqa: E731
    out.lesson("challenge-race", "The big challenge: race Tumbo through ten picture questions", tile("rocket", SKY),
               message=message("9801"), modules={"raceSettings": [race.settings()], "3": day},
               data={"maxNum": 1, "reqNum": 0}, blindbox=draws)
    retry = race.settings(ruler=2, isHave="0", isShow="0", isRoll="0", trueMin=2, trueMax=3)
    out.lesson("challenge-retry", "The big challenge where a wrong answer may be tried again", tile("sailboat", TEAL),
               message=message("9802", basicId="13"), modules={"raceSettings": [retry], "3": day[3:8]},
               data={"maxNum": 1, "reqNum": 0}, blindbox=draws)

    q = Questions(out, 9810)
    course = "9803"
    practice = [q.find("fish", "cat2", "fish", "bird") | {"subType": "10"}]
    task = [q.wished("monkey", "banana", "apple", "banana") | {"subType": "2"}]
    modules = {
        "1": [record | {"id": 980310 + i, "courseId": course, "period": OLDER} for i, record in enumerate(practice)],
        "2": [record | {"id": 980320 + i, "courseId": course, "period": OLDER} for i, record in enumerate(task)],
        "3": day,
        "raceSettings": [race.settings()],
    }
    # The rocket flies towards the cup, with sky between them.
    trophy = out.served("race_cover.png", scene_with("rocket", "trophy", apart=300))["url"]
    out.lesson("flow-race", "Course flow for ages 4 to 6: the practice, the task, then the race against Tumbo",
               tile("trophy", YELLOW), message=message(course, gameType="1", isHaveChallenage="1") | FLOW,
               modules=modules, data={"maxNum": 1, "reqNum": 0}, blindbox=draws,
               routes={NEXT_LESSON: reply(weekSynthInfoVO={"synthCover": trophy, "synthType": "4"})})
