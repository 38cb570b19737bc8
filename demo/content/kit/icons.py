"""The signs on buttons. Each is drawn in a square from -50 to 50."""

from kit.palette import WHITE
from kit.picture import Picture

STROKE = 15


def _lines(*lines):
    def draw(p, color):
        for points in lines:
            p.line(points, color, STROKE)

    return draw


def _solid(*points):
    return lambda p, color: p.polygon(points, color, color, 12)


def _turned(draw, angle=0, scale=1):
    def turned(p, color):
        with p.at(0, 0, scale, angle):
            draw(p, color)

    return turned


def _pause(p, color):
    p.box(-30, -36, 22, 72, 9, color).box(8, -36, 22, 72, 9, color)


def _home(p, color):
    half = [(0, -38), (40, 0), (27, 0), (27, 33), (14, 33), (14, 8)]
    p.polygon(half + [(-x, y) for x, y in reversed(half)], color, color, 10)


def _replay(p, color):
    p.arc(0, 4, 32, -85, 190, color, 13).polygon([(-26, -28), (0, -45), (0, -11)], color, color, 7)


def _speaker(p, color):
    p.polygon([(-40, -13), (-24, -13), (-3, -32), (-3, 32), (-24, 13), (-40, 13)], color, color, 9)
    p.arc(2, 0, 22, -42, 42, color, 8).arc(2, 0, 40, -45, 45, color, 8)


def _microphone(p, color):
    p.box(-16, -46, 32, 60, 16, color).arc(0, -2, 29, 0, 180, color, 8)
    p.line([(0, 28), (0, 43)], color, 8).line([(-16, 43), (16, 43)], color, 8)


def _lock(p, color):
    p.box(-34, -8, 68, 50, 12, color).arc(0, -18, 20, 160, 380, color, 11)


def _share(p, color):
    p.line([(24, -28), (-26, 0), (24, 28)], color, 8)
    for x, y in [(24, -28), (-26, 0), (24, 28)]:
        p.circle(x, y, 15, color)


def _backspace(p, color):
    p.polygon([(-44, 0), (-20, -28), (42, -28), (42, 28), (-20, 28)], None, color, 9)
    p.line([(-3, -11), (19, 11)], color, 8).line([(-3, 11), (19, -11)], color, 8)


_back = _lines([(-4, -30), (-34, 0), (-4, 30)], [(-32, 0), (34, 0)])
_left = _lines([(12, -32), (-20, 0), (12, 32)])

ICONS = {
    "back": _back,
    "forward": _turned(_back, 180),
    "left": _left,
    "up": _turned(_left, 90),
    "right": _turned(_left, 180),
    "down": _turned(_left, 270),
    "close": _lines([(-26, -26), (26, 26)], [(-26, 26), (26, -26)]),
    "check": _lines([(-32, 2), (-10, 25), (33, -24)]),
    "download": _lines([(0, -38), (0, 12)], [(-22, -8), (0, 14), (22, -8)], [(-32, 38), (32, 38)]),
    "play": _solid((-20, -30), (32, 0), (-20, 30)),
    "stop": _solid((-24, -24), (24, -24), (24, 24), (-24, 24)),
    "home": _home,
    "star": lambda p, color: p.star(0, 3, 40, color, color, 10),
    "pause": _pause,
    "undo": _replay,
    "replay": _turned(_replay, scale=(-1, 1)),
    "speaker": _speaker,
    "microphone": _microphone,
    "lock": _lock,
    "share": _share,
    "backspace": _backspace,
}


def icon(name, size=100, color=WHITE):
    """One of ICONS, or else the emoji of that name."""
    picture = Picture(size)
    if name not in ICONS:
        return picture.emoji(name, *picture.center, size)
    with picture.at(*picture.center, size / 100):
        ICONS[name](picture, color)
    return picture
