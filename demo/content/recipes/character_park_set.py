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


def salver():
    """An empty stand in a past trophy's frame, waiting for a cup."""
    p = Picture(260, 300).circle(130, 96, 80, lighter(SAND, 0.6), lighter(WOOD, 0.45), 8)
    p.star(130, 96, 44, lighter(WOOD, 0.7))
    return p.box(98, 160, 64, 32, 8, lighter(WOOD, 0.2)).box(66, 192, 128, 32, 12, WOOD)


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
