"""The blind-box cards: the screen's own pictures and skeletons, two editions of cards of real things, and the lessons."""

from kit import scenery, widgets
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, ORANGE, PINK, PURPLE, SAND, SKY, TEAL, WHITE, YELLOW
from kit.picture import Picture
from kit.skeleton import Skeleton
from kit.sound import chime, speech
from recipes.single_choice import Questions

HISTORY = "4_202408_11_7,4_202409_12_8"
CARD = (400, 540)
DETAIL = (900, 1100)

# Per course month: the ordinary cards, as (picture, word, label, what the narration says).
MONTHS = {
    "4_202408": [
        ("cat", "小猫", "动物", "小猫喵喵叫，最爱晒太阳。"),
        ("rabbit", "兔子", "动物", "小兔子耳朵长，蹦蹦跳跳。"),
        ("sunflower", "向日葵", "植物", "向日葵总是朝着太阳笑。"),
        ("apple", "苹果", "植物", "红红的苹果，又香又甜。"),
    ],
    "4_202409": [
        ("elephant", "大象", "动物", "大象的鼻子长长的，能喷水。"),
        ("turtle", "乌龟", "动物", "小乌龟慢慢爬，背着硬硬的壳。"),
        ("tulip", "郁金香", "植物", "郁金香像一只小杯子。"),
        ("frog", "青蛙", "动物", "青蛙呱呱叫，会捉害虫。"),
        ("cactus", "仙人掌", "植物", "仙人掌身上有很多小刺。"),
        ("strawberry", "草莓", "植物", "草莓红红的，上面有小芝麻。"),
    ],
    "5_202410": [
        ("whale", "鲸鱼", "动物", "鲸鱼是大海里最大的动物。"),
        ("butterfly", "蝴蝶", "动物", "蝴蝶有一对漂亮的翅膀。"),
        ("cherry_blossom", "樱花", "植物", "樱花开了，粉粉的一片。"),
    ],
}
# A month of thirteen cards, for the collection's two pages.
BIG_MONTH = [
    ("dog", "小狗", "动物", "小狗汪汪叫，是人的好朋友。"), ("pig", "小猪", "动物", "小猪胖乎乎，爱吃东西。"),
    ("cow", "奶牛", "动物", "奶牛给我们牛奶喝。"), ("fish", "小鱼", "动物", "小鱼在水里游来游去。"),
    ("bird", "小鸟", "动物", "小鸟在树上唱歌。"), ("banana", "香蕉", "植物", "弯弯的香蕉，黄黄的皮。"),
    ("grapes", "葡萄", "植物", "一串葡萄，一颗一颗圆溜溜。"), ("watermelon", "西瓜", "植物", "夏天吃西瓜真凉快。"),
    ("carrot", "胡萝卜", "植物", "小兔子最爱吃胡萝卜。"), ("tiger", "老虎", "动物", "老虎身上有黑色的花纹。"),
    ("monkey", "猴子", "动物", "猴子爱爬树，爱吃香蕉。"), ("penguin", "企鹅", "动物", "企鹅走路一摇一摆。"),
    ("mushroom", "蘑菇", "植物", "雨后的森林里长出小蘑菇。"),
]
SPECIALS = {"全勤卡": ("trophy", "奖杯", "坚持玩游戏，得到了全勤卡！"), "全对卡": ("star2", "星星", "全都答对啦，得到了全对卡！")}
BACKS = {"普通卡": (ORANGE, "?"), "全勤卡": (TEAL, "勤"), "活动卡": (PURPLE, "乐"), "全对卡": (CORAL, "对")}

SOUNDS = {
    "抽卡宝箱音频": chime("C5 E5 G5 C6"),
    "获得全对卡提示语音": speech("太棒了，全都答对，送你一张全对卡！"),
    "获得全勤卡提示语音": speech("你每天都来玩，送你一张全勤卡！"),
    "还要再玩一次吗": speech("还要再玩一次大挑战吗？"),
    "快去大挑战玩游戏赢卡片吧": speech("快去大挑战玩游戏赢卡片吧！"),
    "参与大挑战全都答对能获得这张卡": speech("参与大挑战，全都答对，就能获得这张卡。"),
    "坚持和Tumbo玩游戏就能获得这张卡": speech("坚持和图宝玩游戏，就能获得这张卡。"),
    "快去大挑战参赛获得卡片吧": speech("快去大挑战参赛获得卡片吧！"),
    "抽卡界面跳转弹窗提示音频": speech("你有一张挑战卡，快去抽卡吧！"),
    "点一点卡片可以了解更多内容": speech("点一点卡片，可以了解更多内容。"),
    "点一点卡片就能知道怎么得到它": speech("点一点卡片，就能知道怎么得到它。"),
    "点这里可以看到已获得的全部卡片": speech("点这里，可以看到已获得的全部卡片。"),
    "点这里可以查看以前得到的卡片": speech("点这里，可以查看以前得到的卡片。"),
}


# The cards show their animals whole, where the short name is only the face.
WHOLE = {"cat": "cat2", "rabbit": "rabbit2", "dog": "dog2", "pig": "pig2", "cow": "cow2", "tiger": "tiger2"}


def front(name, word, color=WHITE):
    picture = widgets.rounded(*CARD, color, 44)
    picture.box(16, 16, CARD[0] - 32, CARD[1] - 32, 32, None, SAND, 10)
    return picture.emoji(WHOLE.get(name, name), CARD[0] / 2, CARD[1] * 0.42, 300).text(word, CARD[0] / 2, CARD[1] * 0.84, 72, INK)


def detail(name, word, saying):
    picture = Picture(*DETAIL, (SKY, CREAM))
    picture.emoji(WHOLE.get(name, name), DETAIL[0] / 2, 430, 620)
    return picture.text(word, DETAIL[0] / 2, 860, 110, INK, WHITE).text(saying, DETAIL[0] / 2, 990, 46, INK, fit=820)


def back(color, sign):
    picture = widgets.rounded(*CARD, color, 44)
    for row in range(5):
        for column in range(4):
            picture.circle(60 + column * 93, 70 + row * 100, 16, WHITE)
    return picture.circle(CARD[0] / 2, CARD[1] / 2, 120, WHITE).text(sign, CARD[0] / 2, CARD[1] / 2, 150, color)


def chest(size=520, open_lid=False):
    picture = Picture(size)
    picture.box(size * 0.1, size * 0.45, size * 0.8, size * 0.45, 30, "#b86b2f", INK, 10)
    picture.box(size * 0.45, size * 0.55, size * 0.1, size * 0.14, 8, YELLOW, INK, 6)
    if not open_lid:
        picture.box(size * 0.08, size * 0.25, size * 0.84, size * 0.24, 40, "#d9843c", INK, 10)
    return picture


def lid(size=520):
    return Picture(size * 0.84, size * 0.24).box(0, 0, size * 0.84, size * 0.24, 40, "#d9843c", INK, 10)


def popup():
    """The how-to-get pop-up: a card with a trophy above the words."""
    picture = widgets.panel(1200, 820)
    picture.paste(widgets.rays(420, YELLOW), 600, 230, alpha=0.5)
    picture.emoji("trophy", 600, 230, 260)
    return picture.paste(back(TEAL, "?").resized(150, 202), 250, 250, angle=-12).paste(
        front("gift", "").resized(150, 202), 950, 250, angle=12)


def box_rig():
    """The treasure box, whose lid flies open in a burst of light."""
    rig = Skeleton().part("glow", widgets.glow(520, YELLOW), at=(0, 40), hidden=True)
    rig.part("body", chest(open_lid=True)).part("lid", lid(), at=(0, 120))
    opening = rig.animation("animation", 1.5)
    # The lid springs off and tumbles away out of sight, so nothing of the box hangs in the air over the card that
    # rises from it.
    opening.rotate("body", 0, -4, 4, -4, 0).move("lid", (0, 0), (0, 10), (-260, 420), (-420, 560))
    opening.rotate("lid", 0, 0, 50, 80).fade("lid", {0: 1, 0.5: 1, 0.85: 0, 1: 0})
    opening.fade("glow", {0: 0, 0.5: 0, 0.8: 1, 1: 1}).scale("glow", {0: 0.3, 0.5: 0.3, 1: 1.4})
    return rig


def flash_rig():
    rig = Skeleton().part("rays", widgets.rays(640, YELLOW), hidden=True)
    rig.animation("animation", 0.6).scale("rays", 0.3, 1.3).fade("rays", 1, 0).rotate("rays", 0, 40)
    return rig


def loading_rig():
    rig = Skeleton().part("body", chest())
    rig.animation("animation", 1.2).scale("body", 1, (1.06, 0.94), 1).rotate("body", 0, 5, -5, 0)
    return rig


def tab(label, color, width=333, height=104):
    """A label's tab: a white face that the chosen tab's yellow tint turns yellow, with the label in ink under a
    stripe of the label's colour."""
    picture = widgets.slab(width, height, WHITE)
    picture.box(height * 0.5, height * 0.74, width - height, height * 0.08, height * 0.04, color)
    return picture.text(label, width / 2, height * 0.42, height * 0.44, INK, None, width - height * 0.5)


def screen_art(out):
    out.pictures("Image/BlindBox", {
        "CardBook": Picture(150).emoji("books", 75, 75, 140),
        "CardBookBack": widgets.disc(200, YELLOW),
        "ChangeBack": widgets.button("", ORANGE, width=480, height=150),
        "Close2": widgets.round_button("close", CORAL, 150),
        "Close": widgets.round_button("close", CORAL, 130),
        # The card pages turn up and down, so their buttons point that way and do not look like the months' arrows
        # at the sides.
        "up": widgets.round_button("up", BLUE, 130),
        "Down": widgets.round_button("down", BLUE, 130),
        "DrawCard": widgets.button("抽卡", ORANGE, width=460, height=170),
        "DropDown": Picture(64, 48).polygon([(0, 0), (64, 0), (32, 48)], INK),
        "EditionBack": widgets.rounded(500, 110, WHITE, 50),
        "LabelBack3": widgets.rounded(1500, 150, CREAM, 60),
        "LabelBack4": widgets.rounded(1480, 130, SAND, 54),
        "NewBack": widgets.tag("新", CORAL, 120, 72),
        "NumberBack": widgets.disc(110, BLUE).resized(110, 80),
        "TreasureBox": chest(),
        # The page counts down to the card pages in the button's right end.
        "MyCardChange": widgets.button("我的卡牌", TEAL, width=380, height=150, kept=140),
        # The months' arrows are teal chevrons, so that the one at the left never looks like the orange return
        # button above it.
        "LeftColor": widgets.round_button("left", TEAL, 190),
        "LeftGrey": widgets.round_button("left", GRAY, 190),
        "RightColor": widgets.round_button("right", TEAL, 190),
        "RightGrey": widgets.round_button("right", GRAY, 190),
        "All": tab("全部", ORANGE),
    })
    out.skeleton("BlindBox/blindbox_box/spine.blindbox_box", box_rig())
    out.skeleton("BlindBox/blindbox_effects/spine.blindbox_effects", flash_rig())
    out.skeleton("BlindBox/blindbox_boxloading/spine.blindbox_boxloading", loading_rig())


class Catalogue:
    """The cards and shared files of a lesson, served by this recipe."""

    def __init__(self, out):
        self.out, self.cards, self.next_id = out, [], 1
        self.titles = {}

    def add(self, version_month, name, word, label, saying, kind="普通卡", owned=0, obtained=""):
        version, month = version_month.split("_")
        stem = f"card_{name}"
        self.cards.append({
            "id": self.next_id, "version": version, "cardType": kind, "cardMonth": month, "fieldText": label,
            "monthInfo": obtained, "cardNum": owned,
            "cardVideo.json": self.out.served(f"{stem}.mp3", speech(saying)),
            "cardPic.json": self.out.served(f"{stem}_detail.png", detail(name, word, saying)),
            "cardFront.json": self.out.served(f"{stem}.png", front(name, word)),
        })
        self.next_id += 1
        return self.cards[-1]

    def month(self, version_month, cards, specials=True, owned=None):
        for index, card in enumerate(cards):
            count = (owned or {}).get(index, 0)
            self.add(version_month, *card, owned=count, obtained=str(1725148800000 + index * 60000) if count else "")
        if specials:
            for kind, (name, word, saying) in SPECIALS.items():
                self.add(version_month, name, word, "奖励", saying, kind)

    def shared(self, editions=("4",), labels=("动物", "植物"), months=()):
        served = self.out.served
        resource = lambda record, **more: {"resource.json": record, **more}  # noqa: E731
        # The card pages' arrows stand at the sides, so the seaside keeps no palm there and the meadow's trees stand
        # in from the edges, between the arrows and the cards.
        scenes = [scenery.meadow(trees=((0.2, 0.22), (0.8, 0.2))), scenery.seaside(palm=None), scenery.night(moon=(0.72, 0.16)), scenery.room(),
                  scenery.sky()]
        titles = [
            {"resource": label, "backVersion": edition, "sor": str(order),
             "titlePic.json": served(f"title_{edition}_{order}.png", tab(label, color))}
            for edition in editions
            for order, (label, color) in enumerate(zip(labels, (GREEN, PINK, BLUE)))
        ]
        return {
            "titleList": titles,
            "backGroundList": [
                resource(served(f"month_{key}.jpg", scenes[index % len(scenes)]), backVersion=key.split("_")[0],
                         backMonth=key.split("_")[1])
                for index, key in enumerate(months)
            ],
            "backPicList": [resource(served(f"back_{index}.png", back(*look)), cardType=kind)
                            for index, (kind, look) in enumerate(BACKS.items())],
            "animationList": [resource(served("cardshine.zip", package({"Android/spine.cardshine": bundle(
                flash_rig().files())})), cartoonName="cardshine")],
            "picList": [
                resource(served("cardbook_bg.jpg", scenery.room(plant=False)), picName="卡册背景"),
                resource(served("draw_bg.jpg", scenery.night(moon=(0.72, 0.26))), picName="抽卡背景"),
                resource(served("popup.png", popup()), picName="跳转弹窗"),
            ],
            "apList": [resource(served(f"voice_{index}.mp3", sound), audioName=name)
                       for index, (name, sound) in enumerate(SOUNDS.items())],
        }


def message(**changes):
    base = {"isSpecialTheme": "3", "gameType": "3", "period": "2", "courseVersion": "4", "courseMonth": "202409",
            "versionMonthBasicIdSynthIdList": HISTORY, "isAppOrGame": "0", "InSpecialThemeType": "18"}
    return {**base, **changes}


def tile(name, color):
    return widgets.rounded(512, 512, color, 60).emoji(name, 256, 256, 380)


def build(out):
    screen_art(out)
    months = ("4_202408", "4_202409")

    draw = Catalogue(out)
    for key in months:
        draw.month(key, MONTHS[key])
    out.lesson("blindbox-draw", "Draw two cards from the treasure box", tile("gift", YELLOW),
               message={**message(), "courseId": "9201"},
               blindbox={"draws": {"4_202409": 2}, "cards": draw.cards, "public": draw.shared(months=months)})

    collection = Catalogue(out)
    collection.month("4_202408", MONTHS["4_202408"], owned={0: 1, 2: 1})
    collection.month("4_202409", BIG_MONTH, specials=False, owned={0: 1, 1: 57, 2: 120, 5: 2, 6: 1})
    collection.month("5_202410", MONTHS["5_202410"], specials=False, owned={0: 1, 2: 1})
    collection_months = ("4_202408", "4_202409", "5_202410")
    out.lesson("blindbox-collection", "Look through the cards and the card book", tile("books", TEAL),
               message={**message(versionMonthBasicIdSynthIdList=HISTORY + ",5_202410_21_9", isAppOrGame="1"),
                        "courseId": "9202"},
               blindbox={"draws": {}, "cards": collection.cards,
                         "public": collection.shared(editions=("4", "5"), months=collection_months)})

    challenge = Catalogue(out)
    for key in months:
        challenge.month(key, MONTHS[key], owned={0: 1})
    # The way back leads to the month's challenge, which this lesson also serves.
    q = Questions(out, 7500, figures=WHOLE)
    week = [q.find("fish", "cat", "fish", "bird") | {"id": 920331, "courseId": "9203", "period": "2", "subType": "10"}]
    out.lesson("blindbox-challenge", "Cards opened from the challenge list, and back to the challenge",
               tile("trophy", ORANGE),
               message={**message(isAppOrGame="1", newedition="1", courseMonth="202408", basicId="11", synthId="7"),
                        "courseId": "9203"},
               modules={"3": week},
               blindbox={"draws": {"4_202408": 1}, "cards": challenge.cards, "public": challenge.shared(months=months)})

    broken = Catalogue(out)
    broken.month("4_202409", MONTHS["4_202409"], specials=False)
    broken.cards[0]["cardFront.json"] = {**broken.cards[0]["cardFront.json"], "size": 17}
    out.lesson("error-blindbox-file", "A card picture that never arrives whole", tile("warning", CORAL),
               message={**message(), "courseId": "9204"},
               blindbox={"draws": {"4_202409": 1}, "cards": broken.cards, "public": broken.shared(months=months)})
