"""The picture books of the shelf, as the course service lists them, and the lessons about what can go wrong on the
way from a start message to a book."""

import json

from kit import scenery
from kit.output import bundle, package
from kit.palette import CORAL, CREAM, GREEN, INK, NIGHT, ORANGE, PURPLE, WHITE, YELLOW, darker, faded
from kit.picture import Picture, thing
from kit.rigs import PROP_MOVES
from kit.skeleton import Skeleton
from kit.sound import chime, music, rustle, slide, speech
from kit.widgets import card
from recipes._adventure_art import standing_bear

EDITION, THEME = "4", "21"
NEW_BOOK, OLDER_BOOK = "3", "1"
MONTHS = "4_202409,5_202408,4_202408"
# What the service says of the shelf's books, which the shelf shows behind its copyright button.
SHELF_DATA = {"copyright": "书架上的绘本，版权归作者与画者所有，只供宝宝在家阅读。"}


def cover(title, animal):
    """A book's front: its animal in a meadow, and the title on a band. The animal stands high, between the band
    and the star badge that a classified shelf lays over the lower middle of the cover (from about y = 460 of the
    cover down), so that the whole face and body show above the badge."""
    picture = scenery.meadow(600, 800)
    picture.paste(figure(animal, 260), 300, 322)
    picture.box(30, 40, 540, 150, 40, fill=CREAM, stroke=ORANGE, width=8)
    return picture.text(title, 300, 115, 70, fill=INK, fit=500)


# The readers' page, in pixels: a page picture of this size fills the book.
PAGE = (2996, 1284)
HOT_PICTURE = 520
# The animals of a page stand in a row on the grass, clear of the arrows, and nearly a third of the page tall.
ANIMAL_LEFT, ANIMAL_STEP, ANIMAL_FLOOR, ANIMAL_SIZE = 0.3, 0.38, 0.72, 0.28
# The animal that moves stands a little larger over the painted one, so that none of the painted one shows.
MOVER = 1.3


WORDS_SIZE = 84


def animal_at(place):
    """Where a shelf book's page draws the `place`-th animal, in pixels of the page from its top left."""
    return PAGE[0] * (ANIMAL_LEFT + ANIMAL_STEP * place), PAGE[1] * ANIMAL_FLOOR


def pond(picture, x, y, width):
    """A pond seen from the bank, with two lily pads: the thing named "pond" of a page."""
    height = width * 0.22
    picture.ellipse(x, y, width / 2, height / 2, "#5fb8e0", "#3f8fbf", 10)
    picture.ellipse(x - width * 0.05, y - height * 0.12, width * 0.36, height * 0.26, "#86cdee")
    for dx, dy, r in ((-0.3, 0.05, 0.07), (0.28, -0.02, 0.06)):
        px, py, rx = x + dx * width, y + dy * height, r * width
        picture.ellipse(px, py, rx, rx * 0.42, "#6fbf5a", "#4f9a43", 5)
    return picture


def lily_pad(picture, x, y, width):
    """A lily pad seen from the bank, large enough for a frog to sit on, with its notch towards the viewer."""
    picture.ellipse(x, y, width / 2, width * 0.2, "#6fbf5a", "#4f9a43", 8)
    return picture.ellipse(x + width * 0.1, y + width * 0.1, width * 0.07, width * 0.05, "#5fb8e0")


# The animals whose emoji is only a head, drawn whole instead, `size` pixels tall.
WHOLE = {"bear": lambda size: standing_bear(round(size * 360 / 420), size),
         **{head: (lambda body: lambda size: thing(body, size))(body)
            for head, body in {"rabbit": "rabbit2", "cat": "cat2", "dog": "dog2", "pig": "pig2", "cow": "cow2",
                               "tiger": "tiger2", "monkey_face": "monkey"}.items()}}


def figure(name, size):
    """A thing of a page, `size` pixels tall: an animal whole, as the story shows it."""
    return WHOLE[name](size) if name in WHOLE else thing(name, size)


def page_picture(scene, things, words=()):
    """A page as printed: its scene, the things standing in it, and its narration across the top on a pale band, as
    a picture book prints its lines."""
    picture = scene(*PAGE)
    for name, x, y, size in things:
        if name == "pond":
            pond(picture, x, y, size)
        elif name == "lily_pad":
            lily_pad(picture, x, y, size)
        else:
            picture.paste(figure(name, size), x, y)
    if words:
        line_height, top = WORDS_SIZE * 1.35, 70
        band = line_height * len(words) + 50
        picture.box(PAGE[0] * 0.2, top, PAGE[0] * 0.6, band, 50, faded(WHITE, 0.72))
        for index, line in enumerate(words):
            picture.text(line, PAGE[0] / 2, top + 25 + line_height * (index + 0.5), WORDS_SIZE, INK,
                         fit=PAGE[0] * 0.56)
    return picture


# A reader's page arrows stand at its sides halfway down, so the trees at the sides of a page's meadow stay low,
# under them.
PAGE_TREES = ((0.04, 0.2), (0.11, 0.15), (0.95, 0.2))


def page_meadow(width, height):
    """The meadow of a page that a reader turns."""
    return scenery.meadow(width, height, trees=PAGE_TREES)


def evening(width, height):
    """The meadow after sunset: a deep sky with the moon and the first stars over darker grass."""
    picture = scenery.meadow(width, height, colors=(NIGHT, PURPLE), grass=darker(GREEN, 0.35), trees=PAGE_TREES)
    unit = min(width, height)
    for x, y in [(0.08, 0.12), (0.16, 0.3), (0.3, 0.08), (0.62, 0.1), (0.7, 0.32), (0.94, 0.4)]:
        picture.star(width * x, height * y, unit * 0.012, YELLOW, tips=4, waist=0.4)
    return picture.emoji("crescent_moon", width * 0.86, height * 0.2, unit * 0.16)


# What dresses a page of a shelf's book round its animals, as shares of the page (x, y, size by the height): low
# flowers at the sides and between the animals, and something in the sky and at the right, clear of the printed
# line at the top and of the page arrows, which stand at the sides halfway down.
DRESSING = {
    page_meadow: [("tulip", 0.13, 0.84, 0.12), ("blossom", 0.49, 0.86, 0.08), ("butterfly", 0.5, 0.4, 0.1),
                     ("sunflower", 0.8, 0.7, 0.22)],
    evening: [("house_with_garden", 0.8, 0.66, 0.3), ("blossom", 0.49, 0.86, 0.07), ("owl", 0.12, 0.8, 0.12)],
}


def shelf_page(words, animals, scene=page_meadow, things=()):
    """A page of a shelf's book: its animals in a row on the grass, where their hot spots stand, in a dressed scene,
    with its line printed at the top. `things` are more, each (name, x, y, size) as shares of the page."""
    placed = [(name, PAGE[0] * x, PAGE[1] * y, round(PAGE[1] * size)) for name, x, y, size in [*DRESSING[scene],
                                                                                              *things]]
    size = round(PAGE[1] * ANIMAL_SIZE)
    placed += [(animal, *animal_at(index), size) for index, animal in enumerate(animals)]
    return page_picture(scene, placed, [words])


def hot_spot_package(animal, number, move="bounce", place=0):
    """An animal that moves when it is touched, as a reader unpacks it, where page_picture draws the `place`-th, in
    the units of the page's picture from its middle."""
    left, top = animal_at(place)
    x, y = left - PAGE[0] / 2, PAGE[1] / 2 - top
    rig = Skeleton().part("body", figure(animal, round(PAGE[1] * ANIMAL_SIZE * MOVER)), at=(x, y))
    seconds, animate = PROP_MOVES[move]
    animate(rig.animation("animation", seconds))
    return package({"Android/spine.picturebook": bundle(rig.files(f"c_action_animation{number}_SkeletonData"))})


def hot_picture(name):
    """What a touched thing shows up close: the thing whole, clear of the edges, where the pop-up's frame, which
    takes the picture's size and shows through round it, and its sound button stand."""
    return Picture(HOT_PICTURE).emoji(name, HOT_PICTURE / 2, HOT_PICTURE / 2, HOT_PICTURE * 0.6)


def book_record(out, book_id, title, animal, pages, sub_type=NEW_BOOK, month=202409, week=1, start=None, folder=None):
    """A book of the list with every file that it names served. Each page is (words, animals, hot spots), a hot spot
    being (animal, kind), where kind "2" also shows a picture and "cartoon" brings an animation package too; a page
    may add its scene and more things to stand in it, as `shelf_page` takes them."""
    prefix = folder or f"book{book_id}"
    page_list = []
    for number, (words, animals, spots, *setting) in enumerate(pages):
        hot_list = []
        for k, (spot, kind) in enumerate(spots):
            place = animals.index(spot) if spot in animals else k
            hot = {**out.served(f"{prefix}/p{number}_{spot}.zip", hot_spot_package(spot, k + 1, place=place)),
                   "hotEffect": "2" if kind == "2" else "1"}
            if kind == "2":
                hot["hotPic"] = out.served(f"{prefix}/p{number}_{spot}.png", hot_picture(spot))
            if kind == "cartoon":
                hot["hotCartoon"] = out.served(f"{prefix}/p{number}_{spot}_run.zip",
                                               hot_spot_package(spot, k + 1, "sway", place))
            hot_list.append(hot)
        page_list.append({
            "backImg": out.served(f"{prefix}/p{number}.jpg", shelf_page(words, animals, *setting)),
            "hotResList": hot_list,
            "hotAudioList": [],
            "narrationAudioList": [out.served(f"{prefix}/p{number}.mp3", speech(words))],
            "avatarList": [],
            "dialogList": [],
        })
    content = {
        "bookTitle": title,
        "mainTitle": title,
        "bookTime": "3",
        "waitTime": "2",
        "bookCover": out.served(f"{prefix}/{prefix}_cover.png", cover(title, animal)),
        "pageList": page_list,
    }
    return {"id": book_id, "quesType": "19", "subType": sub_type, "weekId": week, "gameMonth": month,
            "startMonth": start or month, "modalName": "1", "quesContent": content}


def frog_book(out):
    return book_record(out, 77, "小青蛙跳荷叶", "frog", [
        # The frog and the clover stand on the banks of a pond wider than both.
        ("小青蛙住在池塘边，每天都要跳一跳。", ["frog", "four_leaf_clover"], [("frog", "cartoon")], page_meadow,
         [("pond", 0.49, 0.86, 1.0)]),
        # The pond fills the page's foot: the fish swims in it, and the frog sits on a lily pad that carries it.
        ("它跳到荷叶上，看见了一条小鱼。", ["fish", "frog"], [("frog", "1"), ("fish", "2")], page_meadow,
         [("pond", 0.49, 0.86, 2.3), ("lily_pad", 0.68, 0.85, 0.44)]),
        ("天黑了，小青蛙跳回家，明天再来玩。", ["frog"], [("frog", "1")], evening),
    ])


def cat_book(out):
    return book_record(out, 12, "小猫钓鱼", "cat", [
        ("小猫拿着鱼竿，去河边钓鱼。", ["cat", "fishing_pole_and_fish"], [("cat", "1")]),
    ], sub_type=OLDER_BOOK, month=202408, week=2)


SHELF_ANIMALS = [
    ("小狗找骨头", "dog2"), ("小兔拔萝卜", "rabbit2"), ("熊猫吃竹子", "panda_face"), ("小鸡捉虫子", "hatching_chick"),
    ("大象洗澡", "elephant"), ("猴子摘桃子", "monkey"), ("小猪盖房子", "pig2"), ("小鸭学游泳", "duck"),
    ("老虎过生日", "tiger2"), ("狮子睡午觉", "lion_face"), ("企鹅滑冰", "penguin"), ("蜗牛去旅行", "snail"),
]


def line(title):
    """A one-page book's line: its title as a sentence."""
    return title + "。"


# What a one-page book's page shows beside its animal, so that the picture shows what its line says, each
# (name, x, y, size) as shares of the page: the elephant stands in a pool and sprays water over its back, the dog
# has found its bone, the chick its bug.
SHELF_SETTINGS = {
    "大象洗澡": [("pond", 0.3, 0.86, 1.0), ("sweat_drops", 0.2, 0.5, 0.13), ("droplet", 0.28, 0.44, 0.07),
             ("droplet", 0.14, 0.62, 0.06)],
    "小鸭学游泳": [("pond", 0.3, 0.86, 1.0)],
    "小狗找骨头": [("meat_on_bone", 0.42, 0.84, 0.15)],
    "小兔拔萝卜": [("carrot", 0.43, 0.8, 0.16)],
    "小鸡捉虫子": [("bug", 0.41, 0.86, 0.09)],
    "猴子摘桃子": [("peach", 0.42, 0.83, 0.09), ("peach", 0.46, 0.86, 0.08)],
    "小猪盖房子": [("house", 0.48, 0.64, 0.38)],
    "老虎过生日": [("birthday", 0.45, 0.8, 0.2)],
    "狮子睡午觉": [("zzz", 0.38, 0.5, 0.1)],
}


def shelf_books(out, first_id, count, month, start=None):
    """Short books of one page each, for the shelves to have something to show."""
    return [book_record(out, first_id + number, title, animal,
                        [(line(title), [animal], [(animal, "1")], page_meadow, SHELF_SETTINGS.get(title, []))],
                        month=month, week=number % 4 + 1, start=start)
            for number, (title, animal) in enumerate(SHELF_ANIMALS[:count])]


def later_covers(out, ages, start):
    """The covers of books that open at later month ages, which the shelf shows grey."""
    animals = ["owl", "whale", "koala", "turtle"]
    return [{"gameMonth": str(age), "weekId": 1, "startMonth": str(start), "gameCover":
             out.served(f"later/{age}.png", cover("敬请期待", animals[number % len(animals)]))["url"]}
            for number, age in enumerate(ages)]


def dex_cards(out, books, read):
    """A card of the dex for each book, its picture and its spoken title; the `read` ones the child has read."""
    cards = []
    for number, book in enumerate(books):
        title = book["quesContent"]["bookTitle"]
        picture = out.served(f"dex/card{number}.png", Picture(300, 400, CREAM).paste(
            figure(DEX_ANIMALS[number % len(DEX_ANIMALS)], 240), 150, 170).text(title, 150, 350, 34, fill=INK, fit=280))
        sound = out.served(f"dex/card{number}.mp3", speech(title.replace(" ", "")))
        cards.append({"recordId": 900 + number if number in read else 0, "bookMonth": str(book["gameMonth"]),
                      "weekId": f"{number + 1:02}", "bookId": str(book["id"]), "atlasUrl": json.dumps(picture),
                      "atlasAudio": json.dumps([sound])})
    return cards


DEX_ANIMALS = ["frog", "dog", "rabbit", "panda_face", "hatching_chick", "elephant", "monkey", "pig", "duck", "tiger",
               "lion_face", "penguin", "snail"]


def build(out):
    for name, sound in {"bgm": music(0.32) * 0.5, "shelfNextPage": rustle(0.4), "enter": chime("C5 E5 G5"),
                        "openAtlas": slide(400, 900, 0.3), "dexPageTurn": rustle(0.3)}.items():
        out.packaged(f"Resources/books/{name}.mp3", sound)
    frog, cat = frog_book(out), cat_book(out)
    books = [cat, frog]

    def message(**changes):
        return {"isSpecialTheme": "2", "gameType": "1", "versionName": EDITION, "themeId": THEME, "bookID": "77",
                "InSpecialThemeType": "3", "versionMonthList": MONTHS, "courseId": "7400", **changes}

    def shelf(listed):
        return {"books": {f"{EDITION}_{THEME}": listed}}

    damaged = {**frog, "quesContent": {**frog["quesContent"]}}
    damaged["quesContent"]["pageList"] = [dict(page) for page in frog["quesContent"]["pageList"]]
    damaged["quesContent"]["pageList"][0]["backImg"] = {**damaged["quesContent"]["pageList"][0]["backImg"], "size": 1}
    empty = {**frog, "quesContent": {**frog["quesContent"], "pageList": []}}
    bad_cover = {**frog, "quesContent": {**frog["quesContent"],
                                         "bookCover": {**frog["quesContent"]["bookCover"], "size": 1}}}

    lessons = [
        ("error-shelf-book-id", "Error dialog: the host names a book by something that is not a number",
         "1234", message(bookID="七十七"), shelf(books)),
        ("error-shelf-unknown-book", "Error dialog: the book is not on the list", "mag", message(bookID="5"),
         shelf(books)),
        ("error-shelf-older-book", "Error dialog: a lesson opens only books of the newer kind", "closed_book",
         message(bookID="12", gameType="0"), shelf(books)),
        ("error-shelf-no-months", "Error dialog: the host sends no editions and months", "calendar",
         message(versionMonthList=""), shelf(books)),
        ("error-shelf-no-list", "Error dialog: the service has no books for this edition", "mailbox_with_no_mail",
         message(), {}),
        ("error-shelf-cover", "Error dialog: a cover never has the size it should", "frame_with_picture",
         message(bookID=""), shelf([cat, bad_cover])),
        ("error-shelf-damaged", "Error dialog: a page never has the size it should", "broken_heart", message(),
         shelf([cat, damaged])),
        ("error-shelf-empty", "Error dialog: the book has no pages", "page_facing_up", message(), shelf([cat, empty])),
    ]
    for name, description, tile, start, more in lessons:
        out.lesson(name, description, card(tile), message=start, **more)

    emvo = [frog, *shelf_books(out, 100, 12, 202409), cat]
    fimra = shelf_books(out, 200, 12, 202408)
    out.lesson("shelf-emvo", "The picture-book shelf of the Emvo edition, with the Fimra edition a pick away",
               cover("绘本书架", "books"), message=message(bookID=""),
               books={f"{EDITION}_{THEME}": emvo, "5_22": fimra}, data=SHELF_DATA)

    out.lesson("shelf-book", "One picture book that the host names, downloaded, read, and back to its shelf",
               cover("小青蛙跳荷叶", "frog"), message=message(bookID="77"), data=SHELF_DATA,
               books={f"{EDITION}_{THEME}": emvo})
    out.lesson("shelf-fimra", "The picture-book shelf of the Fimra edition: twelve books on two pages",
               cover("Fimra 书架", "panda_face"), message=message(bookID="", versionName="5", themeId="22",
                                                                  versionMonthList="5_202408"),
               data=SHELF_DATA, books={"5_22": fimra})

    # A course lesson of picture books opens the older shelf, which lists only the older kinds up to 2023/08.
    older = [book_record(out, book_id, title, animal, [(line(title), [animal], [(animal, "1")])], sub_type=kind,
                         month=month, week=1, folder=f"older{book_id}")
             for book_id, title, animal, kind, month in [
                 (12, "小熊过河", "bear", "1", 202305), (30, "小鸟唱歌", "bird", "2", 202306),
                 (7, "小羊回家", "sheep", "1", 202307), (5, "小鹿找妈妈", "deer", "2", 202308),
                 (40, "新书不在这里", "owl", "3", 202305), (41, "明年的书", "whale", "1", 202309)]]
    out.lesson("shelf-older", "The older picture-book shelf of a course lesson, three books a page",
               cover("我的书架", "bear"), message={"courseId": "7410", "versionName": EDITION, "themeId": THEME},
               modules={"1": older})

    # The things to make and play with, from edition "7"'s periphery shelf, on the production server.
    periphery = shelf_books(out, 400, 4, 202409)
    out.lesson("shelf-periphery", "The Emvo shelf with its dex, and the periphery shelf and its shop a toggle away",
               cover("周边绘本", "art"), message=message(bookID="", severType="0", isExp="0"),
               data=SHELF_DATA, books={f"{EDITION}_{THEME}": emvo, "7_135": periphery}, theme={"cards": dex_cards(out, emvo[:13], {0, 2})})
    classified = [{**book, "modalName": str(number % 3 + 1)} for number, book in enumerate(shelf_books(out, 500, 6, 202409))]
    out.lesson("shelf-classified", "The classified shelf, whose books wear a badge of one to three stars",
               cover("分类主题绘本", "star"), message=message(bookID="", severType="0", versionName="7", themeId="150"),
               data=SHELF_DATA, books={"7_150": classified})

    # The youngest children's edition goes by month age, and shows the books of the ages to come in grey.
    dessa = shelf_books(out, 300, 7, 26, start=202410)
    out.lesson("shelf-dessa", "The Dessa edition's shelf by month age, with the books still to come in grey",
               cover("按月龄读绘本", "baby_chick"),
               message=message(bookID="", versionName="3", themeId="122", period="1",
                               versionMonthList="4_202409", challengeMonth="26_202410,27_202411"),
               data=SHELF_DATA, books={"3_122": dessa, f"{EDITION}_{THEME}": emvo},
               covers={"3_122": later_covers(out, [28, 29, 30, 31], 202412)})
