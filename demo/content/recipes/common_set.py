"""The common preload set: dialogs, rewards, the buttons between lessons, and the loading animations."""

from kit import rigs
from kit.icons import icon
from kit.mascot import add_mascot, perform, portrait
from kit.palette import BLUE, CORAL, GRAY, GREEN, INK, LEAF, ORANGE, PURPLE, SAND, TEAL, WHITE, WOOD, YELLOW
from kit.palette import darker, faded, lighter
from kit.picture import Picture, thing
from kit.scenery import polka
from kit.skeleton import Skeleton
from kit.widgets import button, disc, frame, panel, rays, ribbon, round_button, rounded, star

COMMON = "CommonDownload/common_res"
OTHER = "Texture/Other"

# The rewards of the level maps, by skin.
TREASURES = {
    "ditu": "map",
    "zhinanzhen": "watch",
    "beibao": "school_satchel",
    "wangyuanjing": "telescope",
    "yaoshui": "alembic",
    "yaoshi": "key",
}


def chest(is_open, size=360):
    p = Picture(size)
    rim = darker(WOOD, 0.4)
    with p.at(0, 0, size / 100):
        if is_open:
            p.box(14, 12, 72, 44, 14, darker(WOOD), rim, 2.5).ellipse(50, 52, 34, 12, YELLOW)
            p.paste(star(120), 38, 42, 0.2, -15).paste(star(120), 61, 39, 0.24, 12)
        else:
            p.box(12, 26, 76, 44, 20, lighter(WOOD, 0.15), rim, 2.5)
        p.box(12, 52, 76, 40, 6, WOOD, rim, 2.5)
        for x in (23, 69):
            top = 52 if is_open else 28
            p.box(x, top, 8, 92 - top, 2, YELLOW, rim, 2)
        p.box(42, 48, 16, 19, 5, YELLOW, rim, 2).circle(50, 57, 2.6, INK)
    return p


def title_card(label, color, move="wave"):
    """What the curtain says before a part of the lesson."""
    p = Picture(1000, 720).paste(rays(720, WHITE), 500, 360)
    return p.paste(portrait(520, move), 500, 270).paste(ribbon(label, color, 960, 230), 500, 600)


def countdown_button(label, color, sign, seconds):
    p = button(label, color, width=440)
    p = Picture(520, 140).paste(p, 220, 70).circle(450, 68, 64, WHITE, color, 8)
    return p.text(seconds, 450, 68, 88, darker(color)) if seconds else p.paste(icon(sign, 72, color), 450, 68)


def loading(move, prop=None, drop=0):
    """The mascot passes the time above three hopping dots. `drop` lowers them all, so that the middle of the whole
    motion, hops included, lies where the loading scene puts the animation: the middle of the screen, where an error
    dialog opens over it and hides all of it on a pad too."""
    rig = Skeleton().part("shadow", Picture(320, 50).ellipse(160, 25, 158, 23, faded(INK, 0.12)), at=(0, -118 - drop))
    add_mascot(rig, at=(0, 50 - drop))
    if prop:
        rig.part("prop", thing(prop, 170), at=(290, -20 - drop))
    dot_colors = (CORAL, YELLOW, TEAL)
    for index, color in enumerate(dot_colors):
        rig.part(f"dot{index}", disc(40, color), at=((index - 1) * 70, -200 - drop))
    animation = perform(rig, "animation", move, 0.7 if move == "run" else None)
    if prop:
        animation.move("prop", (0, 0), (0, 60), (0, 0)).rotate("prop", -10, 12, -10)
    for index in range(len(dot_colors)):
        start = index * 0.2
        animation.move(f"dot{index}", {start: (0, 0), start + 0.25: (0, 26), start + 0.5: (0, 0)})
    return rig


def treasure():
    rig = Skeleton().part("rays", rays(512), zoom=1.8).part("body", thing("gem", 360))
    for skin, name in TREASURES.items():
        rig.skin(skin, body=thing(name, 360))
    rig.animation("appear", 0.8).scale("root", {0: 0, 0.7: 1.1, 1: 1})
    rig.animation("idle", 2).rotate("rays", 0, -60, linear=True).scale("body", 1, 1.08, 1)
    rig.animation("disappear", 0.6).scale("root", {0: 1, 0.3: 1.1, 1: 0})
    # The light behind a picture book's collection card: rays only, turning.
    rig.animation("loop", 3).rotate("rays", 0, -90, linear=True).fade("body", 0, 0)
    return rig


def build(out):
    update = button("去更新", GREEN, "download")
    out.pictures(OTHER, {
        "return": round_button("back"),
        "player_back": round_button("back"),
        "Close": round_button("close", CORAL, 120),
        "restart": button("再玩一次", BLUE, "replay", 520),
        "ExitPanel": panel(1000, 640, radius=64),
        "ConfirmExit": button("退出", CORAL, "home"),
        "Confirm_new": button("好的", GREEN, "check"),
        "cencel": button("取消", BLUE, "undo"),
        "DownLoad": button("下载", GREEN, "download"),
        "LongOK": button("", GREEN, "check"),
        "LittleStar": star(96),
        "BigAgeEnd": portrait(600, "happy"),
    })
    out.pictures("Image/PictureBook", {"Exit": button("退出", CORAL, "home"), "Update": update})
    out.pictures(COMMON, {
        "Update": update,
        "Box_Close": chest(False),
        "Box_Open": chest(True),
        "Slider_BG_line": rounded(120, 40, SAND, 20),
        "Slider_Fill_line": rounded(120, 40, (YELLOW, ORANGE), 20),
        "challengetaskPracticeBG": polka(256, lighter(BLUE, 0.55)),
        "interesting": title_card("趣味练习", GREEN),
        "practice": title_card("练一练", BLUE),
        "expand": title_card("拓展乐园", PURPLE),
        "challengetask": title_card("挑战任务", CORAL, "cheer"),
        "Success": button("完成", ORANGE, "check", 460),
        "SolidStar": star(256),
        "StarFrame": star(256, lighter(GRAY, 0.5)),
        "SelectItem_BG": rounded(),
        "SelectItem_BG_Low": rounded(radius=28),
        "SelectItem12_Frame": frame(thickness=12),
        "Select06_Frame": frame(thickness=8),
    })
    # The buttons that end a lesson take a deep, full orange, not the light one of the dialogs' slabs, nor a duller
    # one: white letters on those read as a button that is switched off, beside the strong blue of "again".
    ending = "#e8692f"
    for seconds in range(4):
        onward = countdown_button("下一关", LEAF, "forward", seconds)
        done = countdown_button("完成", ending, "home", seconds)
        out.pictures(COMMON, {
            f"next{seconds}": onward,
            f"next{seconds}_2": onward,
            f"nextUnit{seconds}": done,
            f"nextUnit{seconds}_2": done,
            f"return_lession_{seconds}": countdown_button("回到课程", ending, "home", seconds),
        })

    out.skeleton("TheStars/thestars.thestars", rigs.burst("animation", pictures=[star(48)], radius=190))
    # A ring that hugs the chosen card, so that it stays off the cards beside it.
    # A right answer's stars ring the chosen picture instead of bursting over it.
    out.skeleton("RightStar/rightstar.rightstar",
                 rigs.burst("action_animation", "animation", pictures=[star(48)], radius=240, start=0.7))
    out.skeleton("Volume/volume.volume", rigs.sounding_button(), "bofang_SkeletonData")
    out.skeleton("Volume/hotvolume.hotvolume", rigs.sounding_button(color=TEAL), "audio_SkeletonData")
    out.skeleton("Load/Tumbo/tumbo.loading", loading("wave", "telephone"))
    # The scenes set the running one 100 pixels below the middle; a cheer jumps higher than a walk.
    out.skeleton("Load/Small/Run/loading.small_run", loading("run", drop=-67))
    out.skeleton("Load/Small/Biscuit/loading.small_biscuit", loading("cheer", "cookie", drop=75))
    out.skeleton("Load/Big/loading.bigage", loading("walk", "balloon", drop=38), "chaifen_SkeletonData")
    out.skeleton("Load/Challenge/loading.challenge", loading("run", "trophy", drop=38))
    out.skeleton("letterlist/baowu/spine.action_baowu", treasure(), "baowu_SkeletonData")
