"""The big character tests: the newer one of five stages with the king, the older one of two stages, and a bank that
is one character short."""

from kit import rigs, scenery
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CORAL, CREAM, GREEN, INK, ORANGE, SKY, TEAL, WHITE, YELLOW, darker, faded, lighter
from kit.picture import Picture, thing
from kit.served import Served
from kit.skeleton import Skeleton
from kit.sound import chime, music, speech
from kit.widgets import card, star

# Character, pinyin. Some share a pinyin, so that the distractors have to avoid them.
CHARACTERS = [
    ("火", "huo3"), ("水", "shui3"), ("山", "shan1"), ("木", "mu4"), ("日", "ri4"), ("月", "yue4"), ("人", "ren2"),
    ("口", "kou3"), ("手", "shou3"), ("大", "da4"), ("小", "xiao3"), ("上", "shang4"), ("下", "xia4"),
    ("天", "tian1"), ("田", "tian2"), ("目", "mu4"), ("土", "tu3"), ("云", "yun2"), ("力", "li4"), ("立", "li4"),
    ("米", "mi3"), ("门", "men2"),
]
STAGE_COLORS = (ORANGE, TEAL, BLUE, CORAL, GREEN)
VERSION, THEME = "5", "129"


def paper_card(color, width=360, height=460):
    p = Picture(width, height).box(8, 8, width - 16, height - 16, 48, CREAM, darker(color, 0.1), 12)
    p.box(30, 30, width - 60, height - 60, 34, None, faded(color, 0.35), 5)
    return p.star(width - 52, height - 52, 18, lighter(color, 0.3), None, 0)


def card_back(color, width=360, height=460):
    p = Picture(width, height).box(8, 8, width - 16, height - 16, 48, color, darker(color, 0.25), 12)
    # Three stars across and four down, spread over whatever size the card has.
    for row in range(4):
        for column in range(3):
            x, y = width * (0.2 + column * 0.3), height * (0.17 + row * 0.22)
            p.star(x, y, width * 0.072, lighter(color, 0.45), None, 0)
    return p.circle(width / 2, height / 2, 70, lighter(color, 0.6), WHITE, 8).text("?", width / 2, height / 2, 90, color)


# The stage backgrounds cover the screen, so a pad sees only their middle three quarters across, and a phone all but a
# tenth at the top and at the bottom. Their landmarks stand on the far hill inside both, where the cards in front hide
# no more than their feet and the king and the speaker stand clear of them at the sides.
STAGE_SCENE = (1712, 963)
LANDMARKS = ("european_castle", "evergreen_tree", "house", "circus_tent", "rainbow")
# The newer test's cards stand low, so its landmarks stand behind them; the older test's row crosses the middle, so
# they stand on the near grass below it.
LANDMARK_SIZE, LANDMARK_FEET = 330, 0.7
NEAR_SIZE, NEAR_FEET = 230, 0.9
LANDMARK_SPOTS = {1: (0.5,), 2: (0.36, 0.64)}


def stage_scene(index, later, size=LANDMARK_SIZE, feet=LANDMARK_FEET):
    colors = ((SKY, CREAM), (lighter(TEAL, 0.5), CREAM), (lighter(BLUE, 0.5), CREAM), (lighter(CORAL, 0.5), CREAM),
              (lighter(YELLOW, 0.4), CREAM))[index]
    width, height = STAGE_SCENE
    p = scenery.meadow(width, height, colors)
    for x in LANDMARK_SPOTS[2 if later else 1]:
        p.emoji(LANDMARKS[index], width * x, height * feet - size / 2, size)
    return p


# Where the king stands in his skeleton: high enough that, waiting beside the row of cards, he stands above the first
# card rather than behind it.
KING_FEET = -120


def king():
    rig = Skeleton().part("shadow", Picture(340, 60).ellipse(170, 30, 168, 28, faded(INK, 0.12)), at=(0, KING_FEET - 10))
    add_mascot(rig, at=(0, KING_FEET + 171))
    crown = Picture(220, 140).polygon([(10, 130), (20, 30), (70, 90), (110, 10), (150, 90), (200, 30), (210, 130)],
                                      YELLOW, darker(ORANGE, 0.1), 8)
    rig.part("crown", crown.circle(110, 40, 14, CORAL), at=(0, 230), parent="mascot")
    perform(rig, "start", "appear").event("kinghello", 0.1)
    perform(rig, "run", "run")
    perform(rig, "idle", "idle")
    perform(rig, "zhi", "wave", 1.2).event("kingzhi", 0.1)
    return rig


def sparkle_bg():
    return rigs.burst("idle", radius=900, seconds=3, count=16)


def _runner(emoji):
    rig = Skeleton().part("body", thing(emoji, 420))
    rig.animation("run", 0.8).rotate("body", 0, -6, 6, 0).move("body", (0, 0), (0, 30), (0, 0))
    return rig


def opening_show(stage, count, say):
    """Stage `stage`'s opening: a sign with the stage number, in `count` animations, each of which speaks."""
    rig = Skeleton().part("sign", Picture(700, 420).box(10, 10, 680, 400, 70, lighter(STAGE_COLORS[stage], 0.5),
                                                         STAGE_COLORS[stage], 14).text(f"第{stage + 1}关", 350, 210, 170, INK))
    rig.part("star", star(220), at=(300, 180))
    for index in range(count):
        animation = rig.animation(f"show{index}", 1.0)
        animation.scale("sign", {0: 0.4 if index == 0 else 1, 0.3: 1.1, 0.5: 1, 1: 1}).rotate("star", 0, 180, 360)
        animation.event(f"say{index}", 0.05)
    return rig, {f"say{index}.mp3": say(line) for index, line in enumerate(
        ([f"第{stage + 1}关开始啦！", "听一听，是哪个字？", "找到它，点一点！", "准备好了吗？"])[:count])}


def reward(stage, say):
    rig = rigs.burst("animation", radius=520, seconds=2.2)
    rig.part("medal", Picture(420).circle(210, 210, 190, lighter(YELLOW, 0.3), ORANGE, 14).emoji("trophy", 210, 210, 250))
    rig.animations["animation"].scale("medal", {0: 0, 0.25: 1.15, 0.4: 1, 1: 1}).event("cheer", 0.1)
    return rig, {"cheer.mp3": say(("真棒！", "太厉害了！", "答对啦！", "继续加油！", "全部完成啦！")[stage])}


class Test(Served):
    def say(self, text):
        return self.spoken(text)

    def clip(self, text):
        return speech(text)

    def stage_package(self, name, key, rig, clips=None, asset="action_SkeletonData"):
        return self.file(f"{name}.zip", lambda: package({f"Android/spine.{key}": bundle(rig.files(asset), clips or {})}))

    def bank(self, count):
        return [{"key": index + 1, "character": character, "charactPinyin": pinyin,
                 "charactAudio": self.file(f"char_{index + 1}.mp3", lambda c=character: speech(c))}
                for index, (character, pinyin) in enumerate(CHARACTERS[:count])]

    def shared(self):
        """The shared king, stage backgrounds, transitions and tunes, unpacked under the test's resource folder."""
        def make():
            root = "chinesecharacter2/spine/Android"
            king_clips = {"kinghello.mp3": self.clip("我是汉字国王，跟我来！"), "kingzhi.mp3": self.clip("听一听，找一找！")}
            files = {
                f"{root}/openshowking/spine.action_openshowking": bundle(king().files(), king_clips),
                f"{root}/stage1bg/spine.action_stage1bg": bundle(sparkle_bg().files()),
                f"{root}/stage4bg/spine.action_stage4bg": bundle(sparkle_bg().files()),
                "chinesecharacter2/sound/bgm1.mp3": music(0.32),
                "chinesecharacter2/sound/bgm2.mp3": music(0.24),
            }
            for index, emoji in enumerate(("rainbow", "cloud", "sun_with_face", "rocket"), 1):
                files[f"{root}/action_connect{index}/spine.action_connect{index}"] = bundle(_runner(emoji).files())
            return package(files)
        return self.file("chinesecharacter2.zip", make)

    def newer(self):
        fronts = [self.file(f"front{n}.png", lambda c=c: paper_card(c)) for n, c in enumerate(STAGE_COLORS)]
        backs = [self.file(f"back{n}.png", lambda c=c: card_back(c)) for n, c in enumerate(STAGE_COLORS)]
        scenes = [self.file(f"stage{n // 2}_{n % 2}.jpg", lambda n=n: stage_scene(n // 2, n % 2)) for n in range(10)]
        content = {
            "backPicList": scenes, "cardFrontList": fronts, "cardBackList": backs,
            "answerCorrectlyAudioList": [self.file("right.mp3", lambda: chime("C5 E5 G5 C6", 0.1, 0.5))],
            "answerWrongAudioList": [self.say("不对哦，再看看。")],
            "guideAudio": self.file("guide.mp3", lambda: chime("G4 C5", 0.16, 0.4)),
            "tipAudio": self.say("小朋友，听一听，点一点正确的字吧！"),
            "resource": self.shared(),
        }
        names = ("One", "Two", "Three", "Four", "Five")
        for stage in range(5):
            rig, clips = opening_show(stage, 4 if stage % 2 == 0 else 2, self.clip)
            content[f"stage{names[stage]}Animation"] = self.stage_package(
                f"openshow{stage + 1}", f"action_stage{stage + 1}openshow", rig, clips)
            rig, clips = reward(stage, self.clip)
            content[f"stage{names[stage]}FeedBackAnimation"] = self.stage_package(
                f"winfeedback{stage + 1}", f"action_winfeedback{stage + 1}", rig, clips)
        return content

    def older(self):
        # The guide talks beside the row of three cards, not over the middle one.
        guide = Skeleton()
        add_mascot(guide, at=(900, -120))
        for name, move in (("hello", "wave"), ("look", "speak"), ("listen", "idle"), ("go", "cheer")):
            perform(guide, name, move)
        paired = rigs.burst("lianduijiangli", radius=480, seconds=1.6)
        paired.part("badge", Picture(360).circle(180, 180, 160, lighter(TEAL, 0.4), TEAL, 12).text("连对", 180, 180, 120, INK))
        paired.animations["lianduijiangli"].scale("badge", {0: 0, 0.3: 1.1, 0.45: 1, 1: 1})
        stage_reward = Skeleton().part("cup", thing("trophy", 480))
        stage_reward.animation("appear", 1.2).scale("cup", {0: 0, 0.4: 1.15, 0.6: 1, 1: 1})
        stage_reward.animation("idle", 1.0).rotate("cup", 0, -5, 5, 0)
        final = rigs.confetti("idle", seconds=2.5)
        final.part("crown", thing("crown", 480))
        return {
            "stageNum1": 4, "stageNum2": 2, "cardType1": "1", "cardType2": "2", "countDown": 3,
            "backPic": [self.file("older0.jpg", lambda: stage_scene(0, 0, NEAR_SIZE, NEAR_FEET)),
                        self.file("older1.jpg", lambda: stage_scene(2, 1, NEAR_SIZE, NEAR_FEET))],
            "cardFront": [self.file("front0.png", lambda: paper_card(ORANGE)),
                          self.file("front_small.png", lambda: paper_card(TEAL, 280, 360))],
            "cardBack": [self.file("back0.png", lambda: card_back(ORANGE)),
                         self.file("back_small.png", lambda: card_back(TEAL, 280, 360))],
            "correctAudio": self.file("right.mp3", lambda: chime("C5 E5 G5 C6", 0.1, 0.5)),
            "errorAudio": self.say("不对哦，再看看。"),
            "backAudio": self.file("older_music.mp3", lambda: music(0.3)),
            "guideAudio": self.say("小朋友，听到哪个字，就点哪张卡片！"),
            "feedbackAudio1": self.say("连续答对，真棒！"),
            "rewardAudio1": self.say("第一关完成！下面要记住卡片哦。"),
            "rewardAudio2": self.say("全部完成啦，你真厉害！"),
            "guideRes": self.stage_package("guidekk", "action_guidekk", guide),
            "feedbackRes1": self.stage_package("pairedrewards2", "action_pairedrewards2", paired, asset="lianduijiangli_SkeletonData"),
            "rewardRes1": self.stage_package("stage1rewards", "action_stage1rewards", stage_reward),
            "rewardRes2": self.stage_package("stage2rewards", "action_stage2rewards", final),
        }


def question(test, restype, count):
    return {"id": 2900 + int(restype), "quesType": "27", "subType": "1",
            "quesContent": {"pageList": [{"monthNumber": "202409", "type": restype}], "charactList": test.bank(count)}}


def build(out):
    test = Test(out)
    message = {"isSpecialTheme": "2", "versionName": VERSION, "themeId": THEME, "monthMax": "202409"}
    newer = {"resourceContent.json": test.newer()}
    older = {"resourceContent.json": test.older()}
    out.lesson("cnchar-test", "The big character test: five stages with the king", card("crown"), message=message,
               modules={"27": [question(test, "6", 20)]}, characterTest={"6": newer})
    out.lesson("cnchar-test-older", "The older character test: three cards, then six from memory", card("card_index"),
               message=message, modules={"27": [question(test, "5", 22)]}, characterTest={"5": older})
    out.lesson("error-cnchar-bank", "Error dialog: the character test's bank is one character short", card("broken_heart"),
               message=message, modules={"27": [question(test, "6", 19)]}, characterTest={"6": newer})
