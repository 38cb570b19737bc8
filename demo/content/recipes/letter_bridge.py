"""The demo lessons of the letter and pinyin bridge, and its two effects."""

from kit.sound import chime, slide
from kit.widgets import card
from recipes.letter_airship import airship_level
from recipes.letter_biscuits import LETTERS, SYLLABLES, biscuit_level, theme_members

BRIDGE_LETTERS = ["A", "B", "C", "D", "E"]
BRIDGE_SYLLABLES = ["b", "p", "m", "f", "d", "t", "n", "l", "g"]


def sounds(out):
    out.packaged("Resources/letterbridge/answright.mp3", chime("C5 E5 G5 C6", 0.09, 0.6))
    out.packaged("Resources/letterbridge/answwrong.mp3", slide(320, 160, 0.4) * 0.6)


def lesson(out, name, description, message, ques_type, sub_types, contents, progress, first_id):
    questions = [{"id": first_id + n, "quesType": ques_type, "subType": sub_type, "gameMonth": 202409,
                  "quesContent": contents[sub_type]} for n, sub_type in enumerate(sub_types, 1)]
    out.lesson(name, description, card("red_car"), message=message,
               **theme_members(message, questions, progress | {"integral": 24}))


def build(out):
    sounds(out)
    theme = {"isSpecialTheme": "1", "severType": "0", "webID": "u1"}
    letters = airship_level(out, "letters-bridge", BRIDGE_LETTERS, "en-us")
    pinyin = airship_level(out, "pinyin-bridge", SYLLABLES, "cmn-latn-pinyin", BRIDGE_SYLLABLES)
    lesson(out, "letters-bridge", "Letters: fly to the bridge and lay the planks that the voice names",
           theme | {"versionName": "5", "themeId": "7"}, "15", ["1", "2", "3", "4", "5", "2"],
           {"1": biscuit_level(out, "letters-bridge-biscuits", LETTERS, LETTERS, "en-us"), **dict.fromkeys(
               "2345", letters)}, {"passedLevel": "1", "locatedLevel": "2"}, 9900)
    lesson(out, "pinyin-bridge", "Pinyin: fly to the bridge and lay the planks that the voice names",
           theme | {"versionName": "7", "themeId": "152"}, "29", ["19", "20", "21", "22", "19", "19"],
           dict.fromkeys(["19", "20", "21", "22"], pinyin), {"passedLevel": "0", "locatedLevel": "1"},
           9950)
