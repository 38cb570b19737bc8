"""The picture books that the readers open from a course flow, their reader's frame, and the lessons about them."""

from kit import scenery
from kit.output import bundle, package
from kit.palette import CREAM, INK, SAND, WHITE, faded
from kit.picture import Picture, thing
from kit.skeleton import Skeleton
from kit.rigs import PROP_MOVES
from kit.sound import chime, music, rustle, silence, speech
from kit.widgets import card, panel
from recipes.book_shelf import (EDITION, PAGE, SHELF_DATA, THEME, book_record, figure, hot_picture, page_meadow,
                                page_picture)
from recipes.single_choice import OLDER, WHOLE, Questions

# The width of the older book's first page picture.
SCAN_WIDTH = 1000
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


def hot_spot(animal, number, at, moves, scale=1, size=300):
    """An animal `size` pixels tall standing at `at` (pixels of the page, from its top left) that moves when it is
    touched; `scale` is that of a page picture drawn smaller than the page."""
    x, y = at[0] - PAGE[0] / 2, PAGE[1] / 2 - at[1]
    rig = Skeleton().part("body", figure(animal, round(size * scale)), at=(x * scale, y * scale))
    for move in moves:
        seconds, animate = PROP_MOVES[move]
        animate(rig.animation(move, seconds))
    return package({"Android/spine.picturebook": bundle(rig.files(f"c_action_animation{number}_SkeletonData"))})


def picture_book(out, book_id, title, animal, pages, wait="2", book_time=""):
    """A newer book of the list. Each page is a dict: `scene`, `things` (scenery, each (name, x, y, size)), `words`
    (its narration, line by line), and `spots`, each a dict with `animal`, `at`, `kind` ("1" plays on the page, "2"
    opens its picture), `moves` (one or two animations), `sound`, and the flags `transition` and `auto`. Only the last
    hot spots of a page may lack a sound, since the clips are listed in the hot spots' order."""
    record = book_record(out, book_id, title, animal, [(title, [animal], [])])
    prefix = f"book{book_id}"
    page_list = []
    for number, page in enumerate(pages):
        hot_list, hot_audio = [], []
        for k, spot in enumerate(page.get("spots", [])):
            hot = {**out.served(f"{prefix}/p{number}_{k}.zip",
                                hot_spot(spot["animal"], k + 1, spot["at"], spot.get("moves", ["bounce"]),
                                         size=spot.get("size", 300))),
                   "hotEffect": spot.get("kind", "1"), "isTransition": spot.get("transition", False),
                   "animationIsTransition": spot.get("auto", False)}
            if spot.get("kind") == "2":
                hot["hotPic"] = out.served(f"{prefix}/p{number}_{k}.png", hot_picture(spot["animal"]))
            hot_list.append(hot)
            if "sound" in spot:
                hot_audio.append(out.served(f"{prefix}/p{number}_{k}.mp3", speech(spot["sound"])))
        page_list.append({
            "backImg": out.served(f"{prefix}/p{number}.jpg",
                                  page_picture(page["scene"], page.get("things", []), page.get("words", []))),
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
        # The frog sits on a lily pad in its pond, not on the water.
        {"scene": page_meadow, "things": [("pond", 1500, 1060, 1100), ("lily_pad", 1500, 1032, 380),
                                             ("four_leaf_clover", 2400, 1050, 160),
                                             ("mushroom", 700, 1060, 160),
                                             ("snail", 2050, 1110, 140), ("tulip", 2750, 1120, 150),
                                             ("butterfly", 2300, 560, 140), ("herb", 2250, 1140, 120)],
         "words": ["池塘边住着一只小青蛙。", "它想找一个好朋友。"],
         "spots": [{"animal": "frog", "at": (1500, 900), "sound": "呱呱呱，你好呀！"}]},
        {"scene": scenery.seaside, "words": ["小青蛙来到水边，看见了小鱼和小鸭。"],
         "things": [("sailboat", 2550, 640, 260), ("crab", 450, 1130, 170), ("shell", 2650, 1160, 130)],
         # The duck swims and the fish leaps in the sea's band, above the sand.
         "spots": [{"animal": "duck", "at": (2200, 800), "moves": ["bounce", "shake"], "sound": "嘎嘎嘎！"},
                   {"animal": "tropical_fish", "at": (900, 820), "kind": "2", "sound": "小鱼吐泡泡。"},
                   {"animal": "butterfly", "at": (1500, 420), "moves": ["float"], "sound": "蝴蝶飞呀飞。",
                    "auto": True}]},
        {"scene": scenery.night, "things": [("house_with_garden", 1500, 880, 420), ("evergreen_tree", 700, 820, 520),
                                            ("frog", 1900, 1060, 180), ("duck", 2150, 1050, 200)],
         "words": ["天黑了，好朋友们一起回家。"]},
    ])


def bear_dream(out):
    """Eight pages, for a book that is never held whole."""
    garden = [("sunflower", 600, 900, 300), ("tulip", 2400, 950, 240), ("deciduous_tree", 2750, 760, 620),
              ("bee", 850, 640, 110), ("butterfly", 2150, 560, 130)]
    return picture_book(out, 302, "小熊的一天", "bear", [
        {"scene": page_meadow, "things": garden, "words": ["早上，小熊醒来了。"],
         "spots": [{"animal": "bear", "at": (1500, 880), "moves": ["bounce"], "sound": "早上好！"}]},
        # An apple tree as tall as the page lets it be, with apples of an apple's size among its leaves; the one
        # that opens its picture hangs low on the crown, within a child's reach.
        {"scene": page_meadow, "words": ["小熊去摘苹果。"],
         "things": [("deciduous_tree", 2150, 690, 1180), ("apple", 1880, 470, 110), ("apple", 2400, 420, 100),
                    ("apple", 2250, 640, 100), ("apple", 1980, 300, 90)],
         "spots": [{"animal": "apple", "at": (2080, 600), "kind": "2", "size": 160, "sound": "红红的苹果。"},
                   {"animal": "bear", "at": (1000, 900), "moves": ["shake"], "sound": "真香呀！"}]},
        {"scene": scenery.seaside, "words": ["小熊来到海边。"],
         "things": [("sailboat", 2450, 640, 260), ("shell", 700, 1160, 140), ("bear", 1100, 1020, 300)],
         "spots": [{"animal": "turtle", "at": (1800, 1000), "moves": ["appear"], "transition": True,
                    "sound": "小乌龟探出了头。"}]},
        {"scene": scenery.seaside, "words": ["它和小鱼一起玩水。"],
         "things": [("bear", 1700, 1000, 320), ("whale", 2500, 700, 260), ("shell", 2700, 1160, 120)],
         "spots": [{"animal": "tropical_fish", "at": (1200, 950), "moves": ["float"], "sound": "哗啦啦！"}]},
        # The sun has no sound of its own: it turns once, silently.
        {"scene": page_meadow, "things": [("rainbow", 1500, 500, 700), ("bear", 1200, 1010, 320),
                                             ("tulip", 2300, 1110, 150), ("blossom", 800, 1120, 120)],
         "words": ["天上出现了彩虹。"],
         "spots": [{"animal": "sun_with_face", "at": (2500, 280), "moves": ["spin"]}]},
        {"scene": page_meadow, "words": ["小兔跑来找小熊。"],
         "things": [("bear", 1000, 960, 320), ("mushroom", 2400, 1080, 150), ("blossom", 600, 1110, 120)],
         "spots": [{"animal": "rabbit", "at": (1700, 900), "moves": ["bounce", "shake"], "sound": "一起玩吧！"}]},
        {"scene": scenery.night, "words": ["月亮出来了。"],
         "things": [("evergreen_tree", 2300, 780, 700), ("bear", 1100, 1010, 300)],
         "spots": [{"animal": "owl", "at": (2300, 500), "moves": ["sway"], "sound": "咕咕，咕咕。"}]},
        {"scene": scenery.night, "things": [("house_with_garden", 1500, 880, 420), ("evergreen_tree", 2400, 820, 520)],
         "words": ["小熊回家睡觉了。"],
         "spots": [{"animal": "bear", "at": (900, 950), "moves": ["sway"], "sound": "晚安！"}]},
    ])


def one_page(out):
    return picture_book(out, 303, "小鸡捉虫子", "hatching_chick", [
        {"scene": page_meadow, "words": ["小鸡在草地上捉虫子。"],
         "things": [("sunflower", 600, 900, 300), ("bug", 1900, 1110, 100), ("tulip", 2400, 1090, 160),
                    ("hatched_chick", 1100, 1020, 180)],
         "spots": [{"animal": "hatching_chick", "at": (1500, 900), "sound": "叽叽叽！"}]},
    ])


def older_book(out):
    """Four pages told as lines between a rabbit and a bear, some of them with a picture of what they speak of. The
    first page's picture is an older, smaller scan, 1000 pixels wide, which the reader scales to its page."""
    record = book_record(out, 305, "小兔和小熊", "rabbit", [("小兔和小熊", ["rabbit"], [])], sub_type="1")
    prefix = "book305"
    heads = [out.served(f"{prefix}/head_{name}.png", thing(name, 200)) for name in ("rabbit", "bear")]
    pages = [
        (scenery.meadow, [("bear", 2000, 900)], [("rabbit", "1")],
         [(1, "小熊，早上好！", None), (2, "小兔，早上好！\\n我们去玩吧。", None)]),
        (scenery.meadow, [("four_leaf_clover", 900, 1050), ("deciduous_tree", 1500, 820, 1000)], [("apple", "1")],
         [(1, "看，树上有红苹果。", "apple"), (2, "我来摘一个给你。", None)]),
        (scenery.seaside, [], [("tropical_fish", "1")],
         [(2, "我们去海边吧。", "sailboat"), (1, "海里有小鱼！", "tropical_fish")]),
        (scenery.night, [("house_with_garden", 1500, 880)], [],
         [(1, "天黑了，回家吧。", None), (2, "明天再一起玩！", "crescent_moon")]),
    ]
    page_list = []
    for number, (scene, things, spots, lines) in enumerate(pages):
        hot_list, hot_audio = [], []
        scale = SCAN_WIDTH / PAGE[0] if number == 0 else 1
        for k, (name, kind) in enumerate(spots):
            at = (1500 + 500 * k, 900)
            hot_list.append({**out.served(f"{prefix}/p{number}_{k}.zip",
                                          hot_spot(name, k + 1, at, ["bounce"], scale)),
                             "hotEffect": kind, "isTransition": False, "animationIsTransition": False})
            hot_audio.append(out.served(f"{prefix}/p{number}_{k}.mp3", speech("咚咚！")))
        dialog = []
        for j, (role, words, picture) in enumerate(lines):
            line = {"dialogAudio": out.served(f"{prefix}/p{number}_l{j}.mp3", speech(words.replace("\\n", ""))),
                    "dialogRole": role, "dialogContent": words}
            if picture:
                line["dialogPic"] = out.served(f"{prefix}/p{number}_l{j}.png", thing(picture, 220))
            dialog.append(line)
        # A thing is 420 pixels unless its entry gives a size: the apple's tree stands tall behind the apple.
        picture = page_picture(scene, [(*thing_entry, 420)[:4] for thing_entry in things])
        if scale != 1:
            picture = picture.resized(SCAN_WIDTH, round(PAGE[1] * scale))
        page_list.append({
            "backImg": out.served(f"{prefix}/p{number}.jpg", picture),
            "hotResList": hot_list, "hotAudioList": hot_audio, "narrationAudioList": [],
            "avatarList": heads, "dialogList": dialog,
        })
    content = {**record["quesContent"], "pageList": page_list, "fontSize": 64, "bookTime": ""}
    return {**record, "quesContent": content}


def build(out):
    out.art("books/page_back", page_back())
    out.art("books/strip", panel(600, 200, radius=60))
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

    bear, chick = bear_dream(out), one_page(out)
    books = {f"{EDITION}_{THEME}": [frog, bear, chick]}
    # A hot spot's package whose animation cannot be read.
    broken = {**chick, "id": 304, "quesContent": {**chick["quesContent"]}}
    page = dict(chick["quesContent"]["pageList"][0])
    page["hotResList"] = [{**page["hotResList"][0], **out.served(
        "book304/p0_0.zip", package({"Android/spine.picturebook": b"not a bundle"}))}]
    broken["quesContent"]["pageList"] = [page]

    next_cover = out.served("next_cover.png", page_picture(scenery.seaside, [("bear", 1500, 700, 800)]).resized(720, 495))
    out.lesson("book-flow3", "The third part of a course flow: an eight-page book, then the next lesson's card",
               card("bear"), message=message(bear, gameType="2", courseVersion="5", taskId="33"),
               data=SHELF_DATA, books=books, routes={
                   "/courseV3/queryNextCourseDetails": {"code": "200", "msg": "ok", "data": {
                       "courseName": "小熊的梦", "courseCover": next_cover["url"], "courseType": "2"}},
                   "/courseV3/queryCourseDetails": {"code": "200", "msg": "ok", "data": {
                       "studyInfo": {"obtainStar": 3}, "practiceInfo": {"obtainStar": 2}}}})
    out.lesson("book-one-page", "A one-page book opened from the shelf, which it returns to", card("hatching_chick"),
               message=message(chick, gameType="1"), data=SHELF_DATA, books=books)
    # A book of the things to make and play with, which a promotion page opens; its last page leads to the shop.
    out.lesson("book-periphery", "A periphery book opened from a promotion page, which hands back by itself",
               card("shopping_bags"), message=message(chick, gameType="", versionName="7", themeId="135",
                                                      InSpecialThemeType="31", severType="0",
                                                      versionMonthList="7_202409"),
               data=SHELF_DATA, books={"7_135": [chick]})
    older = older_book(out)
    out.lesson("book-older", "An older picture book told in lines between two friends, that reads itself",
               card("rabbit2"), message=message(older, gameType="1"),
               data=SHELF_DATA, books={f"{EDITION}_{THEME}": [*books[f"{EDITION}_{THEME}"], older]})
    # The card that the first end of the older book collects.
    card_picture = out.served("card305.png", card("rabbit2", 600, "小兔和小熊"))
    card_sound = out.served("card305.mp3", speech("你得到了一张新卡片！"))
    out.lesson("book-older-card", "The older book's first end: its collection card flies into the collection",
               card("star"), message=message(older, gameType="1"),
               data=SHELF_DATA, books={f"{EDITION}_{THEME}": [*books[f"{EDITION}_{THEME}"], older]},
               theme={"cards": [{"bookId": "305", "id": 9,
                                 "atlasUrl.json": {"name": "card305.png", **card_picture},
                                 "atlasAudio.json": [{"name": "card305.mp3", **card_sound}]}]})
    out.lesson("error-book-bundle", "Error dialog: a hot spot's animation is damaged, and the book is fetched anew",
               card("broken_heart"), message=message(broken),
               data=SHELF_DATA, books={f"{EDITION}_{THEME}": [*books[f"{EDITION}_{THEME}"], broken]})

    q = Questions(out, 7600, figures=WHOLE)

    def after_book(course, modules):
        """The parts of the flow that follow the book, by game type, each question (subType, record)."""
        return {game_type: [record | {"id": course * 100 + int(game_type) * 10 + number, "courseId": course,
                                      "period": OLDER, "subType": str(sub_type)}
                            for number, (sub_type, record) in enumerate(questions, 1)]
                for game_type, questions in modules.items()}

    course = next(q.courses)
    out.lesson("book-flow1", "A picture book of a course flow that reads itself, with animals to touch",
               card("frog"), message=message(frog, courseId=str(course), period=OLDER, studyId="31"),
               data=SHELF_DATA, books={f"{EDITION}_{THEME}": [frog]},
               modules=after_book(course, {"1": [(10, q.find("frog", "frog", "rabbit", "bird"))],
                                           "2": [(10, q.find("fish", "fish", "turtle"))]}))
