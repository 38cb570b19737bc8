"""The lessons in which the child speaks, and the read-aloud game's buttons and prompts."""

from kit import rigs, scenery
from kit.mascot import portrait
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, LEAF, ORANGE, PINK, SAND, TEAL, WHITE, WOOD, YELLOW
from kit.palette import darker, faded, lighter, mix
from kit.picture import Picture, thing
from kit.sound import chime, speech
from kit.video import video
from kit.widgets import round_button
from recipes.single_choice import OLDER, WORDS, YOUNGER, Questions, ground
from recipes.stories import Story, countryside, flowers

VIDEO_AND_RECORD, PICTURE_TALK, READ_ALOUD = "10", "12", "22"
OLD_CANVAS, NEW_CANVAS = 2, 3
PLAIN, WITH_VIDEO, WITH_STORY = "012"
SPEAKING = {"fieldValue": 5, "fieldName": "表达"}
PAGE = (1170, 658)
# The animals of the say-it-after-me stories are drawn whole, not as heads.
WHOLE = {"rabbit": "rabbit2", "dog": "dog2", "cat": "cat2"}

PROMPTS = {
    1: "点一点箭头，读下一页吧。",
    3: "想再读一遍，就点这里。",
    5: "点一点话筒，跟着读一读吧。",
    6: "点一点，听听你的声音。",
    9: "点一点，听听你读的整首诗。",
}


def read_aloud_art(out):
    out.art("KivUtility/Images/yellow", Picture(8, 8, CREAM))
    out.pictures("NewRecordGameVLK/image", {
        "RecordButton": round_button("microphone", CORAL, 272),
        "Recording": round_button("stop", CORAL, 272),
        "NextButton": round_button("forward", BLUE, 200),
        "broadcastButton": round_button("play", GREEN, 272),
        "broadcastButton1": round_button("play", GRAY, 272),
        "pause": round_button("pause", GREEN, 272),
        "angin": round_button("replay", TEAL, 200),
    })
    out.pictures("NewRecordGameVLK/BigChallengeFive", {"1111": Picture(272).circle(136, 136, 124, None, YELLOW, 22)})
    for number, text in PROMPTS.items():
        out.packaged(f"NewRecordGameVLK/Audio/{number}.mp3", speech(text))
    speaker = rigs.sounding_button(color=YELLOW)
    # The card screens make it speak for as long as a narration plays.
    speaking = speaker.animation("click_action_animation", 0.9)
    speaking.scale("ripple", 1, 1.45).fade("ripple", 1, 0).scale("body", 1, 1.08, 1)
    out.skeleton("PeiYinLaBa/spine.record_yellowplay", speaker, "audio_SkeletonData")


def doghouse(size=150):
    """A red-roofed kennel with the dog's name board and a bone by its door, large enough to stand behind the dog."""
    p = Picture(size, size)
    with p.at(0, 0, size / 110):
        p.box(14, 44, 82, 62, 4, lighter(WOOD, 0.2), darker(WOOD, 0.3), 4)
        p.polygon([(4, 50), (55, 8), (106, 50)], CORAL, darker(CORAL, 0.25), 4)
        p.ellipse(55, 84, 18, 22, darker(WOOD, 0.6)).box(37, 84, 36, 22, 0, darker(WOOD, 0.6))
        p.box(40, 50, 30, 10, 3, CREAM, darker(WOOD, 0.3), 2)
        for x in (80, 98):
            p.circle(x, 100, 5, WHITE, GRAY, 2)
        p.box(80, 97, 18, 6, 3, WHITE)
    return p


def burrow():
    """A mound with a dark hole and the green tops of three carrots beside it."""
    p = Picture(110, 80)
    p.ellipse(55, 60, 52, 22, darker(GREEN, 0.15)).ellipse(40, 58, 18, 12, darker(WOOD, 0.6))
    for x in (76, 90, 102):
        p.polygon([(x - 5, 56), (x, 36), (x + 5, 56)], lighter(GREEN, 0.1), darker(GREEN, 0.3), 2)
        p.polygon([(x - 6, 56), (x + 6, 56), (x, 70)], ORANGE)
    return p


def cat_bed():
    """A round basket with a pink cushion, and a ball of yarn beside it."""
    p = Picture(120, 80)
    p.ellipse(48, 56, 44, 20, lighter(WOOD, 0.1), darker(WOOD, 0.3), 4)
    p.ellipse(48, 48, 34, 10, PINK)
    for x in range(14, 88, 12):
        p.line([(x, 50), (x + 4, 70)], darker(WOOD, 0.2), 2)
    p.circle(104, 64, 13, CORAL, darker(CORAL, 0.25), 3)
    p.arc(104, 64, 8, 200, 340, WHITE, 2).line([(92, 70), (80, 76)], CORAL, 2)
    return p


# Each animal's own corner of the window, where the say-it-after-me page asks for its call, and how far right of the
# middle it stands: the kennel partly behind the dog, the others beside their animals, all clear of a phone's rim.
HOMES = {"dog": (doghouse, 318), "rabbit": (burrow, 345), "cat": (cat_bed, 338)}


def stage(story, scale=1.2, tulips=None, window=False, home=None):
    """`scale` enlarges the scenery; the tulips, which need not reach the edges, may keep a scale of their own. A pad's
    `window` stage is seen through the frame that leaves room for the microphone, with the `home` of the animal it
    shows at the right."""
    layers = {"loop1_SkeletonData": flowers(), "loop2_SkeletonData": countryside(window, home)}
    for layer, size in zip(layers.values(), (tulips or scale, scale)):
        for animation in layer.animations.values():
            animation.scale("root", size)
    return bundle(story.rig.files(), *(layer.files(name) for name, layer in layers.items()), story.sounds)


def opening(name):
    story = Story((-300, -110))
    story.rig.part("thing", thing(WHOLE.get(name, name), 460), at=(300, -110))
    story.step("hello", "wave", say=f"看，{WORDS[name]}来啦！").scale("thing", {0: 0, 0.2: 1.1, 0.3: 1})
    # Drawn at a height of 1200, so a phone sees 2600 of the width and a pad 1600: the land just covers the one, and
    # the sun and the tulips stand inside the other.
    return stage(story, 1.32, tulips=1)


def in_window(name):
    story = Story((-270, -90))
    story.rig.part("thing", thing(WHOLE.get(name, name), 340), at=(200, -110))
    return story


def greeting(name, call):
    story = in_window(name)
    story.show_hand_at((260, -130))
    story.step("opening", "wave", say=f"{WORDS[name]}会怎么叫呢？")
    story.step("guide", "speak", say="点一点，听一听。").fade("hand", 0, 1, 1)
    story.waiting("idle")
    story.step("act", "cheer", 1.5, call).scale("thing", 1, 1.15, 1, 1.15, 1)
    return stage(story, window=True, home=HOMES[name])


def asking(name, words):
    """Its first sound is the prompt, after which the microphone listens for three seconds."""
    story, prompt = in_window(name), f"跟我说，{words}"
    # The words stand low enough in the window that the reward's stars, in the band along the top of the screen, land
    # above them, and high enough to clear the mascot's sprout and the animal's ears.
    story.rig.part("words", Picture(620, 140).inset(0, 70, WHITE).text(words, 310, 70, 92, INK), at=(150, 130))
    story.step("prompt", "speak", speech(prompt).seconds + 3, prompt).scale("thing", 1, 1.06, 1, 1.06, 1)
    return stage(story, window=True, home=HOMES[name])


def hopping(name):
    """Shown as large as covers the screen: a pad sees only the middle 720 of its width, and a phone the middle 440
    of its height, so the hops keep inside both."""
    size, figure = (960, 540), thing(WHOLE.get(name, name), 240)
    land = scenery.meadow(*size)

    def draw(time):
        height = 90 * abs(1 - (time * 2.5 % 2 - 1) ** 2)
        return Picture(*size).paste(land, 480, 270).paste(figure, 250 + time * 115, 360 - height)

    return video(draw, 4, speech(f"{WORDS[name]}，跳呀跳。"), rate=12)


def ripples():
    """The rings that a paddling goose leaves on the water behind it."""
    picture = Picture(300, 120)
    for radius in (60, 100, 140):
        picture.ellipse(150, 100, radius, radius * 0.2, None, faded(WHITE, 0.3), 5)
    return picture


def goose():
    p = Picture(200, 170).ellipse(112, 150, 86, 14, faded(WHITE, 0.35))
    p.polygon([(150, 100), (192, 78), (176, 130)], WHITE, WHITE).ellipse(112, 120, 68, 36, WHITE)
    p.line([(66, 112), (74, 70), (58, 38)], WHITE, 26).circle(54, 32, 22, WHITE)
    p.polygon([(38, 24), (8, 20), (36, 42)], ORANGE, ORANGE, 4).circle(52, 26, 4, INK)
    return p.arc(120, 100, 34, 20, 150, SAND, 5)


def rainy():
    """An open umbrella under a rain cloud: the drops fall onto its top and past its rim, never through it. The card's
    rim overlaps the picture's edges, so the cloud floats well below its top edge."""
    picture = ground()
    picture.emoji("cloud", 440, 120, 170)
    for x, y in ((300, 180), (400, 210), (485, 215), (580, 190), (190, 320), (690, 310), (160, 430), (720, 450)):
        picture.emoji("droplet", x, y, 46)
    return picture.emoji("umbrella2", 440, 395, 360)


def lily_pad(width=120, flower=False):
    """A round floating leaf with its notch, seen from the bank, and a pink water lily on it when `flower`."""
    p = Picture(width, width * 0.6)
    with p.at(0, 0, width / 100):
        p.ellipse(50, 38, 48, 18, LEAF, darker(LEAF, 0.2), 3)
        p.polygon([(50, 38), (40, 20), (60, 20)], mix(GREEN, TEAL, 0.6))
        p.ellipse(50, 34, 36, 11, None, lighter(LEAF, 0.3), 2)
        if flower:
            for angle in (-50, -25, 0, 25, 50):
                p.ellipse(50, 20, 7, 18, lighter(PINK, 0.2), darker(PINK, 0.15), 2, angle=angle)
            p.circle(50, 26, 6, YELLOW)
    return p


def reeds(height=170):
    """A clump of reeds with brown heads."""
    p = Picture(height * 0.45, height)
    with p.at(0, 0, height / 100):
        for x, top, lean in ((10, 20, -6), (22, 4, 0), (34, 14, 5)):
            p.line([(x + 2, 100), (x + lean, top)], darker(GREEN, 0.15), 3)
            p.ellipse(x + lean, top + 10, 3.5, 10, darker(WOOD, 0.15))
        for x, lean in ((4, -4), (16, 3), (28, -3), (40, 4)):
            p.polygon([(x, 100), (x + lean + 2, 48), (x + 5, 100)], GREEN)
    return p


def build(out):
    read_aloud_art(out)
    q = Questions(out, 9100)

    def question(kind, sub_type, **content):
        return sub_type, {"quesType": kind, **SPEAKING, "quesContent": content}

    def talk(sub_type, text, **pictures):
        return question(PICTURE_TALK, sub_type, type="0", explain=q.banner(text), audio=q.spoken(text), maxDuration=10,
                        **pictures)

    def scene(name):
        return q.file(f"{name}.png", lambda: rainy() if name == "umbrella" else ground().emoji(name, 440, 330, 420))

    def about(text, *names):
        keyed = list(enumerate(names, 1))
        return talk(NEW_CANVAS, text, topicList=[scene(name) | {"key": key} for key, name in keyed],
                    soundList=[q.spoken(WORDS[name]) | {"key": key} for key, name in keyed])

    def about_one(text, name):
        return talk(OLD_CANVAS, text, topic=scene(name), sound=q.spoken(WORDS[name]))

    q.lesson("record-talk", "Picture talk: one to four pictures, with a count-down", "microphone2", OLDER,
             about("说一说，大象长什么样？", "elephant"), about("小猫和小狗有什么不一样？", "cat", "dog"),
             about("你想坐什么去旅行？", "airplane", "red_car", "sailboat"),
             about("你最爱吃哪种水果？", "apple", "banana", "grapes", "watermelon"))
    q.lesson("record-talk-old", "Picture talk: one picture, played back at once", "speech_balloon", OLDER,
             about_one("说一说，什么时候要用雨伞？", "umbrella"), about_one("说一说，乌龟是怎么走路的？", "turtle"))

    def echo(kind, name, words, story=None, **more):
        stages = {"record": opening(name), "record2": asking(name, words)} | ({"record1": story} if story else {})
        resource = package({f"Android/spine.{key}": value for key, value in stages.items()})
        return question(VIDEO_AND_RECORD, 1, type=kind, resource=out.served(f"{name}.zip", resource), **more)

    q.lesson("record-echo", "Say it after me: with a video, a tap story, and plain", "baby_chick", YOUNGER,
             echo(WITH_VIDEO, "rabbit", "跳呀跳", video=out.served("rabbit.mp4", hopping("rabbit"))),
             echo(WITH_STORY, "dog", "汪汪汪", greeting("dog", "汪！汪！汪！")), echo(PLAIN, "cat", "喵喵喵"))

    def page(name, line, picture, seat="1", usable=False, ask="听一听。"):
        return {"backImg": out.served(f"{name}.jpg", picture), "poetry": line, "textSeat": seat, "subButten": usable,
                "soundTime": 3, "subAudioList": [q.spoken(ask)], "textAudioList": [q.spoken(line)]}

    def pond(*things):
        """A green pond: a grassy far bank with a willow and reeds, and lily pads, one in flower, at the sides of the
        water. A phone sees the middle 540 of the height and a pad the middle 874 of the width, from 148 across;
        the text's strip (257 to 912 across, from 193 down), the buttons' row (249 to 774, from 428 down) and the
        speaker's seats in the sky keep what tells the pond to the sides. The left willow stands wholly in what only a
        phone sees, the right one inside what both see. Each thing stands on the water at its x, or at its (x, y)."""
        picture = scenery.wave(scenery.sky(*PAGE), 0.43, 0.01, 2, lighter(GREEN, 0.2), 1)
        for x, size in ((90, 0.9), (958, 0.8)):
            with picture.at(x, 300, size):
                for side in (-1, 1):
                    picture.line([(side * 10, -100), (side * 44, 0)], darker(LEAF, 0.1), 4)
                picture.box(-7, -100, 14, 100, 6, WOOD)
                for dx, dy, r in ((0, -124, 44), (-28, -100, 30), (28, -102, 30)):
                    picture.circle(dx, dy, r, LEAF)
                for dx in range(-42, 46, 14):
                    picture.line([(dx, -110), (dx * 1.1, -20 - abs(dx))], lighter(LEAF, 0.15), 5)
        scenery.wave(picture, 0.47, 0.012, 3, (mix(TEAL, GREEN, 0.35), mix(TEAL, BLUE, 0.3)))
        picture.paste(reeds(84), 200, 282).paste(reeds(90), 985, 280)
        for x, y, size, flower in ((196, 495, 90, False), (930, 470, 120, True), (860, 562, 80, False),
                                   (182, 566, 60, False)):
            picture.paste(lily_pad(size, flower), x, y)
        for figure, *where in things:
            x, y = where if len(where) == 2 else (*where, 372)
            picture.paste(figure, x, y)
        return picture

    def reading(pages, last=None):
        award = bundle(rigs.confetti("open").files("jiangli_SkeletonData"))
        return question(READ_ALOUD, 1, subNumber=str(len(pages)), isSynthesis=bool(last),
                        pageList=pages + ([last] if last else []),
                        awardAudio=q.file("award.mp3", lambda: chime("C5 E5 G5 C6")),
                        awardAnimation=q.file("award.zip", lambda: package({"Android/spine.logicfour_win": award})))

    bird = goose()
    finale = pond((bird, 350), (portrait(190, "cheer"), 820))
    q.lesson("record-poem", "Read a poem page by page, and hear it whole", "book", OLDER, reading([
        page("geese", "鹅，鹅，鹅，曲项向天歌。", pond((thing("notes", 90), 300), (bird, 440), (bird, 780)), ask="咏鹅。"),
        page("water", "白毛浮绿水，", pond((bird, 380), (lily_pad(130, flower=True), 760, 400)), "2", usable=True),
        page("waves", "红掌拨清波。", pond((ripples(), 380), (bird, 380), (bird, 770)), "3"),
    ], {"backImg": out.served("finale.jpg", finale), "poetry": "咏鹅"}))
    q.lesson("record-rhyme", "Read one line of a rhyme aloud", "frog", OLDER, reading([
        page("frog", "一只青蛙一张嘴。", pond((lily_pad(170), 390, 410), (thing("frog", 140), 390, 360),
                                           (lily_pad(130, flower=True), 760, 400)), ask="小青蛙。"),
    ]))
