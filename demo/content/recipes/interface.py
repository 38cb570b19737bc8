"""The font, and the built-in pictures that any scene may use through Art()."""

from pathlib import Path

from kit import scenery, widgets
from kit.mascot import portrait
from kit.palette import CORAL, TEAL
from kit.picture import Picture

FONT_FILE = Path("/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf")


def tag():
    """A label, to be tinted: a flat band whose ends are cut in, so that it reads as a name and not as a button. It
    slices with a border of 40."""
    return Picture(128).polygon([(4, 12), (124, 12), (100, 64), (124, 116), (4, 116), (28, 64)], "#ffffff", "#ffffff", 8)


def build(out):
    out.packaged("Resources/font.ttf", FONT_FILE.read_bytes())
    out.pictures("Resources/Common/Images", {
        "blank": Picture(4),
        "yes": widgets.round_button("check", TEAL),
        "no": widgets.round_button("close", CORAL),
        "round_white": widgets.disc(256),
    })
    out.pictures("Resources/ui", {
        "return": widgets.round_button("back"),
        "close": widgets.round_button("close", CORAL),
        "panel": widgets.panel(128, 128),
        "rounded": widgets.rounded(),
        "tag": tag(),
        # A white tile with a lip below, to be tinted.
        "tile": widgets.slab(128, 128, "#ffffff", 26),
        "frame": widgets.frame(),
        "circle": widgets.disc(256),
        "hand": widgets.hand(),
        "mascot": portrait(512),
        "sky": scenery.sky(),
        "meadow": scenery.meadow(),
    })
