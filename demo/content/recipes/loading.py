"""The loading scene: its background, and the voices of the banner between two steps of a course flow."""

from kit.palette import CREAM, GREEN, SKY, lighter
from kit.picture import Picture
from kit.scenery import across, cloud, shown, tree, wave
from kit.sound import speech

VOICES = {
    "flow2": "我们来练一练吧！",
    "zari3": "挑战任务来啦，加油！",
    "yyflow3": "一起去拓展乐园玩吧！",
}


def background():
    """Pale and empty in the middle, where the mascot, the bar and a dialog stand on any screen; the clouds stand
    inside what a pad shows too."""
    width, height = 2400, 1200
    p = Picture(width, height, (SKY, CREAM))
    for share, y, size in ((0.16, 240, 340), (0.5, 120, 240), (0.84, 270, 380)):
        p.paste(cloud(size), across(width, height, share), y, alpha=0.9)
    wave(p, 0.60, 0.025, 3, lighter(GREEN, 0.6), 1)
    # On each side of what a pad shows stands a pair of trees, clear of the bar and of an error's dialog on either
    # screen, and further out a smaller one that only a phone's wider screen reaches.
    left, _, right, _ = shown(width, height)
    for x, tall in ((left - 190, 190), (left + 210, 180), (left + 125, 280), (right - 210, 180), (right - 125, 300),
                    (right + 190, 200)):
        p.paste(tree(tall), x, 800 - tall / 2)
    return wave(p, 0.66, 0.015, 2, (lighter(GREEN, 0.4), lighter(GREEN, 0.2)))


def build(out):
    out.art("loading/background", background())
    for name, text in VOICES.items():
        out.packaged(f"Resources/loading/{name}.mp3", speech(text))
