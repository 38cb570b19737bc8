"""The multiple-choice lessons: every grid of both age bands."""

from kit import scenery
from kit.palette import CREAM, GREEN, SKY, lighter
from kit.picture import Picture
from recipes.single_choice import NATURE, OBSERVING, OLDER, SCENE, WHOLE, YOUNGER, Questions, visitor

MULTIPLE_CHOICE = "3"


def jungle():
    """A clearing where a monkey lives, between palms at the sides."""
    width, height = SCENE
    picture = scenery.wave(Picture(width, height, (lighter(SKY, 0.2), CREAM)), 0.7, 0.03, 1, lighter(GREEN, 0.3), 2)
    picture.paste(scenery.cloud(150), 440, 80, alpha=0.9)
    return picture.emoji("palm_tree", 80, 310, 260).emoji("palm_tree", width - 50, 340, 200)


def meeting(animal, *others):
    """An animal at home, with whatever the answer adds beside it."""
    picture = jungle().emoji(animal, 300 if others else 440, 360, 340)
    for index, name in enumerate(others):
        picture.emoji(name, 640, 230 + index * 210, 190)
    return picture


class MultipleChoices(Questions):
    def all_of(self, text, *options, field=OBSERVING, **more):
        """The right options are marked with a star."""
        names = [option.rstrip("*") for option in options]
        question = self.ask(field, text, names[0], names, **more)
        keys = [str(key) for key, option in enumerate(options, 1) if option.endswith("*")]
        question["quesContent"]["answer"] = ",".join(keys)
        return question | {"quesType": MULTIPLE_CHOICE}


def build(out):
    q = MultipleChoices(out, first_course=7200, figures=WHOLE)
    fruit, flying, animals, vehicles = "把水果都找出来", "哪些能在天上飞？", "把小动物都找出来", "哪些可以坐着出门？"
    monkey = q.revealed("monkey", lambda found: meeting("monkey", *(("banana", "peach") if found else ())))
    frog = q.file("visit_frog.zip", lambda: visitor("frog"))

    q.lesson("choice-multiple", "Multiple choice: find them all and confirm, ages 4 to 6", "grapes", OLDER,
             (3, q.all_of("哪两个是水果？", "red_car", "apple*", "cat", "soccer", "grapes*", "umbrella", "bell", "bike")),
             (1, q.all_of("小猴子爱吃哪些东西？", "banana*", "soccer", "peach*", "bell", field=NATURE, **monkey)),
             (2, q.all_of(flying, "airplane*", "pig", "bird*", "turtle", "bee*", "red_car", field=NATURE)),
             (5, q.all_of("哪两个住在水里？", "fish*", "cat", "whale*", field=NATURE)),
             (4, q.all_of(vehicles, "bus*", "apple", "bike*", "dog", "sailboat*", "drum", "carrot", "airplane*",
                          "balloon", "cheese")),
             (1, q.all_of("谁也像青蛙一样会游泳？", "fish*", "cat", "turtle*", "chicken", field=NATURE, type="1",
                          topicResource=frog)))
    q.lesson("choice-small-multiple", "Multiple choice: find them all, ages 2 to 3", "banana", YOUNGER,
             (1, q.all_of(fruit, "apple*", "red_car", "soccer", "banana*", read_out=True)),
             (2, q.all_of(animals, "dog*", "balloon", "cat*", "umbrella", "rabbit*", "bell")),
             (5, q.all_of(flying, "bird*", "pig", "airplane*", field=NATURE)),
             (3, q.all_of(fruit, "bike", "grapes*", "drum", "cow", "watermelon*", "sunny", "frog", "strawberry*")),
             (4, q.all_of(animals, "pig*", "apple", "bell", "elephant*", "soccer", "red_car", "balloon", "turtle*",
                          "carrot", "umbrella")))
