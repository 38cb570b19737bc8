"""The end screens: the party behind the mascot, and the praise that closes each part of a course flow."""

import random

from kit.palette import GREEN, RAINBOW, WHITE, YELLOW, faded, lighter
from kit.picture import Picture
from kit.scenery import wave
from kit.sound import chime, speech
from kit.widgets import glow, rays

SIZE = (1950, 900)
PRAISE = {
    "huanjie2_end": ("练习完成啦", "你真棒", "做得真好"),
    "huanjie3_end": ("任务完成啦", "你太厉害了", "真了不起"),
    "bigchallenge_end": ("挑战成功", "你是小冠军", "太棒啦"),
}


def party():
    """Clear but for its decoration, since each screen has a ground of its own."""
    width, height = SIZE
    picture = Picture(*SIZE)
    picture.paste(rays(1100, faded(lighter(YELLOW, 0.45), 0.8), 14), width / 2, height * 0.52)
    picture.paste(glow(700, WHITE), width / 2, height * 0.52)
    scatter = random.Random(7)
    for index in range(70):
        x, y = scatter.uniform(0, width), scatter.uniform(0, height * 0.72)
        if abs(x - width / 2) > 370:
            picture.circle(x, y, scatter.uniform(5, 12), faded(RAINBOW[index % len(RAINBOW)], 0.75))
    # Each balloon is either seen whole or hidden whole by what stands in front of the party, on every screen. The
    # inner ones stand inside what a pad shows: on the left beside the mascot, and on the right high up, between the
    # stars and the screen's edge, above where the card for the next lesson comes in. The outer pairs are for a
    # phone's wider screen, where on the right the card hides them whole.
    outer = ((700, 380, 150), (830, 500, 110))
    for side, inner in ((-1, ((400, 400, 150), (340, 560, 100))), (1, ((430, 150, 110), (530, 100, 80)))):
        for across, y, size in inner + outer:
            picture.emoji("balloon", width / 2 + side * across, y, size)
    wave(picture, 0.80, 0.025, 2, lighter(GREEN, 0.75), 1)
    return wave(picture, 0.87, 0.02, 3, lighter(GREEN, 0.6))


def build(out):
    out.art("ending/party", party())
    for name, takes in PRAISE.items():
        for take, words in enumerate(takes):
            out.packaged(f"Resources/sounds/ending/{name}{take}.mp3", chime("C5 E5 G5 C6", ring=0.3) + speech(words))
