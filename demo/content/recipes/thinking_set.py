"""Preload phase 3: the two thinking maps, and the buttons of the phone game's exit panel."""

from kit import rigs
from kit.mascot import mascot
from kit.palette import BLUE, GRAY, GREEN, ORANGE, lighter
from kit.picture import Picture, thing
from kit.scenery import meadow
from kit.widgets import round_button, slab, stars
from recipes.common_set import OTHER, treasure
from recipes.letter_map_set import bubble, trail


def build(out):
    pond = Picture(420, 160).ellipse(210, 80, 205, 75, (lighter(BLUE), BLUE))
    for path, (asset, rig) in {
        "bganim/spine.bganim": ("bg", rigs.prop(meadow(), 2, animation="still")),
        "mapanim/spine.mapanim": ("map", rigs.prop(trail(), animation="still")),
        "motianlun/spine.motianlun": ("motianlun", rigs.prop(thing("ferris_wheel", 420), animation="sway")),
        "water/spine.water": ("water", rigs.prop(pond, animation="sway")),
        "tumbo/spine.tumbo": ("tumbo", mascot()),
        "paopao/spine.paopao": ("paopao1", bubble()),
        "caidai/spine.action_caidai": ("a_action_animation", rigs.confetti("animation")),
        "baowu/spine.action_baowu": ("baowu", treasure()),
    }.items():
        out.skeleton(f"thinkgamelist/{path}", rig, f"{asset}_SkeletonData")
    out.pictures("Image/thinkgameV2", {
        "next": round_button("right", GREEN),
        "startwo": stars(2),
        "starthree": stars(3),
        "lock": round_button("lock", GRAY),
    })
    out.pictures(OTHER, {"button_bg_gray@3x": slab(400, 140, GRAY), "button_bg_longer@2x": slab(400, 140, ORANGE)})
