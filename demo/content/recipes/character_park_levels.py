"""The revamped character park's level list and achievements: five months of a school year, the lion, the boxes and the
medal of each month, and the year's badges."""

from kit import rigs, scenery
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GRAY, GREEN, INK, ORANGE, SKY, TEAL, WHITE, WOOD, YELLOW, darker, faded, \
    lighter
from kit.picture import Picture, thing
from kit.served import Served
from kit.skeleton import Skeleton
from kit.sound import chime, speech
from kit.widgets import card, frame, panel, round_button, rounded, slab, star
from recipes._character_drive import drive_checkpoint, drive_questions
from recipes.character_park import GROUPS, LEVEL_KEY, WORDS as WORD_QUESTIONS, Park as WordPark, multi_checkpoint, \
    multi_question

MONTHS = ["202401", "202312", "202311", "202310", "202309"]
THRESHOLDS = [5, 10, 15, 20]
# Learned and total characters by month: 202312 is complete.
WORDS = {"202401": (12, 30), "202312": (30, 30), "202311": (3, 30), "202310": (8, 30), "202309": (17, 30)}
LEVEL_EMOJI = {"143": "books", "144": "pencil2", "145": "art", "147": "books", "148": "pencil2", "149": "red_car"}


def lion():
    rig = Skeleton().part("shadow", Picture(260, 50).ellipse(130, 25, 128, 22, faded(INK, 0.15)), at=(0, 10))
    body = Picture(300).circle(150, 150, 140, YELLOW, darker(ORANGE, 0.1), 10)
    # Small enough to leave the number above its box readable.
    rig.part("mane", Picture(300).circle(150, 150, 146, ORANGE, darker(ORANGE, 0.2), 8), at=(0, 110), zoom=0.7)
    rig.part("face", body.emoji("lion_face", 150, 150, 240), at=(0, 110), zoom=0.7)
    rig.animation("idle", 1.6).scale("face", 1, 1.04, 1).move("mane", (0, 0), (0, 6), (0, 0))
    rig.animation("run", 0.4).move("face", (0, 0), (0, 26), (0, 0)).move("mane", (0, 0), (0, 26), (0, 0))
    rig.animation("zhaoshou", 1.0).rotate("face", 0, 10, -10, 0).scale("mane", 1, 1.1, 1)
    for n in (1, 2, 3):
        rig.animation(f"get{n}", 1.2).move("face", (0, 0), (0, 60), (0, 0)).rotate("face", 0, 360)
    return rig


def treasure_chest(color, opened):
    """A wooden chest with bands of its own colour and a golden lock; opened, its lid leans back over coins and a
    star."""
    edge, bands = darker(WOOD, 0.3), ((48, color), (156, color))
    p = Picture(220).ellipse(110, 204, 92, 12, faded(INK, 0.15))
    if opened:
        p.box(22, 22, 176, 46, 22, darker(WOOD, 0.12), edge, 6)
        for x, band in bands:
            p.box(x, 22, 16, 46, 4, band, darker(band, 0.3), 3)
    p.box(25, 100, 170, 100, 18, WOOD, edge, 6).box(31, 146, 158, 5, 2, darker(WOOD, 0.15))
    if opened:
        p.ellipse(110, 102, 80, 14, darker(WOOD, 0.55))
        for x, y in ((72, 92), (96, 86), (124, 88), (148, 93), (110, 95)):
            p.circle(x, y, 14, YELLOW, darker(ORANGE, 0.1), 3)
        p.star(110, 62, 36, YELLOW, ORANGE, 4)
    else:
        p.box(18, 56, 184, 60, 30, lighter(WOOD, 0.12), edge, 6)
    for x, band in bands:
        p.box(x, 100 if opened else 56, 16, 100 if opened else 144, 4, band, darker(band, 0.3), 3)
    p.box(94, 104, 32, 38, 8, YELLOW, darker(ORANGE, 0.2), 4)
    return p.circle(110, 118, 5, INK).box(108, 120, 4, 12, 2, INK)


def box():
    rig = Skeleton()
    colors = (CORAL, TEAL, BLUE, YELLOW)
    for n, color in enumerate(colors, 1):
        closed, opened = treasure_chest(color, False), treasure_chest(color, True)
        rig.part(f"closed{n}", closed, hidden=True)
        rig.part(f"open{n}", opened, hidden=True)
    for n in (1, 2, 3, 4):
        rig.animation(f"idle{n}", 1.2).fade(f"closed{n}", 1, 1).scale(f"closed{n}", 1, 1.03, 1)
        rig.animation(f"get{n}", 1.2).fade(f"open{n}", 1, 1).scale(f"open{n}", 1, 1.06, 1)
        if n < 4:
            rig.animation(f"open{n}", 0.8).fade(f"closed{n}", 1, 0).fade(f"open{n}", 0, 1).scale(f"open{n}", 0.6, 1.2, 1)
    rig.animations["get4"].rotate("open4", 0, 8, -8, 0)
    return rig


def medal():
    rig = rigs.burst("appear1", radius=420, seconds=1.2)
    rig.part("medal", Picture(360).circle(180, 200, 150, YELLOW, ORANGE, 12).star(180, 200, 80, lighter(YELLOW, 0.5)))
    rig.animations["appear1"].scale("medal", {0: 0, 0.4: 1.2, 0.6: 1, 1: 1})
    rig.animation("idle1", 1.5).rotate("medal", 0, 6, -6, 0)
    return rig


def figure():
    """The speaking figure of the achievements: our mascot. Idle, speaking, nothing yet, and two cheers."""
    rig = add_mascot(Skeleton())
    for name, move in (("idle", "idle"), ("speak", "speak"), ("nothing", "sad"), ("cheer", "cheer"), ("wave", "wave")):
        perform(rig, name, move)
    return rig


def badge(month, earned):
    color = (CORAL, TEAL, BLUE, GREEN, ORANGE)[month % 5] if earned else GRAY
    p = Picture(520).circle(260, 260, 240, lighter(color, 0.35), darker(color, 0.2), 16)
    # A locked month's star is a solid grey one, so that its name sits inside a star as an earned month's does; the
    # name is small enough to stay within the star's body.
    p.star(260, 260, 160, color if earned else darker(GRAY, 0.05), WHITE, 8)
    return p.text(f"{month}月", 260, 272, 78, WHITE if earned else lighter(GRAY, 0.75), darker(color, 0.35))


def achievement_background():
    """The meadow of the achievements, with the words of its two headings where the screen lays its heading frames:
    above the figure and above the badge strip, centred on the picture as the page is."""
    picture = scenery.meadow(2996, 1712, (lighter(BLUE, 0.5), CREAM))
    for words, x in (("我的成就", -720), ("我的徽章", 330)):
        plate = slab(420, 120, ORANGE, 50).text(words, 210, 56, 64, WHITE, darker(ORANGE, 0.3))
        picture.paste(plate, 1498 + x, 856 - 500)
    return picture


class Park(Served):
    def month_package(self, month):
        def make():
            root = "monthGamelist"
            sounds = {
                "lionidle.mp3": speech("欢迎来到汉字乐园！"), "numscroll.mp3": chime("C5 D5 E5 F5 G5", 0.06, 0.3),
                "lionrun.mp3": chime("G4 A4 B4 C5", 0.08, 0.3), "getboxkey.mp3": chime("C6 G5 C6", 0.1, 0.5),
                "progressmove/progressmove0.mp3": chime("C5 E5 G5", 0.15, 0.4),
                "progressmove/progressmove1.mp3": chime("D5 F5 A5", 0.15, 0.4),
                "getmedal/getmedal0.mp3": speech("太棒了，获得奖牌！"), "getmedal/getmedal1.mp3": speech("哇，奖牌是你的啦！"),
            }
            images = {
                "back.png": round_button("back"), "months.png": slab(365, 140, YELLOW, 50),
                "monthkuang.png": panel(365, 650, CREAM, ORANGE, 40), "progressbg.png": rounded(400, 56, faded(INK, 0.18), 28),
                "progress.png": rounded(400, 56, GREEN, 28), "courses.png": round_button("question", BLUE, 180),
            }
            files = {f"{root}/Sounds/{name}": sound for name, sound in sounds.items()}
            files.update({f"{root}/Image/{name}": picture for name, picture in images.items()})
            spine = f"{root}/spine/Android"
            files[f"{spine}/progresslionAnim/spine.progresslionanim"] = bundle(lion().files())
            files[f"{spine}/progressboxAnim/spine.progressboxanim"] = bundle(box().files())
            files[f"{spine}/progressmedalanim/spine.progressmedalanim"] = bundle(medal().files())
            return package(files)
        return self.file(f"month_{month}.zip", make)

    def badges(self):
        def make():
            say = {"6": "你又学会了新的汉字！", "7": "越来越厉害啦！", "8": "看看你学会了多少汉字！", "9": "这是你的成就哦！",
                   "10": "继续加油吧！", "11": "快去学习汉字，赢得徽章吧！", "12": "这个月还没有开始哦！", "21": "学会的汉字变多啦！"}
            pictures = {
                "kuang.png": panel(620, 180, CREAM, ORANGE, 60), "back.png": round_button("back"),
                "biao.png": round_button("left", TEAL, 150), "biao1.png": round_button("right", TEAL, 150),
                "hui.png": frame(420, 120, darker(ORANGE, 0.15), 50, 12),
                "xiangxi.png": slab(360, 130, BLUE, 60).text("详细", 180, 65, 64, WHITE),
                "detailBG.png": panel(2000, 800, CREAM, ORANGE, 70),
                "detailskuang.png": panel(300, 300, WHITE, YELLOW, 40),
                "suo.png": thing("lock", 110), "xx.png": star(90), "buke.png": round_button("pencil2", CORAL, 90),
            }
            return package({"Android/spine.badge": bundle(figure().files(), pictures,
                                                          {f"{name}.mp3": speech(text) for name, text in say.items()})})
        return self.file("badges_2023.zip", make)

    def month_record(self, index, month):
        number = int(month[4:])
        return {
            "version": 6, "themeId": 143, "levelMonth": month, "stage": 2 if month == "202310" else 3,
            "directUnlock": "1" if month == "202310" else "0", "scheduleUnlock": "0" if month == "202311" else "1",
            "levelCartoon": {**self.file("level1.png", lambda: card(LEVEL_EMOJI["143"], 440, "识字")),
                             "key": int(LEVEL_KEY)},
            "levelRes.json": self.month_package(month),
            "chineseBackgroundList.json": self.file(f"bg_{month}.jpg", lambda i=index: scenery.meadow(1712, 963, (
                (SKY, CREAM), (lighter(TEAL, 0.5), CREAM), (lighter(BLUE, 0.5), CREAM), (lighter(CORAL, 0.5), CREAM),
                (lighter(YELLOW, 0.4), CREAM))[i])),
            "badgeList.json": [self.file(f"badge_{number}.png", lambda: badge(number, True)),
                               self.file(f"badge_{number}_grey.png", lambda: badge(number, False))],
            "stageNumList.json": [{"key": n + 1, "stageNum": t} for n, t in enumerate(THRESHOLDS)],
        }

    def level_record(self, theme, month, label, version=6):
        return {"version": version, "themeId": int(theme), "levelMonth": month,
                "levelCartoon": {**self.file(f"level_{theme}.png", lambda: card(LEVEL_EMOJI[theme], 440, label)),
                                 "key": int(LEVEL_KEY)}}


def build(out):
    park = Park(out)
    months = []
    for index, month in enumerate(MONTHS):
        months.append(park.month_record(index, month))
        months.append(park.level_record("144", month, "组词"))
        months.append(park.level_record("145", month, "认读"))
    years = [{"year": "2023", "wordNumber": "150", "annualCopyright": "汉字乐园规则：\n每个月学习新的汉字，完成关卡就能打开宝箱。学完一个月的汉字，就能获得这个月的徽章！",
              "backGround1": out.served("badge_strip.png", panel(1100, 860, faded(WHITE, 0.8), ORANGE, 80)),
              "backGround2": out.served("achievement_bg.jpg", achievement_background()),
              "yearResource": park.badges()}]
    learned = [{"monthInfo": month, "finishedWordCount": done, "wordCount": total} for month, (done, total) in WORDS.items()]
    # Each level is the park's single-choice word game, with the words of the first park.
    words = WordPark(out)
    checkpoint = words.checkpoint()
    modules, checkpoints = {}, {}
    for level, theme in enumerate(("143", "144", "145")):
        order = WORD_QUESTIONS[level * 3:] + WORD_QUESTIONS[:level * 3]
        modules[theme] = [words.question(index, theme, name, choices, index % 3 + 1)
                          for index, (name, *choices) in enumerate(order)]
        checkpoints[theme] = {LEVEL_KEY: checkpoint}
    message = {"isSpecialTheme": "2", "versionName": "6", "themeId": "143", "monthMax": "202401"}
    build_revamped(out)
    out.lesson("cnchar-park", "The character park: months, levels, boxes, the lion and the badges", card("lion_face"),
               message=message, park={"today": "20240115"},
               revampedPark={"monthCartoonList": months, "annualResource.json": years, "wordMonList": learned},
               modules=modules, checkpoints=checkpoints)


def build_revamped(out):
    """One month of edition 7 whose three levels open one after the other: a single choice, a multi-select and a
    drive. Each level's question screen unlocks the next."""
    park = Park(out)
    month = "202409"
    record = park.month_record(0, month)
    record.update({"version": 7, "themeId": 147, "stage": 1, "directUnlock": "1", "scheduleUnlock": "1",
                   "levelCartoon": {**park.file("level_147.png", lambda: card(LEVEL_EMOJI["147"], 440, "识字")),
                                    "key": int(LEVEL_KEY)}})
    months = [record, park.level_record("148", month, "找词", 7), park.level_record("149", month, "开车", 7)]
    years = [{"year": "2024", "wordNumber": "30", "annualCopyright": "汉字乐园规则：\n完成一关，下一关就会打开。",
              "backGround1": out.served("badge_strip.png", panel(1100, 860, faded(WHITE, 0.8), ORANGE, 80)),
              "backGround2": out.served("achievement_bg.jpg", achievement_background()),
              "yearResource": park.badges()}]
    words = WordPark(out)
    modules = {"147": [words.question(index, "147", name, choices, index % 3 + 1)
                       for index, (name, *choices) in enumerate(WORD_QUESTIONS)],
               "148": [multi_question(words, index, "148", group) for index, group in enumerate(GROUPS)],
               "149": drive_questions(words, "149")}
    checkpoints = {"147": {LEVEL_KEY: words.checkpoint()}, "148": {LEVEL_KEY: multi_checkpoint(words)},
                   "149": {LEVEL_KEY: drive_checkpoint(words)}}
    message = {"isSpecialTheme": "2", "severType": "0", "versionName": "7", "themeId": "147", "monthMax": month}
    out.lesson("park-revamped", "The revamped character park: a choice, a multi-select and a drive, each opening the next",
               card("red_car"), message=message, park={"today": "20240903"},
               revampedPark={"monthCartoonList": months, "annualResource.json": years,
                             "wordMonList": [{"monthInfo": month, "finishedWordCount": 0, "wordCount": 30}]},
               modules=modules, checkpoints=checkpoints)
