"""The course's character choice: a practice that draws three of six questions, each a character to find among
pictures of things."""

from kit.output import bundle, package
from kit.palette import CREAM, INK, ORANGE, TEAL, WHITE, WOOD, YELLOW, lighter
from kit.picture import Picture, thing
from kit.served import Served
from kit.sound import chime, music
from kit.widgets import card, panel, slab
from recipes.character_park import backdrop, feedback_figure, mark_rig
from recipes.flow import card_meadow, cover as next_cover

# The character, the picture of it, and the other pictures offered.
QUESTIONS = [
    ("火", "fire", ["droplet", "deciduous_tree"]),
    ("水", "droplet", ["fire", "mountain"]),
    ("山", "mountain", ["sunny", "fish"]),
    ("日", "sunny", ["crescent_moon", "fire", "deciduous_tree"]),
    ("月", "crescent_moon", ["sunny", "droplet"]),
    ("木", "deciduous_tree", ["mountain", "crescent_moon"]),
]
COURSE, VERSION = "9701", "3"


def character_card(character):
    picture = Picture(700, 440, (lighter(TEAL, 0.75), CREAM))
    return picture.circle(350, 220, 190, WHITE).text(character, 350, 225, 260, INK)


class Course(Served):
    def shared(self):
        def figure(name, rig):
            return self.file(f"{name}.zip", lambda: package({f"Android/spine.{name}": bundle(rig.files("feedback1_SkeletonData"))}))

        return {
            "backgroundList": [self.file("course_bg.png", backdrop)],
            "stemList": self.file("course_frame.png", lambda: panel(780, 520, WHITE, YELLOW, 48)),
            "stemList2": self.file("course_board.png", lambda: slab(900, 620, WOOD, 60)),
            "chooseListList": self.file("course_tile.png", lambda: panel(480, 300, CREAM, ORANGE, 56)),
            "subjectAudio": self.spoken("听一听，找到这个字说的东西吧"),
            "backgroundAudio": self.file("course_music.mp3", lambda: music(0.3) * 0.5),
            "trueAudioList": [self.file("course_right.mp3", lambda: chime("C5 E5 G5 C6")), self.spoken("答对啦")],
            "falseAudioList": [self.file("course_wrong.mp3", lambda: chime("E4 C4", 0.2)), self.spoken("不是它哦")],
            "clickAudio": self.file("course_click.mp3", lambda: chime("G5", 0.05, 0.2)),
            "majorAnimation": figure("action_wordfbmain", feedback_figure()),
            **{f"fkAnimation{mark}": figure(f"action_wordfb{mark}", mark_rig(mark)) for mark in (1, 2, 3)},
        }

    def question(self, number, character, right, others):
        names = [right, *others]
        choices = [{"key": index + 1, **self.file(f"thing_{name}.png", lambda n=name: thing(n, 300))}
                   for index, name in enumerate(names)]
        content = {
            **self.shared(),
            "check": "1",
            "choiceList": choices,
            "AudioList": [self.spoken(f"哪个是{character}？")],
            "answerTopic": self.file(f"character_{number}.png", lambda: character_card(character)),
        }
        return {"id": number, "quesType": "24", "subType": "1", "fieldValue": number,
                "fieldName": f"汉字{character}", "quesContent": content}


def build(out):
    course = Course(out)
    questions = [course.question(number, character, right, others)
                 for number, (character, right, others) in enumerate(QUESTIONS, 1)]
    # The practice and the task each draw three.
    modules = {game_type: [question | {"id": 9700 + int(game_type) * 10 + question["id"]} for question in questions]
               for game_type in ("1", "2")}
    # The card names the next lesson under its picture, so the picture carries no words of its own.
    cover = out.served("next_course.png", next_cover(card_meadow, "books", "pencil2"))["url"]
    next_lesson = {"code": "200", "msg": "ok", "data": {"courseName": "认识更多汉字", "courseCover": cover, "courseType": "1"}}
    message = {"isSpecialTheme": "4", "gameTogether2309": "1", "period": "2", "gameType": "1", "courseId": COURSE,
               "courseVersion": VERSION, "versionName": VERSION, "courseMonth": "202409"}
    out.lesson("cnchar-course", "Course practice: find what the character names, three questions", card("fire"),
               message=message, modules=modules, routes={"/courseV3/queryNextCourseDetails": next_lesson})
