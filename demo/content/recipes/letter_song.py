"""The letter and pinyin song level: avatars, the sing-along video, the child's camera picture, and the lessons that
reach the song and the treasure box behind it."""

import math

from kit import rigs
from kit.mascot import mascot, portrait
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, ORANGE, PURPLE, SKY, TEAL, WHITE, WOOD, YELLOW, darker, faded, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow, night, room, sky
from kit.skeleton import Skeleton
from kit.sound import chime, note, silence, speech
from kit.video import video
from kit.widgets import card, panel
from recipes.course_set import avatar as child_face
from recipes.letter_airship import airship_level
from recipes.letter_biscuits import LETTERS, SYLLABLES, Level, biscuit_level, theme_members

AVATARS = [("princess", PURPLE), ("cat", ORANGE), ("robot", TEAL)]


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
    """The sing-along, drawn to the shape of the singing page's screens so that it fills them without bars."""
    def frame(time):
        p = Picture(680, 490, (lighter(SKY, 0.3), CREAM))
        beat = int(time / 0.9) % len(words)
        step = 500 / len(words)
        for index, word in enumerate(words):
            lift = 18 if index == beat else 0
            p.text(word, 60 + step * (index + 0.5), 230 - lift, 96 if index == beat else 70, CORAL if index == beat else BLUE)
        p.paste(portrait(170), 585, 400)
        return p

    return video(frame, 7, tune(words, voice))


def child_camera():
    """What a scripted child's front camera sees: a smiling child who sways a little, drawn rather than an emoji
    face, and large enough to stay sharp when the singing page shows it enlarged."""
    def frame(time):
        p = Picture(480, 360, (lighter(YELLOW, 0.6), CREAM))
        return p.paste(child_face(280), 240 + 20 * math.sin(time * 3), 190)

    # Slow, as a phone's preview is, so that reading it costs a frame little.
    return video(frame, 3, rate=10)


def princess(width=360, height=420):
    """A little princess standing whole: a crown on her hair, a bell-shaped gown, her arms open to wave."""
    skin, hair, gown, rim = "#ffd9bf", "#8a5a3c", lighter(PURPLE, 0.15), darker(PURPLE, 0.35)
    p = Picture(width, height)
    with p.at(0, 0, width / 360):
        for x in (150, 210):
            p.ellipse(x, 398, 26, 14, CORAL, darker(CORAL), 5)
        for side in (-1, 1):
            p.ellipse(180 + side * 62, 240, 17, 50, skin, darker(skin, 0.3), 5, angle=-side * 24)
        p.polygon([(150, 186), (210, 186), (292, 392), (68, 392)], (lighter(gown, 0.2), gown), rim, 7)
        p.box(140, 178, 80, 60, 22, gown, rim, 7)
        for x in (120, 180, 240):
            p.star(x, 350, 12, WHITE, tips=4, waist=0.45)
        p.ellipse(180, 100, 84, 76, hair, darker(hair), 6)
        for side in (-1, 1):
            p.ellipse(180 + side * 66, 150, 24, 54, hair, darker(hair), 6)
        p.circle(180, 112, 62, skin, darker(skin, 0.3), 5)
        p.ellipse(180, 62, 64, 26, hair)
        for x in (156, 204):
            p.circle(x, 112, 8, INK).circle(x + 3, 109, 3, WHITE)
        p.arc(180, 128, 18, 30, 150, INK, 5)
        for x in (140, 220):
            p.ellipse(x, 132, 12, 7, faded(CORAL, 0.5))
        p.polygon([(138, 52), (146, 14), (163, 38), (180, 6), (197, 38), (214, 14), (222, 52)], YELLOW,
                  darker(YELLOW, 0.35), 5)
        p.circle(180, 36, 7, CORAL)
    return p


def kitten(width=360, height=420):
    """A striped kitten sitting up whole, its tail curled round beside it."""
    fur, rim, light = lighter(ORANGE, 0.15), darker(ORANGE, 0.4), lighter(ORANGE, 0.65)
    p = Picture(width, height)
    with p.at(0, 0, width / 360):
        p.line([(240, 380), (300, 360), (318, 300), (292, 252)], rim, 36).line(
            [(240, 380), (300, 360), (318, 300), (292, 252)], fur, 24)
        p.ellipse(180, 300, 92, 96, (lighter(fur, 0.1), fur), rim, 7).ellipse(180, 318, 50, 64, light)
        for x in (140, 220):
            p.ellipse(x, 388, 34, 20, fur, rim, 6)
        for side in (-1, 1):
            x = 180 + side * 62
            p.polygon([(x - 36 * side, 80), (x + 12 * side, 4), (x + 42 * side, 100)], fur, rim, 7)
            p.polygon([(x - 16 * side, 76), (x + 10 * side, 36), (x + 24 * side, 88)], lighter(CORAL, 0.4))
        p.ellipse(180, 120, 96, 82, (lighter(fur, 0.15), fur), rim, 7)
        for dx in (-22, 0, 22):
            p.line([(180 + dx, 44), (180 + dx * 0.8, 68)], rim, 7)
        for x in (146, 214):
            p.ellipse(x, 114, 11, 14, INK).circle(x + 3, 109, 4, WHITE)
        p.polygon([(172, 138), (188, 138), (180, 148)], CORAL)
        p.arc(170, 150, 10, 20, 160, INK, 4).arc(190, 150, 10, 20, 160, INK, 4)
        for side in (-1, 1):
            for dy in (-8, 8):
                p.line([(180 + side * 40, 146 + dy / 2), (180 + side * 92, 140 + dy * 1.6)], rim, 3)
        p.box(128, 192, 104, 22, 11, CORAL, darker(CORAL), 4).circle(180, 222, 14, YELLOW, darker(YELLOW, 0.35), 4)
    return p


def robot(width=360, height=420):
    """A friendly tin robot standing whole: an aerial, round eyes and a dial on its chest."""
    tin, rim = lighter(TEAL, 0.35), darker(TEAL, 0.45)
    p = Picture(width, height)
    with p.at(0, 0, width / 360):
        p.line([(180, 44), (180, 12)], rim, 8).circle(180, 12, 12, CORAL, darker(CORAL), 5)
        for x in (136, 224):
            p.box(x - 18, 320, 36, 60, 10, lighter(tin, 0.2), rim, 6).box(x - 34, 372, 68, 30, 14, tin, rim, 6)
        for side in (-1, 1):
            p.box(180 + side * 108 - 16, 200, 32, 100, 14, lighter(tin, 0.2), rim, 6)
            p.circle(180 + side * 108, 312, 20, YELLOW, darker(YELLOW, 0.35), 5)
        p.box(92, 186, 176, 146, 30, (lighter(tin, 0.2), tin), rim, 7)
        p.circle(180, 252, 38, WHITE, rim, 6).line([(180, 252), (202, 234)], CORAL, 7)
        for x, color in ((120, CORAL), (240, YELLOW)):
            p.circle(x, 300, 10, color)
        p.box(160, 166, 40, 26, 6, tin, rim, 5)
        p.box(96, 44, 168, 128, 36, (lighter(tin, 0.25), tin), rim, 7)
        for x in (144, 216):
            p.circle(x, 100, 24, WHITE, rim, 5).circle(x, 102, 12, INK).circle(x + 4, 97, 4, WHITE)
        p.box(148, 136, 64, 16, 8, darker(TEAL, 0.2))
        for side in (-1, 1):
            p.box(180 + side * 92 - 10, 84, 20, 40, 8, CORAL, darker(CORAL), 4)
    return p


FIGURES = {"princess": princess, "cat": kitten, "robot": robot}


def avatar(name, color, size):
    """A round badge with the avatar standing whole in it, feet on the badge's lower rim."""
    p = Picture(size).circle(size / 2, size / 2, size / 2 - 4, lighter(color, 0.5), color, size / 46)
    return p.paste(FIGURES[name](round(size * 0.7 * 360 / 420), round(size * 0.7)), size / 2, size * 0.51)


def clapping():
    """Two hands that clap, with little strokes of sound and stars between them."""
    skin, rim = "#ffd9bf", darker("#ffd9bf", 0.45)
    p = Picture(300)
    for side in (-1, 1):
        with p.at(150 + side * 62, 172, angle=-side * 20):
            p.ellipse(side * 36, 6, 15, 30, skin, rim, 6, angle=-side * 30)
            p.box(-36, -70, 72, 118, 32, skin, rim, 7)
            for finger in (-18, 0, 18):
                p.line([(finger, -66), (finger, -38)], rim, 3)
            p.box(-40, 46, 80, 34, 12, lighter(BLUE, 0.2), darker(BLUE), 6)
    for angle, color in ((-50, YELLOW), (0, CORAL), (50, TEAL)):
        with p.at(150, 120, angle=angle):
            p.line([(0, -58), (0, -86)], color, 9)
    return p.star(52, 60, 20, YELLOW, darker(YELLOW, 0.3), 4).star(250, 70, 16, CORAL, darker(CORAL), 4)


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
        "action_personclap": ("guzhang_SkeletonData", prop(clapping(), idle="bounce")),
    }
    return {f"Android/spine.{name}": bundle(rig.files(asset)) for name, (asset, rig) in rigs_.items()}


# Where Tumbo stands in the song room, in the room picture's pixels: the mascot's place is the screen's, so its feet
# land a little higher on a phone (y 443) than on a pad (y 485), and the riser's top takes both.
RISER = (572, 462, 160, 26)


# How far in from the stage picture's sides a pad and a phone begin to show it: the picture covers the song's
# reference screen, which a pad shows the middle of and a phone nearly whole.
PAD_EDGE = 334

# Where the curtains' feet begin to flare in, in the room picture's pixels: just below the avatars' row on a phone.
FOOT = 480


def curtain(p, side):
    """A red stage curtain at one side, swept up to a tie-back. The swag reaches in at the top and is gathered at the
    tie a little inside a pad's edge, above the avatars, so that a pad shows it whole in its corner as a phone does;
    below the tie a narrow tail falls to the floor along the side, where a phone shows it clear of the avatars."""
    edge = 0 if side < 0 else p.width
    tie, floor, tail = 270, 576, 110
    red = "#d9485a"
    fill, rim, fold = (lighter(red, 0.1), darker(red, 0.1)), darker(red, 0.35), darker(red, 0.25)
    at = lambda reach, y: (edge - side * reach, y)
    hang = lambda y: tail + 30 * (y - tie) / (floor - tie)
    p.polygon([at(0, tie - 40), *[at(hang(y), y) for y in range(tie - 40, floor + 1, 16)], at(0, floor)], fill, rim, 6)
    for offset in (20, 55):
        p.line([at(hang(y) - offset, y) for y in range(tie, floor - 10, 24)], fold, 5)
    # Below the avatars the drape's foot flares back in over the floor, past a pad's edge, so that a pad shows the
    # curtains from the swags down to the floor; a phone shows the foot under the avatars, clear of them.
    feet, spread = PAD_EDGE + 60, 44

    def foot(y, share=1):
        t = min(1, (y - FOOT) / spread)
        return hang(y) + share * ((feet - hang(y)) * (1 - (1 - t) ** 2) + 24 * (y - FOOT) / (floor - FOOT))
    p.polygon([at(0, FOOT), *[at(foot(y), y) for y in range(FOOT, floor + 1, 6)], at(0, floor)], fill, rim, 6)
    for share in (0.35, 0.6, 0.85):
        p.line([at(foot(y, share) - 20, y) for y in range(FOOT + 14, floor - 4, 6)], fold, 5)

    def swag(y):
        return PAD_EDGE + 60 + 150 * (1 - y / tie) ** 1.5

    # The swag's lower edge curls from the tie back to the side, over the tail's head.
    lower = [at(PAD_EDGE + 60 - (PAD_EDGE + 60 - tail) * (1 - math.cos(math.pi * t / 12)) / 2, tie + 30 * math.sin(
        math.pi * t / 12)) for t in range(13)]
    p.polygon([at(0, 0), *[at(swag(y), y) for y in range(0, tie + 1, 10)], *lower, at(0, tie + 30)], fill, rim, 6)
    for offset in (16, 60, 120, 200):
        p.line([at(swag(y) - offset, y) for y in range(20, tie, 20)], fold, 5)
    # The tie-back's knot, which a pad shows too.
    x, _ = at(PAD_EDGE + 62, tie)
    p.ellipse(x, tie, 30, 15, YELLOW, darker(YELLOW, 0.35), 5)
    p.circle(x, tie + 20, 8, YELLOW, darker(YELLOW, 0.35), 4)
    return p


def valance(p):
    """The scalloped pelmet across the top of the stage, with a golden fringe, which every screen shows."""
    red, scallops = "#c93d50", 26
    step = p.width / scallops
    p.box(0, 0, p.width, 34, 0, red)
    for index in range(scallops):
        p.ellipse(step * (index + 0.5), 34, step / 2 + 1, 18, red)
        p.arc(step * (index + 0.5), 34, step / 2 - 4, 20, 160, YELLOW, 5)
    return p.line([(0, 36), (p.width, 36)], darker(red, 0.2), 3)


def toy_drum(p, x, bottom, width):
    """A little drum with its sticks, standing on the floor."""
    height, rim = width * 0.56, darker(CORAL, 0.35)
    p.ellipse(x, bottom, width / 2, width * 0.12, darker(CORAL, 0.2), rim, 5)
    p.box(x - width / 2, bottom - height, width, height, 0, (CORAL, darker(CORAL, 0.15)))
    # The cords zigzag across the body and stop at its right edge.
    for index in range(4):
        left = x - width / 2 + width * index / 4
        p.line([(left, bottom - height + 6), (left + width / 8, bottom - 6)], YELLOW, 4)
    p.ellipse(x, bottom - height, width / 2, width * 0.12, lighter(CREAM, 0.3), rim, 5)
    for side in (-1, 1):
        p.line([(x + side * width * 0.1, bottom - height - 4), (x + side * width * 0.42, bottom - height - 40)], WOOD, 7)
        p.circle(x + side * width * 0.42, bottom - height - 40, 8, lighter(WOOD, 0.2), darker(WOOD), 3)
    return p


def stage():
    """The song room as a little concert stage: curtains tied back at the sides, bunting and notes over the wall, a
    spotlight and a round riser for Tumbo to sing on."""
    p = room(wall=lighter(PURPLE, 0.6), plant=False)
    width, height = p.width, p.height
    x, top, across, deep = RISER
    p.polygon([(x - 44, 0), (x + 44, 0), (x + across * 0.92, top), (x - across * 0.92, top)], faded(WHITE, 0.32))
    for side in (-1, 1):
        curtain(p, side)
    valance(p)
    half = width / 2
    sag = lambda x: 52 + 24 * math.sin(math.pi * (x % half) / half)
    flags = 22
    for index in range(flags):
        x0, step = width * index / flags, width / flags
        p.polygon([(x0 + 4, sag(x0 + 4)), (x0 + step - 4, sag(x0 + step - 4)), (x0 + step / 2, sag(x0 + step / 2) + 52)],
                  (CORAL, YELLOW, TEAL, BLUE)[index % 4])
    p.line([(width * step / 44, sag(width * step / 44)) for step in range(45)], WHITE, 4)
    notes = ((500, 150, 80, BLUE), (1060, 180, 90, CORAL), (700, 140, 60, TEAL), (900, 210, 56, ORANGE))
    for nx, ny, size, color in notes:
        p.paste(thing("musical_note" if size > 70 else "notes", size).tinted(color), nx, ny)
    wood = lighter(CORAL, 0.2)
    # A low riser: the end page's buttons stand just below Tumbo's feet, and on a pad a taller one ran under them.
    front = 30
    p.ellipse(x, top + front, across, deep, darker(wood, 0.2), darker(wood, 0.4), 6)
    p.box(x - across, top, across * 2, front, 0, (wood, darker(wood, 0.12)))
    p.line([(x - across, top), (x - across, top + front)], darker(wood, 0.4), 6)
    p.line([(x + across, top), (x + across, top + front)], darker(wood, 0.4), 6)
    for index in range(5):
        p.star(x - across * 0.7 + across * 0.35 * index, top + deep + front * 0.5, 10, YELLOW, tips=5)
    p.ellipse(x, top, across, deep, (lighter(wood, 0.45), lighter(wood, 0.25)), darker(wood, 0.4), 6)
    # Footlights along the front of the floor, below every button, on every screen.
    for index in range(15):
        lamp = width * (index + 0.5) / 15
        p.ellipse(lamp, 676, 40, 16, faded(YELLOW, 0.3))
        p.ellipse(lamp, 684, 24, 14, lighter(YELLOW, 0.35), darker(YELLOW, 0.35), 4)
    p.box(0, 684, width, 36, 0, darker(WOOD, 0.3))
    # On the floor in front of the riser, left of the end page's buttons, where a pad shows it as a phone does.
    return toy_drum(p, 470, 640, 104)


def screen_frame(color):
    return Picture(800, 600).inset(8, 40, None, color, 16)


def song_level(out, folder, words, voice):
    level = Level(out, folder)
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
    letter_theme = theme | {"versionName": "5", "themeId": "7"}
    pinyin_theme = theme | {"versionName": "7", "themeId": "152"}
    lesson(out, "letters-song", "Letters: sing the letter song in front of the camera", "microphone", letter_theme,
           "15", ["1", "2", "3", "4", "6", "6"], letters, at_song, 9500)
    # The treasure lessons' child plays the fifth level and then the last, so that this device has shown the fifth
    # reward: only then does the last level's walk end at the box, which opens.
    lesson(out, "letters-treasure", "Letters: the last level opens the treasure box", "gift", letter_theme,
           "15", ["1", "2", "3", "4", "5", "6"], letters, at_song, 9600)
    lesson(out, "pinyin-song", "Pinyin: sing the pinyin song in front of the camera", "microphone", pinyin_theme,
           "29", ["18", "19", "20", "21", "23", "23"], pinyin, at_song, 9700)
    lesson(out, "pinyin-treasure", "Pinyin: the last level opens the treasure box", "gift", pinyin_theme,
           "29", ["18", "19", "20", "21", "22", "23"], pinyin, at_song, 9800)
