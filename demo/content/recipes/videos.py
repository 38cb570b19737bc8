"""The video lessons, and the player's jump buttons."""

from kit import scenery
from kit.mascot import mascot
from kit.palette import BLUE, INK, WHITE
from kit.picture import Picture, thing
from kit.sound import silence, speech
from kit.video import video
from kit.widgets import round_button
from recipes.single_choice import COUNTING, OLDER, YOUNGER, Questions

VIDEO = "14"
SIZE = (960, 540)
NUMERALS = "一二三四五"
INTRO, BEAT, OUTRO = 2.6, 1, 1.4


def counting(name, word, count):
    """The mascot counts things aloud as they pop up."""
    land, host, item = scenery.meadow(*SIZE), mascot(speak="speak", cheer="cheer"), thing(name, 120)
    counted = INTRO + count * BEAT

    def draw(time):
        picture = Picture(*SIZE).paste(land, SIZE[0] / 2, SIZE[1] / 2)
        move, period = ("speak", 1.4) if time < counted else ("cheer", 1.2)
        # Small and far to the left: the player's jump-back button stands over the picture's left third when paused.
        host.draw(picture, 130, 340, 0.52, move, time % period)
        picture.text(f"数{word}", 480, 70, 64, INK, WHITE)
        for index in range(count):
            if (age := time - INTRO - index * BEAT) > 0:
                x = 610 + (index - (count - 1) / 2) * 125
                picture.paste(item, x, 340, min(1, 0.2 + age * 4)).text(index + 1, x, 225, 84, INK, WHITE)
        return picture

    numbers = sum((speech(numeral).lasting(BEAT) for numeral in NUMERALS[:count]), silence(0))
    return video(draw, counted + OUTRO, speech(f"我们来数{word}。").lasting(INTRO) + numbers + speech("真棒！"), rate=12)


def build(out):
    out.art("video/back", round_button("left", BLUE, 220))
    out.art("video/forward", round_button("right", BLUE, 220))
    apples, ducks, balloons = (
        out.served(f"{name}.mp4", counting(name, word, count))
        for name, word, count in [("apple", "苹果", 3), ("duck", "小鸭", 4), ("balloon", "气球", 5)]
    )

    def question(*videos):
        content = {"videoList": videos}
        return 1, {"quesType": VIDEO, "fieldValue": COUNTING[0], "fieldName": COUNTING[1], "quesContent": content}

    q = Questions(out, 8420)
    q.lesson("video-counting", "Three counting videos in a row, ages 4 to 6", "movie_camera", OLDER,
             question(apples, ducks, balloons))
    q.lesson("video-small", "Two short counting videos, ages 2 to 3", "tv", YOUNGER, question(apples), question(ducks))
