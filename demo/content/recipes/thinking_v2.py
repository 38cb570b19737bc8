"""The second thinking map: seven months of three sub-levels, its art and its lesson."""

import copy
import json

from kit.palette import BLUE, GREEN, INK, ORANGE, WHITE, YELLOW, lighter
from kit.sound import music, speech
from kit.widgets import card, rounded
from recipes._think_v2_click import click_level
from recipes._thinking_cards import memory_level, pair_level
from recipes._thinking_topics import edge_meadow

# Each month's title: a thing of its season, and the three sub-levels' icons.
MONTHS = [
    ("snowman", "一月", ("cat", "apple", "bird")),
    ("cherry_blossom", "二月", ("dog", "banana", "butterfly")),
    ("tulip", "三月", ("rabbit", "grapes", "fish")),
    ("sunflower", "四月", ("bear", "watermelon", "frog")),
    ("watermelon", "五月", ("lion_face", "strawberry", "duck")),
    ("beach_umbrella", "六月", ("monkey_face", "cherries", "turtle")),
    ("icecream", "七月", ("panda_face", "lemon", "whale")),
]
COLORS = [lighter(BLUE, 0.3), lighter(GREEN, 0.3), lighter(ORANGE, 0.3), lighter(YELLOW, 0.2)]


# The game of each of the 21 sub-levels, by subType: 1 click, 2 memory, 3 pair.
KINDS = ["1", "2", "3", "3", "1", "2"] + ["1", "2", "3"] * 5

# The sub-levels that can be played, by number on the map.
LEVELS = {
    1: lambda out: click_level(out, 1),
    2: lambda out: memory_level(out, 2),
    3: lambda out: pair_level(out, 3, "1"),
    4: lambda out: pair_level(out, 4, "2"),
    5: lambda out: click_level(out, 5),
}


def month_title(name, label, number):
    p = rounded(380, 380, COLORS[number % len(COLORS)], 60)
    return p.emoji(name, 190, 160, 210).text(label, 190, 320, 70, INK)


def sub_level(name, number, sub):
    p = rounded(300, 300, WHITE, 48)
    return p.emoji(name, 150, 140, 190).text(f"{number}-{sub}", 150, 265, 44, INK)


def backdrop():
    return edge_meadow(1500, 875)


def build(out):
    served = lambda name, content: out.served(name, content)
    pages = []
    for number, (title, label, icons) in enumerate(MONTHS, 1):
        pages.append({
            "backImg": served(f"map/month{number}.png", month_title(title, label, number)),
            "iconList": [served(f"map/month{number}_{sub}.png", sub_level(icon, number, sub))
                         for sub, icon in enumerate(icons, 1)],
        })
    content = {
        "backPicList": served("map/back.jpg", backdrop()),
        "backAudioList": [served("map/music.mp3", music(0.35))],
        "levelTipAudioListOne": [served("map/tip_today.mp3", speech("点击关卡，开始今天的思维训练吧！"))],
        "levelTipAudioListTwo": [served("map/tip_month.mp3", speech("这个月完成啦，再点点其他关卡试试吧！"))],
        "thinkV2pageList": pages,
    }
    month_list = {"id": 1510, "version": "4", "themeId": "151", "quesType": "24", "subType": "0",
                  "gameMonth": 202409, "resourceContent": json.dumps(content, ensure_ascii=False)}
    questions = [{"id": 1511 + index, "quesType": "24", "subType": kind, "gameMonth": 202409 if index < 6 else 299909,
                  "quesContent": LEVELS[index + 1](out) if index + 1 in LEVELS else {}}
                 for index, kind in enumerate(KINDS)]
    message = {"isSpecialTheme": "2", "severType": "0", "versionName": "4", "themeId": "151", "webID": "7"}
    start = {"levelNumberList": ["1_4", "2_2"],
             "AllLevelNumberList": [{"finishLevel": "1_1", "obtainStar": 3}, {"finishLevel": "1_2", "obtainStar": 2},
                                    {"finishLevel": "1_3", "obtainStar": 3}, {"finishLevel": "2_1", "obtainStar": 2}]}
    out.lesson("thinking-v2", "Second thinking map: month 1 done, month 2 half way", card("calendar"),
               message=message, modules={"151": questions}, thinking={"list": month_list, "start": start})
    out.lesson("thinking-v2-first", "Second thinking map: a new child plays the click game of 1-1", card("thinking_face"),
               message=message, modules={"151": questions},
               thinking={"list": month_list, "start": {"levelNumberList": ["1_1"], "AllLevelNumberList": []}})
    # 2-2 with a first page that offers four pictures for six places.
    broken = copy.deepcopy(questions)
    broken[4]["quesContent"]["pageList"][0]["optionPicList"] = broken[4]["quesContent"]["pageList"][0]["optionPicList"][:4]
    out.lesson("thinking-v2-error-options", "Error dialog: a click page of the second thinking map lacks pictures",
               card("broken_heart"), message=message, modules={"151": broken},
               thinking={"list": month_list, "start": start})
    card_levels = [
        ("thinking-v2-memory", "Second thinking map: the memory game of 1-2, cards turned face down", "1_2", "thinking_face"),
        ("thinking-v2-pairs", "Second thinking map: the pair game of 1-3, face up", "1_3", "card_index"),
        ("thinking-v2-pairs-hidden", "Second thinking map: the pair game of 2-1, face down", "2_1", "flower_playing_cards"),
    ]
    for name, description, level, sign in card_levels:
        month, sub = (int(part) for part in level.split("_"))
        reached = [f"{number}_4" for number in range(1, month)] + [level]
        won = [{"finishLevel": f"{number}_{each}", "obtainStar": 3} for number in range(1, month + 1)
               for each in range(1, 4 if number < month else sub)]
        out.lesson(name, description, card(sign), message=message, modules={"151": questions},
                   thinking={"list": month_list, "start": {"levelNumberList": reached, "AllLevelNumberList": won}})
