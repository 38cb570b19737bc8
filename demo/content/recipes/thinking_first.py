"""The first thinking map: six levels of three picture topics each, and its lessons."""

from kit.widgets import card
from recipes._thinking_topics import topic

# The map's six levels, as the release server numbers them, and the first of each level's three themes.
LEVELS = ["40", "48", "51", "54", "57", "60"]


def level_record(number, theme):
    return {"id": 700 + number, "quesType": "20", "subType": "1", "gameMonth": 202409, "themeId": theme,
            "quesContent": {}}


def build(out):
    modules = {}
    for number, theme in enumerate(LEVELS, 1):
        modules[theme] = [level_record(number, theme)]
        modules[f"think{theme}"] = [topic(out, "first", number, (number + index) % 6, with_opening=index == 0,
                                          tip_time=index) for index in range(3)]
    message = {"isSpecialTheme": "2", "severType": "0", "versionName": "4", "themeId": "40", "webID": "7"}
    lessons = [
        ("thinking-first", "First thinking map: a new child walks in and plays level 1", {"passedLevel": "0", "locatedLevel": "1"}),
        ("thinking-first-last", "First thinking map: five levels cleared, the sixth opens the treasure box",
         {"passedLevel": "5", "locatedLevel": "6"}),
    ]
    for name, description, start in lessons:
        out.lesson(name, description, card("thinking_face"), message=message, modules=modules,
                   data={"levelNumber": "6"}, theme={"start": start})
