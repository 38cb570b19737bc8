"""The single-choice and sound-quiz lessons: every layout of both age bands."""

import functools
import itertools
import zlib

from kit import scenery
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, ORANGE, PINK, PURPLE, SAND, SKY, WHITE, WOOD, darker, faded, \
    lighter
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.sound import chime, music, rustle, silence, slide, speech
from kit.widgets import card, round_button

SINGLE_CHOICE, SOUND_QUIZ = "2", "4"
YOUNGER, OLDER = "1", "2"
SCENE = (880, 608)
ANIMATION = (550, 380)

OBSERVING, COUNTING, NATURE, LISTENING = enumerate(["观察", "数学", "自然", "倾听"], 1)

WORDS = {
    "apple": "苹果", "banana": "香蕉", "grapes": "葡萄", "watermelon": "西瓜", "strawberry": "草莓", "carrot": "胡萝卜",
    "cat": "小猫", "dog": "小狗", "rabbit": "兔子", "elephant": "大象", "turtle": "乌龟", "fish": "小鱼", "bird": "小鸟",
    "pig": "小猪", "cow": "奶牛", "frog": "青蛙", "airplane": "飞机", "red_car": "汽车", "sailboat": "帆船",
    "bike": "自行车", "sunny": "太阳", "crescent_moon": "月亮", "umbrella": "雨伞", "soccer": "足球",
    "balloon": "气球", "bell": "铃铛", "drum": "小鼓", "steam_locomotive": "火车",
    "cheese": "奶酪", "ice_cream": "冰淇淋",
    # The same animals drawn whole, not as heads.
    "cat2": "小猫", "dog2": "小狗", "pig2": "小猪", "cow2": "奶牛",
}


# The faces of the option cards that are much wider than tall, by band, question type and subType. Their pictures
# are drawn to the same proportions, so that the thing fills the card's height with its name beside it, and the card
# is not a wide white field with a small picture in its middle.
WIDE_FACES = {
    (YOUNGER, SINGLE_CHOICE, 1): (568, 258), (YOUNGER, SINGLE_CHOICE, 4): (988, 408),
    (YOUNGER, SINGLE_CHOICE, 5): (488, 248), (YOUNGER, SINGLE_CHOICE, 7): (498, 238),
    (YOUNGER, SINGLE_CHOICE, 8): (748, 258), (YOUNGER, SINGLE_CHOICE, 12): (668, 398),
    (OLDER, SINGLE_CHOICE, 1): (468, 238), (OLDER, SINGLE_CHOICE, 4): (488, 238),
    (OLDER, SINGLE_CHOICE, 7): (488, 168), (OLDER, SINGLE_CHOICE, 9): (988, 408),
    (OLDER, SINGLE_CHOICE, 11): (748, 258), (OLDER, SINGLE_CHOICE, 12): (668, 398),
    (YOUNGER, SOUND_QUIZ, 1): (488, 168), (OLDER, SOUND_QUIZ, 1): (488, 168),
    (YOUNGER, SOUND_QUIZ, 4): (488, 238), (OLDER, SOUND_QUIZ, 4): (488, 238),
}


# The set draws these animals as faces alone; these pictures of theirs stand whole.
WHOLE = {"cat": "cat2", "dog": "dog2", "pig": "pig2", "cow": "cow2", "rabbit": "rabbit2"}
# The verdict badge's side on an option's face.
BADGE = 104


def named(name, face, badge=BADGE, height=300, figured=True, worded=True, drawn=None):
    """A thing as tall as a wide card, and its name beside it, like a picture card. The name keeps clear of the
    square, `badge` units of the face wide, in the face's upper right corner, where a tick or a cross will show.
    Without `figured` or `worded` the picture leaves out the thing or its name, and keeps the other in its place.
    `drawn` is the picture to draw for the thing, when it is not the one of its name."""
    width = round(height * face[0] / face[1])
    word = WORDS[name]
    figure = min(height * 0.9, width * 0.46)
    gap, margin = height * 0.08, width * 0.04
    # Room for the longest name, so that the names of one question's cards come out the same size.
    size = min(height * 0.36, (width * 0.92 - figure - gap) / max(3, len(word)))
    group = figure + gap + size * len(word)
    corner = badge * height / face[1] + margin
    left, middle = (width - group) / 2, height / 2
    if left + group > width - corner and middle - size / 2 < corner:
        left = max(margin, width - corner - group)
        if left + group > width - corner:
            middle = min(corner + size / 2, height - margin - size / 2)
    picture = Picture(width, height)
    if figured:
        picture.paste(thing(drawn or name, figure), left + figure / 2, height / 2)
    return picture.text(word, left + figure + gap + size * len(word) / 2, middle, size, INK) if worded else picture


def ground():
    picture = scenery.wave(Picture(*SCENE, (SKY, CREAM)), 0.72, 0.03, 1, lighter(GREEN, 0.3), 2)
    return picture.paste(scenery.cloud(170), 150, 90).paste(scenery.cloud(120), 720, 130)


# The main pictures' scenes. Each keeps its middle, where the question's things stand, plain and light, and puts
# what tells the place (a window, a counter's awning, a stage's curtains) at the picture's rim.
def window(picture, x, y, across, down):
    """A window with a sky and a cloud in it, on a wall."""
    frame = lighter(WOOD, 0.35)
    picture.box(x - 10, y - 10, across + 20, down + 20, 14, frame, darker(frame, 0.12), 4)
    picture.box(x, y, across, down, 8, (SKY, lighter(SKY, 0.6)))
    picture.paste(scenery.cloud(across * 0.5), x + across * 0.34, y + down * 0.36, alpha=0.9)
    picture.line([(x + across / 2, y), (x + across / 2, y + down)], frame, 8)
    picture.line([(x, y + down / 2), (x + across, y + down / 2)], frame, 8)
    return picture.box(x - 18, y + down + 4, across + 36, 14, 7, frame, darker(frame, 0.12), 3)


def indoors(wall=SAND, floor=0.78):
    """A softly striped wall over a wooden floor, `floor` of the way down."""
    width, height = SCENE
    picture = Picture(width, height, lighter(wall, 0.55))
    for stripe in range(0, 16, 2):
        picture.box(width * stripe / 16, 0, width / 16, height * floor, 0, lighter(wall, 0.4))
    picture.box(0, height * floor, width, height * (1 - floor), 0, (lighter(WOOD, 0.5), lighter(WOOD, 0.3)))
    return picture.box(0, height * floor - 8, width, 14, 0, WHITE)


def kitchen():
    """Where an animal waits for its dinner: a window over the floor and an empty bowl."""
    picture = window(indoors(lighter(ORANGE, 0.35)), 60, 50, 150, 120)
    bowl = lighter(CORAL, 0.3)
    picture.polygon([(496, 524), (624, 524), (604, 566), (516, 566)], bowl, darker(bowl, 0.1), 4)
    return picture.ellipse(560, 524, 64, 12, lighter(bowl, 0.3), darker(bowl, 0.1), 4)


def garden():
    """A garden behind a low fence, for an animal who wishes for something."""
    width, height = SCENE
    picture = scenery.wave(Picture(width, height, (SKY, CREAM)), 0.7, 0.02, 1, lighter(GREEN, 0.45), 2)
    fence = lighter(WOOD, 0.5)
    for x in range(10, width, 52):
        picture.polygon([(x, height * 0.6), (x + 18, height * 0.56), (x + 36, height * 0.6), (x + 36, height * 0.78),
                         (x, height * 0.78)], fence, darker(fence, 0.1), 3)
    picture.box(0, height * 0.64, width, 12, 6, fence).box(0, height * 0.72, width, 12, 6, fence)
    picture.box(0, height * 0.76, width, height * 0.24, 0, (lighter(GREEN, 0.3), lighter(GREEN, 0.15)))
    picture.paste(scenery.cloud(150), 130, 80)
    for x, kind in [(40, "tulip"), (860, "blossom"), (820, "tulip")]:
        picture.emoji(kind, x, height * 0.9, 60)
    return picture


def stall(things="apple"):
    """A market stall: a striped awning at the top and a wooden counter at the foot, for things to count."""
    width, height = SCENE
    picture = Picture(width, height, (lighter(SAND, 0.5), CREAM))
    stripes = 11
    for index in range(stripes):
        color = lighter(CORAL, 0.35) if index % 2 == 0 else WHITE
        left = width * index / stripes
        picture.box(left, 0, width / stripes + 1, 56, 0, color)
        picture.circle(left + width / stripes / 2, 56, width / stripes / 2, color)
    picture.box(0, height * 0.86, width, height * 0.14, 0, (lighter(WOOD, 0.35), lighter(WOOD, 0.15)))
    picture.box(0, height * 0.86 - 6, width, 12, 6, darker(lighter(WOOD, 0.35), 0.08))
    # A crate at each end of the counter shows what the stall sells.
    for x in (58, width - 58):
        picture.box(x - 44, height * 0.86 - 46, 88, 46, 8, lighter(WOOD, 0.3), darker(WOOD, 0.05), 3)
        picture.emoji(things, x - 16, height * 0.86 - 56, 40).emoji(things, x + 16, height * 0.86 - 56, 40)
    return picture


def party():
    """A party room: bunting along the top over a light wall, for balloons to count."""
    width, height = SCENE
    picture = indoors(lighter(PINK, 0.25), 0.86)
    picture.line([(0, 30), (width / 2, 62), (width, 30)], lighter(WOOD, 0.2), 4)
    colors = [lighter(CORAL, 0.3), lighter(BLUE, 0.4), lighter(ORANGE, 0.3), lighter(GREEN, 0.3)]
    for index in range(14):
        x = 30 + index * 60
        y = 30 + 32 * (1 - abs(x - width / 2) / (width / 2))
        picture.polygon([(x - 20, y), (x + 20, y + 1), (x, y + 40)], colors[index % 4])
    return picture


def pitch():
    """A mown playing field under a hedge, for balls to count."""
    width, height = SCENE
    picture = Picture(width, height, (SKY, CREAM)).paste(scenery.cloud(130), 440, 50, alpha=0.9)
    picture.paste(scenery.bush(260, lighter(GREEN, 0.1)), 120, height * 0.3).paste(
        scenery.bush(220, lighter(GREEN, 0.1)), width - 110, height * 0.31)
    picture.box(0, height * 0.36, width, height * 0.64, 0, lighter(GREEN, 0.3))
    for band in range(1, 8, 2):
        picture.box(width * band / 8, height * 0.36, width / 8, height * 0.64, 0, lighter(GREEN, 0.38))
    return picture.line([(0, height * 0.93), (width, height * 0.93)], faded(WHITE, 0.8), 6)


COUNTED_IN = {"apple": lambda: stall("apple"), "strawberry": lambda: stall("strawberry"), "balloon": party,
              "soccer": pitch}


def stage():
    """A little stage: curtains at the sides and a wooden floor, for a shadow in the spotlight."""
    width, height = SCENE
    picture = Picture(width, height, (lighter(PURPLE, 0.6), lighter(PURPLE, 0.75)))
    picture.box(0, height * 0.82, width, height * 0.18, 0, (lighter(WOOD, 0.35), lighter(WOOD, 0.2)))
    curtain = lighter(CORAL, 0.2)
    for side in (1, -1):
        edge = 0 if side == 1 else width
        folds = [(edge, 0), (edge + side * 130, 0), (edge + side * 110, height * 0.4),
                 (edge + side * 70, height * 0.82), (edge, height * 0.82)]
        picture.polygon(folds, curtain, darker(curtain, 0.1), 4)
        picture.line([(edge + side * 50, 20), (edge + side * 40, height * 0.8)], darker(curtain, 0.08), 5)
    for index in range(12):
        picture.circle(width * (index + 0.5) / 12, 8, width / 24 + 4, lighter(CORAL, 0.1))
    return picture


def wall():
    """A classroom wall with a window, for a row that stands on a shelf."""
    picture = window(indoors(lighter(BLUE, 0.45), 0.86), 360, 40, 160, 120)
    return picture.emoji("star", 90, 110, 70).emoji("pencil2", 790, 110, 70, 30)


def music_corner():
    """A corner of a room with a rug, where a rabbit listens."""
    width, height = SCENE
    picture = window(indoors(lighter(GREEN, 0.5)), 50, 40, 140, 110)
    return picture.ellipse(400, 540, 300, 44, lighter(PURPLE, 0.45), lighter(PURPLE, 0.3), 4)


def wishing(animal, wish=None, scene=garden):
    """An animal with a thought bubble, which holds its wish or a question mark."""
    picture = scene().emoji(animal, 300, 380, 340)
    picture.circle(490, 320, 14, WHITE).circle(530, 285, 22, WHITE).ellipse(670, 180, 150, 125, WHITE)
    return picture.emoji(wish, 670, 180, 170) if wish else picture.text("?", 670, 180, 190, ORANGE)


def heap(name, count):
    picture, columns = COUNTED_IN.get(name, ground)(), count if count <= 3 else (count + 1) // 2
    for index in range(count):
        row, column = divmod(index, columns)
        in_row = min(columns, count - row * columns)
        picture.emoji(name, 440 + (column - (in_row - 1) / 2) * 230, 340 if count <= 3 else 210 + row * 220, 200)
    return picture


def pattern(names, last=None):
    """The row stands on a shelf on a classroom wall, the place of the next one kept by a question mark."""
    picture = wall().box(40, 392, 800, 34, 17, WOOD, darker(WOOD, 0.2), 4)
    for index, name in enumerate([*names, last]):
        x = 440 + (index - len(names) / 2) * 160
        picture.box(x - 74, 236, 148, 148, 28, WHITE, lighter(ORANGE, 0.5), 5)
        if name:
            picture.emoji(name, x, 310, 120)
        else:
            picture.text("?", x, 310, 120, ORANGE)
    return picture


def shadow(name, lit=False):
    figure = thing(name, 420)
    # A spotlight on the stage, where the thing (or its shadow) stands.
    picture = stage().circle(440, 304, 270, faded(WHITE, 0.88)).ellipse(440, 486, 190, 30, faded(INK, 0.12))
    return picture.paste(figure if lit else figure.tinted(INK), 440, 304)


def listening(rabbit="rabbit"):
    picture = music_corner().emoji(rabbit, 400, 360, 340)
    return picture.emoji("notes", 660, 210, 150).emoji("musical_note", 170, 250, 100, -15)


def visitor(name):
    """The animated scene: an animal hops about in front of drifting clouds, and lands with a sound."""
    action = Skeleton().part("body", thing(name, 440), at=(0, -50), zoom=0.5)
    hop = action.animation("hop", 4).event("hop", 0.1)
    hop.move("body", {0: (0, 0), 0.08: (30, 60), 0.16: (60, 0), 0.5: (60, 0), 0.58: (30, 60), 0.66: (0, 0)})
    clouds = Skeleton().part("near", scenery.cloud(130), at=(-160, 130)).part("far", scenery.cloud(90), at=(170, 110))
    clouds.animation("drift", 9).move("near", (0, 0), (70, 0), (0, 0)).move("far", (0, 0), (-50, 0), (0, 0))
    land = scenery.wave(Picture(*ANIMATION, (SKY, CREAM)), 0.72, 0.03, 1, lighter(GREEN, 0.3), 2)
    field = Skeleton().part("land", land).part("sun", thing("sunny", 160), at=(215, 135), zoom=0.5)
    field.animation("shine", 20).rotate("sun", 0, -360, linear=True)
    parts = [action.files("action_SkeletonData"), clouds.files("loop1_SkeletonData"), field.files("loop2_SkeletonData")]
    return package({"Android/spine.click": bundle(*parts, {"hop.mp3": slide(260, 620, 0.22) * 0.4})})


def repeated(sound, times, gap):
    return sum([sound + silence(gap)] * (times - 1), silence(0)) + sound


NOISES = {
    "bell": lambda: chime("E6 C6 E6 C6 E6 C6", 0.2, 0.9),
    "drum": lambda: repeated(repeated(slide(190, 70, 0.22) * 2.5, 3, 0.05), 2, 0.3),
    "bird": lambda: repeated(repeated(slide(2400, 3900, 0.09), 3, 0.05), 3, 0.3),
    "steam_locomotive": lambda: repeated(rustle(0.2), 6, 0.04) + (slide(520, 520, 0.9) & slide(650, 650, 0.9)),
}


class Questions:
    """Makes question records. A file that several of them use is made and served once. `figures` names the
    pictures that some things are drawn with in place of their own, such as `WHOLE`."""

    def __init__(self, out, first_course=7100, figures=None):
        self.out, self.files, self.courses, self.values = out, {}, itertools.count(first_course), {}
        self.figures = figures or {}

    def figure(self, name):
        return self.figures.get(name, name)

    def file(self, name, make):
        if name not in self.files:
            self.files[name] = self.out.served(name, make())
        return self.files[name]

    def spoken(self, text):
        return self.file(f"say_{zlib.crc32(text.encode()):08x}.mp3", lambda: speech(text))

    def banner(self, text):
        name = f"ask_{zlib.crc32(text.encode()):08x}.png"
        return self.file(name, lambda: Picture(1300, 150).text(text, 650, 75, 84))

    def option(self, value, face=None):
        """A wide `face` gets the thing with its name; a numeral fills any card as it is."""
        if face and value in WORDS:
            return self.file(f"{value}_{face[0]}x{face[1]}.png", lambda: named(value, face, drawn=self.figure(value)))

        def numeral():
            figure = Picture(300).text(value, 150, 150, 250, (CORAL, ORANGE, BLUE)[value % 3])
            # The brush font is thin at this size, so it is thickened.
            bold = Picture(300)
            for dx, dy in [(-5, 0), (5, 0), (0, -5), (0, 5)]:
                bold.paste(figure, 150 + dx, 150 + dy)
            return bold

        def picture():
            return Picture(440).emoji(self.figure(value), 220, 220, 340)

        record = self.file(f"{value}.png", numeral if isinstance(value, int) else picture)
        self.values[record["name"]] = value
        return record

    def ask(self, field, text, right, options, read_out=False, **more):
        content = {
            "type": "0",
            "explain": self.banner(text),
            "audio": self.spoken(text),
            "choiceList": [self.option(value) | {"key": key} for key, value in enumerate(options, 1)],
            "answer": str(options.index(right) + 1),
            **more,
        }
        if read_out:
            content["audioList"] = [self.spoken(text), *(self.spoken(WORDS[name]) for name in options)]
        return {"quesType": SINGLE_CHOICE, "fieldValue": field[0], "fieldName": field[1], "quesContent": content}

    def revealed(self, name, draw):
        """A main picture that shows the answer once it is found."""
        return {
            "topic": self.file(f"{name}_asked.png", lambda: draw(False)),
            "answerTopic": self.file(f"{name}_found.png", lambda: draw(True)),
            "isAnswer": "1",
        }

    def find(self, right, *options, text=None, **pictures):
        return self.ask(OBSERVING, text or f"哪一个是{WORDS[right]}？", right, options, read_out=True, **pictures)

    def wished(self, animal, right, *options):
        """Which one is it, beside an animal who wishes for it: the wish shows once it is found."""
        pictures = self.revealed(f"wish_{animal}_{right}", lambda found: wishing(self.figure(animal), right if found else None))
        return self.find(right, *options, **pictures)

    def feed(self, animal, right, *options):
        pictures = self.revealed(f"feed_{animal}",
                                lambda found: wishing(self.figure(animal), right if found else None, kitchen))
        return self.ask(NATURE, f"{WORDS[animal]}最爱吃什么？", right, options, read_out=len(options) == 2, **pictures)

    def count(self, name, right, *options):
        topic = self.file(f"{name}_x{right}.png", lambda: heap(name, right))
        return self.ask(COUNTING, f"数一数，有几个{WORDS[name]}？", right, options, topic=topic)

    def follow(self, first, second, *options):
        names = [first, second] * 2
        pictures = self.revealed(f"{first}_{second}", lambda found: pattern(names, first if found else None))
        return self.ask(COUNTING, "找规律，下一个是什么？", first, options, **pictures)

    def whose_shadow(self, right, *options):
        pictures = self.revealed(f"shadow_{right}", functools.partial(shadow, right))
        return self.ask(OBSERVING, "这是谁的影子？", right, options, **pictures)

    def who_hops(self, right, *options):
        scene = self.file(f"visit_{right}.zip", lambda: visitor(self.figure(right)))
        return self.ask(OBSERVING, "看一看，谁在草地上跳？", right, options, type="1", topicResource=scene)

    def listen(self, right, *options):
        sound, topic = self.file(f"noise_{right}.mp3", NOISES[right]), self.file("listening.png", lambda: listening(self.figure("rabbit")))
        question = self.ask(LISTENING, "听一听，这是什么声音？", right, options, sound=sound, topic=topic)
        return question | {"quesType": SOUND_QUIZ}

    def shaped(self, record, period, sub_type):
        """The options' pictures drawn to the proportions of the cards that the question's layout gives them."""
        face = WIDE_FACES.get((period, record["quesType"], sub_type))
        content = record["quesContent"]
        if not face or "choiceList" not in content:
            return record
        choices = [self.option(self.values.get(choice["name"]), face) | {"key": choice["key"]}
                   if self.values.get(choice["name"]) in WORDS else choice for choice in content["choiceList"]]
        return record | {"quesContent": content | {"choiceList": choices}}

    def lesson(self, name, description, tile, period, *questions):
        """Each question comes as (subType, record)."""
        course = next(self.courses)
        tune = {"backMusic": self.file("music.mp3", music)} if period == YOUNGER else {}
        shaped = [(sub_type, self.shaped(record, period, sub_type)) for sub_type, record in questions]
        records = [
            record | {"id": course * 100 + number, "courseId": course, "period": period, "subType": str(sub_type),
                      "quesContent": record["quesContent"] | tune}
            for number, (sub_type, record) in enumerate(shaped, 1)
        ]
        message = {"courseId": str(course), "period": period} | ({"monthage": "36"} if period == YOUNGER else {})
        # The practice leads on to the second module, which asks the first questions again.
        self.out.lesson(name, description, card(tile), message=message, modules={"1": records, "2": records[:2]})


def build(out):
    out.art("choice/play", round_button("play"))
    out.art("choice/pause", round_button("pause"))
    q = Questions(out, figures=WHOLE)
    lesson = q.lesson
    lesson("choice-first", "Single choice: three picture questions", "apple", OLDER,
           (10, q.find("apple", "banana", "apple", "grapes")),
           (4, q.count("strawberry", 3, 2, 3, 4)),
           (6, q.feed("rabbit", "carrot", "fish", "carrot", "cheese", "ice_cream")))
    lesson("choice-pictures", "Single choice about a main picture, ages 4 to 6", "rabbit", OLDER,
           (1, q.feed("cat", "fish", "fish", "carrot")),
           (2, q.whose_shadow("elephant", "turtle", "elephant")),
           (3, q.count("balloon", 5, 4, 5, 6)),
           (5, q.follow("apple", "banana", "grapes", "banana", "apple", "watermelon")),
           (7, q.count("soccer", 6, 3, 4, 5, 6)))
    lesson("choice-options", "Single choice with spoken options, ages 4 to 6", "airplane", OLDER,
           (8, q.find("airplane", "red_car", "airplane", text="哪一个能在天上飞？")),
           (9, q.find("umbrella", "umbrella", "soccer", text="下雨了，出门要带什么？")),
           (11, q.find("fish", "cat", "rabbit", "fish", text="谁住在水里？")),
           (12, q.find("bike", "apple", "bike", "grapes", "banana", text="哪一个不是水果？")))
    lesson("choice-animated", "Single choice about an animated scene, ages 4 to 6", "frog", OLDER,
           (4, q.who_hops("frog", "pig", "frog", "cat")),
           (1, q.who_hops("rabbit", "rabbit", "dog")),
           (6, q.who_hops("dog", "cow", "cat", "dog", "pig")))
    lesson("choice-small-options", "Single choice with spoken options, ages 2 to 3", "dog", YOUNGER,
           (2, q.find("dog", "cat", "dog")),
           (4, q.find("sunny", "sunny", "crescent_moon")),
           (6, q.find("banana", "apple", "grapes", "banana")),
           (8, q.find("red_car", "sailboat", "red_car", "airplane")),
           (10, q.find("pig", "pig", "cow", "rabbit", "frog")),
           (12, q.find("watermelon", "apple", "strawberry", "watermelon", "grapes")))
    lesson("choice-small-pictures", "Single choice about a main picture, ages 2 to 3", "cat", YOUNGER,
           (1, q.count("apple", 2, 1, 2)),
           (3, q.feed("cat", "fish", "fish", "carrot")),
           (5, q.whose_shadow("elephant", "elephant", "fish", "bird")),
           (7, q.count("strawberry", 3, 1, 2, 3)),
           (9, q.feed("rabbit", "carrot", "fish", "cheese", "carrot", "ice_cream")),
           (11, q.whose_shadow("sailboat", "red_car", "sailboat", "airplane", "bike")))
    lesson("choice-small-animated", "Single choice about an animated scene, ages 2 to 3", "pig", YOUNGER,
           (1, q.who_hops("rabbit", "dog", "rabbit")),
           (7, q.who_hops("frog", "frog", "pig", "cat")),
           (11, q.who_hops("dog", "cow", "cat", "pig", "dog")))
    lesson("choice-sounds", "Sound quiz: what makes this sound? Ages 4 to 6", "bell", OLDER,
           (2, q.listen("bell", "drum", "bell", "bird", "steam_locomotive")),
           (3, q.listen("bird", "bird", "cow")),
           (4, q.listen("drum", "bell", "cat", "drum")),
           (1, q.listen("steam_locomotive", "frog", "bell", "steam_locomotive", "bird")))
    lesson("choice-small-sounds", "Sound quiz: what makes this sound? Ages 2 to 3", "drum", YOUNGER,
           (3, q.listen("drum", "drum", "bird")),
           (2, q.listen("bird", "cow", "bell", "bird", "drum")))
