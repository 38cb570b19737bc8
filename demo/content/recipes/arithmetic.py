"""The arithmetic boards' built-in keys, and the lessons that do sums."""

import math

from kit.icons import icon
from kit.palette import CORAL, GREEN, INK, ORANGE, WHITE, WOOD, lighter
from kit.picture import Picture
from kit.widgets import slab
from recipes.single_choice import COUNTING, OLDER, Questions

ARITHMETIC = "5"
KEYPAD, EQUATION, FILL_IN, STEPS = "1234"
ADDING, ALL_FOUR, BRACKETS = "123"
FIRST_COURSE = 11100
WIDTH, HEIGHT = 930, 604
MARGIN = 36


def table():
    """The planks of a light wooden table, where the trays stand."""
    picture = Picture(WIDTH, HEIGHT, (lighter(WOOD, 0.68), lighter(WOOD, 0.58)))
    for index in range(1, 6):
        y = HEIGHT * index / 6
        picture.line([(0, y), (WIDTH, y)], lighter(WOOD, 0.5), 4)
    return picture


def trays(*groups, total=None):
    """A white tray for each group of things. A name that starts with "-" is crossed out; None is a hidden group."""
    picture = table()
    across, down = (WIDTH - MARGIN) / len(groups) - MARGIN, HEIGHT - 2 * MARGIN - (110 if total else 0)
    columns = {1: 3, 2: 2, 3: 1}[len(groups)]
    most_rows = max(math.ceil(len(things) / columns) for things in groups if things)
    pitch = 0.9 * min(across / columns, down / most_rows)
    for index, things in enumerate(groups):
        left = MARGIN + index * (across + MARGIN)
        x, y = left + across / 2, MARGIN + down / 2
        picture.box(left, MARGIN, across, down, 40, WHITE, lighter(WOOD, 0.3), 4)
        if things is None:
            picture.text("?", x, y, 220, ORANGE)
            continue
        rows = [things[start : start + columns] for start in range(0, len(things), columns)]
        for row_index, row in enumerate(rows):
            for column, name in enumerate(row):
                spot = (x + (column - (len(row) - 1) / 2) * pitch, y + (row_index - (len(rows) - 1) / 2) * pitch)
                picture.emoji(name.lstrip("-"), *spot, pitch * 0.88)
                if name.startswith("-"):
                    with picture.at(*spot, pitch / 100):
                        picture.line([(-38, 38), (38, -38)], WHITE, 14).line([(-38, 38), (38, -38)], INK, 7)
    return picture.text(total, WIDTH / 2, HEIGHT - 74, 76, INK) if total else picture


def build(out):
    out.art("arithmetic/ok", slab(160, 160, GREEN, 36).paste(icon("check", 90), 80, 75))
    out.art("arithmetic/delete", icon("backspace", 120, CORAL))
    q = Questions(out, FIRST_COURSE)

    def ask(sub_type, text, picture=None, solved=None, **content):
        content |= {"type": "0", "explain": q.banner(text), "audio": q.spoken(text)}
        if picture:
            content["topic"] = q.file(f"sum{len(q.files)}.png", lambda: picture)
        if solved:
            content |= {"isAnswer": "1", "answerTopic": q.file(f"solved{len(q.files)}.png", lambda: solved)}
        field_value, field_name = COUNTING
        record = {"quesType": ARITHMETIC, "fieldValue": field_value, "fieldName": field_name, "quesContent": content}
        return sub_type, record

    def equation(mode, text, answer, *groups):
        solved = trays(*groups, total=f"一共 {answer.split(',')[-1]} 个")
        return ask(EQUATION, text, trays(*groups), solved, answer=answer, pressMode=mode)

    def steps(mode, formula, *lines):
        operation = [{"item": line} for line in lines]
        return ask(STEPS, "一步一步算一算", formula=formula, operation=operation, pressMode=mode)

    fruit = ["apple"] * 2 + ["pear"]
    lessons = [
        ("sums-keypad", "Arithmetic: type the sum that the picture shows", "heavy_plus_sign", [
            ask(KEYPAD, "一共有几个苹果？写出算式", trays(["apple"] * 4, ["apple"] * 3), answer="4,+,3,7"),
            ask(KEYPAD, "还剩几个气球？写出算式", trays(["balloon"] * 3 + ["-balloon"] * 2), answer="5,-,2,3"),
        ]),
        ("sums-equation", "Arithmetic: write a whole equation, on each of the three keypads", "heavy_multiplication_x", [
            equation(ADDING, "一共有几个草莓？写出算式", "3,+,5,=,8", ["strawberry"] * 3, ["strawberry"] * 5),
            equation(ALL_FOUR, "一共有几个橘子？用乘法算", "2,*,3,=,6", *[["tangerine"] * 2] * 3),
            equation(BRACKETS, "两盘一共几个水果？用上括号", "(,2,+,1,),*,2,=,6", fruit, fruit),
        ]),
        ("sums-fill-in", "Arithmetic: fill in the missing numbers", "1234", [
            ask(FILL_IN, "看图填一填", trays(["star"] * 4, ["star"] * 5), formula="?,+,?,=,9", num1="4", num2="", num3="5"),
            ask(FILL_IN, "藏起来几条小鱼？", trays(["fish"] * 3, None, total="一共 5 条"),
                trays(["fish"] * 3, ["fish"] * 2, total="一共 5 条"), formula="3,+,?,=,5", num2="2"),
            ask(FILL_IN, "一共有几块饼干？", trays(["cookie"] * 6, ["cookie"] * 6), formula="?,+,?,=,?",
                num1="6", num2="6", num3="12"),
        ]),
        ("sums-steps", "Arithmetic: work a sum out line by line, on each of the three keypads", "pencil", [
            steps(ADDING, "2,+,3,+,4", "5,+,4", "9"),
            steps(ALL_FOUR, "3,+,5,*,2", "3,+,10", "13"),
            steps(BRACKETS, "(,1,+,3,),/,2", "4,/,2", "2"),
        ]),
    ]
    for name, description, tile, questions in lessons:
        q.lesson(name, description, tile, OLDER, *questions)
