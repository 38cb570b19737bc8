"""Preload phase 1: what course lessons show in either age band."""

import math

from kit import rigs
from kit.icons import icon
from kit.mascot import portrait
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, ORANGE, PINK, SAND, SKY, WHITE, YELLOW, darker, faded, \
    lighter
from kit.picture import Picture
from kit.scenery import course_meadow
from kit.skeleton import Skeleton
from kit.widgets import button, disc, frame, glow, panel, round_button, rounded, slab
from recipes.common_set import COMMON, OTHER, title_card

PHONE, PAD = (2996, 1284), (2048, 1536)


def window(width, height):
    """The frame over an animation. Our animations reach past every screen's edges, so the frame lets all of them
    show, full-bleed, and lets taps through everywhere."""
    p = Picture(width, height, WHITE)
    with p.erasing():
        return p.inset(0, 0, WHITE)


def sheet(width, height, opening, shift):
    """Frames an animation a little left of the middle, which leaves room for the microphone."""
    hole = ((width - opening[0]) / 2 + shift, (height - opening[1]) / 2, *opening, 60)
    p = Picture(width, height, CREAM).box(*hole, None, YELLOW, 28)
    with p.erasing():
        return p.box(*hole, WHITE)


def busy_button(sign, busy_sign, color, size):
    """Its one animation is played once, and has to outlast the longest recording."""
    beats = 120
    rig = Skeleton().part("body", round_button(sign, color, size * 1.5), zoom=1 / 1.5)
    busy = busy_sign if isinstance(busy_sign, Picture) else round_button(busy_sign, color, size * 1.5)
    rig.part("busy", busy, parent="body", zoom=1 / 1.5, hidden=True)
    rig.animation("animation", beats).fade("busy", 1).scale("body", *[1, 1.08] * beats, 1)
    return rig


def photo_frame(width, height, side):
    """`side` is the share of the width, and of the height, that each side covers."""
    p = Picture(width, height).inset(0, 28, WHITE).inset(3, 26, None, SAND)
    with p.erasing():
        p.box(width * side, height * side, width * (1 - 2 * side), height * (1 - 2 * side), 14, WHITE)
    return p.emoji("star", 64, 64, 110, -15).emoji("blossom", width - 64, height - 64, 110)


def notice(text):
    """Nearly opaque, so that no flower or stroke of the scene behind shows through beside its icon."""
    return rounded(1100, 130, faded(INK, 0.94), 65).emoji("frame_photo", 90, 65, 80).text(text, 600, 65, 58, WHITE, fit=880)


HAIR, SKIN = "#5a3b2a", "#ffd9bc"


def avatar(size=200):
    """The child's own picture when the host has none: a smiling child of four or five, drawn on a sky-blue disc."""
    picture = disc(size, SKY)
    with picture.at(0, 0, size / 200):
        picture.pen.arc(100, 100, 99, 0, math.tau)
        picture.pen.clip()
        picture.ellipse(100, 205, 74, 50, CORAL).ellipse(100, 160, 16, 8, darker(SKIN, 0.08))
        picture.circle(100, 90, 60, HAIR).circle(46, 112, 16, HAIR).circle(154, 112, 16, HAIR)
        picture.ellipse(100, 104, 50, 53, SKIN)
        picture.ellipse(50, 106, 8, 11, SKIN).ellipse(150, 106, 8, 11, SKIN)
        picture.polygon([(48, 94), (56, 62), (80, 44), (112, 42), (140, 54), (154, 90), (140, 76), (118, 82),
                         (102, 70), (84, 82), (64, 78)], HAIR)
        for x in (80, 120):
            picture.circle(x, 108, 7, INK).circle(x + 2.5, 105, 2.4, WHITE)
            picture.ellipse(x + (-10 if x < 100 else 10), 126, 10, 6, faded(CORAL, 0.45))
        mouth = [(100 + 15 * math.cos(t / 10 * math.pi), 125 + 11 * math.sin(t / 10 * math.pi)) for t in range(11)]
        picture.polygon(mouth, "#c8574f")
    return picture


def own_voice_button(color, size):
    """The child's own take playing: its face with the sound coming out, never the speaker that reads the question."""
    picture = Picture(size).circle(size / 2, size / 2, size / 2 - 1, WHITE)
    picture.paste(slab(size * 0.9, size * 0.9, color), *picture.center)
    picture.paste(avatar(size * 0.5), size * 0.42, size * 0.48)
    for radius in (0.12, 0.2):
        picture.arc(size * 0.62, size * 0.48, size * radius, -40, 40, WHITE, size * 0.035)
    return picture


def build(out):
    try_it, challenge = title_card("试一试", GREEN), title_card("挑战一下", CORAL, "cheer")
    festival = title_card("节日快乐", CORAL, "cheer").emoji("izakaya_lantern", 150, 280, 220).emoji("tada", 850, 280, 220)
    out.pictures("Image/festival", {"small": festival, "big": festival})
    out.pictures(COMMON, {
        "try": try_it,
        "trySmall": try_it,
        "challengeBig": challenge,
        "challengeSmall": challenge,
        "GameMainBG": course_meadow(),
        "bg_phone": window(*PHONE),
        "bg_ipad": window(*PAD),
        # The window keeps about 60 px of a phone's height free above and below it.
        "soundRec_phone_white": sheet(*PHONE, (1660, 1140), -115).resized(1498, 642),
        "soundRec_ipad": sheet(1900, 1121, (1050, 790), -60),
        "PhotoFramePhone": photo_frame(1330, 756, 0.03),
        "PhotoFramePad": photo_frame(1330, 756, 0.075),
        "Confirm-blue": button("", BLUE, "check", 280),
        "Confirm-gray": button("", GRAY, "check", 280),
        # The typed sums' OK key is green like every other keypad's; only its switched-off face is grey.
        "btnl": button("", GREEN, "check", 280),
        "btnh": button("", GRAY, "check", 280),
        "Pause": round_button("pause"),
        "Continue": round_button("play"),
        "player_on": round_button("pause"),
        "player_off": round_button("play"),
        "Big": slab(160, 160, ORANGE),
        "Small": slab(160, 160, YELLOW),
        "SelectItemRect_Frame": frame(radius=8, thickness=8),
    })
    out.pictures(OTHER, {
        "posterRemind": notice("作品已经保存好啦"),
        "posterRemind_2309": notice("作品已保存，可以在课程里查看"),
        "iconJwbg": rounded(300, 300, lighter(PINK)).paste(portrait(240), 150, 150),
        "iconcx": button("", CORAL, "backspace", 200),
        "numbg": slab(160, 160, WHITE, 36),
        "Board": panel(640, 640, SAND),
        "shortOKBG": slab(160, 160, GREEN, 36).paste(icon("check", 90), 80, 75),
        "Arrow": icon("backspace", 120, CORAL),
        "Halo": glow(256, YELLOW),
    })
    out.pictures("Texture/Videoimages", {"player_back": round_button("back")})
    out.pictures("Texture/LogicFourGame", {"my_icon": avatar()})

    # The child's own take plays back under a circling arrow, so that it never looks like a picture's play button, and
    # while it plays the button shows the child's face, so that it never looks like the question's speaker.
    record = busy_button("microphone", "stop", CORAL, 220)
    playback = busy_button("replay", own_voice_button(GREEN, 330), GREEN, 220)
    microphone = rigs.record_button()
    # The video player borrows it as its waiting sign.
    microphone.animations["animation"] = microphone.animations["loop"]
    out.skeleton("LuYin/luyin_small.luyin", microphone, "LUYIN_SkeletonData")
    out.skeleton("OldRecord/luyin_old.luyin", record, "LUYIN_SkeletonData")
    out.skeleton("RecordOld/Luyin/recordold_luyin.luyin", record, "LUYIN_SkeletonData")
    out.skeleton("BoFang/bofang.oldage", playback, "bofang_SkeletonData")
    out.skeleton("RecordOld/BoFang/recordold_bofang.bofang", playback, "bofang_SkeletonData")
