"""The letter and pinyin song level: avatars, the sing-along video, the child's camera picture, and the lessons that
reach the song and the treasure box behind it."""

import math

from kit import rigs
from kit.mascot import mascot, portrait
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, ORANGE, PURPLE, SKY, TEAL, WHITE, YELLOW, darker, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow, night, room, sky
from kit.skeleton import Skeleton
from kit.sound import chime, note, silence, speech
from kit.video import video
from kit.widgets import card, panel
from recipes.letter_airship import airship_level
from recipes.letter_biscuits import LETTERS, SYLLABLES, Level, biscuit_level, theme_members

AVATARS = [("princess", PURPLE), ("cat", ORANGE), ("robot", TEAL)]
# The stage is drawn for a reference screen a little wider than a phone, so the phone loses a strip at each side: the
# sunflower stands in from the left edge by that much more than the room's own corner gives it.
STAGE_PLANT_IN = 0.9


def tune(words, voice):
    """A little melody under the sung words, one word a beat."""
    melody = silence(0)
    for name in "C5 C5 G5 G5 A5 A5 G5 F5 F5 E5 E5 D5 D5 C5".split():
        melody = melody + note(name, 0.45) * 0.35
    singing = silence(0.3)
    for word in words:
        singing = singing + speech(word, voice, pitch=80, speed=140).lasting(0.9)
    return melody & singing


def song_video(words, voice):
    def frame(time):
        p = Picture(640, 360, (lighter(SKY, 0.3), CREAM))
        beat = int(time / 0.9) % len(words)
        step = 460 / len(words)
        for index, word in enumerate(words):
            lift = 18 if index == beat else 0
            p.text(word, 60 + step * (index + 0.5), 190 - lift, 96 if index == beat else 70, CORAL if index == beat else BLUE)
        p.paste(portrait(150), 560, 290)
        return p

    return video(frame, 7, tune(words, voice))


def child_camera():
    """What a scripted child's front camera sees: a smiling face that sways a little."""
    def frame(time):
        p = Picture(240, 180, (lighter(YELLOW, 0.6), CREAM))
        return p.paste(thing("smiley", 120), 120 + 10 * math.sin(time * 3), 95)

    # Small and slow, as a phone's preview is, so that reading it costs a frame little.
    return video(frame, 3, rate=10)


def prop(picture, **moves):
    return rigs.prop(picture, **moves)


def song_bundles():
    title = Picture(1400, 360).box(20, 60, 1360, 240, 120, PURPLE, darker(PURPLE)).text("字母歌", 700, 185, 160, WHITE)
    guide = mascot(appear="wave", idle2="speak", disappear="cheer")
    rigs_ = {
        "action_alphabettitle": ("biaoti_SkeletonData", prop(title, appear="appear", disappear="disappear")),
        "action_banjw": ("jwban_SkeletonData", guide),
        "action_quanjw": ("jwquan_SkeletonData", mascot(idle2="cheer")),
        "action_alphabetgirlbg": ("bg2qian_SkeletonData", prop(thing("crown", 200), idle="float")),
        "action_alphabetcatbgfront": ("bg3qian_SkeletonData", prop(thing("fish", 200), idle="float")),
        "action_alphabetcatbgback": ("houceng_SkeletonData", prop(thing("fishing_pole_and_fish", 200), idle="sway")),
        "action_alphabetrobotbg": ("bg4qian_SkeletonData", prop(thing("gear", 200), idle="spin")),
        "action_videohua": ("bg5_SkeletonData", prop(thing("musical_note", 220), idle="float")),
        "action_personclap": ("guzhang_SkeletonData", prop(thing("clap", 260), idle="bounce")),
    }
    return {f"Android/spine.{name}": bundle(rig.files(asset)) for name, (asset, rig) in rigs_.items()}


def stage():
    """The song room: bunting over a striped wall, notes in the air and a round rug on the floor, all in the middle
    that a pad shows as well as a phone."""
    p = room(wall=lighter(PURPLE, 0.6), plant_in=STAGE_PLANT_IN)
    width, height = p.width, p.height
    half = width / 2
    sag = lambda x: 30 + 26 * math.sin(math.pi * (x % half) / half)
    flags = 22
    for index in range(flags):
        x, across = width * index / flags, width / flags
        p.polygon([(x + 4, sag(x + 4)), (x + across - 4, sag(x + across - 4)), (x + across / 2, sag(x + across / 2) + 52)],
                  (CORAL, YELLOW, TEAL, BLUE)[index % 4])
    p.line([(width * step / 44, sag(width * step / 44)) for step in range(45)], WHITE, 4)
    for x, y, size, color in ((420, 190, 80, BLUE), (1120, 170, 90, CORAL), (640, 150, 60, TEAL), (900, 210, 56, ORANGE)):
        p.paste(thing("musical_note" if size > 70 else "notes", size).tinted(color), x, y)
    return p.ellipse(width / 2, height * 0.9, width * 0.2, height * 0.05, lighter(CORAL, 0.35), lighter(CORAL, 0.1), 5)


def screen_frame(color):
    return Picture(800, 600).inset(8, 40, None, color, 16)


def song_level(out, folder, words, voice):
    level = Level(out, folder)
    avatar = lambda name, color, size: Picture(size).circle(size / 2, size / 2, size / 2 - 4, lighter(color, 0.5),
                                                            color, 10).paste(thing(name, size * 0.7), size / 2,
                                                                             size / 2)
    return {
        "backgroundList": [level.file("stage.png", stage()),
                           level.file("concert.png", night())],
        "screen": [level.file("screen1.png", screen_frame(BLUE)), level.file("screen2.png", screen_frame(CORAL))],
        "persionchoise": [level.file(f"choice{k}.png", avatar(n, c, 460)) for k, (n, c) in enumerate(AVATARS)],
        "persionavatar": [level.file(f"avatar{k}.png", avatar(n, c, 200)) for k, (n, c) in enumerate(AVATARS)],
        "persionbackground": [level.file(f"backdrop{k}.png", sky(colors=(lighter(c, 0.5), CREAM)))
                              for k, (n, c) in enumerate(AVATARS)],
        "video": level.file("song.mp4", song_video(words, voice)),
        "titleVideo": level.file("song.zip", package(song_bundles())),
    }


def lesson(out, name, description, tile, message, ques_type, sub_types, contents, progress, first_id):
    questions = [{"id": first_id + n, "quesType": ques_type, "subType": sub_type, "gameMonth": 202409,
                  "quesContent": contents[sub_type]} for n, sub_type in enumerate(sub_types, 1)]
    out.lesson(name, description, card(tile), message=message,
               **theme_members(message, questions, progress | {"integral": 42}))


def build(out):
    out.write("child-camera.mp4", child_camera())
    theme = {"isSpecialTheme": "1", "severType": "0", "webID": "u1"}
    letters_song = song_level(out, "letters-song", ["A", "B", "C", "D", "E", "F", "G"], "en-us")
    pinyin_song = song_level(out, "pinyin-song", ["a", "o", "e", "i", "u", "ü"], "cmn-latn-pinyin")
    # The balloons show five letters at a time.
    letters = {"1": biscuit_level(out, "letters-song-biscuits", LETTERS, LETTERS, "en-us"),
               "6": letters_song, **dict.fromkeys("235", airship_level(out, "letters-song-air", LETTERS, "en-us")),
               "4": airship_level(out, "letters-song-balloons", ["A", "B", "C", "D", "E"], "en-us")}
    pinyin = {"18": biscuit_level(out, "pinyin-song-biscuits", SYLLABLES, SYLLABLES, "cmn-latn-pinyin"),
              "23": pinyin_song,
              **dict.fromkeys(["19", "20", "21", "22"],
                              airship_level(out, "pinyin-song-air", SYLLABLES, "cmn-latn-pinyin"))}
    at_song = {"passedLevel": "4", "locatedLevel": "5"}
    at_box = {"passedLevel": "5", "locatedLevel": "6"}
    letter_theme = theme | {"versionName": "5", "themeId": "7"}
    pinyin_theme = theme | {"versionName": "7", "themeId": "152"}
    lesson(out, "letters-song", "Letters: sing the letter song in front of the camera", "microphone", letter_theme,
           "15", ["1", "2", "3", "4", "6", "6"], letters, at_song, 9500)
    lesson(out, "letters-treasure", "Letters: the last level opens the treasure box", "gift", letter_theme,
           "15", ["1", "2", "3", "4", "5", "6"], letters, at_box, 9600)
    lesson(out, "pinyin-song", "Pinyin: sing the pinyin song in front of the camera", "microphone", pinyin_theme,
           "29", ["18", "19", "20", "21", "23", "23"], pinyin, at_song, 9700)
    lesson(out, "pinyin-treasure", "Pinyin: the last level opens the treasure box", "gift", pinyin_theme,
           "29", ["18", "19", "20", "21", "22", "23"], pinyin, at_box, 9800)
