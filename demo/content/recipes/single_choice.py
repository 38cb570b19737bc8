"""The single-choice and sound-quiz lessons: every layout of both age bands."""

import functools
import itertools
import zlib

from kit import scenery
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, ORANGE, SKY, WHITE, WOOD, darker, faded, lighter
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


def wishing(animal, wish=None):
    """An animal with a thought bubble, which holds its wish or a question mark."""
    picture = ground().emoji(animal, 300, 380, 340)
    picture.circle(490, 320, 14, WHITE).circle(530, 285, 22, WHITE).ellipse(670, 180, 150, 125, WHITE)
    return picture.emoji(wish, 670, 180, 170) if wish else picture.text("?", 670, 180, 190, ORANGE)


def heap(name, count):
    picture, columns = ground(), count if count <= 3 else (count + 1) // 2
    for index in range(count):
        row, column = divmod(index, columns)
        in_row = min(columns, count - row * columns)
        picture.emoji(name, 440 + (column - (in_row - 1) / 2) * 230, 340 if count <= 3 else 210 + row * 220, 200)
    return picture


def pattern(names, last=None):
    """The row stands on a shelf in the meadow, the place of the next one kept by a question mark."""
    picture = ground().box(40, 392, 800, 34, 17, WOOD, darker(WOOD, 0.2), 4)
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
    # A pool of light in the meadow, where the thing (or its shadow) stands.
    picture = ground().circle(440, 304, 270, faded(WHITE, 0.88)).ellipse(440, 486, 190, 30, faded(INK, 0.12))
    return picture.paste(figure if lit else figure.tinted(INK), 440, 304)


def listening(rabbit="rabbit"):
    picture = ground().emoji(rabbit, 400, 360, 340)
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
        pictures = self.revealed(f"feed_{animal}", lambda found: wishing(self.figure(animal), right if found else None))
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
