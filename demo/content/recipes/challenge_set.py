"""The preloaded pictures of the challenge race."""

from kit.palette import CORAL, GREEN, INK, PURPLE, WHITE, YELLOW, faded
from kit.picture import Picture, thing
from kit.scenery import meadow
from kit.widgets import button, disc, frame, round_button, rounded, slab
from recipes.common_set import COMMON
from recipes.course_set import avatar


def build(out):
    out.pictures(COMMON, {"back2309": round_button("back")})
    out.pictures("Image/BigChallengeFive", {
        "Startimg": button("开始挑战", CORAL, "play", 520, 160),
        "ButtonStart": button("开始", GREEN, "play"),
        "Blindboxbg": slab(200, 200, PURPLE, 48),
        "Blindbox": thing("gift", 200),
        "Rectanglebar": rounded(600, 84, faded(WHITE, 0.85), 40),
        "VSimg": Picture(220, 160).text("VS", 110, 80, 150, CORAL, WHITE, 180),
        "yellowbase": slab(200, 140, YELLOW, 40),
        "my_icon": avatar(),
        "nickbg": rounded(260, 84, faded(INK, 0.55), 40),
        "headmask": disc(200),
        "videokuang": frame(1280, 720, YELLOW, thickness=20),
        "bigchallenge_bg": meadow(),
    })
