"""The character park's word games, and its demo lessons: pictures of things to name with the right words."""

import math

from kit import scenery
from kit.mascot import MOVES, add_mascot, mascot
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, LEAF, ORANGE, SAND, TEAL, WHITE, WOOD, YELLOW, darker, \
    lighter
from kit.picture import Picture
from kit.served import Served
from kit.skeleton import Skeleton
from kit.sound import chime, music, speech
from kit.widgets import card, disc, panel, round_button, slab
from recipes._character_drive import WORD_SCENE, drive_checkpoint, drive_questions
from recipes.character_park_set import cup as drawn_cup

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
REVAMPED_THEMES = {"7": ("147", "148", "149"), "6": ("143", "144", "145")}
LEVEL_KEY = "1"

LIST_VOICES = {
    "UpdatePromptsAudio": "新的一天开始啦，来认识新的汉字吧",
    "LevelTutorialsAudio": "点一点第一关，我们开始认汉字吧",
    "ACMPmentTutorialsAudio": "你得到了奖杯，点这里看看你的奖杯吧",
    "BronzeAudio": "太棒了，你得到了一个铜奖杯",
    "SilverAudio": "真厉害，你得到了一个银奖杯",
    "GoldAudio": "了不起，你得到了一个金奖杯",
}


class Park(Served):
    """The park's questions, each file served once."""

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


# The question pictures show their animals whole, where the short name is only the face.
WHOLE = {"cat": "cat2", "rabbit": "rabbit2"}


def topic(name):
    picture = Picture(700, 440, (lighter(TEAL, 0.75), CREAM))
    return picture.circle(350, 220, 190, WHITE).emoji(WHOLE.get(name, name), 350, 220, 330)


# The screens cover the device with their backgrounds, which are drawn for 3400 x 1900 and kept at two thirds of that
# size: a phone shows them a little enlarged, and each costs a little over a third of the memory.
SHOWN = (2267, 1267)


def bench(width=300):
    """A slatted park bench on two iron legs."""
    slat, iron = lighter(WOOD, 0.1), darker(WOOD, 0.55)
    picture = Picture(width, width * 0.5)
    with picture.at(0, 0, width / 100):
        for x in (14, 80):
            picture.box(x, 24, 6, 26, 2, iron)
        picture.box(4, 6, 92, 7, 3, slat, darker(slat, 0.2), 1).box(4, 15, 92, 7, 3, slat, darker(slat, 0.2), 1)
        picture.box(0, 28, 100, 8, 3, slat, darker(slat, 0.2), 1)
    return picture


def lamp(height=460):
    """A park lamp: a dark green post with a round lantern on top."""
    post = darker(LEAF, 0.35)
    picture = Picture(height * 0.3, height)
    with picture.at(0, 0, height / 100):
        picture.box(13, 18, 4, 78, 2, post).box(9, 94, 12, 6, 3, post)
        picture.circle(15, 12, 9, lighter(YELLOW, 0.45), darker(YELLOW, 0.2), 1.2).box(9, 2, 12, 3, 1.5, post)
    return picture


def picket_fence(picture):
    """A picket fence along the crest of a meadow's far hill, which the meadow draws at these shares of its height;
    its pickets are sized for a meadow 1900 high."""
    width, height, unit = picture.width, picture.height, picture.height / 1900
    fence = lighter(WOOD, 0.75)
    hill = lambda x: height * (0.68 + 0.05 * math.sin(1 + 1.6 * math.tau * x / width)) + 24 * unit
    for x in range(0, width, round(70 * unit)):
        foot = hill(x + 22 * unit)
        picket = [(0, -66), (22, -90), (44, -66), (44, 0), (0, 0)]
        picture.polygon([(x + dx * unit, foot + dy * unit) for dx, dy in picket], fence, darker(fence, 0.15),
                        4 * unit)
    for rise in (52, 22):
        picture.line([(x, hill(x) - rise * unit) for x in range(0, width + 1, 40)], fence, 14 * unit)
    return picture


def park_lawn():
    """The park's lawn under today's levels: the picket fence of the word games' park along the far hill behind the
    cards, and a lamp at each side of them, the cards over the middle; the lamps stand whole between the cards and the
    meadow's trees. The meadow is drawn 3000 wide and kept only where a screen looks: x 475 to 2525 and y 69 to 1331,
    all of it wide on a phone and all of it high on a pad."""
    width, height = 3000, 1400
    picture = picket_fence(scenery.meadow(width, height, behind=WORD_SCENE))
    for x in (730, width - 730):
        picture.paste(lamp(340), x, height * 0.8 - 170)
    return picture.cropped(475, 69, 2050, 1262)


def park():
    """The park where the words are learnt: a picket fence along the far hill behind the words, a gravel path
    winding over the lawn below them, a lamp beside them, and flowerbeds, a bench and a duck pond on the near lawn. A
    phone shows x 309 to 3091 and y 308 to 1592 of it, a pad x 558 to 2842 and y 94 to 1806; Tumbo, the picture, the
    speaker and the words stand over the middle, and a multi-select's row of words reaches further out and down, so
    the bench, the beds and the pond keep to the lawn below them that only a pad shows."""
    width, height = 3400, 1900
    picture = picket_fence(scenery.meadow(width, height, trees=(), flowers=(0.87, 0.92), behind=WORD_SCENE))
    gravel = lighter(SAND, 0.2)
    edge = [(width * step / 60, 1450 + 40 * math.sin(math.tau * step / 60 * 1.3 + 0.6)) for step in range(61)]
    picture.polygon([*edge, *[(x, y + 100) for x, y in reversed(edge)]], gravel, darker(gravel, 0.12), 6)
    for x, y in edge[2::5]:
        picture.ellipse(x, y + 52, 12, 7, darker(gravel, 0.1))
    picture.paste(bench(300), 1450, 1700).paste(lamp(460), 2740, 1180)
    for x, y in ((1000, 1700), (1900, 1715)):
        picture.ellipse(x, y, 180, 52, darker(WOOD, 0.1), darker(WOOD, 0.3), 5)
        for index, kind in enumerate(("tulip", "blossom", "tulip", "hibiscus", "tulip")):
            picture.emoji(kind, x - 120 + index * 60, y - 30 - 14 * (index % 2), 70)
    picture.ellipse(2500, 1705, 230, 66, lighter(BLUE, 0.35), lighter(BLUE, 0.1), 6)
    picture.emoji("duck", 2450, 1675, 120)
    # A tree in front at each side, its foot on the near grass above what a phone cuts off at the bottom.
    trees = [(260, 1560, 420), (3050, 1560, 480)]
    return scenery.plant(picture, trees, behind=WORD_SCENE).resized(*SHOWN)


backdrop = park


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
    rig = mascot(idle1="idle", rightchange1=("cheer", 1.6), wrongchange1=("try_again", 1.6))
    rig.animations["rightidle1"] = rig.animations["idle1"]
    rig.animations["wrongidle1"] = rig.animations["idle1"]
    return rig


# Multi-select questions: what the child looks for, the right words and a pool of wrong ones.
GROUPS = [
    ("水果", ["苹果", "香蕉"], ["汽车", "小猫", "雨伞", "太阳", "火车", "帽子"]),
    ("动物", ["小猫", "小狗"], ["苹果", "汽车", "雨伞", "房子", "香蕉"]),
    ("会飞的", ["小鸟", "飞机"], ["小猫", "汽车", "房子", "苹果", "大树"]),
    ("车", ["汽车", "火车"], ["小鸟", "苹果", "帽子", "小鱼", "月亮"]),
    ("天上的", ["太阳", "月亮"], ["小猫", "鞋子", "汽车", "苹果", "小草"]),
    ("水里的", ["小鱼", "小鸭"], ["房子", "帽子", "飞机", "老虎", "月亮"]),
    ("能吃的", ["苹果", "西瓜"], ["雨伞", "鞋子", "汽车", "房子", "小草"]),
    ("穿戴的", ["帽子", "鞋子"], ["苹果", "小狗", "太阳", "火车", "大树"]),
    ("植物", ["大树", "小草"], ["小猫", "汽车", "月亮", "帽子", "雨伞"]),
    ("大动物", ["老虎", "熊猫"], ["雨伞", "苹果", "鞋子", "飞机", "房子"]),
]
STONES = [-160 + 80 * step for step in range(6)]


def stepping_stone(step):
    """A flat stone set in the grass, lit from above, with a tuft of grass at one side."""
    stone, tuft = ("#c9b49a", "#d8c8b0", "#b9a386")[step % 3], darker(GREEN, 0.05)
    picture = Picture(90, 48).ellipse(45, 28, 42, 17, darker(stone, 0.25))
    picture.ellipse(45, 23, 40, 15, stone).ellipse(36, 19, 16, 5, lighter(stone, 0.45))
    side = 10 if step % 2 else 80
    for lean in (-0.5, 0, 0.5):
        picture.polygon([(side - 4, 44), (side + 4, 44), (side + lean * 14, 28)], tuft)
    return picture


def stepping_figure():
    """Tumbo on a row of stepping stones: one stone further for each right turn."""
    rig = Skeleton()
    for step, x in enumerate(STONES):
        rig.part(f"stone{step}", stepping_stone(step), at=(x, -235))
    rig.part("walker", at=(STONES[0], 0))
    add_mascot(rig, ORANGE, parent="walker")
    rig.parts["mascot"]["zoom"] = 1

    def at(step):
        return STONES[step - 1] - STONES[0], 0

    for step in range(1, 6):
        animation = rig.animation(f"idle{step}", MOVES["idle"][0])
        MOVES["idle"][1](animation)
        animation.move("walker", at(step), at(step))
        change = rig.animation(f"rightchange{step}", 4.4)
        MOVES["cheer"][1](change)
        change.move("walker", {0: at(step), 0.6: at(step), 1: at(min(step + 1, 6))})
        wrong = rig.animation(f"wrongchange{step}", 4.4)
        MOVES["sad"][1](wrong)
        wrong.move("walker", at(step), at(step))
        sorry = rig.animation(f"wrongidle{step}", 1)
        MOVES["idle"][1](sorry)
        sorry.move("walker", at(step), at(step))
        if step < 5:
            rest = rig.animation(f"rightidle{step}", 1)
            MOVES["idle"][1](rest)
            rest.move("walker", at(step + 1), at(step + 1))
    return rig


def cartoon(name, index):
    picture = Picture(420, 420, (lighter(YELLOW, 0.6), CREAM)).circle(210, 200, 170, WHITE)
    return picture.emoji(WHOLE.get(name, name), 210, 200, 260).text(f"第{index}关", 210, 370, 60, ORANGE)


def trophy(won):
    """A cup in bronze, silver, gold or the grey of one not yet won."""
    color = ["#d9965b", "#c4cedb", YELLOW, GRAY][won]
    return drawn_cup(color, darker(color, 0.25))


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
        "background.json": [{**park.file("list_bg_202409.png", park_lawn),
                             "month": "202409"}],
        "trophy.json": [park.file(f"trophy{cup}.png", lambda cup=cup: trophy(cup)) for cup in range(4)],
        "trophyAll": [{**each, "size": str(each["size"])} for each in history],
        "trophyBackground1.json": park.file("gallery_frame.png", gallery_frame),
        # The gallery's frame covers the room's corner, so the room has no sunflower to peek out behind it.
        "trophyBackground2.json": park.file("gallery_bg.png",
                                            lambda: scenery.room(3400, 1900, plant=False).resized(*SHOWN)),
    }


def multi_question(park, index, theme, group):
    looking_for, right, wrong = group
    content = {
        "trueList": [{"key": word, "contest": word} for word in right],
        "falseList": [{"key": word, "contest": word} for word in wrong],
        "quantity": 5, "isShow": "1", "countDown": 20,
        "AudioList": [park.spoken(f"哪些是{looking_for}？请把它们都找出来")],
    }
    return {"id": 9000 + int(theme) * 20 + index, "quesType": "18", "subType": "2", "quesContent": content}


def multi_checkpoint(park):
    def figure(name, rig, asset):
        return park.file(f"multi_{name}.zip", lambda: package({f"Android/spine.{name}": bundle(rig.files(asset))}))

    return {"type": "2", "resourceContent.json": {
        "backgroundList": [park.file("word_bg.png", backdrop), park.file("multi_intro.png", party_intro)],
        "themeWorld": "小动物们在森林里开派对",
        "chooseListList": park.file("multi_thumb_frame.png", lambda: panel(560, 460, WHITE, ORANGE, 48)),
        "gameThumbnail": park.file("multi_party.png", party),
        "stemList": park.file("multi_card.png", lambda: panel(420, 260, CREAM, YELLOW, 48)),
        "backgroundAudio": park.file("word_music.mp3", lambda: music(0.32) * 0.5),
        "audioStandby": park.file("multi_birds.mp3", lambda: chime("G6 E6", 0.12, 0.4) * 0.2),
        "subjectAudio": park.spoken("小动物们在开派对，我们一起来帮忙找一找吧"),
        "clickAudio": park.file("word_click.mp3", lambda: chime("G5", 0.05, 0.2)),
        "trueAudioList": [park.file("word_right.mp3", lambda: chime("C5 E5 G5 C6")), park.spoken("答对了")],
        "falseAudioList": [park.file("word_wrong.mp3", lambda: chime("E4 C4", 0.2)), park.spoken("没关系，再试试")],
        "audioSuccess": park.spoken("你全部答对了，太棒了"),
        "backgroundAnimation": figure("action_wordbg", scenery_rig(), "BGanimation_SkeletonData"),
        "majorAnimation": figure("action_wordfbmain", stepping_figure(), "feedback1_SkeletonData"),
    }}


def party_intro():
    picture = scenery.meadow(3400, 1900, behind=WORD_SCENE)
    # A party in the woods: trees on the hills behind, whole on a phone and within the middle that a pad shows, and
    # the guests whole beside their cake.
    for name, x, y, size in [("evergreen_tree", 760, 1030, 320), ("deciduous_tree", 1440, 990, 280),
                             ("deciduous_tree", 1960, 990, 280), ("evergreen_tree", 2640, 1030, 320),
                             ("rabbit2", 1100, 1050, 420), ("cat2", 2300, 1050, 420), ("birthday", 1700, 900, 380),
                             ("balloon", 800, 600, 260), ("balloon", 2600, 560, 260)]:
        picture.emoji(name, x, y, size)
    return picture.text("小动物们在森林里开派对", 1700, 420, 120, darker(ORANGE)).resized(*SHOWN)


# The party's picture stays up for every question of the level, so it holds something of each group that the
# questions look for: fruit on the table, an animal in a hat, a big one, a duck on its pond, a toy car, a tree, and the
# sun, the moon and a bird in the sky, so that the two things in the sky that one question names are both seen.
# It is small on the screen, so it shows one of each, each as large as the party lets it be. Each is (name, x, y, size)
# in a picture of 1000 x 800.
PARTY = [
    ("sunny", 130, 120, 220), ("bird", 470, 115, 180), ("crescent_moon", 650, 75, 110),
    ("deciduous_tree", 860, 285, 370),
    ("birthday", 500, 350, 250), ("apple", 325, 405, 150), ("banana", 680, 410, 150),
    ("cat2", 170, 600, 300), ("tophat", 184, 440, 140), ("panda_face", 570, 640, 280),
    ("duck", 865, 640, 210), ("red_car", 365, 725, 160),
]


def party():
    picture = Picture(1000, 800, (lighter(TEAL, 0.7), CREAM))
    picture.ellipse(500, 790, 700, 280, lighter(GREEN, 0.4)).ellipse(865, 705, 140, 48, lighter(TEAL, 0.55))
    picture.box(240, 470, 520, 40, 20, WOOD, darker(WOOD, 0.2), 4)
    for name, x, y, size in PARTY:
        picture.emoji(name, x, y, size)
    return picture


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
            if level == 1:
                modules[theme] = [multi_question(park, index, theme, group) for index, group in enumerate(GROUPS)]
                checkpoints[theme] = {LEVEL_KEY: multi_checkpoint(park)}
            elif level == 2:
                modules[theme] = drive_questions(park, theme)
                checkpoints[theme] = {LEVEL_KEY: drive_checkpoint(park)}
            else:
                modules[theme] = [park.question(index, theme, name, words, index % 3 + 1)
                                  for index, (name, *words) in enumerate(order)]
                checkpoints[theme] = {LEVEL_KEY: checkpoint}
            replies[theme] = theme_reply(park, theme, level, covers[level])
        # The revamped park's levels of the same edition, for the tests that enter them from its map.
        for level, theme in enumerate(REVAMPED_THEMES[edition]):
            if level == 1:
                modules[theme] = [multi_question(park, index, theme, group) for index, group in enumerate(GROUPS)]
                checkpoints[theme] = {LEVEL_KEY: multi_checkpoint(park)}
            elif level == 2:
                modules[theme] = drive_questions(park, theme)
                checkpoints[theme] = {LEVEL_KEY: drive_checkpoint(park)}
            else:
                modules[theme] = [park.question(index, theme, name, words, index % 3 + 1)
                                  for index, (name, *words) in enumerate(WORDS)]
                checkpoints[theme] = {LEVEL_KEY: checkpoint}
        message = {"isSpecialTheme": "2", "severType": "0", "versionName": edition, "themeId": themes[0],
                   "webID": "1001"}
        out.lesson(f"park-first-{edition}",
                   f"The character park, edition {edition}: name the picture with the right word",
                   # The tile's own title names the lesson, so its picture carries no word; each edition has its own.
                   card({"6": "apple", "7": "rabbit"}[edition]), message=message, modules=modules,
                   checkpoints=checkpoints,
                   park={"today": "20240903", "themes": replies})
