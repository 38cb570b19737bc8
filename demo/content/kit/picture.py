"""A picture to draw on. Pixels count from the top left, angles clockwise in degrees, and every call chains."""

import functools
import io
import json
import math
from contextlib import contextmanager
from pathlib import Path

import cairo
import gi

gi.require_version("GdkPixbuf", "2.0")
gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
gi.require_version("Rsvg", "2.0")
from gi.repository import GdkPixbuf, Pango, PangoCairo, Rsvg  # noqa: E402

from kit.palette import CORAL, INK, WHITE, channels, darker, lighter  # noqa: E402

FONT = "LXGW WenKai Bold"


@functools.cache
def _emoji_files():
    gem = next(Path("/usr/share/rubygems-integration/all/gems").glob("gemojione-*"))
    index = json.loads((gem / "config/index.json").read_text(encoding="utf-8"))
    return {
        key.strip(":"): gem / "assets/svg" / f"{entry['unicode']}.svg"
        for name, entry in index.items()
        for key in (*entry["aliases"], name, entry["moji"])
    }


# Pictures that bring a square of their own ground get a ground shaped like the rest of the art: the sailboat's flat
# blue rectangle becomes a rounded wave under its hull, so it floats in any scene or on any card. The sunflower's
# near-black middle, which reads as a hole at a distance, becomes a brown head of seeds.
_SEEDS = "".join(f'<circle cx="{30.7 + dx}" cy="{24.4 + dy}" r="1.3" fill="#a7784a"/>'
                 for dx, dy in ((-4, -3), (0, -5), (4, -3), (-5, 1.5), (0, 0), (5, 1.5), (-2.5, 5), (2.5, 5)))
_REGROUNDED = {
    "1F33B": ('<circle cx="30.7" cy="24.4" r="10" fill="#3e4347"/>',
              '<circle cx="30.7" cy="24.4" r="10" fill="#7a5232"/>' + _SEEDS +
              '<circle cx="27.5" cy="20.8" r="3.2" fill="#b98a5a" opacity=".55"/>'),
    "26F5": ('<path fill="#42ade2" d="m0 48h64v16h-64z"/>',
             '<path fill="#42ade2" d="M5 55q3.5-2.6 7 0t7 0 7 0 7 0 7 0 7 0 7 0 7 0v3.5a3.5 3.5 0 0 1-3.5 3.5h-47'
             'a3.5 3.5 0 0 1-3.5-3.5z"/><path fill="#8fd3f4" d="M10 60.2h8M24 60.2h14M44 60.2h9" stroke="#8fd3f4" '
             'stroke-width="1.2" stroke-linecap="round"/>'),
    # The duck's strip of water, as wide as its square, becomes a ripple round its body, so that it swims in a sea
    # or a pond and does not stand on a blue slab on the sand.
    "1F986": ('<path d="m57.7 53.4c-2.4 0-2.7-1.4-4.3-1.4s-1.9 1.4-4.3 1.4c-2.4 0-2.7-1.4-4.3-1.4s-1.9 1.4-4.3 1.4c-2.4 '
              '0-2.7-1.4-4.3-1.4s-1.9 1.4-4.3 1.4-2.6-1.4-4.2-1.4c-1.6 0-1.9 1.4-4.3 1.4-2.4 0-2.7-1.4-4.3-1.4s-1.9 '
              '1.4-4.3 1.4-2.7-1.4-4.2-1.4-1.9 1.4-4.3 1.4c-2.4 0-4.3-1.4-4.3-1.4v10h60v-10c0 0-1.9 1.4-4.3 1.4" '
              'fill="#75d6ff"/><g fill="#42ade2"><path d="m29.6 57.9c-6.8.9-11.5-4.6-18.5-1.5 5.5-.4 13.6 3.9 18.5 '
              '1.5"/><path d="m52.9 57.9c-6.8.9-11.5-4.6-18.5-1.5 5.5-.4 13.6 3.9 18.5 1.5"/></g>',
             '<ellipse cx="35" cy="54.5" rx="27" ry="4.2" fill="#75d6ff" opacity=".85"/>'
             '<path d="M15 55.2h9M30 56.4h12M47 55.2h8" stroke="#42ade2" stroke-width="1.2" stroke-linecap="round"/>'),
    # The banana's blue shop sticker in the crook of its curve reads as a stray blob on a card: the fruit goes bare.
    "1F34C": ('<path d="m34.5 41.1c2.9-1.8 4.4-4.9 3.3-6.9-.3-.6-.9-1-1.6-1.3-.2.3-.4.5-.5.8.5.2 1 .5 1.2 1 .9 1.6-.3 '
              '4.1-2.7 5.6-2.3 1.5-4.9 1.4-5.8-.1-.4.2-.7.4-1.1.6 1.1 2 4.3 2.1 7.2.3" fill="#f5f5f5"/><path d="m28.4 '
              '40.2c1 1.5 3.5 1.5 5.8.1 2.4-1.5 3.6-4 2.7-5.6-.3-.5-.7-.8-1.2-1-2 2.7-4.5 4.9-7.3 6.5" fill="#42ade2"/>',
              ''),
    # The umbrella's rain drops fall on and through its canopy: it opens dry, and a scene that wants rain draws its
    # own drops round it.
    "2614": ('<g fill="#75d6ff"><path d="m57.1 2c3.1 4.3 4.9 8.2 4.9 11.4 0 2.7-2.2 5-4.9 5-2.7 0-4.9-2.2-4.9-5 0-3.2 '
             '1.8-7.2 4.9-11.4"/><path d="m40.4 12.1c3.1 4.3 4.9 8.2 4.9 11.4 0 2.7-2.2 5-4.9 5-2.7 0-4.9-2.2-4.9-5-.1-'
             '3.2 1.8-7.2 4.9-11.4"/><path d="m23.6 2c3.1 4.3 4.9 8.2 4.9 11.4 0 2.7-2.2 5-4.9 5-2.7 0-4.9-2.2-4.9-5 0-'
             '3.2 1.9-7.2 4.9-11.4"/><path d="m6.9 12.1c3.1 4.3 4.9 8.2 4.9 11.4 0 2.7-2.2 5-4.9 5-2.7 0-4.9-2.2-4.9-5 '
             '0-3.2 1.8-7.2 4.9-11.4"/></g>', ''),
}


def _rainbow(p):
    """A whole arch of six bands that rises from one little cloud and comes down on another, in a square of 100
    around the origin: the set's own rainbow stops half way, at a straight edge."""
    for band, color in enumerate(("#f0625d", "#f79a3e", "#ffd23f", "#7cc95e", "#4fa9e8", "#9b7fe0")):
        p.arc(0, 22, 44 - band * 4.6, 180, 360, color, 4.8)
    for side in (-1, 1):
        x = side * 33
        p.circle(x - 7, 24, 8, "#ffffff", "#cfe3f2", 1.5).circle(x + 7, 24, 8, "#ffffff", "#cfe3f2", 1.5)
        p.circle(x, 18, 10, "#ffffff", "#cfe3f2", 1.5).box(x - 14, 22, 28, 10, 5, "#ffffff")


def _frog(p):
    """A whole frog sitting up in a square of 100 around the origin: its folded hind legs at its sides and its feet
    splayed in front, a pale tummy, and round eyes open wide on top of its head, each with a glint. The set's frog
    is a face alone, with lids half over its eyes."""
    green, belly = "#83bf4f", "#ffe6a6"
    rim, shade = darker(green, 0.35), darker(green, 0.12)
    for side in (-1, 1):
        p.ellipse(side * 27, 27, 19, 15, shade, rim, 2.2, angle=side * -20)
        for toe in (-1, 0, 1):
            p.ellipse(side * (35 + toe * 6), 44 - abs(toe) * 1.5, 4.2, 3.2, shade, rim, 1.8, angle=toe * side * 30)
    p.ellipse(0, 18, 28, 27, (lighter(green, 0.1), green), rim, 2.2)
    p.ellipse(0, 24, 18, 18, (lighter(belly, 0.4), belly))
    for side in (-1, 1):
        p.ellipse(side * 15, 31, 5.5, 12, green, rim, 2.2, angle=side * 12)
        for toe in (-1, 0, 1):
            p.ellipse(side * 16 + toe * 4.5, 43.5 - abs(toe) * 1.2, 3, 2.4, green, rim, 1.6)
    for side in (-1, 1):
        p.circle(side * 19, -30, 14, green, rim, 2.2)
    p.ellipse(0, -12, 37, 21, (lighter(green, 0.1), green), rim, 2.2)
    for side in (-1, 1):
        p.circle(side * 19, -30, 12, green)
        p.circle(side * 19, -31, 9.5, WHITE, darker(green, 0.2), 1.4)
        p.circle(side * 18 + side * -1.5, -29.5, 5.5, "#3e4347").circle(side * 18 - 1.5, -31.5, 2, WHITE)
        p.ellipse(side * 25, -7, 5, 3, lighter(CORAL, 0.35))
        p.circle(side * 4, -17, 1.1, rim)
    p.arc(0, -19, 17, 35, 145, darker(green, 0.55), 2.4)


def _panda(p):
    """A whole panda sitting in a square of 100 around the origin: black legs out in front with pale pads, black
    arms, a round white tummy, and its head with black ears and eye patches round open eyes. The set's panda is a
    face alone."""
    black, fur = "#3e4347", "#fbfaf7"
    rim = darker("#d1dbe3", 0.3)
    for side in (-1, 1):
        p.circle(side * 21, -41, 9, black)
    p.ellipse(0, 17, 27, 26, (WHITE, fur), rim, 2)
    p.ellipse(0, 20, 15, 15, lighter("#f4e9dc", 0.3))
    for side in (-1, 1):
        p.ellipse(side * 23, 12, 8.5, 17, black, angle=side * 24)
        p.ellipse(side * 21, 37, 15, 11.5, black, angle=side * -12)
        p.ellipse(side * 23, 39, 7.5, 6, "#e9dcd6")
        for toe in (-1, 0, 1):
            p.circle(side * 23 + toe * 4.5, 31.5 - abs(toe) * 0.5, 1.8, "#e9dcd6")
    p.ellipse(0, -19, 29, 25, (WHITE, fur), rim, 2)
    for side in (-1, 1):
        p.ellipse(side * 11, -20, 8, 10.5, black, angle=side * -30)
        p.circle(side * 10.5, -21, 4.3, WHITE).circle(side * 10.2, -20.6, 2.7, black)
        p.circle(side * 10.2 + 0.9, -21.7, 1, WHITE)
        p.ellipse(side * 19, -9, 4.2, 2.6, lighter("#f4a9b8", 0.2))
    p.ellipse(0, -10.5, 4.5, 3, black)
    p.arc(-2.6, -7.5, 2.6, 20, 160, black, 1.4).arc(2.6, -7.5, 2.6, 20, 160, black, 1.4)


# Things that the set draws in a way that does not suit the scenes, drawn here instead, by short name and character.
_DRAWN = {"rainbow": _rainbow, "frog": _frog, "🐸": _frog, "panda_face": _panda, "🐼": _panda}


@functools.cache
def _emoji(name):
    path = _emoji_files()[name]
    source = path.read_text(encoding="utf-8")
    if path.stem in _REGROUNDED:
        square, ground = _REGROUNDED[path.stem]
        assert square in source, f"{path.name} changed"
        source = source.replace(square, ground)
    return Rsvg.Handle.new_from_data(source.encode())


class Picture:
    """A `fill` is a colour, or a tuple of colours that blend from top to bottom."""

    def __init__(self, width, height=None, fill=None):
        self.width, self.height = round(width), round(height or width)
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.width, self.height)
        self.pen = cairo.Context(self.surface)
        self.pen.set_line_cap(cairo.LINE_CAP_ROUND)
        self.pen.set_line_join(cairo.LINE_JOIN_ROUND)
        if fill:
            self.box(0, 0, self.width, self.height, 0, fill)

    @property
    def center(self):
        return self.width / 2, self.height / 2

    @contextmanager
    def at(self, x, y, scale=1, angle=0):
        """Moves the origin for a while. `scale` is a number or a pair."""
        self.pen.save()
        self.pen.translate(x, y)
        self.pen.rotate(math.radians(angle))
        self.pen.scale(*(scale if isinstance(scale, tuple) else (scale, scale)))
        yield self
        self.pen.restore()

    @contextmanager
    def erasing(self):
        """What is drawn meanwhile cuts holes."""
        self.pen.set_operator(cairo.OPERATOR_DEST_OUT)
        yield self
        self.pen.set_operator(cairo.OPERATOR_OVER)

    def paint(self, fill=None, stroke=None, width=6):
        """Fills and outlines the path that was traced with `pen`."""
        if isinstance(fill, tuple):
            _, top, _, bottom = self.pen.path_extents()
            gradient = cairo.LinearGradient(0, top, 0, bottom)
            for index, color in enumerate(fill):
                gradient.add_color_stop_rgba(index / (len(fill) - 1), *channels(color))
            self.pen.set_source(gradient)
        elif fill:
            self.pen.set_source_rgba(*channels(fill))
        if fill:
            self.pen.fill_preserve()
        if stroke:
            self.pen.set_source_rgba(*channels(stroke))
            self.pen.set_line_width(width)
            self.pen.stroke_preserve()
        self.pen.new_path()
        return self

    def box(self, left, top, across, down, radius=0, fill=None, stroke=None, width=6):
        radius = min(radius, across / 2, down / 2)
        x0, y0, x1, y1 = left + radius, top + radius, left + across - radius, top + down - radius
        for quarter, (x, y) in enumerate([(x1, y1), (x0, y1), (x0, y0), (x1, y0)]):
            self.pen.arc(x, y, radius, quarter * math.pi / 2, (quarter + 1) * math.pi / 2)
        self.pen.close_path()
        return self.paint(fill, stroke, width)

    def inset(self, margin, radius=0, fill=None, stroke=None, width=6):
        """A box `margin` in from every side."""
        return self.box(margin, margin, self.width - 2 * margin, self.height - 2 * margin, radius, fill, stroke, width)

    def ellipse(self, x, y, radius_x, radius_y, fill=None, stroke=None, width=6, angle=0):
        with self.at(x, y, (radius_x, radius_y), angle):
            self.pen.arc(0, 0, 1, 0, math.tau)
        return self.paint(fill, stroke, width)

    def circle(self, x, y, radius, fill=None, stroke=None, width=6):
        return self.ellipse(x, y, radius, radius, fill, stroke, width)

    def arc(self, x, y, radius, start, end, stroke=INK, width=6):
        """0 degrees is three o'clock."""
        self.pen.arc(x, y, radius, math.radians(start), math.radians(end))
        return self.paint(None, stroke, width)

    def line(self, points, stroke=INK, width=6):
        for point in points:
            self.pen.line_to(*point)
        return self.paint(None, stroke, width)

    def polygon(self, points, fill=None, stroke=None, width=6):
        """An outline in the colour of the fill rounds the corners."""
        for point in points:
            self.pen.line_to(*point)
        self.pen.close_path()
        return self.paint(fill, stroke, width)

    def star(self, x, y, radius, fill=None, stroke=None, width=6, tips=5, waist=0.52):
        corners = [(math.pi * i / tips, radius * (waist if i % 2 else 1)) for i in range(tips * 2)]
        return self.polygon([(x + r * math.sin(a), y - r * math.cos(a)) for a, r in corners], fill, stroke, width)

    def text(self, text, x, y, size, fill=INK, outline=None, fit=None):
        """Centred on the point. It shrinks to the width `fit`, or else to the picture's."""
        layout = PangoCairo.create_layout(cairo.Context(self.surface))
        font = Pango.FontDescription(FONT)
        font.set_absolute_size(size * Pango.SCALE)
        layout.set_font_description(font)
        layout.set_alignment(Pango.Alignment.CENTER)
        layout.set_text(str(text), -1)
        ink, _ = layout.get_pixel_extents()
        with self.at(x, y, min(1, (fit or self.width * 0.92) / max(ink.width, 1))):
            self.pen.translate(-ink.x - ink.width / 2, -ink.y - ink.height / 2)
            PangoCairo.layout_path(self.pen, layout)
            letters = self.pen.copy_path()
            self.paint(None, outline, size / 5)
            self.pen.append_path(letters)
            return self.paint(fill)

    def emoji(self, name, x, y, size, angle=0):
        """A picture of a thing, by its short name ("apple") or as the character itself."""
        if name in _DRAWN:
            with self.at(x, y, size / 100, angle):
                _DRAWN[name](self)
            return self
        viewport = Rsvg.Rectangle()
        viewport.x, viewport.y, viewport.width, viewport.height = -size / 2, -size / 2, size, size
        with self.at(x, y, angle=angle):
            _emoji(name).render_document(self.pen, viewport)
        return self

    def paste(self, picture, x, y, scale=1, angle=0, alpha=1):
        """Centred on the point."""
        with self.at(x, y, scale, angle):
            self.pen.set_source_surface(picture.surface, -picture.width / 2, -picture.height / 2)
            self.pen.paint_with_alpha(alpha)
        return self

    def resized(self, width, height=None):
        result = Picture(width, height or width * self.height / self.width)
        return result.paste(self, *result.center, (result.width / self.width, result.height / self.height))

    def cropped(self, left, top, across, down):
        return Picture(across, down).paste(self, self.width / 2 - left, self.height / 2 - top)

    def tinted(self, color):
        """A copy washed over with `color`; an opaque one gives a silhouette."""
        result = self.cropped(0, 0, self.width, self.height)
        result.pen.set_operator(cairo.OPERATOR_ATOP)
        result.inset(0, 0, color).pen.set_operator(cairo.OPERATOR_OVER)
        return result

    def png(self):
        stream = io.BytesIO()
        self.surface.write_to_png(stream)
        return stream.getvalue()

    def jpeg(self):
        loader = GdkPixbuf.PixbufLoader()
        loader.write(Picture(self.width, self.height, "#ffffff").paste(self, *self.center).png())
        loader.close()
        return loader.get_pixbuf().save_to_bufferv("jpeg", ["quality"], ["88"])[1]


def thing(name, size=256):
    """One emoji on a clear ground."""
    return Picture(size).emoji(name, size / 2, size / 2, size * 0.94)
