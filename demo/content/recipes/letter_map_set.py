"""Preload phase 2: the letter and pinyin maps, and the pictures of their games."""

from kit import rigs
from kit.icons import icon
from kit.mascot import mascot, portrait
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, ORANGE, PURPLE, RAINBOW, SAND, SKY, TEAL, WHITE, WOOD, YELLOW
from kit.palette import darker, faded, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow, tree
from kit.widgets import button, disc, panel, round_button, rounded
from recipes.common_set import chest

GAMES = "Image/twolettergame"


def castle(letter, color):
    p, rim = Picture(360), darker(color)
    p.box(80, 130, 200, 220, 14, CREAM, rim)
    for left in (24, 256):
        p.box(left, 150, 80, 200, 12, lighter(color, 0.6), rim)
        p.polygon([(left - 10, 150), (left + 40, 70), (left + 90, 150)], color, rim)
    p.polygon([(100, 130), (180, 16), (260, 130)], color, rim).text(letter, 180, 240, 190, rim, fit=130)
    return rigs.prop(p, idle="sway", click="bounce")


def avatar_frame(kind, color):
    """The ring that the child's camera face looks through once an avatar is chosen, dressed as that avatar: a crown,
    cat's ears or an aerial on top. The middle stays clear for the face."""
    p, rim = Picture(320), darker(color)
    if kind == "cat":
        for side in (-1, 1):
            x = 160 + side * 80
            p.polygon([(x - 52 * side, 96), (x + 12 * side, 8), (x + 44 * side, 120)], color, rim, 8)
            p.polygon([(x - 24 * side, 92), (x + 10 * side, 40), (x + 26 * side, 104)], lighter(color, 0.6))
    elif kind == "robot":
        p.line([(160, 70), (160, 22)], rim, 10).circle(160, 20, 16, YELLOW, rim, 6)
    p.circle(160, 180, 124, None, color, 26).circle(160, 180, 137, None, rim, 6).circle(160, 180, 111, None, WHITE, 4)
    if kind == "princess":
        p.paste(thing("crown", 130), 160, 52)
    return p


def hill_fort():
    """Two green hills with snowy tops and a little fort flying a flag on the taller one; no ground of its own, so it
    stands on the map's meadow."""
    p = Picture(360)
    for (left, top, right), color in (((150, 140, 360), darker(GREEN, 0.05)), ((0, 70, 250), GREEN)):
        middle = (left + right) / 2
        p.polygon([(left, 350), (middle, top), (right, 350)], (lighter(color, 0.2), color), darker(color, 0.2), 6)
        p.polygon([(middle - 30, top + 45), (middle, top), (middle + 30, top + 45), (middle + 10, top + 38),
                   (middle - 8, top + 50)], WHITE)
    p.box(100, 40, 50, 40, 6, lighter(SAND, 0.3), darker(SAND, 0.4), 4)
    for x in (100, 118, 136):
        p.box(x, 30, 14, 14, 2, lighter(SAND, 0.3), darker(SAND, 0.4), 3)
    p.line([(125, 30), (125, 2)], INK, 4).polygon([(125, 2), (152, 10), (125, 18)], CORAL)
    return p


def balloon_guard(width=200, height=280):
    """A toy guard in his tall black hat and red coat, drawn whole, who floats over the map under a bunch of
    balloons."""
    skin, skin_rim, coat, hat, trousers = "#ffd9b0", "#d89a6a", CORAL, "#3d3a40", "#3f4a7a"
    p = Picture(width, height)
    with p.at(0, 0, width / 200):
        for x, y, color in ((116, 48, YELLOW), (170, 44, BLUE), (144, 22, GREEN)):
            p.line([(x, y + 30), (146, 128)], INK, 2)
            p.ellipse(x, y, 24, 28, (lighter(color, 0.3), color), darker(color), 4)
            p.circle(x - 9, y - 10, 5, faded(WHITE, 0.7))
        for x in (88, 112):
            p.box(x - 9, 214, 18, 44, 6, trousers, darker(trousers, 0.3), 4).ellipse(x, 260, 13, 7, hat)
        p.ellipse(134, 150, 9, 28, coat, darker(coat), 4, angle=40).circle(146, 130, 9, skin, skin_rim, 4)
        p.ellipse(70, 192, 9, 26, coat, darker(coat), 4, angle=-10).circle(68, 216, 9, skin, skin_rim, 4)
        p.box(74, 158, 52, 62, 12, coat, darker(coat), 4).box(74, 196, 52, 8, 2, WHITE)
        for y in (170, 184):
            p.circle(100, y, 3, YELLOW)
        p.circle(100, 140, 20, skin, skin_rim, 4)
        p.box(78, 78, 44, 62, 20, hat, darker(hat, 0.4), 4)
        p.line([(82, 140), (118, 140)], YELLOW, 3)
        for x in (93, 107):
            p.circle(x, 142, 3, INK)
        p.arc(100, 148, 6, 30, 150, INK, 3)
    return p


def bubble(lock=110):
    """As wide as the castle it closes, so that neighbouring bubbles and the box keep clear of each other. `lock` is
    the lock's size: a map whose stops carry their numbers under the bubble hides them behind a larger one."""
    p = Picture(350).circle(175, 175, 169, faded(SKY, 0.45), WHITE, 8).arc(175, 175, 138, 200, 250, WHITE, 12)
    return rigs.prop(p.paste(round_button("lock", BLUE, lock), 175, 175), idle="float", broken="pop", click="shake")


def trail(width=1500, height=640, color=SAND):
    """A dotted way that winds from left to right."""
    p = Picture(width, height)
    for step in range(48):
        rise = abs(step % 16 - 8) / 8
        p.circle(width * (step + 0.5) / 48, height * (0.3 + 0.4 * rise), 10, color)
    return p


def companion(name):
    return disc(160).emoji(name, 80, 80, 116)


def build_maps(out):
    for folder, letters in {"letterlist": "ceoswj", "phoneticlist": "aoeiuv"}.items():
        for level, (letter, color) in enumerate(zip(letters, RAINBOW)):
            rig = castle(letter.replace("v", "ü"), color)
            out.skeleton(f"{folder}/level{level}/spine.action_level{level}", rig, f"castle {letter}_SkeletonData")
    for name, (asset, rig) in {
        "treabox": ("box", rigs.prop(chest(False), idle="sway", click="shake", open="bounce", idle2="float")),
        "tumbo": ("tumbo", mascot(idle="idle", walk="walk", happy="cheer", wave="wave")),
        "paopao": ("paopao1", bubble()),
        "xuanwo": ("xuanwo", rigs.prop(thing("cyclone", 200), animation="spin", idle="spin")),
        "shu": ("tree", rigs.prop(tree(220), animation="sway")),
        "shanbao": ("shanbao", rigs.prop(hill_fort(), animation="still")),
        "xiaoren": ("soldiera", rigs.prop(balloon_guard(), animation="float")),
        "caidai": ("caidai", rigs.confetti("animation")),
    }.items():
        out.skeleton(f"letterlist/{name}/spine.action_{name}", rig, f"{asset}_SkeletonData")
    out.pictures("Texture/GameLeverList", {"perarrow": icon("down", 120, ORANGE), "returnbtn": round_button("back")})
    # What the points count, beside them, and what the points buy, on the shop's button.
    coin = Picture(96).circle(48, 48, 44, (lighter(YELLOW, 0.2), YELLOW), darker(ORANGE, 0.1), 6)
    out.art("lettermap/coin", coin.star(48, 50, 24, WHITE, None, 0))
    out.art("lettermap/shop", Picture(92).emoji("gift", 46, 46, 84))
    # The map opens on its first level with its right end out of sight on a phone, so the right-hand tree stands in
    # from that end, where the first view still shows it whole. The left end, which a pad and a phone scrolled along
    # cut at different places, has the hills and the bush of the map's own scenery in place of trees.
    trees = ((0.84, 0.33),)
    out.pictures(f"{GAMES}/gamelist", {"dimian": meadow(trees=trees, covers=False), "luxian": trail()})


def build_games(out):
    out.pictures(f"{GAMES}/biscuitsgame", {
        "zhuomian": Picture(1500, 300, (lighter(WOOD), WOOD)),
        "truetip": panel(300, 300),
    })
    out.pictures(f"{GAMES}/airshipgame", {"kuang": panel(260, 260, WHITE, BLUE), "qqqiu": thing("earth_asia")})
    out.pictures(f"{GAMES}/airshipgame/jindutiao", {
        "star01": disc(160).paste(portrait(140), 80, 76),
        "star02": companion("rabbit"),
        "star03": companion("panda_face"),
        **{f"jindu{number}": rounded(200, 84, color) for number, color in {1: YELLOW, 4: ORANGE, 5: CORAL}.items()},
    })
    # The bar's three slots lie across the top of the screen: each an empty socket in a sandy rim, with the outline of
    # a star to be won, until a coloured segment fills it.
    track = rounded(220, 100, darker(SAND, 0.2)).inset(8, 42, (lighter(SAND, 0.5), CREAM))
    track.star(110, 52, 30, lighter(SAND, 0.2), darker(SAND, 0.15), 5)
    out.pictures("Texture/LetterAirshrecord/jindutiao", {f"jindudi{number}": track for number in (1, 2, 3)})
    out.pictures(f"{GAMES}/penaltykickgame", {
        f"jiantou{number}": Picture(200).paste(icon("forward", 180, YELLOW), 100, 100, angle=angle)
        for number, angle in {1: -125, 2: -90, 3: -55}.items()
    })
    out.pictures("Texture/AlphabetRecord", {
        "sharegame": round_button("share", TEAL),
        "shareFriends": round_button("speech_balloon", GREEN),
        "sharecircle": round_button("busts_in_silhouette", PURPLE),
        "playvideo": round_button("play"),
        "playagain": button("再唱一次", BLUE, "replay", 460),
        "closegame": round_button("close", CORAL),
        "playback": button("回放", GREEN, "play"),
    })
    out.pictures("Image/songrecord", {
        "1_gongzhu2": avatar_frame("princess", PURPLE),
        "2_xiaomao2": avatar_frame("cat", ORANGE),
        "3_jiqiren2": avatar_frame("robot", TEAL),
    })
    out.skeleton("LuYinYellow/luyin.yellow", rigs.sounding_button("microphone", YELLOW, 220), "skeleton_SkeletonData")


def build(out):
    build_maps(out)
    build_games(out)
