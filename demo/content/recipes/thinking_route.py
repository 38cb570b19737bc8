"""The route puzzles: the map of four levels, each level's stepping stones across a pond, and the lessons.

A level's board is 8 cells by 5 under the design's middle; the pond of its backdrop shows the stones that every route
walks over, and the gaps are left as open water for the child to fill.
"""

from kit import rigs
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CREAM, GRAY, GREEN, INK, LEAF, ORANGE, SKY, WHITE, WOOD, YELLOW, darker, faded, lighter
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.sound import chime, music, slide, speech
from kit.widgets import card, disc, round_button, rounded, slab
from recipes._thinking_topics import bulb, topic

ROUTE_GAME = "21"
COLUMNS, ROWS, CELL = 8, 5, 170
BOARD_AT = (0, 150)
# The backdrop covers 3000 x 1750 design units; its pictures are drawn at half that.
BACKDROP, SCALE = (1500, 875), 0.5
LIST = "logicalthinkinglist"

# Each stage: its routes as (path cells before the gap, gap, path cells after), walked along a snake of the board.
LEVELS = {
    2: ([(2, 3, 1), (0, 4, 1)], [(2, 5, 1), (0, 3, 1)]),
    3: ([(1, 4, 1), (0, 6, 1)], [(1, 5, 1), (1, 3, 1)]),
    4: ([(1, 6, 1), (0, 8, 1)], [(1, 7, 1), (0, 4, 1)]),
}
THEMES = {2: "139", 3: "140", 4: "141"}

ROUTE_VOICES = [
    "选出两排石头，正好铺满水面上的空格，帮Tumbo过河吧",
    "又到河边啦，哪两排石头拼起来正好一样长？",
    "换一条路，数一数空格，再选两排石头",
    "最后一段路啦，选两排石头铺好它",
]


def snake(stage):
    """The board's cells in walking order: stage 1 from the bottom left, stage 2 from the top left, row by row."""
    rows = range(ROWS - 1, -1, -1) if stage == 1 else range(ROWS)
    order = []
    for turn, row in enumerate(rows):
        columns = range(COLUMNS) if turn % 2 == 0 else range(COLUMNS - 1, -1, -1)
        order += [row * COLUMNS + column for column in columns]
    return order


def routes(stage, shape):
    """The stage's route list, and for each route its cells as (key, is_gap)."""
    order, at, steps, walks = snake(stage), 0, [], []
    for number, (before, gap, after) in enumerate(shape, 1):
        walk = [(key, False) for key in order[at:at + before]]
        walk += [(key, True) for key in order[at + before:at + before + gap]]
        walk += [(key, False) for key in order[at + before + gap:at + before + gap + after]]
        at += before + gap + after
        for place, (key, gap_cell) in enumerate(walk):
            steps.append({"key": key, "digit": (2 * number if gap_cell else 2 * number - 1) * 10 + place})
        walks.append(walk)
    return steps, walks


def cell_center(key):
    """Where a cell's middle lies in the backdrop's pixels."""
    column, row = key % COLUMNS, key // COLUMNS
    x = BOARD_AT[0] - COLUMNS * CELL / 2 + (column + 0.5) * CELL
    y = BOARD_AT[1] + ROWS * CELL / 2 - (row + 0.5) * CELL
    return BACKDROP[0] / 2 + x * SCALE, BACKDROP[1] / 2 - y * SCALE


def stone(size, color=lighter(WOOD, 0.35)):
    p = Picture(size)
    p.ellipse(size / 2, size * 0.56, size * 0.44, size * 0.36, darker(color, 0.2))
    return p.ellipse(size / 2, size * 0.5, size * 0.44, size * 0.36, color, darker(color, 0.25), 4)


def lily_pad(p, x, y, water):
    """A round leaf with its notch and veins, a blossom on it."""
    p.ellipse(x + 4, y + 8, 72, 40, darker(LEAF, 0.35))
    p.ellipse(x, y, 72, 40, (lighter(LEAF, 0.25), LEAF), darker(LEAF, 0.2), 4)
    p.polygon([(x, y), (x + 80, y - 14), (x + 80, y + 10)], water)
    for dx, dy in ((-58, -14), (-46, 22), (8, 34), (-6, -36)):
        p.line([(x, y), (x + dx, y + dy)], darker(LEAF, 0.15), 3)
    p.emoji("blossom", x - 22, y - 12, 40)


def pond(stage, walks):
    water = lighter(BLUE, 0.35) if stage == 1 else lighter(BLUE, 0.2)
    p = Picture(*BACKDROP, (SKY, CREAM))
    p.box(0, 560, BACKDROP[0], 315, 0, lighter(GREEN, 0.25))
    p.ellipse(750, 420, 760, 330, water, lighter(BLUE, 0.1), 10)
    # A pad shows the middle 1142 of the width and a phone the middle 642 of the height: what stands by the pond stays
    # inside both, and above the piece tray, which covers the pond's lower rim.
    for x, y in ((262, 300), (1232, 320)):
        lily_pad(p, x, y, water)
    # The frog sits on a leaf of its own, which the rings of the water lap at its front.
    lily_pad(p, 1214, 500, water)
    p.emoji("frog", 1210, 466, 90).emoji("duck", 260, 520, 80)
    for walk in walks:
        for key, gap in walk:
            if not gap:
                p.paste(stone(int(CELL * SCALE * 0.9)), *cell_center(key))
    # The far bank, where the last route ends: the house stands on grass of its own, not in the water.
    home = 185 if stage == 1 else 690
    p.ellipse(1260, home + 48, 120, 34, lighter(GREEN, 0.25), darker(GREEN, 0.1), 6)
    p.emoji("house", 1260, home, 110)
    return p


def leader():
    rig = add_mascot(Skeleton())
    for small in ("small-", ""):
        for name, move in (("idle", "idle"), ("amazed", "sad"), ("run", "run")):
            animation = perform(rig, small + name, move)
            if small:
                animation.scale("mascot", 0.8)
    perform(rig, "appear", "appear")
    return rig


def opening():
    # The sign stands above the board, so that the stones stay in view while it shows, and its stars burst about it
    # rather than over the stones and the tray.
    rig = rigs.burst("appear", radius=320, seconds=3, at=(0, 360))
    rig.part("sign", card("frog", 380, "过河啦"), at=(0, 360), hidden=True)
    # The bars take taps from the first moment of the show, so the sign only greets: it is gone within a second and
    # leaves the puzzle clear while the stars fade.
    rig.animations["appear"].scale("sign", {0: 0.2, 0.05: 1.1, 0.08: 1, 0.2: 1, 0.27: 0.3})
    rig.animations["appear"].fade("sign", {0: 0, 0.03: 1, 0.2: 1, 0.27: 0}).event("cheer", 0.06)
    return rig


def ripples(color):
    """Rings on the water about the duck and the frog, away from the stones."""
    rig, animation = Skeleton(), None
    rings = Picture(300, 110).ellipse(150, 55, 142, 48, None, faded(color, 0.6), 6)
    rings.ellipse(150, 55, 96, 30, None, faded(color, 0.45), 5)
    for name, at in (("left", (-980, -230)), ("right", (928, -230))):
        rig.part(name, rings, at=at)
    animation = rig.animation("animation", 4)
    for name in ("left", "right"):
        animation.scale(name, 0.85, 1.1, 0.85).fade(name, 0.3, 0.8, 0.3)
    return rig


def route_end(number):
    rig = rigs.confetti("animation", seconds=2.2)
    rig.part("cheer", thing(("star2", "trophy", "sparkles", "tada")[number % 4], 420), hidden=True)
    rig.animations["animation"].scale("cheer", {0: 0.2, 0.3: 1.1, 1: 1}).fade("cheer", {0: 0, 0.2: 1, 0.8: 1, 1: 0})
    rig.animations["animation"].event("yay", 0.2)
    return rig


def skeleton(rig, **sounds):
    return bundle(rig.files("action_SkeletonData"), {f"{name}.mp3": sound for name, sound in sounds.items()})


def level_package(level):
    files, spine = {}, "logicthinkGame/spine/Android/"
    stages = [routes(stage, shape) for stage, shape in enumerate(LEVELS[level], 1)]
    for stage, (_, walks) in enumerate(stages, 1):
        files[f"logicthinkGame/image/bg{stage}.jpg"] = pond(stage, walks)
        files[f"{spine}stagebg{stage}/spine.stagebg{stage}anim"] = skeleton(ripples(WHITE if stage == 1 else YELLOW))
        for number in range(1, len(walks) + 1):
            name = f"route{stage}end{number}Anim/spine.route{stage}end{number}anim"
            files[spine + name] = skeleton(route_end(number), yay=chime("C5 E5 G5 C6"))
            voice = ROUTE_VOICES[(stage - 1) * 2 + number - 1]
            files[f"logicthinkGame/sound/titlesound_route{stage}_{number}.mp3"] = speech(voice)
    files[f"{spine}openshowAnim/spine.openshowanim"] = skeleton(opening(), cheer=speech("过河啦"))
    files[f"{spine}leaderAnim/spine.leaderanim"] = skeleton(leader())
    files["logicthinkGame/image/gridunderlay1.png"] = Picture(160).ellipse(80, 84, 74, 60, faded(BLUE, 0.35))
    files["logicthinkGame/image/gridunderlay2.png"] = Picture(160).ellipse(80, 84, 74, 60, faded(BLUE, 0.5))
    files["logicthinkGame/image/gridframe.png"] = Picture(160).ellipse(80, 82, 72, 58, None, WHITE, 8)
    files["logicthinkGame/image/gridfinish.png"] = stone(160, YELLOW)
    files["logicthinkGame/image/guidefinger.png"] = Picture(200).emoji("point_up", 100, 100, 180)
    files["logicthinkGame/image/optionbg.png"] = rounded(600, 200, faded(WHITE, 0.85), 60)
    sounds = {
        "openshowBgm": music(0.26), "stage1Bgm": music(0.32), "stage2Bgm": music(0.28),
        "tipSound": speech("点一点下面的石头"), "correctSound": chime("C5 E5 G5"), "wrongSound": slide(420, 220, 0.35),
        "leaderjump": slide(300, 700, 0.18),
    }
    for name, sound in sounds.items():
        files[f"logicthinkGame/sound/{name}.mp3"] = sound
    for name in list(files):
        if name.startswith(spine):
            files[name.replace("/Android/", "/IOS/")] = files[name]
    return package(files), [steps for steps, _ in stages]


def level_picture(number, sign, label):
    p = Picture(760)
    p.circle(380, 420, 330, lighter(BLUE, 0.45), WHITE, 16)
    p.ellipse(380, 560, 250, 90, lighter(GREEN, 0.3))
    p.paste(sign, 380, 380)
    p.paste(slab(360, 130, ORANGE), 380, 110)
    return p.text(f"第{number}关", 380, 104, 62, WHITE, darker(ORANGE)).text(label, 380, 690, 52, INK)


def map_package():
    files = {
        f"{LIST}/Image/bg.png": map_backdrop(),
        # The grey arrow is the first page's back arrow, shown unturned, and the last page's next arrow, turned half
        # round: drawn pointing back, it points the right way in both places.
        f"{LIST}/Image/btn_grey.png": round_button("left", GRAY, 200),
        f"{LIST}/Image/btn_yellow.png": round_button("right", YELLOW, 200),
        f"{LIST}/sound/bgm.mp3": music(0.3),
        f"{LIST}/sound/clicksound.mp3": chime("G5 C6"),
    }
    signs = [(1, bulb(300), "想一想")] + [(number, thing(name, 300), label)
                                       for number, name, label in ((2, "frog", "小河"), (3, "duck", "池塘"), (4, "whale", "大湖"))]
    for number, sign, label in signs:
        files[f"{LIST}/Image/level{number}.png"] = level_picture(number, sign, label)
    return package(files)


def map_backdrop():
    p = Picture(*BACKDROP, (SKY, CREAM))
    p.box(0, 520, BACKDROP[0], 355, 0, lighter(GREEN, 0.3))
    p.ellipse(750, 600, 700, 120, lighter(BLUE, 0.35))
    for x in (140, 420, 1080, 1360):
        p.paste(stone(70), x, 610)
    # The sun stays inside what a phone shows of the height and a pad of the width.
    return p.emoji("sun_with_face", 1200, 220, 150)


def list_question(number, theme):
    return {"id": 900 + number, "quesType": "20" if number == 1 else ROUTE_GAME, "subType": "1", "gameMonth": 202409,
            "themeId": theme, "quesContent": {}}


def build(out):
    themelist = out.served("route/themelist.zip", map_package())
    modules, resources = {"136": [list_question(1, "136")]}, {}
    # Level 1: three topics of the first thinking game, the first two with an opening.
    modules["think136"] = [topic(out, "route/first", 1, index, with_opening=index < 2) for index in range(3)]
    for level, theme in THEMES.items():
        zipped, stages = level_package(level)
        served = out.served(f"route/level{level}.zip", zipped)
        content = {"routeNum1": len(LEVELS[level][0]), "routeNum2": len(LEVELS[level][1]),
                   "stageRouteList1": stages[0], "stageRouteList2": stages[1]}
        question = list_question(level, theme)
        modules[f"logic{theme}"] = [{**question, "quesContent": content}]
        resources[theme] = [{"id": 40 + level, "type": "4", "resourceContent.json": {"logicThinkRes": {"name": f"level{level}.zip", **served}}}]
    message = {"isSpecialTheme": "2", "severType": "0", "versionName": "5", "themeId": "136", "webID": "7"}
    data = {"resourceList.json": [{"name": "themelist.zip", **themelist}], "levelNumber": "4", "reqNum": 1}
    lessons = [
        ("thinking-route", "Route puzzles: a map of four levels, level 3 to play across the pond",
         {"start": {"passedLevel": "2", "locatedLevel": "3"}}, data),
        ("thinking-route-first", "Route puzzles: a new child plays the three picture topics of level 1",
         {"start": {"passedLevel": "0", "locatedLevel": "1"}}, data),
    ]
    for name, description, theme, reply in lessons:
        out.lesson(name, description, card("frog"), message=message, modules=modules, data=reply, theme=theme,
                   logicRoutes=resources)
    broken = {**data, "resourceList.json": [{"name": "themelist.zip", **themelist, "size": themelist["size"] + 1}]}
    out.lesson("thinking-route-error-package", "Error dialog: the route map's package never arrives whole", card("broken_heart"),
               message=message, modules=modules, data=broken, theme={"start": {"passedLevel": "2", "locatedLevel": "3"}},
               logicRoutes=resources)
