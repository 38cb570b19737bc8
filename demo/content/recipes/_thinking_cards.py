"""The card games of the map of months: the memory game (find the things that answer the question, from memory) and
the pair game (find the two cards that belong together), each a level of five pages of real pictures."""

import zlib

from kit.palette import BLUE, CREAM, ORANGE, WHITE, YELLOW, darker, lighter
from kit.picture import Picture
from kit.sound import speech
from kit.widgets import rounded
from recipes._think_v2_art import end_picture, opening_show
from recipes._thinking_topics import bare_seaside, edge_meadow

CARD = 380

# Each page: the question while the cards are face up, the one once they are face down, the targets, the others.
MEMORY_PAGES = [
    ("看一看，记一记：哪些是水果？", "卡片翻过去啦，把水果找出来吧！", ["apple", "banana"], ["cat", "red_car"]),
    ("记住它们在哪里：哪些会飞？", "会飞的藏在哪里？把它们翻出来吧！", ["bird", "butterfly", "airplane"], ["fish", "turtle", "dog"]),
    ("哪些住在水里？记住它们哦！", "住在水里的在哪里？翻开找一找！", ["fish", "whale"], ["lion", "rabbit"]),
    ("哪些是红色的？看仔细哦！", "红色的东西在哪里？翻开它们吧！", ["strawberry", "tomato"], ["banana", "frog", "cloud", "lemon"]),
    ("哪些是交通工具？记一记！", "交通工具藏在哪里？找出来吧！", ["bus", "train", "ship"], ["apple", "cat", "sunflower"]),
]

# Face up: each page's question and its pairs of things that belong together.
PAIRS_THAT_BELONG = [
    ("小动物爱吃什么？把它和爱吃的东西配成一对吧！", [("rabbit", "carrot"), ("monkey_face", "banana")]),
    ("谁爱吃什么？找出一对一对的好朋友！", [("cat", "fish"), ("bee", "sunflower"), ("mouse", "cheese")]),
    ("哪两样东西要一起用？把它们配成一对！", [("lock", "key"), ("pencil2", "book")]),
    ("哪两个颜色一样？把它们配成一对！", [("strawberry", "red_car"), ("banana", "lemon"), ("frog", "leaves")]),
    ("下雨和晴天要用什么？配一配吧！", [("umbrella", "cloud"), ("sunglasses", "sun_with_face")]),
]

# Face down: each page's things, shown twice.
PAIRS_ALIKE = [
    ("小动物们", ["cat", "dog"]),
    ("水果们", ["apple", "grapes", "pear"]),
    ("交通工具", ["bus", "airplane"]),
    ("小鸟们", ["duck", "owl", "penguin"]),
    ("好吃的", ["ice_cream", "cake", "lollipop"]),
]


def face(name):
    p = rounded(CARD, CARD, WHITE, 44)
    p.box(8, 8, CARD - 16, CARD - 16, 38, None, lighter(ORANGE, 0.45), 8)
    return p.emoji(name, CARD / 2, CARD / 2, CARD * 0.7)


def chosen(name):
    """The face once the child has picked it: warm, with a thick rim."""
    p = rounded(CARD, CARD, lighter(YELLOW, 0.55), 44)
    p.box(7, 7, CARD - 14, CARD - 14, 38, None, ORANGE, 14)
    return p.emoji(name, CARD / 2, CARD / 2, CARD * 0.72)


def back(color=BLUE):
    p = rounded(CARD, CARD, color, 44)
    p.box(18, 18, CARD - 36, CARD - 36, 30, None, lighter(color, 0.45), 8)
    for x, y in ((0.26, 0.26), (0.74, 0.26), (0.26, 0.74), (0.74, 0.74)):
        p.star(x * CARD, y * CARD, 26, lighter(color, 0.55))
    # Symmetric, because the card shows its back mirrored for a moment while it turns.
    p.circle(CARD / 2, CARD / 2, 92, lighter(color, 0.25), WHITE, 8)
    return p.star(CARD / 2, CARD / 2 + 4, 70, YELLOW, darker(YELLOW, 0.15), 6)


class Cards:
    """The served files of one level; a picture of a thing is made once however many cards show it."""

    def __init__(self, out, folder):
        self.out, self.folder, self.files = out, folder, {}

    def file(self, name, make):
        if name not in self.files:
            self.files[name] = self.out.served(f"{self.folder}/{name}", make())
        return self.files[name]

    def card(self, name, **fields):
        return {"thinkV2OptionPic": self.file(f"{name}.png", lambda: face(name)),
                "thinkV2SelectedPic": self.file(f"{name}_chosen.png", lambda: chosen(name)), **fields}

    def voice(self, text):
        return self.file(f"say_{zlib.crc32(text.encode()):08x}.mp3", lambda: speech(text))

    def back(self, color):
        return self.file(f"back_{color[1:]}.png", lambda: back(color))


def mixed(items, seed):
    """A fixed order that keeps neither targets nor pairs side by side; the game shuffles again anyway."""
    return items[seed % len(items):] + items[:seed % len(items)]


def memory_level(out, number):
    cards = Cards(out, f"v2/level{number}")
    pages = []
    for index, (first, second, targets, others) in enumerate(MEMORY_PAGES):
        entries = [cards.card(name, isTransition=True) for name in targets]
        entries += [cards.card(name, isTransition=False) for name in others]
        entries = mixed(entries, index)
        # The first card carries the page's back; the others fall back on it.
        entries[0]["thinkV2CardPic"] = cards.back(BLUE)
        pages.append({"topicAudioList": [cards.voice(first), cards.voice(second)], "connectList": entries})
    content = {
        "thinkV2BackPic": cards.file("bg.jpg", lambda: edge_meadow(1500, 845)),
        "beginAnimation": cards.file("opening.zip", lambda: opening_show("我们来玩记忆游戏吧！", "记忆游戏")),
        "pageList": pages,
        "levelEndBackPic": cards.file("end.jpg", end_picture),
    }
    return content


def pair_level(out, number, card_type):
    cards = Cards(out, f"v2/level{number}")
    pages = []
    if card_type == "1":
        for index, (question, pairs) in enumerate(PAIRS_THAT_BELONG):
            entries = [cards.card(name, connectNum=pair) for pair, both in enumerate(pairs, 1) for name in both]
            pages.append({"topicAudioList": [cards.voice(question)], "connectList": mixed(entries, index + 1)})
    else:
        for index, (kind, names) in enumerate(PAIRS_ALIKE):
            entries = [cards.card(name, connectNum=pair) for _ in range(2) for pair, name in enumerate(names, 1)]
            entries = mixed(entries, index + 1)
            entries[0]["thinkV2CardPic"] = cards.back(ORANGE)
            first = f"看一看{kind}，记住每张卡片在哪里！"
            pages.append({"topicAudioList": [cards.voice(first), cards.voice("卡片翻过去啦，翻开两张一样的卡片吧！")],
                          "connectList": entries})
    backdrop = bare_seaside if card_type == "1" else edge_meadow
    content = {"thinkV2BackPic": cards.file("bg.jpg", lambda: backdrop(1500, 845)), "cardType": card_type,
               "pageList": pages, "levelEndBackPic": cards.file("end.jpg", end_picture)}
    return content
