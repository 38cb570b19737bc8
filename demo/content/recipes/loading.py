"""The loading scene: its background, and the voices of the banner between two steps of a course flow."""

from kit.palette import CREAM, GREEN, SKY, lighter
from kit.scenery import sky, tree, wave
from kit.sound import speech

VOICES = {
    "flow2": "我们来练一练吧！",
    "zari3": "挑战任务来啦，加油！",
    "yyflow3": "一起去拓展乐园玩吧！",
}


def background():
    """Pale and empty in the middle, where the mascot and the bar stand on any screen."""
    p = sky(2400, 1200, (SKY, CREAM))
    wave(p, 0.60, 0.025, 3, lighter(GREEN, 0.6), 1)
    for x, height in ((180, 300), (400, 220), (1990, 230), (2220, 320)):
        p.paste(tree(height), x, 800 - height / 2)
    return wave(p, 0.66, 0.015, 2, (lighter(GREEN, 0.4), lighter(GREEN, 0.2)))


def build(out):
    out.art("loading/background", background())
    for name, text in VOICES.items():
        out.packaged(f"Resources/loading/{name}.mp3", speech(text))
