"""The picture books that the readers open from a course flow, their reader's frame, and the lessons about them."""

from kit import scenery
from kit.output import bundle, package
from kit.palette import CREAM, INK, SAND, WHITE, faded
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.rigs import PROP_MOVES
from kit.sound import chime, music, rustle, silence, speech
from kit.widgets import card
from recipes.book_shelf import EDITION, THEME, book_record

PAGE = (2996, 1284)
MOVES = {"bounce", "shake", "float", "sway", "appear", "spin"}


def page_back():
    """The back of a sheet: plain paper, a little darker towards the spine."""
    picture = Picture(*PAGE, (CREAM, SAND))
    return picture.box(40, 40, PAGE[0] - 80, PAGE[1] - 80, 60, stroke=faded(INK, 0.12), width=8)


def shadow(dark_on_right):
    """A soft shadow along the fold, on the side it is darkest."""
    picture = Picture(256, 64)
    for x in range(256):
        darkness = (x if dark_on_right else 255 - x) / 255
        picture.box(x, 0, 1, 64, fill=faded(INK, 0.4 * darkness ** 8))
    return picture


def hot_spot(animal, number, at, moves):
    """An animal standing at `at` (pixels of the page, from its top left) that moves when it is touched."""
    x, y = at[0] - PAGE[0] / 2, PAGE[1] / 2 - at[1]
    rig = Skeleton().part("body", thing(animal, 300), at=(x, y))
    for move in moves:
        seconds, animate = PROP_MOVES[move]
        animate(rig.animation(move, seconds))
    return package({"Android/spine.picturebook": bundle(rig.files(f"c_action_animation{number}_SkeletonData"))})


def page_picture(scene, things):
    picture = scene(*PAGE)
    for name, x, y, size in things:
        picture.paste(thing(name, size), x, y)
    return picture


def picture_book(out, book_id, title, animal, pages, wait="2", book_time=""):
    """A newer book of the list. Each page is a dict: `scene`, `things` (scenery, each (name, x, y, size)), `words`
    (its narration, line by line), and `spots`, each a dict with `animal`, `at`, `kind` ("1" plays on the page, "2"
    opens its picture), `moves` (one or two animations), `sound`, and the flags `transition` and `auto`."""
    record = book_record(out, book_id, title, animal, [(title, [animal], [])])
    prefix = f"book{book_id}"
    page_list = []
    for number, page in enumerate(pages):
        hot_list, hot_audio = [], []
        for k, spot in enumerate(page.get("spots", [])):
            hot = {**out.served(f"{prefix}/p{number}_{k}.zip",
                                hot_spot(spot["animal"], k + 1, spot["at"], spot.get("moves", ["bounce"]))),
                   "hotEffect": spot.get("kind", "1"), "isTransition": spot.get("transition", False),
                   "animationIsTransition": spot.get("auto", False)}
            if spot.get("kind") == "2":
                hot["hotPic"] = out.served(f"{prefix}/p{number}_{k}.png", card(spot["animal"], 520))
            hot_list.append(hot)
            if "sound" in spot:
                hot_audio.append(out.served(f"{prefix}/p{number}_{k}.mp3", speech(spot["sound"])))
        page_list.append({
            "backImg": out.served(f"{prefix}/p{number}.jpg", page_picture(page["scene"], page.get("things", []))),
            "hotResList": hot_list,
            "hotAudioList": hot_audio,
            "narrationAudioList": [out.served(f"{prefix}/p{number}_n{j}.mp3", speech(words))
                                   for j, words in enumerate(page.get("words", []))],
            "avatarList": [],
            "dialogList": [],
        })
    content = {**record["quesContent"], "pageList": page_list, "waitTime": wait, "bookTime": book_time}
    return {**record, "quesContent": content}


def frog_friends(out):
    return picture_book(out, 301, "小青蛙找朋友", "frog", [
        {"scene": scenery.meadow, "things": [("four_leaf_clover", 2400, 1050, 160)],
         "words": ["池塘边住着一只小青蛙。", "它想找一个好朋友。"],
         "spots": [{"animal": "frog", "at": (1500, 900), "sound": "呱呱呱,你好呀!"}]},
        {"scene": scenery.seaside, "words": ["小青蛙来到水边,看见了小鱼和小鸭。"],
         "spots": [{"animal": "duck", "at": (2200, 950), "moves": ["bounce", "shake"], "sound": "嘎嘎嘎!"},
                   {"animal": "tropical_fish", "at": (900, 950), "kind": "2", "sound": "小鱼吐泡泡。"},
                   {"animal": "butterfly", "at": (1500, 420), "moves": ["float"], "sound": "蝴蝶飞呀飞。",
                    "auto": True}]},
        {"scene": scenery.night, "things": [("house_with_garden", 1500, 880, 420)],
         "words": ["天黑了,好朋友们一起回家。"]},
    ])


def build(out):
    out.art("books/page_back", page_back())
    out.art("books/shadow_dark_right", shadow(True))
    out.art("books/shadow_dark_left", shadow(False))
    out.packaged("Resources/books/pageTrun.mp3", rustle(0.45))
    out.packaged("Resources/books/switchPageAudio.mp3", rustle(0.3) + chime("E5"))
    out.packaged("Resources/books/currPageAudioTurn.mp3", speech("我们翻到下一页吧。"))
    out.packaged("Resources/books/showDex.mp3", chime("C5 E5 G5 C6"))
    out.packaged("Resources/books/huiben_end.mp3", chime("G5 E5 C5 E5 G5 - C6", step=0.16) + silence(0.2))

    frog = frog_friends(out)

    def message(book, **changes):
        return {"isSpecialTheme": "2", "gameType": "0", "versionName": EDITION, "themeId": THEME,
                "bookID": str(book["id"]), "InSpecialThemeType": "3", "versionMonthList": "4_202409",
                "courseId": "7400", "courseMonth": "202409", "gameTogether2309": "1", **changes}

    out.lesson("book-flow1", "A picture book of a course flow that reads itself, with animals to touch",
               card("frog"), message=message(frog), books={f"{EDITION}_{THEME}": [frog]})
