"""The preloaded pictures of the book shelf, the collection and the readers."""

from kit import rigs
from kit.icons import icon
from kit.mascot import portrait
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, ORANGE, PURPLE, SAND, TEAL, WHITE, WOOD, darker, faded, lighter
from kit.picture import Picture, thing
from kit.scenery import room
from kit.widgets import button, frame, hand, panel, round_button, rounded, slab, stars, tag
from recipes.course_set import avatar

BOOKS = "Image/PictureBook"


def empty_collection():
    """What the collection shows before a single card is there: three waiting cards and how to fill them."""
    picture = Picture(1140, 700)
    for place, sign in enumerate(["grey_question", "books", "grey_question"]):
        slot = rounded(300, 400, CREAM, 24).paste(frame(300, 400, SAND, 24), 150, 200).emoji(sign, 150, 200, 150)
        picture.paste(slot, 170 + 400 * place, 220, angle=(-6, 0, 6)[place])
    return picture.text("读完绘本，就能收集卡片啦！", 570, 580, 72, INK, fit=1100)


def dex_page(width=1900, height=1150):
    """The collection's page: an album sheet with a hollow for each of the six cards a page holds, where the grid
    lays them (three across, two down, the top row 225 pixels down), so that a page with few cards or none still
    reads as an album waiting to be filled."""
    picture = rounded(width, height, SAND, 110).inset(30, 84, lighter(CREAM, 0.4))
    for row in range(2):
        for column in range(3):
            left, top = 380 + 420 * column, 225 + 460 * row
            picture.box(left + 8, top + 8, 284, 384, 30, faded(SAND, 0.22), faded(SAND, 0.7), 6)
            picture.star(left + 150, top + 190, 70, faded(SAND, 0.45))
    return picture


def wall_band(width=1560, height=120):
    """The striped wall above the shelf's room, for screens taller than the room; its stripes meet the room's."""
    picture = Picture(width, height, lighter(SAND, 0.5))
    for stripe in range(0, 24, 2):
        picture.box(width * stripe / 24, 0, width / 24, height, 0, lighter(SAND, 0.3))
    return picture


def shelf_tab(label, sign, color):
    """The switch between the shelves: small enough to stand in the screen's right margin."""
    picture = slab(240, 200, color)
    picture.paste(icon(sign, 96), 120, 72)
    return picture.text(label, 120, 152, 46, WHITE, darker(color), 212)


def build(out):
    # Each shelf shows its room's sunflower apart from the room, whole on a phone and on a pad, which crops the room.
    out.art("books/beiban", room(plant=False))
    out.art("books/shelf_room", room(plant=False))
    out.art("books/shelf_wall", wall_band())
    out.art("books/shelf_floor", Picture(1560, 120, lighter(WOOD, 0.25)))
    out.art("books/sunflower", Picture(400).emoji("sunflower", 200, 200, 400))
    out.art("books/dexEmpty", empty_collection())
    out.art("books/finger", hand(300))
    for style, track in {"": WHITE, "_line": SAND}.items():
        out.art(f"PictureBook/Slider_BG{style}", rounded(120, 40, track, 20))
        out.art(f"PictureBook/Slider_Fill{style}", rounded(120, 40, (GREEN, TEAL) if not style else (ORANGE, CORAL), 20))
    arrows = {"left": ["Left", "left_new"], "right": ["Right", "right_new", "next"]}
    grey_arrows = {"left": ["Left_Gray", "leftGray_new"], "right": ["Right_Gray", "rightGray_new"]}
    for color, signs in {ORANGE: arrows, GRAY: grey_arrows}.items():
        for sign, names in signs.items():
            out.pictures(BOOKS, dict.fromkeys(names, round_button(sign, color)))
    out.pictures(BOOKS, {
        **{f"star{lit}": rounded(130, 52, WHITE, 26).paste(stars(lit, size=38), 65, 26) for lit in (1, 2, 3)},
        **dict.fromkeys(["home", "newhome"], round_button("home")),
        **dict.fromkeys(["new", "new_new"], tag("新", CORAL, 100)),
        "BookLock": rounded(300, 400, faded(INK, 0.35), 16).emoji("lock", 150, 170, 130).text("暂未开放", 150, 300, 44,
                                                                                              fill=WHITE),
        "lock": round_button("lock", GRAY, 120),
        "ReadBadge": tag("已读", GREEN, 130, 52),
        "书架托": slab(1200, 60, WOOD, 20),
        "主体绘本": shelf_tab("主体绘本", "books", ORANGE),
        "周边绘本": shelf_tab("周边绘本", "gift", TEAL),
        "PeripheryShop": round_button("shopping_bags", PURPLE),
        "jw2": portrait(),
        "ren2": thing("girl"),
        "xiaobaby": avatar(256),
        "DexFrame": frame(300, 400, SAND),
        "DexDefaultBG": rounded(300, 400, CREAM).emoji("grey_question", 150, 200, 160),
        "loading": icon("replay", 120, ORANGE),
        "ka": dex_page(),
        "kuang1": panel(600, 400),
        "kuang3": panel(600, 400, WHITE, BLUE),
        "Vector": rounded(),
        "collectbook": round_button("books", BLUE),
        "copyright_new": tag("版权", BLUE),
        "下拉": icon("down", 80, INK),
        "下拉框": panel(320, 110),
        "shouji": round_button("star", PURPLE),
        "touxiang": avatar(),
        "Read": slab(80, 80, GREEN),
        "UnRead": slab(80, 80, GRAY),
        # The older reader's backdrop: the reading room, seen from where the book lies open.
        "资源 14": room(2996, 1284, plant=False),
        "shu": thing("book"),
        "duqu": thing("hourglass_flowing_sand", 160),
        "hotClose": round_button("close", CORAL, 120),
        "Rectangle": panel(1000, 640, radius=64),
    })
    out.skeleton("PictureBook_Move/picturebook_.move", rigs.swipe_hint(), "c_action_animation1_SkeletonData")
    out.skeleton("PictureBook/picturebook.point", rigs.tap_hint(), "tx_SkeletonData")
