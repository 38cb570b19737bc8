"""The character park's driving word game: Tumbo drives along a road of two or three lanes and steers into the signs
that show the word it has just heard."""

import math
import random

from kit import scenery
from kit.mascot import MOVES, add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, ORANGE, SKY, TEAL, WHITE, WOOD, YELLOW, darker, lighter
from kit.picture import Picture
from kit.skeleton import Skeleton
from kit.sound import chime, music, slide
from kit.video import video
from kit.widgets import panel, star

# The word to find on the road, and the words on the other signs.
DRIVE_WORDS = [
    ("苹果", ["香蕉", "西瓜", "葡萄"]),
    ("小猫", ["小狗", "小鸟", "小鱼"]),
    ("汽车", ["火车", "飞机", "轮船"]),
    ("太阳", ["月亮", "星星", "白云"]),
    ("大树", ["小草", "花朵", "叶子"]),
    ("雨伞", ["帽子", "鞋子", "衣服"]),
    ("兔子", ["老虎", "熊猫", "猴子"]),
    ("房子", ["桥", "山", "河"]),
    ("小鸟", ["小鸡", "小鸭", "小鹅"]),
    ("西瓜", ["苹果", "桃子", "梨"]),
]
# Two lanes below, two above, and three; the lessons' first questions use each.
TRACKS = ["1", "", "3"]
SPEED, ROWS = 700, 4

# The panels are drawn at 0.6 of the size they are shown at, 3000 x 1720, which keeps the road light on memory.
SCALE = 0.6
PANEL = (round(3000 * SCALE), round(1720 * SCALE))
LANE_LINE = 0.42  # The middle lane, up from the bottom edge of a panel.
LANE = 420 * SCALE
ROADSIDE_SIZE, ROADSIDE_FEET = 76, 8
# The roadside places of the first stretch that stand under the back button and the speaker on a phone.
BEHIND_BUTTONS = (0, 5)


def road_panel(number):
    """One of the four stretches of road: sky, roadside, and three lanes of asphalt."""
    width, height = PANEL
    middle = height * (1 - LANE_LINE)
    top, bottom = middle - LANE * 1.45, middle + LANE * 1.45
    # The panels stand side by side, so whatever meets an edge meets its neighbour's the same way; the clouds are the
    # scenery animation's.
    picture = Picture(width, height, (lighter(SKY, 0.1), CREAM))
    scenery.wave(picture, (top - 40) / height, 0.02, 2, lighter(GREEN, 0.45))
    chance = random.Random(number)
    roadside = [["deciduous_tree", "evergreen_tree", "house"], ["house_with_garden", "deciduous_tree", "school"],
                ["evergreen_tree", "tulip", "deciduous_tree"], ["house", "evergreen_tree", "sunflower"]][number - 1]
    # A phone shows the roadside only about 90 pixels of a panel above the kerb, so the houses and trees stand on the
    # kerb and no taller than that; a pad shows the sky above them too.
    # The first stretch is what the screen shows while the word is presented: its roadside leaves room under the back
    # button at the left and the speaker at the right, so that nothing peeks out from behind them.
    hidden = BEHIND_BUTTONS if number == 1 else ()
    for index in range(7):
        x, size = width * (index + 0.35 + chance.random() * 0.3) / 7, ROADSIDE_SIZE + chance.random() * 10
        if index not in hidden:
            picture.emoji(roadside[index % 3], x, top - ROADSIDE_FEET - size / 2, size)
    picture.box(0, bottom, width, height - bottom, 0, (lighter(GREEN, 0.2), GREEN))
    for index in range(16):
        picture.emoji(chance.choice(["blossom", "tulip", "seedling"]), width * (index + 0.2 + chance.random() * 0.6) / 16,
                      bottom + 40 + chance.random() * (height - bottom - 70), 44)
    picture.box(0, top - 14, width, bottom - top + 28, 0, lighter(GRAY, 0.55))
    picture.box(0, top, width, bottom - top, 0, (darker(GRAY, 0.25), darker(GRAY, 0.38)))
    for _ in range(140):
        x, y = chance.uniform(10, width - 10), chance.uniform(top + 20, bottom - 20)
        picture.circle(x, y, chance.uniform(2, 5), lighter(GRAY, 0.15))
    for y in (top + 14, bottom - 14):
        picture.box(0, y - 5, width, 10, 0, WHITE)
    for y in (middle - LANE / 2, middle + LANE / 2):
        for x in range(0, width, width // 12):
            picture.box(x + 30, y - 6, 90, 12, 6, lighter(YELLOW, 0.6))
    if number == 4:
        # The finish: a chequered band across the road near the far end.
        for row, y in enumerate(range(round(top), round(bottom), 40)):
            for column in range(4):
                if (row + column) % 2 == 0:
                    picture.box(width - 420 + column * 40, y, 40, 40, 0, WHITE)
                else:
                    picture.box(width - 420 + column * 40, y, 40, 40, 0, INK)
        picture.emoji("checkered_flag", width - 340, top - 110, 170)
    return picture


def scenery_rig(number):
    """Clouds and a bird drifting over a stretch of road."""
    rig = Skeleton()
    rig.part("near", scenery.cloud(320), at=(-900 + number * 200, 760))
    rig.part("far", scenery.cloud(240), at=(800 - number * 150, 800))
    # Low enough to fly whole across a phone's thin strip of sky, over the roofs.
    rig.part("bird", Picture(120).emoji("bird", 60, 60, 100), at=(0, 535))
    rig.animation("animation", 10).move("near", (0, 0), (220, 0), (0, 0)).move("far", (0, 0), (-160, 0), (0, 0)).move(
        "bird", (-300, 0), (0, 40), (300, 0), (0, -20), (-300, 0))
    return rig


def car_body():
    picture = Picture(360, 170)
    picture.box(14, 56, 332, 86, 40, CORAL, darker(CORAL, 0.3), 8)
    picture.box(250, 70, 60, 30, 14, lighter(YELLOW, 0.5))
    picture.box(30, 100, 300, 16, 8, lighter(CORAL, 0.3))
    return picture


def wheel():
    picture = Picture(86).circle(43, 43, 38, INK).circle(43, 43, 18, lighter(GRAY, 0.5))
    return picture.box(39, 10, 8, 66, 4, GRAY)


def car_rig():
    """Tumbo at the wheel of an open car. It bobs along, cheers at a right sign and wobbles at a wrong one."""
    # The car stands a little above its lane's middle, so that it keeps its wheels on the screen in the lowest lane.
    rig = Skeleton().part("car", at=(0, 70))
    add_mascot(rig, ORANGE, at=(-10, 75), parent="car")
    rig.part("carbody", car_body(), parent="car", offset=(0, -10))
    rig.part("back_wheel", wheel(), at=(-110, -62), parent="car")
    rig.part("front_wheel", wheel(), at=(110, -62), parent="car")
    idle = perform(rig, "idle1", "idle", 0.8)
    idle.move("car", (0, 0), (0, 6), (0, 0)).rotate("back_wheel", 0, -360, linear=True)
    idle.rotate("front_wheel", 0, -360, linear=True)
    right = perform(rig, "rightchange1", "cheer", 1.2)
    right.move("car", {0: (0, 0), 0.3: (0, 50), 0.6: (0, 0), 0.8: (0, 20), 1: (0, 0)})
    right.rotate("back_wheel", 0, -720, linear=True).rotate("front_wheel", 0, -720, linear=True)
    wrong = perform(rig, "wrongchange1", "try_again", 1.0)
    wrong.rotate("car", 0, 6, -6, 4, -4, 0)
    # Tumbo sits small enough for the car to carry.
    for animation in (idle, right, wrong):
        animation.scale("mascot", 0.55, 0.55)
    return rig


def coin():
    return Picture(90).circle(45, 45, 40, YELLOW, darker(ORANGE, 0.1), 6).star(45, 45, 20, lighter(YELLOW, 0.6))


def coins_rig():
    """A sign that is hit: coins fly up from the right one, a grey puff from a wrong one."""
    rig = Skeleton()
    for index in range(6):
        rig.part(f"coin{index}", coin(), hidden=True)
    # A puff of dust: pale clouds with soft edges.
    rig.part("puff", Picture(220).circle(80, 120, 60, WHITE, lighter(GRAY, 0.45), 6)
             .circle(140, 110, 70, WHITE, lighter(GRAY, 0.45), 6).circle(110, 80, 55, lighter(CREAM, 0.3)), hidden=True)
    right = rig.animation("rightchange1", 0.9)
    for index in range(6):
        angle = math.pi * (0.15 + 0.7 * index / 5)
        x, y = 200 * math.cos(angle), 220 * math.sin(angle)
        right.move(f"coin{index}", {0: (0, 0), 0.6: (x, y), 1: (x * 1.1, y - 40)})
        right.fade(f"coin{index}", {0: 1, 0.7: 1, 1: 0}).scale(f"coin{index}", 0.5, 1.1, 0.9)
    rig.animation("wrongchange1", 0.8).scale("puff", 0.4, 1.2, 1.3).fade("puff", {0: 0.9, 0.6: 0.8, 1: 0})
    return rig


def settlement_rig():
    """At the finish: Tumbo cheers beside the flag while stars fly."""
    rig = Skeleton()
    rig.part("flag", Picture(300).emoji("checkered_flag", 150, 150, 280), at=(260, 120))
    add_mascot(rig, ORANGE, at=(-80, -20))
    for index in range(10):
        rig.part(f"star{index}", star(90), hidden=True)
    cheer = perform(rig, "idle1", "cheer", 3.2)
    cheer.rotate("flag", 0, 8, -8, 8, 0)
    for index in range(10):
        angle = math.tau * index / 10
        x, y = 420 * math.cos(angle), 380 * math.sin(angle) + 60
        cheer.move(f"star{index}", {0: (0, 60), 0.4: (x, y), 1: (x * 1.1, y - 40)})
        cheer.fade(f"star{index}", {0: 0, 0.1: 1, 0.8: 1, 1: 0}).rotate(f"star{index}", 0, 180)
    return rig


# The word games cover a node of 3400 x 1900 behind their 2284 x 1284 design with their scenery, so a phone sees about
# its middle four fifths across and a pad its middle two thirds.
WORD_SCENE = ((3400, 1900), (2284, 1284))


def intro_background():
    picture = scenery.meadow(1712, 963, (lighter(SKY, 0.2), CREAM), behind=WORD_SCENE)
    picture.box(0, 700, 1712, 140, 0, darker(GRAY, 0.3))
    for x in range(0, 1712, 120):
        picture.box(x + 20, 765, 70, 10, 5, lighter(YELLOW, 0.6))
    return picture


def end_background():
    picture = scenery.meadow(1712, 963, (lighter(YELLOW, 0.5), CREAM), behind=WORD_SCENE)
    # The side stars stand a little inside what a pad shows.
    pad = scenery.edges(1712, 963, WORD_SCENE)[1]
    for x, y in [(pad + 100, 300), (1712 - pad - 100, 280), (856, 240)]:
        picture.star(x, y, 60, YELLOW, ORANGE, 4)
    return picture


def intro_picture():
    picture = Picture(500, 500, (lighter(TEAL, 0.7), CREAM))
    picture.box(0, 330, 500, 110, 0, darker(GRAY, 0.3)).box(0, 440, 500, 60, 0, GREEN)
    rig = car_rig()
    rig.draw(picture, 250, 330, 0.9, "idle1", 0)
    for x, word in [(90, "找"), (410, "词")]:
        picture.box(x - 55, 100, 110, 110, 24, WHITE, ORANGE, 6).text(word, x, 155, 72, darker(ORANGE))
    return mounted(picture, 17)


def mounted(picture, rim):
    """A picture in a white mat with an orange line inside it, as the story screen shows its film and its picture: the
    two mats look alike at the sizes they are shown at. The mat reaches the orange line, so that no road or sky
    shows between the two."""
    inner = rim * 1.3
    picture.box(inner / 2, inner / 2, picture.width - inner, picture.height - inner, 0, None, WHITE, inner)
    return picture.box(inner, inner, picture.width - 2 * inner, picture.height - 2 * inner, rim * 0.4, None,
                       lighter(ORANGE, 0.2), rim * 0.25)


def intro_frame(time):
    """The intro film: the car rolls along the road past two signs."""
    picture = Picture(640, 360, (lighter(SKY, 0.2), CREAM))
    picture.box(0, 250, 640, 110, 0, GREEN).box(0, 220, 640, 80, 0, darker(GRAY, 0.3))
    for x in range(0, 700, 80):
        shifted = (x - time * 160) % 720 - 40
        picture.box(shifted, 258, 46, 6, 3, lighter(YELLOW, 0.6))
    for start, word in [(700, "苹果"), (1100, "小猫")]:
        x = start - time * 160
        picture.box(x - 60, 150, 120, 70, 16, CREAM, ORANGE, 5).text(word, x, 185, 40, darker(ORANGE))
    car_rig().draw(picture, 170, 262, 0.42, "idle1", time % 0.8)
    return mounted(picture, 12)


def word_sign():
    return panel(390, 240, CREAM, ORANGE, 56)


def drive_question(park, index, theme, words, track):
    word, others = words
    content = {
        "trueList": [{"key": word, "contest": word}],
        "falseList": [{"key": other, "contest": other} for other in others],
        "speed": SPEED, "track": track, "quantity": ROWS,
        "AudioList": [park.spoken(f"找一找，{word}")],
    }
    return {"id": 9000 + int(theme) * 20 + index, "quesType": "18", "subType": "3", "quesContent": content}


def drive_questions(park, theme):
    return [drive_question(park, index, theme, words, TRACKS[index % 3]) for index, words in enumerate(DRIVE_WORDS)]


def drive_checkpoint(park):
    def figure(name, rig, asset):
        return park.file(f"drive_{name}.zip", lambda: package({f"Android/spine.{name}": bundle(rig.files(asset))}))

    roads = [park.file(f"drive_road{number}.png", lambda n=number: road_panel(n)) for number in range(1, 5)]
    return {"type": "3", "resourceContent.json": {
        "backgroundList": roads + [park.file("drive_end.png", end_background),
                                   park.file("drive_intro.png", intro_background)],
        "video": park.file("drive_intro.mp4", lambda: video(intro_frame, 5)),
        "themeWorld": "开着小汽车，撞上写着这个词语的牌子",
        "chooseListList": park.file("drive_intro_picture.png", intro_picture),
        "subjectBackground": park.file("drive_sign.png", word_sign),
        "subjectAudio": park.spoken("我们开车出发啦。先听一听词语，再开到写着它的牌子上"),
        "backgroundAudio": park.file("drive_music.mp3", lambda: music(0.26) * 0.5),
        "audioUp": park.spoken("记住了吗？准备出发"),
        "audioStart": park.file("drive_countdown.mp3", lambda: chime("C5 - - C5 - - C5 - - G5", 0.33, 0.5)),
        "trueAudioList": [park.file("drive_coins.mp3", lambda: chime("E6 G6 C7 E7", 0.07, 0.4)),
                          park.spoken("对啦")],
        "falseAudioList": [park.file("drive_bump.mp3", lambda: slide(300, 120, 0.35)), park.spoken("不是这个哦")],
        "audioSpeedUp": park.file("drive_zoom.mp3", lambda: slide(220, 880, 0.7)),
        "audioEnding": park.spoken("到终点啦，你真棒"),
        "deviationMAX": 320, "deviationMIN": 120,
        **{f"backgroundAnimation{n}": figure(f"action_wordbg{n}", scenery_rig(n), f"BGanimation{n}_SkeletonData")
           for n in range(1, 5)},
        "drivingAnimation": figure("action_wordjwdrive", car_rig(), "feedback1_SkeletonData"),
        "goldAnimation": figure("action_wordcoins", coins_rig(), "feedback2_SkeletonData"),
        "settleAnimation": figure("action_wordsettlement", settlement_rig(), "feedback3_SkeletonData"),
    }}
