"""Preload phase 2: the logic-four list and board."""

from kit import rigs
from kit.icons import icon
from kit.mascot import portrait
from kit.palette import BLUE, CORAL, GRAY, GREEN, ORANGE, PURPLE, TEAL, WHITE, WOOD, YELLOW, darker, faded, lighter
from kit.picture import Picture, thing
from kit.scenery import seaside
from kit.widgets import button, disc, frame, glow, panel, round_button, slab
from recipes.common_set import COMMON, OTHER


def coin_button(size=150):
    """The points shop: a gold coin with a star on a white, orange-rimmed disc, with room below for its label."""
    p = Picture(size).circle(size / 2, size / 2, size / 2 - 4, WHITE, ORANGE, 8)
    p.circle(size / 2, size * 0.32, size * 0.17, (lighter(YELLOW, 0.2), YELLOW), darker(ORANGE, 0.1), 5)
    return p.star(size / 2, size * 0.325, size * 0.095, WHITE, None, 0)


def board_frame():
    """The board's wooden tray, sliced at 8 pixels: a dark edge, a lit bevel, and a warm well that the tiles sit in."""
    p = Picture(64).box(0, 0, 64, 64, 8, darker(WOOD, 0.3))
    p.box(2, 2, 60, 60, 7, (lighter(WOOD, 0.35), lighter(WOOD, 0.05)))
    return p.box(6, 6, 52, 52, 4, (darker(WOOD, 0.05), darker(WOOD, 0.18)))


def build(out):
    out.art("logicfour/shop", coin_button())
    out.pictures(COMMON, {"w-1_00": portrait(300, "run")})
    out.pictures(OTHER, {"Selected": round_button("check", GREEN, 100), "Play": round_button("play")})
    out.pictures("Texture/LogicFour", {
        "arrow": icon("down", 120, ORANGE),
        # The story player's skip button is this picture alone, so it says what it does.
        "SkipBg": button("跳过", TEAL, "forward", 260, 120),
        "日志": round_button("book", BLUE),
        "装扮": round_button("shirt", PURPLE),
        "关卡选中效果": glow(300, YELLOW),
        "tubiao1": round_button("star", GREEN, 200),
        "tubiao2": round_button("bulb", BLUE, 200),
    })
    out.pictures("Image/logicfour", {"skin": thing("shirt", 120)})
    out.pictures("Texture/LogicFourGame", {
        "frame_mask": disc(200),
        "back": round_button("back"),
        "frame": frame(200, 200, WHITE, 100),
        "red_frame": frame(200, 200, CORAL, 100),
        "score_bg": panel(260, 110),
        "item_surplus_bg": panel(260, 160),
        "item_yellow": slab(120, 120, YELLOW),
    })
    out.pictures("Image/LogicFourGame", {
        "bg": seaside(),
        "frame1000": board_frame(),
        # An empty cell: a cream tile with a lip and a shallow star-shaped socket where a piece will sit, set into the
        # board's green felt.
        "white": slab(120, 120, lighter(WOOD, 0.85), 18).star(60, 56, 30, faded(darker(WOOD, 0.3), 0.14), None, 0),
        "guide": frame(120, 120, GREEN, 16),
        "confirm": round_button("check", GREEN),
        "confirm_gray": round_button("check", GRAY),
        "take_back": round_button("undo", BLUE),
        "take_back_gray": round_button("undo", GRAY),
    })
    out.skeleton("LogicFour/logicfour.yanhua", rigs.fireworks("animation"), "yanhua_SkeletonData")
