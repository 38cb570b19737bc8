"""Preload phase 3: the two thinking maps, and the buttons of the phone game's exit panel."""

from kit import rigs
from kit.mascot import mascot
from kit.palette import BLUE, CREAM, GRAY, GREEN, INK, ORANGE, SAND, SKY, WHITE, YELLOW, darker, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow, room
from kit.sound import speech
from kit.widgets import round_button, slab, stars
from kit.mascot import portrait
from recipes.common_set import OTHER, chest, treasure
from recipes.letter_map_set import bubble

# Where the map's levels and its box stand, in the design's units from its middle, as the walking map has them.
STOPS = [(-560, 300), (110, 300), (-650, -400), (-250, -70), (110, -430), (645, 110), (650, -400)]
# The meadow's trees, as shares of its width, and their heights: out at the sides, where only a phone shows them.
TREES = ((0.13, 0.2), (0.18, 0.3), (0.87, 0.17))
REWARDS = {"car": "red_car", "lion": "lion_face", "teacher": "books", "bear": "bear", "zirra": "unicorn"}


def stops_map():
    """The way over the map with its six numbered stops and the box at its end, at half the design's size."""
    p = Picture(1498, 642)
    at = [(749 + x / 2, 321 - y / 2) for x, y in STOPS]
    p.line(at, lighter(SAND, 0.2), 26)
    for number, (x, y) in enumerate(at[:6], 1):
        p.ellipse(x, y + 40, 86, 36, darker(GREEN, 0.1)).circle(x, y, 70, YELLOW, WHITE, 10)
        p.text(str(number), x, y + 4, 80, INK)
    return p.paste(chest(False), *at[6], 0.45)


def thinking_treasure():
    rig = treasure()
    for skin, name in REWARDS.items():
        rig.skin(skin, body=thing(name, 360))
    rig.skin("tumbo", body=portrait(360))
    return rig


def board():
    """The puzzle board of the route map's picture topics: a cream card in a rounded frame of leafy green, with a lit
    inner edge, sliced at 64 pixels."""
    p = Picture(200).box(0, 0, 200, 200, 56, darker(GREEN, 0.2))
    p.box(6, 6, 188, 188, 50, (lighter(GREEN, 0.3), GREEN))
    p.box(22, 22, 156, 156, 38, darker(CREAM, 0.06))
    p.box(26, 26, 148, 148, 34, (WHITE, CREAM))
    for x, y in ((30, 30), (170, 30), (30, 170), (170, 170)):
        p.circle(x - 12 if x < 100 else x + 12, y - 12 if y < 100 else y + 12, 5, lighter(GREEN, 0.55))
    return p


def opening_cover():
    """What the second thinking map's games show while their opening show is on its way: the playroom that their pages
    are set in, without its board, so that nothing of the game can be tapped yet and the screen is still the game's."""
    return room(1500, 880, lighter(SKY, 0.2), plant=False)


def build(out):
    out.art("thinking/board", board())
    out.art("thinking/opening_cover", opening_cover())
    pond = Picture(380, 160).ellipse(190, 80, 185, 75, (lighter(BLUE), BLUE))
    for path, (asset, rig) in {
        # Wider than the map and the scroll's margins, which are screen pixels, as a phone scales them: neither end
        # of the map shows plain ground.
        "bganim/spine.bganim": ("bg", rigs.prop(meadow(1516, 642, trees=TREES, covers=False), 2, animation="still")),
        "mapanim/spine.mapanim": ("map", rigs.prop(stops_map(), 2, animation="still")),
        "motianlun/spine.motianlun": ("motianlun", rigs.prop(thing("ferris_wheel", 420), animation="sway")),
        "water/spine.water": ("water", rigs.prop(pond, animation="sway")),
        "tumbo/spine.tumbo": ("tumbo", mascot(idle2="idle", walk="walk", happy="cheer", idle="idle")),
        # A locked stop shows its lock, not the top of its number peeking out above it.
        "paopao/spine.paopao": ("paopao1", bubble(lock=180)),
        "caidai/spine.action_caidai": ("a_action_animation", rigs.confetti("a_action_animation")),
        "baowu/spine.action_baowu": ("baowu", thinking_treasure()),
    }.items():
        out.skeleton(f"thinkgamelist/{path}", rig, f"{asset}_SkeletonData")
    out.pictures("Image/thinkgameV2", {
        "next": round_button("right", GREEN),
        "startwo": stars(2),
        "starthree": stars(3),
        "lock": round_button("lock", GRAY),
    })
    out.packaged("Resources/lettermap/thinktiplistSound.mp3", speech("选一个关卡，开始动脑筋吧！"))
    out.pictures(OTHER, {"button_bg_gray@3x": slab(400, 140, GRAY), "button_bg_longer@2x": slab(400, 140, ORANGE)})
