"""The classification game: its boxes and sounds, and a lesson of one- and two-phase questions."""

from kit.palette import BLUE, CORAL, ORANGE, SAND, TEAL, WHITE, faded, lighter
from kit.picture import Picture
from kit.sound import chime, slide, speech
from kit.widgets import panel, round_button
from recipes.single_choice import NATURE, OLDER, WHOLE, Questions

CLASSIFICATION = "17"
AREA = (908, 440)


def area(color, sign=None):
    """A box with a shelf for five tiles."""
    picture = panel(*AREA, lighter(color, 0.75), color, 56).box(16, 212, 876, 204, 40, faded(WHITE, 0.55))
    return picture.paste(round_button(sign, color, 130), 805, 112) if sign else picture


class Sortings(Questions):
    def caption(self, word, sign):
        return self.file(f"box_{sign}.png", lambda: Picture(500, 156).emoji(sign, 95, 78, 110).text(word, 320, 78, 84, fit=310))

    def phase(self, suffix, tiles, text, *groups):
        """Each group is (word, sign, members)."""
        return {
            f"explain{suffix}": self.banner(text),
            f"explain{suffix}Audio": self.spoken(text),
            f"topic{suffix}": [self.caption(word, sign) for word, sign, _ in groups],
            **{
                f"answer{suffix}{number}": ",".join(str(tiles.index(name) + 1) for name in members.split())
                for number, (_, _, members) in enumerate(groups, 1)
            },
        }

    def sort(self, tiles, first, second=None):
        tiles = tiles.split()
        content = {
            "type": "0",
            "choiceList": [self.option(name) | {"key": key} for key, name in enumerate(tiles, 1)],
            **self.phase("Fst", tiles, *first),
            **(self.phase("Snd", tiles, *second) if second else {}),
        }
        return {"quesType": CLASSIFICATION, "fieldValue": NATURE[0], "fieldName": NATURE[1], "quesContent": content}


def build(out):
    out.pictures("Resources/sorting", {
        "area1": area(ORANGE),
        "area2": area(BLUE),
        "right": area(TEAL, "check"),
        "wrong": area(CORAL, "close"),
        "tile": panel(264, 264, WHITE, SAND, 48),
    })
    for name, sound in {
        "FollowAudio": slide(500, 800, 0.1),
        "IntoAudio": chime("G5 C6", 0.07, 0.3),
        "IntoFailAudio": slide(500, 260, 0.2),
        "ReplaceAudio": chime("C6 G5 C6", 0.07, 0.3),
        "FullAudio": speech("这里放满啦"),
        "RightAudio": chime("E5 G5 C6"),
        "WrongAudio": chime("E4 C4", 0.18, 0.45),
        "Wrong1Audio": speech("再想一想"),
        "Wrong2Audio": speech("我们来看看正确答案吧"),
    }.items():
        out.packaged(f"Resources/sorting/{name}.mp3", sound)

    q = Sortings(out, first_course=7210, figures=WHOLE)
    q.lesson("choice-sorting", "Classification: sort into two boxes, once or twice over", "package", OLDER,
             (1, q.sort("apple dog cat banana rabbit grapes",
                        ("把水果和动物分一分", ("水果", "cherries", "apple banana grapes"), ("动物", "feet", "dog cat rabbit")))),
             (1, q.sort("bird bus fish bee bike whale red_car octopus airplane sailboat",
                        ("把动物和交通工具分一分", ("动物", "feet", "bird fish bee whale octopus"),
                         ("交通工具", "vertical_traffic_light", "bus bike red_car airplane sailboat")),
                        ("它们谁会飞，谁会游？", ("天上飞", "partly_sunny", "bird bee"), ("水里游", "ocean", "fish whale octopus")))))
