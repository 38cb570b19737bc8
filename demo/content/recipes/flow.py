"""Lessons that show how one module leads to the next: course flows through the end scene, and the month's poster."""

from kit import scenery
from kit.mascot import portrait
from kit.palette import CORAL, INK, WHITE
from kit.widgets import card, panel, ribbon
from recipes.single_choice import OLDER, YOUNGER, Questions

FLOW = {"isSpecialTheme": "4", "gameTogether2309": "1"}
TODDLER = {"courseVersion": "3", "versionName": "3", "monthage": "30"}
NEXT_LESSON = "/courseV3/queryNextCourseDetails"


def card_meadow(width, height):
    """A meadow for a card, which crops it alike on every screen, so its trees stay where they stand."""
    return scenery.meadow(width, height, covers=False)


def cover(scene, *things):
    """The card's play arrow stands in the cover's lower right corner, so the things stand a little to its left. A
    thing given with a size of its own keeps its scale beside the others (a turtle is smaller than a boat), standing
    on the same line."""
    picture = scene(720, 495)
    for index, thing in enumerate(things):
        name, size = thing if isinstance(thing, tuple) else (thing, 210)
        picture.emoji(name, 310 + (index - (len(things) - 1) / 2) * 230, 255 + (210 - size) / 2, size)
    return picture


def poster():
    picture = panel(1500, 800, radius=64).paste(ribbon("下个月玩什么", CORAL), 750, 130)
    for index, (name, label) in enumerate({"drum": "听音乐", "elephant": "认动物", "art": "画画"}.items()):
        picture.paste(card(name, 320, label), 520 + index * 360, 450)
    return farewell(picture.paste(portrait(340), 190, 470), 750, 700)


def farewell(picture, x, y):
    """"我们下个月再见！", centred on the point. The font draws its full-width mark as a hairline at the left of its
    box, which reads as a narrow half-width one, so the mark is drawn as stout as the letters."""
    words, size, gap, mark = "我们下个月再见", 64, 22, 13
    picture.text(words, x - (gap + mark) / 2, y, size, INK, WHITE)
    middle = x + 220 - (gap + mark) / 2 + gap + mark / 2  # The words' ink is 440 wide at this size.
    bar = [(middle - mark / 2, y - 27), (middle + mark / 2, y - 27), (middle + 3, y + 12), (middle - 3, y + 12)]
    for fill, stroke in ((WHITE, WHITE), (INK, None)):
        picture.polygon(bar, fill, stroke, size / 5).circle(middle, y + 24, 6, fill, stroke, size / 5)
    return picture


def reply(**data):
    return {"code": "200", "msg": "ok", "data": data}


def build(out):
    q = Questions(out, 7300)

    def lesson(name, description, tile, period, message, modules, **members):
        """`modules` holds, by game type, questions as (subType, record)."""
        course = next(q.courses)
        records = {
            game_type: [
                record | {"id": course * 100 + int(game_type) * 10 + number, "courseId": course, "period": period, "subType": str(sub_type)}
                for number, (sub_type, record) in enumerate(questions, 1)
            ]
            for game_type, questions in modules.items()
        }
        message = {"courseId": str(course), "period": period} | message
        out.lesson(name, description, card(tile), message=message, modules=records, **members)

    # No palm tree: the cover's edge would cut it.
    beach = lambda width, height: scenery.seaside(width, height, palm=None)
    seaside = out.served("seaside.png", cover(beach, ("sailboat", 240), ("turtle", 120)))["url"]
    lesson("flow-next-lesson", "Course flow: the practice, the task, then the card of the next lesson", "sailboat", OLDER,
           FLOW | {"courseVersion": "5", "versionName": "5"},
           {"1": [(10, q.find("fish", "cat2", "fish", "bird")),
                  (4, q.count("apple", 4, 3, 4, 5)),
                  (8, q.find("sailboat", "bike", "sailboat", text="哪一个在水上走？"))],
            "2": [(2, q.whose_shadow("turtle", "turtle", "rabbit"))]},
           routes={NEXT_LESSON: reply(courseName="海边的朋友", courseCover=seaside, courseType="1")})

    trophy = out.served("trophy.png", cover(card_meadow, "trophy"))["url"]
    lesson("flow-challenge", "Course flow for ages 2 to 3: the practice, the task and the week's big challenge", "trophy", YOUNGER,
           FLOW | TODDLER | {"isHaveChallenage": "1"},
           {"1": [(2, q.find("cat2", "cat2", "dog2"))],
            "2": [(4, q.find("banana", "apple", "banana"))],
            "3": [(2, q.find("bird", "fish", "bird")), (6, q.find("apple", "apple", "grapes", "banana"))]},
           # The lesson after this week's, which the practice hears of, and the week's challenge, which follows the task.
           routes={NEXT_LESSON: reply(courseName="海边的朋友", courseCover=seaside, courseType="1",
                                      weekSynthInfoVO={"synthCover": trophy, "synthType": "4"})})

    lesson("flow-poster", "The month's last lesson for ages 2 to 3, which ends on the poster", "calendar", YOUNGER,
           TODDLER | {"unitMark": "4"},
           {"1": [(2, q.find("pig2", "pig2", "cow2"))], "2": [(4, q.find("drum", "bell", "drum"))]},
           data={"posterCover": out.served("poster.png", poster())["url"]})
