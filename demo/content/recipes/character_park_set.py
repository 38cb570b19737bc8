"""Preload phases 3 and 4: the character park and its word games."""

from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, ORANGE, SAND, TEAL, WHITE, WOOD, YELLOW, darker, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow, room
from kit.widgets import button, panel, rays, round_button, rounded, star

BRONZE, SILVER = "#d9965b", "#c4cedb"


def medal(color):
    p = Picture(200, 260).polygon([(50, 6), (150, 6), (100, 130)], CORAL, CORAL)
    return p.circle(100, 168, 84, color, darker(color), 10).star(100, 172, 50, lighter(color, 0.6))


def calendar_page():
    """A torn-off page with room for the date."""
    p = rounded(380, 240, WHITE, 36)
    p.box(0, 0, 380, 70, 30, CORAL)
    for x in (90, 190, 290):
        p.circle(x, 18, 12, darker(CORAL))
    return p


def cup(color, rim, plinth=WOOD, shine=True):
    """A cup with two handles and a star on a wooden plinth, 300 pixels square."""
    picture = Picture(300, 300)
    picture.arc(78, 92, 42, 90, 270, rim, 16).arc(222, 92, 42, -90, 90, rim, 16)
    bowl = [(62, 40), (238, 40), (228, 110), (196, 160), (160, 182), (140, 182), (104, 160), (72, 110)]
    picture.polygon(bowl, (lighter(color, 0.25), color), rim, 8)
    picture.box(136, 178, 28, 40, 6, color, rim, 5).box(96, 214, 108, 26, 10, color, rim, 5)
    if shine:
        picture.ellipse(104, 92, 11, 30, lighter(color, 0.6), angle=-12)
    return picture.box(70, 240, 160, 46, 14, plinth, darker(plinth, 0.2), 5).star(150, 104, 40, WHITE)


def salver():
    """A past trophy's frame whose cup is still to be won: the cup's pale outline on its stand."""
    pale = cup(lighter(SAND, 0.75), lighter(WOOD, 0.5), lighter(WOOD, 0.2), shine=False)
    return Picture(260, 300).paste(pale, 130, 130, 0.8)


def build(out):
    wrong = round_button("close", CORAL)
    out.pictures("Image/threeword", {"optiontrue": round_button("check", TEAL), "optionfalse": wrong, "optionfalseT": wrong})
    out.pictures("Image/choicemulti", {
        "Bgtext": panel(260, 260, WHITE, SAND),
        "Bgchoosedtext": panel(260, 260, CREAM, ORANGE),
        "BgNumber": panel(260, 110),
        "Bgtime": panel(260, 110),
        "ButtonStart": button("开始", GREEN, "play"),
    })
    out.pictures("Image/CNWordCup_List", {
        "Bt-Pass-YellowBack@3x": round_button("back"),
        "Level Background": panel(540, 640, WHITE, YELLOW, 56),
        "Bg-achievement": rays(300),
        "Icon-achievement": round_button("trophy", BLUE),
        "Calendar": calendar_page(),
        "LevelButtonYellow": button("开始", ORANGE, "play", 420, 120),
        "LevelButtonGray": button("", GRAY, "lock", 420, 120),
        "CD": round_button("musical_note", TEAL),
        "popup": panel(1000, 640, radius=64),
        "close": round_button("close", CORAL, 120),
        "icon-Bronzemedal": medal(BRONZE),
        "Pass-icon-Silvermedal": medal(SILVER),
        "Pass-icon-Goldmedal": medal(YELLOW),
        "ProgressBar": rounded(80, 26, ORANGE, 13),
        "StarGray": star(120, GRAY),
        "StarYellow": star(120),
        "salver": salver(),
        "LeftBt": round_button("left"),
        "RighttBt": round_button("right"),
    })
    out.pictures("Image", {"wordBack": round_button("back"), "common/whiteMask": rounded()})
    out.pictures("Image/Worddrive", {"btnup": round_button("up", GREEN, 220), "btndown": round_button("down", GREEN, 220)})
