"""The character park's word games, and its demo lessons: pictures of things to name with the right words."""

import zlib

from kit import scenery
from kit.mascot import mascot
from kit.output import bundle, package
from kit.palette import CORAL, CREAM, GRAY, GREEN, ORANGE, TEAL, WHITE, WOOD, YELLOW, darker, lighter
from kit.picture import Picture
from kit.skeleton import Skeleton
from kit.sound import chime, music, speech
from kit.widgets import card, disc, panel, round_button, slab

# A picture, its word, and two words that are not it.
WORDS = [
    ("apple", "苹果", "香蕉", "西瓜"),
    ("cat", "小猫", "小狗", "小鸟"),
    ("sunny", "太阳", "月亮", "星星"),
    ("fish", "小鱼", "小马", "小羊"),
    ("red_car", "汽车", "火车", "飞机"),
    ("umbrella", "雨伞", "帽子", "鞋子"),
    ("rabbit", "兔子", "老虎", "熊猫"),
    ("deciduous_tree", "大树", "小草", "花朵"),
    ("house", "房子", "桥", "山"),
    ("bird", "小鸟", "小鸡", "小鸭"),
]
LEVEL_THEMES = {"7": ("101", "102", "103"), "6": ("23", "24", "25")}
LEVEL_KEY = "1"

LIST_VOICES = {
    "UpdatePromptsAudio": "新的一天开始啦，来认识新的汉字吧",
    "LevelTutorialsAudio": "点一点第一关，我们开始认汉字吧",
    "ACMPmentTutorialsAudio": "你得到了奖杯，点这里看看你的奖杯吧",
    "BronzeAudio": "太棒了，你得到了一个铜奖杯",
    "SilverAudio": "真厉害，你得到了一个银奖杯",
    "GoldAudio": "了不起，你得到了一个金奖杯",
}


class Park:
    """Serves each file once, however many questions name it."""

    def __init__(self, out):
        self.out, self.files = out, {}

    def file(self, name, make):
        if name not in self.files:
            self.files[name] = self.out.served(name, make())
        return self.files[name]

    def spoken(self, text):
        return self.file(f"say_{zlib.crc32(text.encode()):08x}.mp3", lambda: speech(text))

    def question(self, index, theme, picture, words, right_place):
        """The right word sits at `right_place` (1 to 3), which `check` names."""
        right, *others = words
        options = others[:]
        options.insert(right_place - 1, right)
        content = {
            "chinese1": options[0], "chinese2": options[1], "chinese3": options[2], "check": str(right_place),
            "answerTopic": self.file(f"topic_{picture}.png", lambda: topic(picture)),
            "AudioList": [self.spoken(f"哪个是{right}？")],
        }
        return {"id": 9000 + int(theme) * 20 + index, "quesType": "18", "subType": "1", "quesContent": content}

    def checkpoint(self):
        def figure(name, rig, asset):
            return self.file(f"{name}.zip", lambda: package({f"Android/spine.{name}": bundle(rig.files(asset))}))

        return {"resourceContent.json": {
            "backgroundList": [self.file("word_bg.png", backdrop)],
            "stemList": self.file("word_frame.png", lambda: panel(780, 520, WHITE, YELLOW, 48)),
            "stemList2": self.file("word_board.png", lambda: slab(900, 620, WOOD, 60)),
            "chooseListList": self.file("word_tile.png", lambda: panel(480, 300, CREAM, ORANGE, 56)),
            "subjectAudio": self.spoken("看看图片，点一点正确的词语吧"),
            "backgroundAudio": self.file("word_music.mp3", lambda: music(0.32) * 0.5),
            "trueAudioList": [self.file("word_right.mp3", lambda: chime("C5 E5 G5 C6")), self.spoken("真棒")],
            "falseAudioList": [self.file("word_wrong.mp3", lambda: chime("E4 C4", 0.2)), self.spoken("再想一想")],
            "clickAudio": self.file("word_click.mp3", lambda: chime("G5", 0.05, 0.2)),
            "backgroundAnimation": figure("action_wordbg", scenery_rig(), "BGanimation_SkeletonData"),
            "majorAnimation": figure("action_wordfbmain", feedback_figure(), "feedback1_SkeletonData"),
            **{f"fkAnimation{mark}": figure(f"action_wordfb{mark}", mark_rig(mark), "feedback1_SkeletonData")
               for mark in (1, 2, 3)},
        }}


def topic(name):
    picture = Picture(700, 440, (lighter(TEAL, 0.75), CREAM))
    return picture.circle(350, 220, 190, WHITE).emoji(name, 350, 220, 330)


def backdrop():
    picture = scenery.meadow(3400, 1900)
    for x, y, size in [(260, 1500, 420), (3050, 1450, 480), (3200, 380, 300), (180, 300, 260)]:
        picture.paste(scenery.tree(size), x, y)
    return picture


def scenery_rig():
    """Clouds drift over the board's scenery."""
    rig = Skeleton().part("near", scenery.cloud(300), at=(-800, 520)).part("far", scenery.cloud(220), at=(700, 560))
    rig.animation("animation", 12).move("near", (0, 0), (160, 0), (0, 0)).move("far", (0, 0), (-120, 0), (0, 0))
    return rig


def mark_rig(number):
    """A question's badge: its number while waiting, a tick or a cross once answered."""
    rig = Skeleton().part("base", disc(130, lighter(GRAY, 0.4)))
    rig.part("number", Picture(130).text(str(number), 65, 65, 80, WHITE))
    rig.part("right", round_button("check", GREEN, 130), hidden=True)
    rig.part("wrong", round_button("close", CORAL, 130), hidden=True)
    rig.animation("idle1", 2).scale("base", 1, 1.06, 1)
    for verdict in ("right", "wrong"):
        rig.animation(f"{verdict}change1", 0.6).scale(verdict, {0: 0.2, 0.7: 1.2, 1: 1}).fade(verdict, 0, 1, 1)
        rig.animation(f"{verdict}idle1", 2).fade(verdict, 1, 1).scale(verdict, 1, 1.05, 1)
    return rig


def feedback_figure():
    """Tumbo waits beside the board, cheers a right answer and droops at a wrong one."""
    rig = mascot(idle1="idle", rightchange1=("cheer", 1.6), wrongchange1=("sad", 1.6))
    rig.animations["rightidle1"] = rig.animations["idle1"]
    rig.animations["wrongidle1"] = rig.animations["idle1"]
    return rig


def cartoon(name, index):
    picture = Picture(420, 420, (lighter(YELLOW, 0.6), CREAM)).circle(210, 200, 170, WHITE)
    return picture.emoji(name, 210, 200, 260).text(f"第{index}关", 210, 370, 60, ORANGE)


def trophy(cup):
    colors = ["#d9965b", "#c4cedb", YELLOW, GRAY]
    picture = Picture(300, 300).circle(150, 120, 100, colors[cup]).box(110, 200, 80, 40, 10, WOOD)
    return picture.box(70, 240, 160, 40, 14, WOOD).star(150, 120, 60, WHITE)


# The park's past months, each with the trophy the child took home.
HISTORY = [(2023, 10, 0), (2023, 11, 1), (2023, 12, 2), (2024, 1, 0), (2024, 2, 2), (2024, 3, 1), (2024, 4, 2),
           (2024, 5, 0), (2024, 6, 1)]


def past_trophy(year, month, cup):
    picture = Picture(260, 300).paste(trophy(cup), 130, 130, 0.8)
    return picture.text(f"{year}年{month}月", 130, 270, 36, darker(ORANGE))


def gallery_frame():
    picture = panel(2000, 1180, lighter(CREAM, 0.3), ORANGE, 80)
    return picture.box(140, 640, 1720, 20, 10, lighter(ORANGE, 0.5))


def theme_reply(park, theme, index, cover, stage=1):
    picture = park.file(f"cartoon_{theme}.png", lambda: cartoon(cover, index + 1))
    history = [park.file(f"history_{year}_{month}.png", lambda y=year, m=month, c=cup: past_trophy(y, m, c))
               for year, month, cup in HISTORY]
    return {
        "id": theme,
        "content": {"cartoon": {**picture, "size": str(picture["size"]), "Key": LEVEL_KEY},
                    "stars": 0, "number": len(WORDS), "quantity": 5, "levelQuantity": 3},
        "starsMonth": 0,
        "stage": stage,
        "copyright": "图画与声音：图莫游戏",
        "background.json": [{**park.file("list_bg_202409.png", lambda: scenery.meadow(3000, 1400)), "month": "202409"}],
        "trophy.json": [park.file(f"trophy{cup}.png", lambda cup=cup: trophy(cup)) for cup in range(4)],
        "trophyAll": [{**each, "size": str(each["size"])} for each in history],
        "trophyBackground1.json": park.file("gallery_frame.png", gallery_frame),
        "trophyBackground2.json": park.file("gallery_bg.png", lambda: scenery.room(3400, 1900)),
    }


def build(out):
    for name, words in LIST_VOICES.items():
        out.packaged(f"Resources/CNWordList/{name}.mp3", speech(words))
    out.packaged("Resources/CNWordList/BackgroundAudio.mp3", music(0.36) * 0.6)
    out.packaged("Resources/CNWordList/ButtonAudio.mp3", chime("C6", 0.05, 0.25))
    park = Park(out)
    checkpoint = park.checkpoint()
    covers = ["apple", "rabbit", "red_car"]
    for edition, themes in LEVEL_THEMES.items():
        modules, checkpoints, replies = {}, {}, {}
        for level, theme in enumerate(themes):
            order = WORDS[level * 3:] + WORDS[:level * 3]
            modules[theme] = [park.question(index, theme, name, words, index % 3 + 1)
                              for index, (name, *words) in enumerate(order)]
            checkpoints[theme] = {LEVEL_KEY: checkpoint}
            replies[theme] = theme_reply(park, theme, level, covers[level])
        message = {"isSpecialTheme": "2", "severType": "0", "versionName": edition, "themeId": themes[0],
                   "webID": "1001"}
        out.lesson(f"park-first-{edition}",
                   f"The character park, edition {edition}: name the picture with the right word",
                   card("apple", label="苹果"), message=message, modules=modules, checkpoints=checkpoints,
                   park={"today": "20240903", "themes": replies})
