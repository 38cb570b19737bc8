"""The paint games: the pencil box, the colouring pictures, and a lesson for each template."""

import functools
import random

from kit import rigs, scenery
from kit.mascot import add_mascot, perform
from kit.output import bundle, package
from kit.palette import BLUE, GREEN, INK, PINK, SAND, SKY, TEAL, WHITE, WOOD, YELLOW, darker, faded, lighter
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.sound import music, speech
from kit.widgets import disc, round_button, slab, star
from recipes.single_choice import YOUNGER, Questions

PAINTING = "9"
POSTER = (1900, 1080)
PAGE, WIDE_PAGE = (1000, 800), (1200, 800)

PENCILS = {"红色": "#ca1a1d", "橙色": "#ee7200", "黄色": "#ffe424", "绿色": "#0cb850", "蓝色": "#0097ee", "紫色": "#af69cc",
           "橡皮": WHITE}
PENCIL_PITCH = 150
# The scene puts the pencils' buttons where these put the pencils.
PENCIL_LENGTH, PENCIL_MIDDLE = 240, -190

# Wider than half of any stroke, so that it hides whatever spills out of a region.
BORDER = 44
NOT_YET = "#efebe4"


def face(p, x, y, size=1):
    with p.at(x, y, size):
        p.circle(-42, 0, 11, INK).circle(42, 0, 11, INK).arc(0, 4, 26, 30, 150, INK, 8)


class Figure:
    """A colouring picture. Its regions are lists of shapes about the page's middle, and later ones lie on top."""

    def __init__(self, *regions, details=lambda p: p):
        self.regions, self.details = regions, details

    @staticmethod
    def trace(p, shapes, **paint):
        with p.at(*p.center):
            for kind, *numbers in shapes:
                getattr(p, kind)(*numbers, **paint)

    def outline(self, step, page):
        """Open where the regions up to `step` are, and covered where the later ones will be."""
        p = Picture(*page)
        for color, border in ((SAND, BORDER + 5), (WHITE, BORDER)):
            self.trace(p, sum(self.regions, []), fill=color, stroke=color, width=border * 2)
        for index, shapes in enumerate(self.regions):
            self.trace(p, shapes, fill=NOT_YET, stroke=INK, width=22)
            if index > step:
                self.trace(p, shapes, fill=NOT_YET)
                continue
            with p.erasing():
                self.trace(p, shapes, fill=WHITE)
        with p.at(*p.center):
            self.details(p)
        return p

    def region(self, index, page):
        """Striped, to say: paint here."""
        p, outside = Picture(*page, "#fffdf2"), Picture(*page, WHITE)
        for x in range(-page[1], page[0], 60):
            p.line([(x, page[1]), (x + page[1], 0)], lighter(YELLOW, 0.6), 18)
        with outside.erasing():
            self.trace(outside, self.regions[index], fill=WHITE)
        self.trace(outside, sum(self.regions[index + 1 :], []), fill=WHITE)
        with p.erasing():
            return p.paste(outside, *p.center)


FIGURES = {
    "cake": Figure(
        [("box", -370, 90, 740, 230, 50)],
        [("box", -260, -120, 520, 210, 46)],
        [("star", 0, -220, 128)],
        details=lambda p: face(p, 0, 190, 1.2),
    ),
    "ice_cream": Figure(
        [("polygon", [(-190, 0), (190, 0), (0, 335)])],
        [("circle", 0, -150, 185), ("box", -240, -70, 480, 110, 55)],
        details=lambda p: face(p, 0, -110, 1.2),
    ),
    "house": Figure(
        [("box", -290, -30, 580, 350, 16)],
        [("polygon", [(-390, -30), (0, -320), (390, -30)])],
        [("box", -200, 90, 170, 230, 30), ("circle", 135, 130, 85)],
    ),
    "fish": Figure(
        [("polygon", [(180, 0), (470, -200), (420, 0), (470, 200)]), ("polygon", [(-190, -150), (20, -320), (90, -120)])],
        [("ellipse", -80, 10, 350, 220)],
        details=lambda p: p.circle(-270, -40, 20, INK).arc(-320, 20, 60, 40, 110, INK, 9),
    ),
    "boat": Figure(
        [("polygon", [(-10, -290), (-10, 70), (-270, 70)]), ("polygon", [(40, -220), (250, 70), (40, 70)])],
        [("polygon", [(-320, 100), (320, 100), (220, 270), (-220, 270)])],
        details=lambda p: p.line([(15, -310), (15, 92)], INK, 14),
    ),
    "apple": Figure(
        [("ellipse", -110, 50, 220, 260), ("ellipse", 110, 50, 220, 260)],
        details=lambda p: face(p.line([(0, -180), (24, -250)], INK, 18).ellipse(95, -270, 70, 32, GREEN, INK, 9, -25), 0, 60, 1.6),
    ),
    "heart": Figure(
        [("circle", -160, -110, 190), ("circle", 160, -110, 190), ("polygon", [(-296, 22), (0, -110), (296, 22), (0, 320)])],
        details=lambda p: face(p, 0, 10, 1.6),
    ),
    "star": Figure([("star", 0, 30, 350)], details=lambda p: face(p, 0, 20, 1.4)),
}


def pencil(color):
    """A short, fat pencil, whole on the screen beside the widest picture even when it is pulled out."""
    p = Picture(PENCIL_LENGTH, 130)
    if color == WHITE:
        return p.box(14, 14, 212, 102, 30, WHITE, darker(PINK), 6).box(104, 14, 122, 102, 10, PINK, darker(PINK), 6)
    p.polygon([(14, 65), (94, 16), (94, 114)], lighter(WOOD, 0.6), darker(WOOD), 5)
    p.polygon([(14, 65), (48, 44), (48, 86)], color, color, 8)
    return p.box(90, 14, 136, 102, 8, color, darker(color), 5).box(100, 30, 120, 20, 10, faded(WHITE, 0.35))


def pencil_box():
    """Each animation pulls one pencil out to the left of the others, and says its name. The box's node stands on the
    screen's right edge, and the pencils' right ends lie well inside it."""
    rig = Skeleton()
    for index, (name, color) in enumerate(PENCILS.items()):
        rig.part(name, pencil(color), at=(PENCIL_MIDDLE, (len(PENCILS) // 2 - index) * PENCIL_PITCH))
        rig.animation(str(index + 1), 0.4).move(name, (0, 0), (-70, 0), (-55, 0)).event(name)
    return bundle(rig.files(), {f"{name}.mp3": speech(name) for name in PENCILS})


def crayon():
    p, chance = Picture(64, 64, WHITE), random.Random(3)
    for _ in range(90):
        p.ellipse(chance.uniform(4, 60), chance.uniform(4, 60), chance.uniform(1.5, 4), 0.8, faded(INK, 0.09))
    return p


def magnifier(*strokes):
    p = disc(150).paste(slab(135, 135, TEAL), 75, 75)
    p.circle(68, 64, 30, None, WHITE, 9).line([(91, 87), (110, 106)], WHITE, 12)
    for points in strokes:
        p.line(points, WHITE, 8)
    return p


def still(picture, zoom=1):
    return rigs.prop(picture, zoom, animation="still")


def stage(action, loop1, loop2, **sounds):
    layers = {"action": action, "loop1": loop1, "loop2": loop2}
    files = [rig.files(f"{name}_SkeletonData") for name, rig in layers.items()]
    return bundle(*files, {f"{name}.mp3": sound for name, sound in sounds.items()})


@functools.cache
def opening():
    host = add_mascot(Skeleton(), at=(-150, -80)).part("palette", thing("art", 300), at=(260, -60))
    perform(host, "hello", "wave", 2.2).rotate("palette", 0, 10, -10, 0).event("invite", 0.1)
    crayons = Skeleton().part("body", thing("crayon", 170), at=(430, 170))
    crayons.animation("float", 2).move("body", (0, 0), (0, 24), (0, 0))
    return stage(host, crayons, still(scenery.room(870, 570), 2), invite=speech("猜猜今天画什么？"))


def celebration():
    sparkles = rigs.burst("animation", pictures=[star(90)], radius=1250, seconds=2.4, count=16)
    return stage(rigs.confetti("animation"), sparkles, still(Picture(4)))


def sea(figure, zoom):
    """The water round the finished fish, with a hole where the fish and its white rim lie, so that the painting shows
    through it unchanged. Drawn `zoom` times smaller than it is shown, wide enough for any screen."""
    width, height = 2000, 1200
    p = Picture(width, height, (lighter(SKY, 0.2), lighter(BLUE, 0.35), BLUE))
    for x, lean in ((0.2, 90), (0.45, 140), (0.72, 110)):
        p.polygon([(width * x - 40, 0), (width * x + 40, 0), (width * x + lean + 90, height * 0.8),
                   (width * x + lean - 60, height * 0.8)], faded(WHITE, 0.12))
    floor = scenery.wave(Picture(width, height), 0.5 + 300 / height / zoom, 0.012, 4, (lighter(SAND, 0.2), SAND))
    p.paste(floor, width / 2, height / 2)
    for x, y, radius in ((0.12, 0.2, 16), (0.15, 0.12, 10), (0.86, 0.3, 14), (0.9, 0.2, 9), (0.6, 0.1, 12)):
        p.circle(width * x, height * y, radius, faded(WHITE, 0.35), faded(WHITE, 0.8), 3)
    with p.erasing(), p.at(*p.center, 1 / zoom):
        for shapes in figure.regions:
            for kind, *numbers in shapes:
                getattr(p, kind)(*numbers, fill=WHITE, stroke=WHITE, width=(BORDER + 5) * 2)
    return p


def aquarium():
    """Weeds and friends gather round the fish in a sea, and stay for the poster. A phone shows only 480 below the fish's
    middle and its saved notice covers the lowest 60 of that at the left, so the crab and the shell keep to the sides
    and above it, on the sand, where the weed grows too."""
    zoom = 1.6
    friends = Skeleton().part("sea", sea(FIGURES["fish"], zoom), zoom=zoom)
    places = {"herb": (-780, -290), "crab": (-540, -315), "shell": (660, -315), "octopus": (750, -140),
              "blowfish": (-640, 250)}
    for name, place in places.items():
        friends.part(name, thing(name, 200), at=place)
    arrive = friends.animation("arrive", 2.2)
    for index, name in enumerate(places):
        arrive.scale(name, {0: 0, index * 0.15 + 0.01: 0, index * 0.15 + 0.2: 1.2, index * 0.15 + 0.3: 1})
    bubble = Picture(60).circle(30, 30, 26, faded(SKY, 0.6), BLUE, 4)
    return stage(friends, rigs.burst("rise", pictures=[bubble], radius=700, seconds=2), still(Picture(4)))


def voyage():
    """Waves roll past in front of the boat. Sky and sea run past the edges of any screen, phone or pad."""
    water = scenery.wave(Picture(1200, 320), 0.08, 0.05, 10, (faded(BLUE, 0.9), BLUE))
    waves = Skeleton().part("water", water, at=(0, -460), zoom=2)
    waves.animation("roll", 1.2).move("water", (120, 0), (-120, 0), linear=True)
    gull = Skeleton().part("gull", thing("dove", 130), at=(420, 260))
    gull.animation("glide", 1)
    return stage(gull, waves, still(scenery.sky(1100, 700), 2))


def party():
    p = scenery.room(*POSTER).emoji("balloon", 330, 330, 300, -12).emoji("gift", 1590, 830, 260).emoji("tada", 1600, 300, 240)
    return p.paste(slab(1000, 70, WOOD, 24), 950, 900)


def shop_window():
    """Lies over the painting, which shows through its window."""
    p = scenery.room(*POSTER, PINK, plant=False).box(480, 130, 940, 900, 60, WHITE)
    with p.erasing():
        p.box(510, 160, 880, 840, 40, WHITE)
    for stripe in range(8):
        p.box(430 + stripe * 130, 30, 130, 150, 46, (PINK, WHITE)[stripe % 2], darker(PINK), 5)
    return p.emoji("lollipop", 260, 600, 280, -15).emoji("candy", 300, 880, 150, 20).emoji("doughnut", 1650, 640, 260)


def dotted_scales():
    p = Picture(*WIDE_PAGE)
    p.pen.set_dash([1, 22])
    for x in (400, 510, 620):
        p.arc(x, 410, 170, -50, 50, faded(INK, 0.6), 10)
    return p


class Paintings(Questions):
    def pages(self, names, page):
        steps = [(name, step) for name in names for step in range(len(FIGURES[name].regions))]
        return {
            f"{kind}List": [
                self.file(f"{name}_{kind}{step}.png", lambda: getattr(FIGURES[name], kind)(step, page)) for name, step in steps
            ]
            for kind in ("region", "outline")
        }

    def stickers(self, figure, page, *slots):
        """A slot is the thing, its word, and where on the picture each of its stickers lands."""
        lists = {"choiceList": [], "answerList": [], "dottedList": [], "dottedAudioList": []}
        for answer, (name, word, *places) in enumerate(slots, 1):
            lists["dottedList"].append(self.file(f"gone_{name}.png", lambda: thing(name, 200).tinted(NOT_YET)))
            for x, y in places:
                key = {"key": len(lists["choiceList"]) + 1, "answer": answer}
                landed = Picture(*page).emoji(name, page[0] / 2 + x, page[1] / 2 + y, 130)
                lists["choiceList"].append(self.file(f"sticker_{name}.png", lambda: thing(name, 200)) | key)
                lists["answerList"].append(self.file(f"{figure}_with{key['key']}.png", lambda: landed) | key)
                lists["dottedAudioList"].append(self.spoken(word))
        return lists | {"dragMusic": self.spoken("把贴纸拖到画上吧")}

    def paint(self, text, names, page=PAGE, animation=None, **more):
        bundles = {"Android/spine.paint": opening()} | ({"Android/spine.paint_animation": animation} if animation else {})
        content = {
            "audio": self.spoken(text),
            "startResource": self.file(f"{names[0]}.zip", lambda: package(bundles)),
            "resource": self.file("celebration.zip", lambda: package({"Android/spine.paint_poster": celebration()})),
            "posterMusic": self.file("party.mp3", lambda: music(0.2)),
            **self.pages(names, page),
            **more,
        }
        return {"quesType": PAINTING, "fieldValue": 5, "fieldName": "艺术", "quesContent": content}

    def topic(self, draw, name):
        return self.file(f"{name}.png", draw)


def build(out):
    minus, upright = [(55, 64), (81, 64)], [(68, 51), (68, 77)]
    out.pictures("Resources/PaintGame", {
        "paper": scenery.polka(256, "#fff0c2"),
        "Material/Crayon": crayon(),
        "next": round_button("forward", GREEN, 240),
        "zoom_in": magnifier(minus, upright),
        "zoom_out": magnifier(minus),
        "hand": round_button("raised_hand", TEAL, 150),
    })
    box = pencil_box()
    for platform in ("Android", "IOS"):
        out.packaged(f"Spine/{platform}/Pencil/pencil.pencil", box)

    q = Paintings(out, first_course=10100)
    fruit = q.stickers("cake", PAGE, ("strawberry", "草莓", (-190, -170), (190, -170)), ("cherries", "樱桃", (0, -15)))
    sweets = q.stickers("ice_cream", PAGE, ("cherries", "樱桃", (20, -320)), ("lollipop", "棒棒糖", (190, -240)))
    crew = q.stickers("boat", WIDE_PAGE, ("anchor", "船锚", (0, 185)), ("bird", "小鸟", (280, 45)))
    meadow = q.topic(lambda: scenery.meadow(*POSTER), "meadow")

    q.lesson("paint-cake", "Painting: colour a cake and decorate it with fruit", "birthday", YOUNGER,
             (1, q.paint("给蛋糕涂上颜色吧", ["cake"], topic=q.topic(party, "party"), hasCartoon="1", yAxis=-40, **fruit)))
    q.lesson("paint-ice-cream", "Painting: an ice cream for the shop window", "icecream", YOUNGER,
             (4, q.paint("给冰淇淋涂上颜色吧", ["ice_cream"], topic=q.topic(shop_window, "shop"), isPrepose="1", yAxis=-70,
                         zoomScale="0.9", **sweets)))
    q.lesson("paint-house", "Painting: colour a house for the meadow", "house_with_garden", YOUNGER,
             (2, q.paint("给小房子涂上颜色吧", ["house"], topic=meadow, zoomScale="0.8", yAxis=-60)))
    q.lesson("paint-fish", "Painting: colour a fish, and its friends arrive", "tropical_fish", YOUNGER,
             (3, q.paint("给小鱼涂上颜色吧", ["fish"], WIDE_PAGE, aquarium(), dottedList=[q.file("scales.png", dotted_scales)])))
    q.lesson("paint-surprise", "Painting: a different picture each time", "art", YOUNGER,
             (5, q.paint("选一个喜欢的颜色涂一涂吧", ["apple", "heart", "star"], topic=meadow, zoomScale="0.9")))
    q.lesson("paint-boat", "Painting: colour a boat and watch it sail", "sailboat", YOUNGER,
             (6, q.paint("给小船涂上颜色吧", ["boat"], WIDE_PAGE, voyage(), zoomScale="0.8", **crew)))
