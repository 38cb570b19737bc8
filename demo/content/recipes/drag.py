"""The drag lessons of both age bands, and the jigsaws."""

from kit import scenery
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, CREAM, GRAY, GREEN, INK, ORANGE, SAND, SKY, WHITE, darker, faded, lighter
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.sound import chime
from kit.widgets import round_button
from recipes.single_choice import COUNTING, NATURE, OBSERVING, OLDER, WHOLE, WORDS, YOUNGER, Questions, named

DRAG, JIGSAW = "1", "13"
WIDE, TALL, SQUARE = (1400, 600), (1100, 760), (1000, 800)
# The main area of each of the six layouts.
MAIN_AREAS = [WIDE, TALL, WIDE, TALL, WIDE, SQUARE]
ANIMATION = (530, 400)
TOPIC = (568, 448)
CELL = 240
# These look to the left of their pictures, so beside a plate on their right they turn round to face it.
FACING_LEFT = {"bird", "elephant", "turtle"}
# The pictures of the options that are much wider than tall, by subType: the option's card less its margin. Such a
# picture holds the thing as tall as the card, with its name beside it.
WIDE_PIECES = {1: (556, 236), 7: (556, 236), 3: (486, 246), 9: (486, 246), 4: (491, 216), 10: (491, 216),
               13: (536, 246), 14: (336, 156)}


def field(size):
    width, height = size
    picture = scenery.wave(Picture(width, height, (SKY, CREAM)), 0.72, 0.03, 1, lighter(GREEN, 0.3), 2)
    return picture.paste(scenery.cloud(width / 7), width * 0.13, height * 0.17)


def nook(size):
    """Warm, so that the place to drop on stands out from the meadow behind it."""
    width, height = size
    return Picture(width, height, (lighter(SAND, 0.6), CREAM)).box(0, height * 0.68, width, height * 0.32, 0, lighter(ORANGE, 0.55))


def cooked_fish(picture, x, y, length):
    """A fish served for dinner: lying flat and golden, its eye shut, with the marks of the grill across it."""
    crust, dark = lighter(ORANGE, 0.25), darker(ORANGE, 0.3)
    tail = x + length * 0.36
    fin = [(tail, y), (tail + length * 0.2, y - length * 0.16), (tail + length * 0.2, y + length * 0.16)]
    picture.polygon(fin, crust, dark, 5)
    picture.ellipse(x - length * 0.05, y, length * 0.42, length * 0.17, crust, dark, 5)
    for step in range(3):
        across = x - length * 0.12 + step * length * 0.14
        picture.line([(across - length * 0.04, y - length * 0.11), (across + length * 0.04, y + length * 0.11)], dark, 6)
    return picture.arc(x - length * 0.31, y - length * 0.03, length * 0.035, 200, 340, INK, 5)


def hungry(size, animal, food=None):
    """An animal beside its plate."""
    width, height = size
    plate = width * 0.5 + height * 0.3, height * 0.74
    picture = nook(size)
    with picture.at(width * 0.5 - height * 0.27, height * 0.56, (-1 if animal in FACING_LEFT else 1, 1)):
        picture.emoji(WHOLE.get(animal, animal), 0, 0, height * 0.62)
    picture.ellipse(*plate, height * 0.26, height * 0.1, WHITE, BLUE, 6).ellipse(*plate, height * 0.17, height * 0.055, SKY)
    if food == "fish":
        cooked_fish(picture, plate[0], height * 0.7, height * 0.4)
    elif food:
        picture.emoji(food, plate[0], height * 0.61, height * 0.34)
    if food:
        return picture.emoji("two_hearts", width * 0.55, height * 0.22, height * 0.18)
    return picture.text("?", plate[0], height * 0.52, height * 0.28, ORANGE)


def carded(name, face=None):
    """An option's picture fills its whole card, so the thing keeps a clear margin off the card's rim. On a wide
    card the thing leaves room for its name, which the outline below it carries, so the name stays on the card
    while the thing is dragged away. A dragged option shows no tick or cross, so its name may run into the corner."""
    return named(name, face, badge=0, worded=False) if face else Picture(340).paste(thing(name, 250), 170, 170)


def ghost(name, face=None):
    """What stays on the card once its picture is dragged away: a pale ghost of it, whose markings still show,
    so that a ball leaves a ball behind and not a grey disc; and on a wide card the thing's name."""
    pale = carded(name, face).tinted(faded(lighter(GRAY, 0.55), 0.82))
    return pale.paste(named(name, face, badge=0, figured=False), *pale.center) if face else pale


def silhouette(name, size):
    return thing(name, size).tinted(lighter(INK, 0.35))


def shaded(size, name, found):
    figure = (thing if found else silhouette)(name, size[1] * 0.72)
    return nook(size).paste(figure, size[0] / 2, size[1] * 0.54)


def gift_scene(gifts, opening):
    """Tumbo waits for a present. There is one reaction for each, in which it flies into his hands."""
    action = Skeleton()
    action.part("stand", at=(-50, -25), zoom=1)
    add_mascot(action, parent="stand")
    for gift in gifts:
        action.part(gift, thing(gift, 300), at=(150, -60), zoom=0.45, hidden=True)
    moves = [("start", "wave", 1.2)] * opening + [("idle", "think", 2)] + [(gift, "cheer", 1.6) for gift in gifts]
    for name, move, seconds in moves:
        animation = perform(action, name, move, seconds)
        animation.scale("stand", 0.68, 0.68)
        if name in gifts:
            animation.event("joy", 0.3).fade(name, 1).move(name, (60, 120), (0, 0), (0, 40), (0, 0)).rotate(name, 25, -10, 10, 0)
    clouds = Skeleton().part("cloud", scenery.cloud(200), at=(150, 140), zoom=0.5)
    clouds.animation("drift", 9).move("cloud", (0, 0), (-70, 0), (0, 0))
    land = Skeleton().part("land", nook([2 * side for side in ANIMATION]), zoom=0.5)
    land.animation("rest", 1)
    layers = [action.files("action_SkeletonData"), clouds.files("loop1_SkeletonData"), land.files("loop2_SkeletonData")]
    return package({"Android/spine.drag": bundle(*layers, {"joy.mp3": chime("G5 C6 E6") * 0.5})})


def crowd(name, count):
    picture, columns = Picture(*TOPIC, (CREAM, SAND)), min(count, 3)
    for index in range(count):
        row, column = divmod(index, columns)
        in_row = min(columns, count - row * columns)
        picture.emoji(name, 284 + (column - (in_row - 1) / 2) * 170, 224 if count <= 3 else 135 + row * 175, 150)
    return picture


class DragQuestions(Questions):
    def piece(self, name, face=None):
        shape = f"_{face[0]}x{face[1]}" if face else ""
        return self.file(f"piece_{name}{shape}.png", lambda: carded(name, face))

    def outline(self, name, face=None):
        shape = f"_{face[0]}x{face[1]}" if face else ""
        return self.file(f"outline_{name}{shape}.png", lambda: ghost(name, face))

    def question(self, ques_type, subject, text, **content):
        content = {"type": "0", "audio": self.spoken(text), **content}
        return {"quesType": ques_type, "fieldValue": subject[0], "fieldName": subject[1], "quesContent": content}

    def two_cards(self, subject, text, cards, options):
        """Each card is (file name, drawing, the option that belongs on it)."""
        topics = {
            f"topic{number}": self.file(f"card_{name}.png", lambda: picture) | {"answer": options.index(right) + 1}
            for number, (name, picture, right) in enumerate(cards, 1)
        }
        choices = [self.option(value) | {"key": key} for key, value in enumerate(options, 1)]
        return 1, self.question(DRAG, subject, text, explain=self.banner(text), choiceList=choices, **topics)

    def toddler(self, sub_type, subject, text, options, **content):
        face = WIDE_PIECES.get(sub_type)

        def keyed(make):
            return [make(name, face) | {"key": key} for key, name in enumerate(options, 1)]

        return self.question(DRAG, subject, text, choiceList=keyed(self.piece), dottedList=keyed(self.outline), **content)

    def one_right(self, layout, subject, text, name, draw, right, options):
        size = MAIN_AREAS[layout - 1]
        pictures = self.revealed(f"{name}_{layout}", lambda found: draw(size, found))
        return layout, self.toddler(layout, subject, text, options, answer=str(options.index(right) + 1), **pictures)

    def serve(self, layout, animal, right, *options):
        text = f"{WORDS[animal]}爱吃什么？把它拖到盘子里。"
        return self.one_right(layout, NATURE, text, animal, lambda size, found: hungry(size, animal, found and right), right, options)

    def match(self, layout, right, *options):
        text = "这是谁的影子？把它拖过来。"
        return self.one_right(layout, OBSERVING, text, right, lambda size, found: shaded(size, right, found), right, options)

    def treat(self, layout, animal, *options):
        """Any option will do, and ends up on the plate."""
        size = MAIN_AREAS[layout - 1]
        topic = self.file(f"treat_{animal}.png", lambda: hungry(size, animal))
        served = [
            self.file(f"treat_{animal}_{food}.png", lambda: hungry(size, animal, food)) | {"key": key}
            for key, food in enumerate(options, 1)
        ]
        text = f"选一样好吃的，送给{WORDS[animal]}吧。"
        return layout + 6, self.toddler(layout + 6, NATURE, text, options, topic=topic, answerList=served, isAnswer="1")

    def gift(self, sub_type, options, right=None, opening=True):
        """The animated scene. Without a right one, any present will do."""
        gifts = [right] if right else options
        scene = self.file(f"gift_{sub_type}.zip", lambda: gift_scene(gifts, opening))
        text = f"我想要{WORDS[right]}，把它拖给我吧。" if right else "选一个礼物送给我吧。"
        answer = str(options.index(right) + 1) if right else ""
        return sub_type, self.toddler(sub_type, OBSERVING, text, options, type="1", topicResource=scene, answer=answer)

    def cells(self, sub_type, size, names, options):
        """Each thing goes onto its own shadow."""
        rows = len(names) // 2
        across, down = size[0] / 2, size[1] / rows
        figure = min(across, down) * 0.68
        topic = Picture(*size, (CREAM, SAND))
        for index, name in enumerate(names):
            left, top = index % 2 * across, index // 2 * down
            topic.box(left + 22, top + 18, across - 44, down - 36, 48, faded(WHITE, 0.8))
            topic.paste(silhouette(name, figure), left + across / 2, top + down / 2)

        def filled(name):
            cell = Picture(across, down).inset(26, 44, lighter(GREEN, 0.75), GREEN)
            return cell.paste(thing(name, figure), *cell.center)

        keys = [options.index(name) + 1 for name in names]
        return sub_type, self.toddler(
            sub_type, OBSERVING, "把它们拖到自己的影子上。", options, answer=",".join(map(str, keys)),
            topic=self.file(f"cells_{sub_type}.png", lambda: topic),
            answerList=[self.file(f"cell_{name}.png", lambda: filled(name)) | {"key": key} for name, key in zip(names, keys)])

    def jigsaw(self, name, other, pieces):
        """`pieces` are cell numbers: one of `name`'s picture is a hole, a negative one a decoy from `other`'s."""

        # The figure keeps clear of the board's rim, where the verdict puts each piece's mark.
        def whole(subject):
            return field((3 * CELL, 3 * CELL)).emoji("sunny", 610, 110, 150).emoji(self.figure(subject), 360, 370, 540)

        def cell(number):
            return (number - 1) % 3 * CELL, (number - 1) // 3 * CELL

        board = whole(name)
        for left, top in (cell(number) for number in pieces if number > 0):
            board.box(left, top, CELL, CELL, 0, CREAM).box(left + 10, top + 10, CELL - 20, CELL - 20, 16, SAND)
            board.text("?", left + CELL / 2, top + CELL / 2, 120, ORANGE)
        choices = []
        for key, number in enumerate(pieces, 1):
            source = name if number > 0 else other
            file = self.file(f"{source}_{abs(number)}.png", lambda: whole(source).cropped(*cell(abs(number)), CELL, CELL))
            choices.append(file | {"key": key, "position": str(max(number, 0))})
        text = f"把{WORDS[name]}拼完整，再按绿色的按钮。"
        return 1, self.question(JIGSAW, OBSERVING, text, explain=self.banner(text), choiceList=choices,
                                topic=self.file(f"board_{name}.png", lambda: board), choiceNum="1" if len(pieces) == 4 else "2")


def build(out):
    out.art("drag/undo", round_button("undo", BLUE))
    out.art("drag/submit", round_button("check", GREEN, 220))
    q = DragQuestions(out, 8100, figures=WHOLE)

    def eater(animal, food):
        return animal, field(TOPIC).emoji(q.figure(animal), 284, 245, 330), food

    def counted(name, count):
        return f"{name}_x{count}", crowd(name, count), count

    def shadowed(name):
        return f"{name}_shadow", shaded(TOPIC, name, False), name

    q.lesson("drag-cards", "Drag a picture onto each card, ages 4 to 6", "carrot", OLDER,
             q.two_cards(NATURE, "它们爱吃什么？拖一拖。", [eater("rabbit", "carrot"), eater("cat", "fish")], ["fish", "ice_cream", "carrot"]),
             q.two_cards(COUNTING, "数一数，把数字拖过去。", [counted("apple", 3), counted("balloon", 5)], [3, 4, 5]),
             q.two_cards(OBSERVING, "找到影子的主人，拖一拖。", [shadowed("turtle"), shadowed("bike")], ["bike", "turtle", "sailboat"]))
    q.lesson("drag-small-right", "Drag the right one into the picture, ages 2 to 3", "fish", YOUNGER,
             q.serve(1, "rabbit", "carrot", "fish", "carrot"),
             q.serve(2, "cat", "fish", "fish", "banana"),
             q.match(3, "elephant", "turtle", "elephant", "bird"),
             q.match(4, "airplane", "red_car", "bike", "airplane"),
             q.match(5, "umbrella", "soccer", "umbrella", "bell", "balloon"),
             q.match(6, "banana", "apple", "grapes", "banana", "strawberry"))
    q.lesson("drag-small-free", "Drag whichever you like, ages 2 to 3", "gift", YOUNGER,
             q.treat(1, "pig", "apple", "watermelon"),
             q.treat(2, "elephant", "banana", "apple"),
             q.treat(3, "rabbit", "carrot", "strawberry", "apple"),
             q.treat(4, "turtle", "strawberry", "watermelon", "carrot"),
             q.treat(5, "cow", "apple", "carrot", "watermelon", "banana"),
             q.treat(6, "bird", "grapes", "strawberry", "apple", "watermelon"))
    q.lesson("drag-small-animated", "Drag a present to Tumbo, ages 2 to 3", "balloon", YOUNGER,
             q.gift(2, ["drum", "soccer"], "soccer"),
             q.gift(10, ["balloon", "red_car", "bell"]),
             q.gift(12, ["ice_cream", "airplane", "drum", "sailboat"], opening=False))
    q.lesson("drag-small-shadows", "Drag each one onto its shadow, ages 2 to 3", "turtle", YOUNGER,
             q.cells(13, (1200, 580), ["elephant", "fish"], ["fish", "elephant"]),
             q.cells(14, (1360, 660), ["banana", "red_car", "umbrella", "turtle"], ["turtle", "banana", "umbrella", "red_car"]))
    q.lesson("jigsaw-animals", "Jigsaws with four and six pieces, ages 4 to 6", "cat", OLDER,
             q.jigsaw("cat", "frog", [-5, 8, 2, -4]),
             q.jigsaw("dog", "pig", [6, -5, 2, -8, 4, 8]),
             q.jigsaw("steam_locomotive", "sailboat", [4, -5, 9, 6]))
