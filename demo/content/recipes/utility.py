"""What the utility layer expects among the built-in resources, and the art and entries of its demo scenes."""

import subprocess
import tempfile
from pathlib import Path

from kit import scenery
from kit.mascot import mascot, portrait
from kit.palette import BLUE, CREAM, GRAY, GREEN, INK, ORANGE, PURPLE, SKY, TEAL, WHITE, YELLOW, faded
from kit.picture import Picture, thing
from kit.sound import chime, music, speech
from kit.video import video
from kit.output import bundle
from kit.widgets import disc, rounded, slab

DEMO_PICTURE = "img/20220916/7dc4d9a1f9c040069e533bb8fd776216.png"
POSES = ("wave", "cheer", "speak")
WORDS = ["小猴子爱吃香蕉", "小熊在河边钓鱼", "小兔子跳得高", "小鸟唱歌真好听", "我们都是好朋友"]


def pose(move, size=200, color=ORANGE):
    """The stock picture: the mascot on a rounded card."""
    return rounded(size, size, color, size * 0.18).paste(portrait(size * 0.9, move), size / 2, size / 2)


def gif(frames, rate=10):
    """An animated GIF that repeats, from Pictures of one size."""
    with tempfile.TemporaryDirectory() as folder:
        result = Path(folder, "a.gif")
        source = f"-f rawvideo -pix_fmt bgra -s {frames[0].width}x{frames[0].height} -r {rate} -i -"
        palette = "split[a][b];[a]palettegen=reserve_transparent=1[p];[b][p]paletteuse"
        command = ["ffmpeg", "-v", "error", *source.split(), "-vf", palette, "-loop", "0", str(result)]
        subprocess.run(command, input=b"".join(frame.surface.get_data() for frame in frames), check=True)
        return result.read_bytes()


def waving(size=240, count=8):
    rig = mascot(wave="wave")
    return [rig.draw(Picture(size, size, WHITE), size / 2, size * 0.57, size / 440, "wave", index * 0.12)
            for index in range(count)]


def counting():
    """A spoken count from one to five: the mascot counts stars aloud as they pop up over a meadow."""
    numerals, beat = "一二三四五", 0.8
    width, height = 1280, 720
    land = scenery.meadow(width - 48, height - 48, trees=())
    host, star = mascot(speak="speak"), thing("star", 150)

    def draw(time):
        # A white mat and a rim of ink frame the count, since the picture is all the screen shows of the video. A film
        # is square-cornered, so the rim is too, and the mat shows as an even band all round it.
        picture = Picture(width, height, WHITE).paste(land, width / 2, height / 2)
        picture.box(20, 20, width - 40, height - 40, 0, None, INK, 8)
        host.draw(picture, 200, 440, 0.75, "speak", time % 1.4)
        shown = min(5, int(time / beat) + 1)
        for index in range(shown):
            x = 430 + index * 170
            age = time - index * beat
            picture.paste(star, x, 300, min(1, 0.3 + age * 3)).text(index + 1, x, 450, 96, INK, WHITE)
        return picture

    sound = sum((speech(numeral).lasting(beat) for numeral in numerals[1:]), speech(numerals[0]).lasting(beat))
    return video(draw, beat * 5 + 0.4, sound, rate=10)


def video_screen(width=900, height=620):
    """The video page's panel before its clip plays: the count's own meadow and frame, its host waiting beside the
    first star, and a round play sign in the middle, so the page shows where the video will play and how to start
    it."""
    picture = Picture(width, height, WHITE).paste(scenery.meadow(width - 36, height - 36, trees=()), width / 2,
                                                   height / 2)
    picture.box(14, 14, width - 28, height - 28, 0, None, INK, 6)
    # The host stands inside the clip's window, which covers the panel down to its button once the clip plays.
    mascot(speak="speak").draw(picture, 150, 380, 0.5, "speak", 0)
    picture.paste(thing("star", 100), 300, 200, 0.8)
    x, y = width / 2, height * 0.43
    picture.circle(x, y, 105, faded(INK, 0.35)).circle(x, y, 92, faded(WHITE, 0.92))
    return picture.polygon([(x - 30, y - 48), (x - 30, y + 48), (x + 50, y)], ORANGE)


def tile(label, color):
    picture = Picture(300, 200, color)
    picture.paste(portrait(150, "wave"), 80, 110)
    return picture.text(label, 210, 100, 42, WHITE, INK, 160)


def reply(**data):
    return {"code": "200", "msg": "success", "data": data}


# The course API's replies that the demo pages read, in place of the stand-in's own routes.
ROUTES = {
    "/commonGame/record": reply(),
    "/commonGame/queryCommonGame": reply(version="4", themeId="7", levels=[]),
    "/advertManage/advertisement": reply(adverts=[]),
}


def build(out):
    out.art("KivUtility/Images/kivblank", Picture(4, 4))
    for index, move in enumerate(POSES):
        out.art(f"KivUtility/Images/kivbutton{index}", pose(move))
    out.art("KivUtility/Images/kivbuttonbg", slab(96, 96, ORANGE, 30))
    # One meadow for each shape of screen, phone and pad, each way up. The pages' captions run along the grass a tenth
    # of the way up, so the flowers keep to the strip below them. Upright, the text demo's card lies across the middle
    # of the sky, so the small cloud that would peek out beside its corner floats higher.
    upright = (*scenery.CLOUDS[:3], (0.86, 0.3, 0.18))
    screens = (("kivbg", (2340, 1080), scenery.CLOUDS), ("kivbg_pad", (2048, 1536), scenery.CLOUDS),
               ("kivbg_portrait", (1080, 2340), upright), ("kivbg_portrait_pad", (1536, 2048), upright))
    for name, size, clouds in screens:
        out.art(f"KivUtility/Images/{name}", scenery.meadow(*size, flowers=(0.955, 0.975), clouds=clouds))
    out.art("KivUtility/Images/kivscreen", video_screen())
    out.art("KivUtility/Images/kivcheck", Picture(64).circle(32, 32, 26, GREEN))
    out.art("KivUtility/Images/kivfield", rounded(96, 96, WHITE, 24))
    out.art("KivUtility/Images/kivtrack", slab(200, 40, GRAY))
    out.art("KivUtility/Images/kivtrackfill", slab(200, 40, BLUE))
    out.art("KivUtility/Images/kivknob", disc(64, ORANGE))
    out.art("KivUtility/Images/kivring", Picture(200).circle(100, 100, 90, None, GRAY, 22))
    out.art("KivUtility/Images/kivringfill", Picture(200).circle(100, 100, 90, None, TEAL, 22))
    out.art("AnimationTest/FrameAnimation/jw_0", pose("cheer", 240, PURPLE))

    out.packaged("KivUtility/Images/kivbutton0.png", pose("wave"))
    out.packaged("KivUtility/Images/kivgif.gif", gif(waving()))
    out.packaged("KivUtility/Directorys/kivtest.txt", "123@abc，这是只读文件夹里的文字")
    out.packaged("KivUtility/Audios/kivse.wav", chime("C5 E5 G5 C6", 0.09))
    out.packaged("KivUtility/Audios/kivbgm.mp3", music())
    out.packaged("KivUtility/Audios/kivbgm2.mp3", music(0.22))
    out.packaged("KivUtility/Texts/word.txt", "\n".join(WORDS))
    out.packaged("a.png", pose("cheer", 200, BLUE))
    out.packaged("Resources/KivUtility/Videos/kivnumber.mp4", counting())
    out.write(f"files/{DEMO_PICTURE}", pose("speak", 200, YELLOW))

    rig = mascot(win="cheer", draw="wave")
    rig.animations["win"].event("test", 0.4)
    skeleton = rig.files("skeleton_SkeletonData")
    for name, content in skeleton.items():
        out.packaged(f"Resources/KivUtility/Animations/spine/{name}", content)
    bundles = "KivUtility/AssetBundles/Android"
    out.packaged(f"{bundles}/spines/spine.number", bundle(skeleton))
    out.packaged(f"{bundles}/alls/kivab.all", bundle({
        "my_image.png": pose("speak", 200, GREEN),
        "my_text.txt": "资源包里的文字",
        "my_bgm.mp3": music(0.26),
        "my_video.mp4": counting(),
    }))

    entries = {
        "util-demo": ("KivToolDemo", "The utility layer's 47 demo pages, and its audio scenes", "47页", ORANGE),
        "util-tutorial": ("KivBasicScene", "The utility layer's tutorial of the programming model", "教程", GREEN),
        "util-portrait-text": ("KivToolPortrait", "Upright: a text shown line by line over music", "文字", BLUE),
        "util-portrait-grid": ("KivToolPortraitGrid", "Upright: a row of buttons and a scroll grid", "网格", PURPLE),
        "util-portrait-table": ("KivToolPortraitTable", "Upright: a scroll list of numbered buttons", "列表", TEAL),
        "util-video": ("VideoPlay", "A video from the built-in resources, played once", "视频", YELLOW),
    }
    for name, (scene, description, label, color) in entries.items():
        out.lesson(name, description, tile(label, color), scene=scene, routes=ROUTES)
