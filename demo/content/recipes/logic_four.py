"""The logic-four theme: the map of each edition, its stories and skins, the boards of its levels, and the lessons."""

from kit import rigs, scenery
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, LEAF, ORANGE, PURPLE, SKY, TEAL, WHITE, WOOD, YELLOW, darker, \
    faded, lighter
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.sound import chime, music, rustle, slide, speech
from kit.widgets import card, frame, ribbon, rounded, star
from recipes._adventure_art import standing_bear

LOGIC_FOUR = "16"
CELL = 120
# The felt that a board's tiles are set into, in the game and in the stories' pictures of it.
FELT = "#7cbf6a"
BACKDROP = (1170, 540)
# The first icon of a page is its level plus one, since entry 0 of the list is the guide.
RANGES = ["1_11", "12_21", "22_31", "32_41", "42_51", "52_61"]
SETTINGS = [("#e9c07a", ORANGE), ("#9fd6a0", GREEN), ("#a8d4f2", BLUE), ("#d9c2f0", PURPLE), ("#f6c1b6", CORAL),
            ("#a9e4da", TEAL)]

GUIDE_WORDS = [
    "你好，我们来玩四子连珠吧",
    "这是你的头像，黄色的棋子是你的",
    "点一点亮起来的格子，把棋子放上去",
    "很好，再点对勾，确定放下",
    "现在轮到我啦，看我放在哪里",
    "该你了，点亮起来的格子",
    "点对勾，放下棋子",
    "我连成了四个，得一分",
    "点这个格子，我们转一转棋子",
    "点一下棋子，它就竖起来了，再点对勾",
    "点亮起来的格子，放下棋子",
    "哎呀，我又连成了四个",
    "你连成了四个，真棒",
    "棋盘放满了，你赢了，我们开始闯关吧",
    "悔棋，收回我们刚才下的两步棋",
]


def ring():
    # A glowing band about the avatar's edge, which leaves the face itself clear.
    rig = Skeleton().part("glow", frame(300, 300, faded(YELLOW, 0.7), 150, 34), zoom=1)
    rig.part("rim", frame(300, 300, ORANGE, 150, 18))
    rig.animation("idle", 1.2).scale("glow", 0.92, 1.06, 0.92).fade("glow", 0.5, 1, 0.5)
    return rig


def trophy():
    """The win: a cup in a burst of stars, over a ribbon that says who won."""
    rig = rigs.burst("open", radius=420, seconds=2.4, at=(0, 60))
    rig.part("cup", thing("trophy", 420), at=(0, 60), hidden=True)
    rig.part("words", ribbon("你赢啦！", ORANGE, 760, 200), at=(0, -260), hidden=True)
    open_ = rig.animations["open"]
    open_.scale("cup", {0: 0.2, 0.3: 1.15, 0.45: 1, 1: 1}).fade("cup", {0: 0, 0.2: 1, 1: 1})
    open_.scale("words", {0: 0.4, 0.3: 0.4, 0.5: 1.1, 0.6: 1}).fade("words", {0: 0, 0.3: 0, 0.4: 1, 1: 1})
    return rig


def cheer_up():
    """The loss, told kindly: Tumbo nods and a ribbon asks for another game."""
    rig = add_mascot(Skeleton(), at=(0, 60))
    rig.part("words", ribbon("差一点点，再来一次！", TEAL, 960, 200), at=(0, -280), hidden=True)
    perform(rig, "guli", "try_again", 2.4).fade("words", {0: 0, 0.2: 1, 1: 1}).scale("words", {0: 0.5, 0.3: 1.08, 0.4: 1})
    return rig


def flash():
    rig = Skeleton().part("frame", frame(CELL, CELL, YELLOW, 20, 12))
    rig.animation("idle", 0.9).scale("frame", 1, 1.12, 1).fade("frame", 1, 1, 0)
    return rig


def twinkle():
    rig = Skeleton().part("star", star(110), hidden=True)
    rig.animation("idle", 0.9).scale("star", 0.3, 1.3, 1).fade("star", {0: 0, 0.2: 1, 0.8: 1, 1: 0}).rotate("star", 0, 72)
    return rig


def skeleton_package(name, rig, asset):
    return package({f"Android/spine.{name}": bundle(rig.files(asset)), f"IOS/spine.{name}": bundle(rig.files(asset))})


def piece(color, cells=2):
    picture = Picture(CELL * cells, CELL)
    picture.box(4, 4, CELL * cells - 8, CELL - 8, 30, color, lighter(color, 0.5), 6)
    for index in range(cells):
        picture.circle(CELL * (index + 0.5), CELL / 2, CELL * 0.22, lighter(color, 0.55))
    return picture


def stone(color):
    picture = Picture(CELL, CELL)
    picture.circle(CELL / 2, CELL / 2, CELL * 0.42, color, lighter(color, 0.5), 6)
    return picture.circle(CELL * 0.4, CELL * 0.38, CELL * 0.1, lighter(color, 0.6))


def line(color, direction):
    picture, half, reach = Picture(CELL, CELL), CELL / 2, CELL * 0.5
    ends = {
        1: [(0, half), (CELL, half)],
        2: [(half, 0), (half, CELL)],
        3: [(CELL, 0), (0, CELL)],
        4: [(0, 0), (CELL, CELL)],
    }[direction]
    del reach
    return picture.line(ends, faded(color, 0.9), 22)


def level_icon(number, passed, color):
    size = 190
    picture = Picture(size, size)
    fill = YELLOW if passed else lighter(color, 0.35)
    picture.circle(size / 2, size / 2, size * 0.44, fill, WHITE, 10)
    picture.text(str(number), size / 2, size * 0.53, size * 0.42, INK)
    if passed:
        picture.star(size * 0.78, size * 0.2, size * 0.15, ORANGE, WHITE, 4)
    return picture


def backdrop(index, board=False):
    """A map's page, or with `board` the ground under a board."""
    land, tint = SETTINGS[index % len(SETTINGS)]
    picture = scenery.wave(Picture(*BACKDROP, (SKY, CREAM)), 0.62, 0.04, 1.3, lighter(land, 0.2), index)
    scenery.wave(picture, 0.75, 0.02, 2, land, index + 1)
    # The clouds stand inside what a pad shows too.
    at = lambda share: scenery.across(*BACKDROP, share)
    step = index % len(SETTINGS)
    clouds = (at(0.15 + 0.07 * step), at(0.84 - 0.05 * step))
    if not board:
        # A pad shows the map's sky as high as a phone does, above the same rows of levels: the sun, behind a cloud
        # when they meet, keeps it from standing empty.
        picture.emoji("sunny", at(0.62 - 0.06 * step), 62, 92)
    picture.paste(scenery.cloud(180), clouds[0], 90).paste(scenery.cloud(120), clouds[1], 110)
    if not board:
        sky_company(picture, step, at)
    if board:
        # A pad shows less beside a board than of a map, so the trees stand at the very edges, where a phone sees them
        # clear of the counters and a pad not at all.
        picture.paste(scenery.tree(100), 1125, 380).paste(scenery.tree(100), 40, 415)
        board_company(picture, step, at)
    else:
        # On the ground below the levels, inside what a pad shows and clear of the buttons, where a phone, which
        # spreads the levels wider, has none either.
        picture.paste(scenery.tree(100), at(0.1), 470).paste(scenery.tree(100), at(0.66), 480)
        map_company(picture, step, at)
    del tint
    return picture


# Flowers of the near ground, page by page or skin by skin.
BLOOMS = (("tulip", "blossom"), ("hibiscus", "tulip"), ("blossom", "cherry_blossom"), ("rose", "blossom"),
          ("tulip", "hibiscus"), ("cherry_blossom", "tulip"))


def flower_row(picture, step, y, left, right, size=40, gaps=()):
    """Flowers and sprigs along the near ground between `left` and `right`, each whole, none in the `gaps`."""
    first, second = BLOOMS[step % len(BLOOMS)]
    count = int((right - left) // (size * 1.1))
    for index in range(count):
        x = left + (right - left) * (index + 0.5) / count
        if any(low <= x <= high for low, high in gaps):
            continue
        kind = (first, "herb", second, "seedling")[(index + step) % 4]
        small = kind in ("herb", "seedling")
        picture.emoji(kind, x, y + (size * 0.12 if index % 2 else 0), size * (0.85 if small else 1))


def board_company(picture, step, at):
    """Life round a board, where nothing of the game stands, for either size of board. A phone sees the whole of the
    picture at the height of the screen; a pad sees it enlarged, from x 286 to 884 and y 45 to 494. So a low row of
    flowers runs along the foot, below the largest board, which a pad does not reach; mushrooms and a snail stand in
    the corners under the buttons and the counter, beyond a pad's sides; a tulip at each side stands just inside a
    pad's edges and beside any board on a phone; and birds fly between the score and the opponent."""
    flower_row(picture, step, 527, 12, 1158, size=24)
    picture.emoji("mushroom", 190, 478, 54).emoji("mushroom", 222, 490, 36)
    picture.emoji(("snail", "turtle", "baby_chick")[step % 3], 985, 480, 58)
    first, second = BLOOMS[step % len(BLOOMS)]
    picture.emoji(first, 305, 470, 34).emoji("seedling", 328, 482, 22)
    picture.emoji(second, 858, 470, 34).emoji("herb", 836, 482, 22)
    for dx, dy, size in ((0, 0, 14), (30, -12, 11), (54, 6, 12)):
        x, y = 780 + dx, 92 + dy
        picture.line([(x - size, y - size * 0.5), (x, y), (x + size, y - size * 0.5)], darker(SKY, 0.55), 4)


def map_company(picture, step, at):
    """Life on a map's ground below the levels: flowers along its front, clear of the buttons at the bottom right,
    and a bush and a creature between the trees."""
    flower_row(picture, step, 505, 18, 1152, gaps=((at(0.76), 1170),))
    picture.paste(scenery.bush(90, darker(LEAF, 0.05)), at(0.33), 488)
    picture.emoji(("rabbit2", "chipmunk", "snail", "baby_chick", "turtle", "frog")[step], at(0.46), 482, 60)
    picture.emoji("butterfly", at(0.52), 442, 40, 12)


def sky_company(picture, step, at):
    """What flies in a map's sky, page by page, low enough to clear the buttons of the top corners and high enough to
    clear the arrow that bobs over the level to play: a flock of birds, and on some pages balloons or a plane."""
    flock = at(0.3 + 0.08 * (step % 3))
    for number, (dx, dy, size) in enumerate(((0, 0, 16), (34, -14, 12), (62, 6, 14), (26, 22, 10))):
        if number == 3 and step % 2:
            break
        x, y = flock + dx, 178 + dy
        picture.line([(x - size, y - size * 0.5), (x, y), (x + size, y - size * 0.5)], darker(SKY, 0.55), 4)
    if step in (2, 4):
        picture.emoji("balloon", at(0.78), 160, 58, -8).emoji("balloon", at(0.78) + 30, 172, 50, 10)
    elif step in (1, 5):
        picture.emoji("airplane", at(0.74), 168, 56, -15)


def path_dot(color):
    return Picture(90, 90).circle(45, 45, 26, lighter(color, 0.5), WHITE, 6)


def map_package():
    """The pictures of every page of both editions' maps, as the list's one resource."""
    files = {}
    for page, levels in enumerate(RANGES):
        color = SETTINGS[page][1]
        root = f"Page{page + 1}_v6/"
        files[f"{root}Texture/LogicFour/path{levels}.png"] = path_dot(color)
        files[f"{root}Image/logicfour/{levels}BG.png"] = backdrop(page)
        for key in range(10):
            level = page * 10 + key + 2
            files[f"{root}Image/logicfour/level_init/level_init_{level}.png"] = level_icon(level - 1, False, color)
            files[f"{root}Image/logicfour/level_finish/level_finish_{level}.png"] = level_icon(level - 1, True, color)
    for page in range(5):
        month, color = page + 4, SETTINGS[page][1]
        root = f"Page{page + 1}_v789/"
        files[f"{root}Texture/LogicFour/arrow.png"] = Picture(110, 110).polygon([(20, 30), (90, 30), (55, 95)], ORANGE, WHITE, 6)
        files[f"{root}Texture/LogicFour/path_Month{month}.png"] = path_dot(color)
        files[f"{root}Image/logicfour/BG_Month{month}.png"] = backdrop(page + 2)
        if page == 0:
            files[f"{root}Image/logicfour/level_init_guide.png"] = guide_icon(False)
            files[f"{root}Image/logicfour/level_finish_guideComplete.png"] = guide_icon(True)
        for key in range(10):
            level = page * 10 + key + 2
            files[f"{root}Image/logicfour/level_init/level_init_{level}.png"] = level_icon(level - 1, False, color)
            files[f"{root}Image/logicfour/level_finish/level_finish_{level}.png"] = level_icon(level - 1, True, color)
    return package(files)


def guide_icon(passed):
    picture = Picture(210, 210)
    picture.circle(105, 105, 92, YELLOW if passed else lighter(GREEN, 0.3), WHITE, 10)
    return picture.emoji("bulb", 105, 100, 120)


class Theme:
    """The files that every level of a lesson shares, served once."""

    def __init__(self, out):
        self.out = out
        served = out.served
        self.pictures = {
            "userPiece": served("pieces/user_piece.png", piece(YELLOW)),
            "aiPiece": served("pieces/ai_piece.png", piece(BLUE)),
            "userBoardPiece": served("pieces/user_stone.png", stone(ORANGE)),
            "aiBoardPiece": served("pieces/ai_stone.png", stone(BLUE)),
            "aiAvatar": served("pieces/ai_avatar.png", Picture(300, 300).circle(150, 150, 140, SKY).emoji("penguin", 150, 160, 220)),
        }
        for side, color in (("user", ORANGE), ("ai", BLUE)):
            for direction, name in enumerate(("HorizontalLine", "VerticalLine", "45DegreesLine", "135DegreesLine"), 1):
                self.pictures[f"{side}{name}"] = served(f"lines/{side}_{direction}.png", line(color, direction))
        self.sounds = {
            "putPieceAudio": served("sounds/put.mp3", chime("E5")),
            "rotateAudio": served("sounds/rotate.mp3", slide(500, 800, 0.2)),
            "regretAudio": served("sounds/regret.mp3", slide(700, 350, 0.35)),
            "userPlayAudio": served("sounds/lay.mp3", chime("C5 G5")),
            "aiPlayAudio": served("sounds/my_turn.mp3", speech("轮到我啦")),
            "successAudio": served("sounds/win.mp3", speech("你赢啦，真棒")),
            "failAudio": served("sounds/again.mp3", speech("差一点点，再来一次吧")),
            "backMusic": served("sounds/music.mp3", music()),
        }
        self.guide = [served(f"guide/guide_{index}.mp3", speech(words)) for index, words in enumerate(GUIDE_WORDS)]
        self.packages = {
            "avatarBorderRes": served("spine/frame.zip", skeleton_package("logicfour_frame", ring(), "quan_SkeletonData")),
            "successRes": served("spine/win.zip", skeleton_package("logicfour_win", trophy(), "jiangli_SkeletonData")),
            "failRes": served("spine/fail.zip", skeleton_package("logicfour_fail", cheer_up(), "guli_SkeletonData")),
            "scoreRes": served("spine/score.zip", skeleton_package("logicfour_score_frame", flash(), "dankuang_SkeletonData")),
            "starRes": served("spine/star.zip", skeleton_package("logicfour_score_star", twinkle(), "xingxing_SkeletonData")),
        }
        self.map = served("map/map.zip", map_package())
        self.stories = [self.story(number, *words) for number, words in enumerate(STORIES, 1)]
        self.skins = [self.skin(level, index) for index, level in enumerate((0, 6, 16))]

    def story(self, number, title, lines, picture):
        covers = self.out.served(f"stories/{number}/cover_{number}.png", story_cover(picture, title))
        pages = [self.out.served(f"stories/{number}/page_{number}_{k}.png", page_picture(number, k)) for k in range(len(lines))]
        sounds = [self.out.served(f"stories/{number}/voice_{number}_{k}.mp3", speech(text)) for k, text in enumerate(lines)]
        return {"id": 40 + number, "guideSort": number, "reducedCartoon.json": covers,
                "details": {"audioList": sounds, "cartoonList": pages}}

    def skin(self, level, index):
        # Each skin has a sky of its own, so that the chooser's small pictures tell them apart.
        picture = backdrop(index + 3, board=True).emoji(("rainbow", "sun_with_face", "butterfly")[index], 420, 72, 84)
        return {"id": 90 + index, "unlockLevel": level, "gameSkin.json": self.out.served(f"skins/skin_{level}.png", picture)}

    def level(self, number, rows, columns, difficulty, order, preset=(), month=202409):
        cells = ["0"] * (rows * columns)
        for cell, value in preset:
            cells[cell] = str(value)
        content = {
            "aiDifficulty": difficulty,
            "chessOrder": order,
            "chessboardColor": FELT,
            "lineSize": str(rows),
            "columnSize": str(columns),
            "pieceList": [{"key": index, "piece": value} for index, value in enumerate(cells)],
            **self.pictures,
            **self.sounds,
            **self.packages,
        }
        if number == 0:
            content["guideAudioList"] = self.guide
        return {"id": 500 + number, "quesType": LOGIC_FOUR, "subType": "1", "gameMonth": month, "quesContent": content}

    def levels(self, count):
        questions = [self.level(0, 5, 5, "0", "1")]
        for number in range(1, count):
            difficulty = ("0", "2", "3")[number % 3]
            order = ("0", "1", "2")[(number // 3) % 3]
            preset = [(44, 3), (45, 3)] if number % 4 == 0 else [(12, 1), (67, 2)] if number % 4 == 2 else []
            questions.append(self.level(number, 8, 10, difficulty, order, preset))
        return questions


STORY_PAGE = (2996, 1284)
STORIES = [
    ("森林里的棋盘", ["小熊在森林里发现了一块棋盘", "它请小松鼠一起来下棋"], "bear"),
    ("海边的比赛", ["小企鹅在海边摆好了棋子", "谁先连成四个谁就赢"], "penguin"),
    ("星星棋子", ["夜晚的星星变成了棋子", "我们一起把它们连起来吧"], "star2"),
]


def mini_board(picture, x, y, size, stones=()):
    """A small board of four by four cells, as the game draws it, with stones at (row, column, colour)."""
    cell = size / 4
    picture.box(x - size / 2 - 14, y - size / 2 - 14, size + 28, size + 28, 24, FELT, darker(WOOD, 0.1), 8)
    for row in range(4):
        for column in range(4):
            left, top = x - size / 2 + column * cell, y - size / 2 + row * cell
            picture.box(left + 5, top + 5, cell - 10, cell - 10, 10, lighter(WOOD, 0.85))
    for row, column, color in stones:
        cx, cy = x - size / 2 + (column + 0.5) * cell, y - size / 2 + (row + 0.5) * cell
        picture.circle(cx, cy, cell * 0.36, color, WHITE, 5).circle(cx - cell * 0.1, cy - cell * 0.1, cell * 0.08, WHITE)
    return picture


# Each story's pages: who stands where (fractions of the page), and the board between them. What matters stays in the
# middle that a pad shows too, and whoever is at the seaside stands on its sand.
STORY_SCENES = {
    1: [([("evergreen_tree", 0.31, 0.41, 0.42), ("bear", 0.4, 0.55, 0.44), ("mushroom", 0.7, 0.8, 0.14)],
         (0.6, 0.66, 0.3, [(1, 1, ORANGE)])),
        ([("bear", 0.33, 0.5, 0.46), ("chipmunk", 0.68, 0.55, 0.36)],
         (0.5, 0.7, 0.28, [(1, 1, ORANGE), (1, 2, ORANGE), (2, 2, BLUE), (2, 3, BLUE)]))],
    2: [([("penguin", 0.36, 0.6, 0.46), ("shell", 0.7, 0.86, 0.1)],
         (0.6, 0.64, 0.3, [(0, 0, BLUE), (0, 1, BLUE), (2, 1, ORANGE)])),
        ([("penguin", 0.3, 0.62, 0.4), ("crab", 0.7, 0.72, 0.26), ("sparkles", 0.5, 0.2, 0.16)],
         (0.5, 0.56, 0.34, [(1, column, BLUE) for column in range(4)] + [(3, 0, ORANGE), (3, 1, ORANGE)]))],
    3: [([("star2", 0.64, 0.3, 0.1), ("star2", 0.36, 0.22, 0.12), ("star2", 0.46, 0.36, 0.1),
          ("star2", 0.56, 0.26, 0.12)], (0.5, 0.68, 0.3, [(3, 3, YELLOW)])),
        ([("owl", 0.3, 0.56, 0.34), ("bear", 0.7, 0.58, 0.36), ("sparkles", 0.5, 0.22, 0.14)],
         (0.5, 0.6, 0.32, [(2, column, YELLOW) for column in range(4)]))],
}


def story_cover(picture, title, size=480):
    """A story's card: who it is about over its title; the bear whole, as its pages show it."""
    if picture != "bear":
        return card(picture, size, title)
    cover = rounded(size, size, WHITE, size * 0.1)
    cover.paste(standing_bear(round(size * 0.52), round(size * 0.6)), size / 2, size * 0.4)
    return cover.text(title, size / 2, size * 0.85, size * 0.17, INK)


def page_picture(number, index):
    """Drawn at the reference screen's size, which the story player scales to the screen's height, so that a page fills
    a phone and a pad; what matters stays in the middle that both show."""
    width, height = STORY_PAGE
    if number == 2:
        picture = scenery.seaside(width, height)
    elif number == 3:
        # The moon keeps clear of the skip button in the top right corner.
        picture = scenery.night(width, height, moon=(0.26, 0.14))
    else:
        picture = scenery.meadow(width, height, (lighter(SKY, 0.3), CREAM))
    figures, (x, y, size, stones) = STORY_SCENES[number][index]
    mini_board(picture, width * x, height * y, height * size, stones)
    for name, fx, fy, fsize in figures:
        if name == "bear":
            # The bear stands whole, a little lower than its box, with its feet in the grass.
            bear = standing_bear(round(height * fsize * 0.86), round(height * fsize))
            picture.paste(bear, width * fx, height * (fy + 0.05))
        else:
            picture.emoji(name, width * fx, height * fy, height * fsize)
    return picture


def build(out):
    for name, words in {
        "intoList": "选一个关卡，开始下棋吧",
        "End1_11": "再过两关，就能看到新的地图啦",
        "End12_21_1": "你真厉害",
        "End12_21_2": "还有两关，新的地图在等你",
        "End22_31": "加油，快到下一张地图了",
        "End32_41": "继续加油",
        "End42_51": "马上就到新的地图了",
        "End52_61": "最后几关啦，你真棒",
        "newMapHint": "新的地图开放啦",
        "getSkin": "你得到了一个新的皮肤",
    }.items():
        out.packaged(f"Sound/LogicFour/{name}.mp3", speech(words))
    out.packaged("Sound/LogicFour/bgm.mp3", music(0.34))
    # The map's own sounds: a level or the return touched, a story or skin opened, a page turned.
    out.packaged("Sound/LogicFour/clickLevel.mp3", slide(700, 1100, 0.08))
    out.packaged("Sound/LogicFour/clickSkinOrStory.mp3", chime("G5 C6", 0.08))
    out.packaged("Sound/LogicFour/TurnPage.mp3", rustle(0.35))

    theme = Theme(out)
    common = {"unlockSkin": [0, 6, 16], "resourceList.json": [{"name": "map.zip", **theme.map}]}
    lessons = [
        ("logicfour-first", "Logic four, edition 6: the guide, thirty levels, stories and skins", "6", "14", 31, {}),
        ("logicfour-later", "Logic four, edition 7: sixty levels, twenty of them passed", "7", "17", 61,
         {"start": {"passedLevel": "21", "locatedLevel": "22"}}),
    ]
    for name, description, edition, theme_id, count, more in lessons:
        message = {"isSpecialTheme": "1", "severType": "0", "versionName": edition, "themeId": theme_id}
        out.lesson(name, description, card("penguin"), message=message, modules={theme_id: theme.levels(count)},
                   data={**common, "levelNumber": str(count)},
                   theme={"stories": theme.stories, "skins": theme.skins, **more})
    errors = [
        ("logicfour-error-list", "Error dialog: the logic-four list is answered 500", {"fails": ["/commonGame/queryCommonGame"]}, common),
        ("logicfour-error-package", "Error dialog: the logic-four map never arrives whole", {},
         {**common, "resourceList.json": [{"name": "map.zip", **theme.map, "size": theme.map["size"] + 1}]}),
        # The loader's story list comes, and the map's does not, nor the loader's when the child comes back from a level.
        ("logicfour-error-story", "Error dialog: the logic-four story list fails once the map is open",
         {"fails": [{"path": "/commonGame/queryGuideAndSkinNewest", "fields": {"dataFlag": "1"}, "after": 1}],
          "start": {"passedLevel": "3", "locatedLevel": "4"}}, common),
    ]
    for name, description, fails, data in errors:
        message = {"isSpecialTheme": "1", "severType": "0", "versionName": "6", "themeId": "14"}
        out.lesson(name, description, card("broken_heart"), message=message, modules={"14": theme.levels(11)},
                   data={**data, "levelNumber": "11"}, theme={"stories": theme.stories, "skins": theme.skins, **fails})
