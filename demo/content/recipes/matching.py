"""The flip-card and line-matching lessons."""

from kit.picture import Picture
from recipes.single_choice import COUNTING, NATURE, OBSERVING, OLDER, WHOLE, Questions

FLIP, LINE = "6", "11"


class Matching(Questions):
    def question(self, kind, field, text, **more):
        content = {"type": "0", "explain": self.banner(text), "audio": self.spoken(text), **more}
        return {"quesType": kind, "fieldValue": field[0], "fieldName": field[1], "quesContent": content}

    def picture(self, value):
        """A thing, a numeral, or (thing, count)."""
        if not isinstance(value, tuple):
            return self.option(value)
        name, count = value

        def heap():
            picture, columns = Picture(440), min(count, 2)
            # One or two things fill the card as well as four do, so that a single apple is not lost in it.
            size = {1: 250, 2: 175}.get(count, 135)
            for index in range(count):
                row, column = divmod(index, columns)
                across, rows = min(columns, count - row * columns), (count + 1) // 2
                # Up and to the left of the middle, clear of the corner where the card's tick lands.
                picture.emoji(name, 200 + (column - (across - 1) / 2) * (size + 15), 200 + (row - (rows - 1) / 2) * 150, size)
            return picture

        return self.file(f"{name}_x{count}.png", heap)

    def flip(self, text, *names):
        cards = [self.picture(name) | {"key": key, "isSame": names.index(name) + 1} for key, name in enumerate(names, 1)]
        return self.question(FLIP, OBSERVING, text, choiceList=cards)

    def join(self, field, text, pairs, order):
        """`order` is that of the bottom row, by the pairs' numbers."""
        tops, bottoms = zip(*pairs)
        return self.question(
            LINE, field, text,
            choiceList1=[self.picture(top) | {"key": key} for key, top in enumerate(tops, 1)],
            choiceList2=[self.picture(bottoms[n - 1]) | {"key": key, "answer": n} for key, n in enumerate(order, 1)],
        )


def build(out):
    q = Matching(out, 8400, figures=WHOLE)
    q.lesson("flip-pairs", "Flip cards: remember the pictures and find the pairs", "panda_face", OLDER,
             (1, q.flip("记住位置，翻出一样的水果", "apple", "banana", "grapes", "banana", "grapes", "apple")),
             (1, q.flip("记住位置，翻出一样的动物", "panda_face", "frog", "panda_face", "pig", "frog", "pig")))
    meals = [("rabbit", "carrot"), ("cat", "fish"), ("monkey_face", "banana")]
    amounts = [(1, ("apple", 1)), (2, ("balloon", 2)), (3, ("strawberry", 3)), (4, ("soccer", 4))]
    q.lesson("line-pairs", "Line matching: join what belongs together", "carrot", OLDER,
             (1, q.join(NATURE, "连一连，它们爱吃什么？", meals, (2, 3, 1))),
             (1, q.join(COUNTING, "数一数，和数字连起来", amounts, (2, 1, 4, 3))))
