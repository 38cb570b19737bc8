"""The click levels of the second thinking map: five spoken questions a level, six real pictures each. Every right
pick flies into the board on the left, where its thing appears in the scene: birds in the sky, fish in the sea."""

from kit.palette import CREAM, SAND, SKY, WOOD, lighter
from kit.picture import Picture
from kit.scenery import meadow, room, seaside, sky
from kit.sound import speech
from recipes._think_v2_art import (end_animation, end_picture, end_voice, framed_scene, opening_show, option_card,
                                   persona)

CLICK = "1"

# The reveal pictures are 938 × 1284 and lie 640 to the left of the middle of a 3000 × 1760 page background. A phone
# shows their whole height and no more, with the return and speaker buttons over their top; so the board, drawn for
# 938 × 940, is shown at SCALE and stands clear of both the buttons and the screen's bottom edge: its frame, 20 wider
# on each side, ends 50 above the bottom, which a phone shows as 42 px.
REVEAL = (938, 1284)
SCALE = 0.89
BOARD = (round(938 * SCALE), round(940 * SCALE))
BOARD_AT = ((REVEAL[0] - BOARD[0]) / 2, REVEAL[1] - BOARD[1] - 70)
BOARD_CENTRE = (1500 - 640, 880 - REVEAL[1] / 2 + BOARD_AT[1] + BOARD[1] / 2)


def _sea(width, height):
    return seaside(width, height)


def _road(width, height):
    picture = meadow(width, height)
    return picture.box(0, height * 0.62, width, height * 0.16, 0, "#8d8d99").box(0, height * 0.695, width, 12, 0, CREAM)


def _table(width, height):
    return room(width, height, SAND, plant=False).box(width * 0.08, height * 0.62, width * 0.84, 40, 14, WOOD)


# A page: its question, the things on offer, the answer groups, the scene of the board and where each right thing
# shows in it (x, y in the board of 938 × 940, from the top left).
PAGES = {
    "fly": ("哪些会飞？", ["bird", "butterfly", "airplane", "cat", "fish", "turtle"], [["bird", "butterfly", "airplane"]],
            sky, [(300, 136), (660, 356), (380, 596)]),
    "water": ("哪些住在水里？", ["fish", "whale", "octopus", "dog", "rabbit", "chicken"], [["fish", "whale", "octopus"]],
              _sea, [(250, 556), (690, 586), (470, 686)]),
    "colour": ("找出两个颜色一样的东西。", ["apple", "banana", "strawberry", "lemon", "grapes", "frog"],
               [["apple", "strawberry"], ["banana", "lemon"]], _table, [(320, 440), (620, 440)]),
    "fruit": ("哪些是水果？", ["grapes", "watermelon", "cherries", "red_car", "soccer", "book"],
              [["grapes", "watermelon", "cherries"]], _table, [(240, 440), (470, 440), (700, 440)]),
    "ride": ("哪些可以坐上去出门？", ["red_car", "bus", "bike", "apple", "cat", "book"], [["red_car", "bus", "bike"]],
             _road, [(250, 616), (690, 616), (470, 816)]),
}

# The pages of each click level, and the levels that carry the opening show, end picture and end animation.
LEVELS = {
    1: {"pages": ["fly", "water", "colour", "fruit", "ride"], "opening": True, "end_picture": True},
    5: {"pages": ["colour", "fly", "ride", "water", "fruit"], "opening": True, "end_animation": True},
}

# A page that brings a new persona; the others keep the one before. The new one is Tumbo again, in its own colour, so
# that the one mascot never changes its look without a word.
PERSONAS = {0: ("#ff9f43", "我来考考你！"), 3: ("#ff9f43", "我们继续吧！")}


def page_background(scene):
    # No plant: the room's corner lies outside a phone's view.
    picture = room(3000, 1760, lighter(SKY, 0.2), plant=False)
    return picture.paste(framed_scene(*BOARD, scene(*BOARD)), *BOARD_CENTRE)


def reveal_picture(name, spot):
    """One thing in its place on the board, on a clear ground the size of the board."""
    x, y = spot
    return Picture(*REVEAL).emoji(name, BOARD_AT[0] + x * SCALE, BOARD_AT[1] + y * SCALE, 250 * SCALE)


def click_page(out, level, number, name):
    question, options, groups, scene, spots = PAGES[name]
    # The level's files share one folder on the device, so each page's are named apart.
    served = lambda file, content: out.served(f"click{level}/p{number}_{file}", content)
    keys = {thing: 10 + index for index, thing in enumerate(options)}
    reveals, lists = [], []
    for group_index, group in enumerate(groups):
        shown = []
        for position, thing in enumerate(group):
            key = 100 + group_index * 10 + position
            reveals.append({"key": key, **served(f"reveal_{thing}.png", reveal_picture(thing, spots[position]))})
            shown.append({"key": key})
        lists.append({"key": group_index + 1, "showPic": shown})
    page = {
        "backImg": served("bg.jpg", page_background(scene)),
        "topicAudioList": [served("question.mp3", speech(question))],
        "answerNum": len(groups[0]),
        "optionPicList": [{"key": keys[thing], **served(f"{thing}.png", option_card(thing))} for thing in options],
        "answerOptionPicList": [{"key": index + 1, "answerPic": [{"key": keys[thing]} for thing in group]}
                                for index, group in enumerate(groups)],
        "showOptionPicList": lists,
        "optionShowPicList": reveals,
    }
    if number - 1 in PERSONAS:
        color, hello = PERSONAS[number - 1]
        page["characterAnimation"] = served("persona.zip", persona(color, hello))
    return page


def click_level(out, level):
    """The question record of click level `level` (its number on the map, from 1)."""
    plan = LEVELS[level]
    served = lambda file, content: out.served(f"click{level}/{file}", content)
    content = {"pageList": [click_page(out, level, number, name) for number, name in enumerate(plan["pages"], 1)]}
    if plan.get("opening"):
        content["beginAnimation"] = served("opening.zip", opening_show())
    if plan.get("end_animation"):
        content["levelEndAnimation"] = served("end.zip", end_animation())
    if plan.get("end_picture"):
        content["levelEndBackPic"] = served("end.jpg", end_picture())
        content["levelEndAudio"] = served("end.mp3", end_voice())
    return content
