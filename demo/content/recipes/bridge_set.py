"""The preloaded scenery of the bridge game, for the letter map and for the course."""

from kit.palette import BLUE, GREEN, SKY, WHITE, WOOD, darker, faded, lighter
from kit.picture import Picture, thing
from kit.scenery import cloud, sky, wave
from kit.widgets import frame, slab


def banks():
    p = Picture(1500, 320)
    for left in (-60, 1080):
        p.box(left, 20, 480, 360, 60, WOOD).box(left - 10, 0, 500, 80, 40, GREEN)
    return p


def build(out):
    plank = slab(260, 200, lighter(WOOD, 0.35), 26).inset(20, 14, None, faded(darker(WOOD), 0.35), 5)
    crates = {"xiang": plank, "kuang": frame(260, 200, WHITE, 26).inset(10, 18, faded(WHITE, 0.3))}
    landscape = {
        "xiashui": wave(wave(Picture(1500, 300), 0.1, 0.04, 10, lighter(BLUE)), 0.3, 0.04, 8, BLUE, 2),
        "dimian": banks(),
        "fangzi": thing("house_with_garden", 400),
        "yun": Picture(1500, 300).paste(cloud(320), 260, 170).paste(cloud(220), 760, 80).paste(cloud(280), 1240, 190),
    }
    distance = {"beijceng": sky(), "ys": wave(Picture(1500, 400), 0.35, 0.25, 3, (lighter(GREEN), SKY))}
    out.pictures("Image/BridgingProgram", crates | landscape)
    out.pictures("Texture/LetterAirshrecord/letterdaqiao", crates)
    out.pictures("Image/twolettergame/bridgegame", landscape | distance)
