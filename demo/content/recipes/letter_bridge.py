"""The demo lessons of the letter and pinyin bridge and of the course's bridge, and the bridge's effects."""

from kit.palette import BLUE, GREEN, SKY, WHITE, WOOD, darker, faded, lighter
from kit.picture import Picture, thing
from kit.scenery import cloud, sky, wave
from kit.sound import chime, music, slide, speech
from kit.widgets import card, frame, slab
from recipes._bridge_art import bridge_fields, plank_letter
from recipes.bridge_set import banks
from recipes.flow import FLOW
from recipes.letter_airship import adventure_level, airship_level
from recipes.letter_biscuits import LETTERS, SYLLABLES, Level, biscuit_level, theme_members
from recipes.single_choice import OLDER, WHOLE, Questions

BRIDGE_LETTERS = ["A", "B", "C", "D", "E"]
BRIDGE_SYLLABLES = ["b", "p", "m", "f", "d", "t", "n", "l", "g"]


def water():
    return wave(wave(Picture(800, 640), 0.1, 0.04, 6, lighter(BLUE)), 0.3, 0.04, 5, BLUE, 2)


def clouds():
    return Picture(1500, 300).paste(cloud(320), 260, 170).paste(cloud(220), 760, 80).paste(cloud(280), 1240, 190)


def hills():
    return wave(Picture(1500, 400), 0.35, 0.25, 3, (lighter(GREEN), SKY))


def sounds(out):
    out.packaged("Resources/letterbridge/answright.mp3", chime("C5 E5 G5 C6", 0.09, 0.6))
    out.packaged("Resources/letterbridge/answwrong.mp3", slide(320, 160, 0.4) * 0.6)
    out.packaged("Resources/letterbridge/tap.mp3", chime("G5", 0.05, 0.3))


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
               "234", letters), "5": adventure_level(out)}, {"passedLevel": "1", "locatedLevel": "2"}, 9900)
    lesson(out, "pinyin-bridge", "Pinyin: fly to the bridge and lay the planks that the voice names",
           theme | {"versionName": "7", "themeId": "152"}, "29", ["19", "20", "21", "22", "19", "19"],
           dict.fromkeys(["19", "20", "21", "22"], pinyin), {"passedLevel": "0", "locatedLevel": "1"},
           9950)
    course_lessons(out)
    penalty_lessons(out, theme)
    balloon_lessons(out, theme)
    adventure_lessons(out, theme)


def adventure_lessons(out, theme):
    pinyin = airship_level(out, "pinyin-adventure", SYLLABLES, "cmn-latn-pinyin")
    lesson(out, "letters-adventure", "Letters: drive through the desert, the forest and the ridge with W, X, Y and Z",
           theme | {"versionName": "5", "themeId": "7"}, "15", ["1", "2", "3", "4", "5", "5"],
           {"1": biscuit_level(out, "letters-adventure-biscuits", LETTERS, LETTERS, "en-us"),
            **dict.fromkeys("235", adventure_level(out)), "4": balloon_letters(out)},
           {"passedLevel": "4", "locatedLevel": "5"}, 9985)
    lesson(out, "pinyin-adventure", "Pinyin: drive through the desert, the forest and the ridge with their sounds",
           theme | {"versionName": "7", "themeId": "152"}, "29", ["22", "19", "20", "21", "22", "22"],
           dict.fromkeys(["19", "20", "21", "22"], pinyin), {"passedLevel": "0", "locatedLevel": "1"}, 9987)


def balloon_letters(out):
    """The balloons show five letters at a time."""
    return airship_level(out, "letters-balloons", ["A", "B", "C", "D", "E"], "en-us")


def balloon_lessons(out, theme):
    letters = balloon_letters(out)
    pinyin = airship_level(out, "pinyin-balloons", SYLLABLES, "cmn-latn-pinyin")
    lesson(out, "letters-balloons", "Letters: pop the balloon of the letter that the voice names, and catch its gift",
           theme | {"versionName": "5", "themeId": "7"}, "15", ["1", "2", "3", "4", "5", "4"],
           {"1": biscuit_level(out, "letters-balloons-biscuits", LETTERS, LETTERS, "en-us"),
            **dict.fromkeys("234", letters), "5": adventure_level(out)}, {"passedLevel": "3", "locatedLevel": "4"}, 9980)
    lesson(out, "pinyin-balloons", "Pinyin: pop the balloon of the sound that the voice names, and catch its gift",
           theme | {"versionName": "7", "themeId": "152"}, "29", ["21", "19", "20", "22", "21", "21"],
           dict.fromkeys(["19", "20", "21", "22"], pinyin), {"passedLevel": "0", "locatedLevel": "1"}, 9990)
    lesson(out, "error-letters-balloons", "Error: a letter balloon level with four letters for its five balloons",
           theme | {"versionName": "5", "themeId": "7"}, "15", ["1", "2", "3", "4", "5", "4"],
           {"1": biscuit_level(out, "letters-balloons-biscuits", LETTERS, LETTERS, "en-us"),
            **dict.fromkeys("2345", adventure_level(out))}, {"passedLevel": "3", "locatedLevel": "4"}, 9940)
    short = dict(pinyin, bolloonLetterAudioList=pinyin["bolloonLetterAudioList"][:19])
    lesson(out, "error-pinyin-balloons", "Error: a pinyin balloon level with 19 sounds for its 20 balloons",
           theme | {"versionName": "7", "themeId": "152"}, "29", ["21", "19", "20", "22", "21", "21"],
           dict.fromkeys(["19", "20", "21", "22"], short), {"passedLevel": "0", "locatedLevel": "1"}, 9995)

PENALTY_LETTERS = ["A", "B", "C", "D", "E", "F", "G"]
PENALTY_SYLLABLES = ["b", "p", "m", "f", "d", "t", "n", "l", "g"]


def penalty_lessons(out, theme):
    letters = airship_level(out, "letters-penalty", PENALTY_LETTERS, "en-us")
    pinyin = airship_level(out, "pinyin-penalty", SYLLABLES, "cmn-latn-pinyin", penalty=PENALTY_SYLLABLES)
    lesson(out, "letters-penalty", "Letters: pick a goalkeeper and kick the ball to the letter that the voice names",
           theme | {"versionName": "5", "themeId": "7"}, "15", ["1", "2", "3", "4", "5", "3"],
           {"1": biscuit_level(out, "letters-penalty-biscuits", LETTERS, LETTERS, "en-us"),
            **dict.fromkeys("234", letters), "5": adventure_level(out)}, {"passedLevel": "2", "locatedLevel": "3"}, 9960)
    lesson(out, "pinyin-penalty", "Pinyin: pick a goalkeeper and kick the ball to the sound that the voice names",
           theme | {"versionName": "7", "themeId": "152"}, "29", ["20", "19", "21", "22", "20", "20"],
           dict.fromkeys(["19", "20", "21", "22"], pinyin), {"passedLevel": "0", "locatedLevel": "1"}, 9970)


def course_questions(out, folder, first_id, speed):
    """Three questions of the course's bridge; the first brings the scenery, the music and the speeches."""
    level = Level(out, folder)
    said = ["A", "B", "C", "D", "E", "F", "G"]
    plank = slab(260, 200, lighter(WOOD, 0.35), 26).inset(20, 14, None, faded(darker(WOOD), 0.35), 5)
    scenery = {
        "bridgeAudioList": [level.file("music.mp3", music(0.3) * 0.4)],
        "initialAudio": level.file("hello.mp3", speech("小汽车要过河回家，我们一起来搭桥吧！")),
        "subAudio": level.file("ask.mp3", speech("听一听，点一点对的字母木板。")),
        "successAudioList": [level.file("done.mp3", speech("小桥搭好啦！")),
                             level.file("bye.mp3", speech("谢谢你，我到家啦，再见！")),
                             level.file("cheer.mp3", chime("C5 E5 G5 C6 E6", 0.12, 1))],
        "moveSpeed": speed,
        "roadPic": level.file("road.png", banks()),
        "optionBackPic": level.file("plank.png", plank),
        "optionVoidPic": level.file("gap.png", frame(260, 200, WHITE, 26).inset(10, 18, faded(WHITE, 0.3))),
        "mutualPic": level.file("water.png", water()),
        "housePic": level.file("house.png", thing("house_with_garden", 400)),
        "skyPic": level.file("sky.png", sky()),
        "cloudPic": level.file("clouds.png", clouds()),
        "mountainPic": level.file("hills.png", hills()),
        **{key: value for key, value in bridge_fields(level, said[:3], "en-us").items()
           if key.endswith("Res") and key != "bridgeTitleRes"},
    }
    questions = []
    for stage, (right, others) in enumerate([("A", "BC"), ("D", "EA"), ("F", "GB")]):
        letters = [right, *others]
        choices = [level.file(f"choice{stage}_{n}.png", plank_letter(l).resized(200, 160)) | {"key": n + 1}
                   for n, l in enumerate(letters)]
        content = {"choiceList": choices, "answer": "1",
                   "subAudio2": level.file(f"letter{stage}.mp3", speech(right, "en-us"))}
        questions.append({"id": first_id + stage, "quesType": "23", "fieldValue": 3, "fieldName": "语言",
                          "quesContent": content | (scenery if stage == 0 else {})})
    return questions


def course_lessons(out):
    q = Questions(out, 7900, figures=WHOLE)
    lessons = [("flow-bridge", "Course flow: the letter bridge of three questions, then the end scene",
                FLOW | {"courseVersion": "5", "versionName": "5"}, 8),
               ("course-bridge", "Course: the letter bridge of three questions, then the end scene", {}, 5)]
    for name, description, message, speed in lessons:
        course = next(q.courses)
        records = [record | {"courseId": course, "period": OLDER, "subType": "1"}
                   for record in course_questions(out, name, course * 100 + 1, speed)]
        follow = q.find("fish", "cat", "fish") | {"id": course * 100 + 20, "courseId": course, "period": OLDER,
                                                  "subType": "10"}
        out.lesson(name, description, card("red_car"),
                   message={"courseId": str(course), "period": OLDER} | message,
                   modules={"1": records, "2": [follow]})
