"""Preload phases 3 and 4: the character park and its word games."""

from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, ORANGE, SAND, TEAL, WHITE, WOOD, YELLOW, darker, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow, room
from kit.widgets import button, panel, round_button, rounded, slab, star

BRONZE, SILVER = "#d9965b", "#c4cedb"


def medal(color):
    p = Picture(200, 260).polygon([(50, 6), (150, 6), (100, 130)], CORAL, CORAL)
    return p.circle(100, 168, 84, color, darker(color), 10).star(100, 172, 50, lighter(color, 0.6))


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
        "Level Background": meadow(),
        "Bg-achievement": room(),
        "Icon-achievement": round_button("trophy", BLUE),
        "Calendar": thing("calendar_spiral", 160),
        "LevelButtonYellow": slab(260, 260, YELLOW),
        "LevelButtonGray": slab(260, 260, GRAY),
        "CD": round_button("musical_note", TEAL),
        "popup": panel(1000, 640, radius=64),
        "close": round_button("close", CORAL, 120),
        "icon-Bronzemedal": medal(BRONZE),
        "Pass-icon-Silvermedal": medal(SILVER),
        "Pass-icon-Goldmedal": medal(YELLOW),
        "ProgressBar": rounded(80, 26, GREEN, 13),
        "StarGray": star(120, GRAY),
        "StarYellow": star(120),
        "salver": slab(600, 70, WOOD, 24),
        "LeftBt": round_button("left"),
        "RighttBt": round_button("right"),
    })
    out.pictures("Image", {"wordBack": meadow(), "common/whiteMask": rounded()})
    out.pictures("Image/Worddrive", {"btnup": round_button("up", GREEN, 220), "btndown": round_button("down", GREEN, 220)})
