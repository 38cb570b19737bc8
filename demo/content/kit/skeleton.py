"""Skeletons made of pictures. y is up, angles are counter-clockwise, and the origin is the view's pivot.

    rig = Skeleton().part("body", thing("frog"))
    rig.animation("hop", 0.6).move("body", (0, 0), (0, 80), (0, 0)).event("croak", 0.1)
    out.packaged("Spine/Android/frog", bundle(rig.files("action_SkeletonData")))
"""

import json
import math

import cairo

from kit.picture import Picture

PAGE_WIDTH = 2048
PADDING = 2

# By kind of timeline: the names of its values, and what they are in the setup pose.
CHANNELS = {"rotate": (("value",), (0,)), "translate": (("x", "y"), (0, 0)), "scale": (("x", "y"), (1, 1))}
CHANNELS["alpha"] = (("value",), (1,))


class Animation:
    """Keys are spread evenly over its length, or given as one dict from shares of that length to values.

    They ease in and out unless `linear`. Animations are stored in the order they are made.
    """

    def __init__(self, seconds):
        self.seconds = seconds
        self.lines = {}
        self.events = []

    def rotate(self, part, *degrees, linear=False):
        return self._key(part, "rotate", degrees, linear)

    def move(self, part, *offsets, linear=False):
        return self._key(part, "translate", offsets, linear)

    def scale(self, part, *factors, linear=False):
        """A factor is a number or a pair."""
        return self._key(part, "scale", factors, linear)

    def fade(self, part, *alphas, linear=False):
        """The part's own picture only."""
        return self._key(part, "alpha", alphas, linear)

    def event(self, name, seconds=0):
        self.events.append({"time": seconds, "name": name})
        return self

    def _key(self, part, kind, values, linear):
        spread = {index / max(len(values) - 1, 1): value for index, value in enumerate(values)}
        width = len(CHANNELS[kind][0])
        keys = [
            (share * self.seconds, value if isinstance(value, tuple) else (value,) * width)
            for share, value in sorted((values[0] if isinstance(values[0], dict) else spread).items())
        ]
        self.lines[part, kind] = (keys, linear)
        return self

    def value(self, part, kind, time, setup=None):
        keys, linear = self.lines.get((part, kind), ([], False))
        if not keys or time < keys[0][0]:
            return setup or CHANNELS[kind][1]
        for (start, old), (end, new) in zip(keys, keys[1:]):
            if time < end:
                share = (time - start) / (end - start)
                share = share if linear else share * share * (3 - 2 * share)
                return tuple(a + (b - a) * share for a, b in zip(old, new))
        return keys[-1][1]

    def to_json(self):
        # An empty key at the end gives the animation its length, whatever else is keyed.
        result = {"bones": {}, "slots": {}, "drawOrder": [{"time": self.seconds}], "events": self.events}
        for (part, kind), (keys, linear) in self.lines.items():
            written = [{"time": time, **dict(zip(CHANNELS[kind][0], values))} for time, values in keys]
            for key, (start, old), (end, new) in zip([] if linear else written, keys, keys[1:]):
                third = (end - start) / 3
                key["curve"] = [n for a, b in zip(old, new) for n in (start + third, a, end - third, b)]
            result["slots" if kind == "alpha" else "bones"].setdefault(part, {})[kind] = written
        return result


class Skeleton:
    """Each part is a bone with at most one picture, drawn over the parts before it. The part "root" is always there."""

    def __init__(self):
        self.parts = {}
        self.skins = {"default": {}}
        self.animations = {}
        self.part("root", parent=None)

    def part(self, name, picture=None, at=(0, 0), parent="root", offset=(0, 0), zoom=1, hidden=False):
        """The joint is `at` in the parent, and the picture's centre `offset` from the joint. A hidden part fades in."""
        self.parts[name] = {"parent": parent, "at": at, "offset": offset, "zoom": zoom, "alpha": 0 if hidden else 1}
        if picture:
            self.skins["default"][name] = picture
        return self

    def skin(self, name, **pictures):
        """Other pictures for some of the parts. Skins are stored in the order they are made, after "default"."""
        self.skins[name] = pictures
        return self

    def animation(self, name, seconds):
        self.animations[name] = Animation(seconds)
        return self.animations[name]

    def draw(self, picture, x, y, scale=1, animation=None, time=0, skin="default"):
        """Draws one pose with its origin at the picture's pixel (x, y)."""
        motion = self.animations[animation] if animation else Animation(0)
        for name, matrix in self._matrices(motion, time).items():
            part, shown = self.parts[name], self._picture(name, skin)
            (alpha,) = motion.value(name, "alpha", time, (part["alpha"],))
            if shown and abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx) > 1e-6:
                with picture.at(x, y, (scale, -scale)):
                    picture.pen.transform(matrix)
                    picture.paste(shown, *part["offset"], (part["zoom"], -part["zoom"]), alpha=alpha)
        return picture

    def files(self, name="action_SkeletonData"):
        """The files of the skeleton asset `name`, for a bundle."""
        pictures = list({id(picture): picture for skin in self.skins.values() for picture in skin.values()}.values())
        page, atlas = _pack(pictures, f"{name}_page.png")
        return {f"{name}.json": json.dumps(self._to_json(pictures)), f"{name}.atlas": atlas, f"{name}_page.png": page}

    def _picture(self, part, skin):
        return self.skins[skin].get(part) or self.skins["default"].get(part)

    def _matrices(self, motion, time):
        matrices = {}

        def place(name):
            if name not in matrices:
                part, matrix = self.parts[name], cairo.Matrix()
                matrix.translate(*(a + b for a, b in zip(part["at"], motion.value(name, "translate", time))))
                matrix.rotate(math.radians(*motion.value(name, "rotate", time)))
                matrix.scale(*motion.value(name, "scale", time))
                matrices[name] = matrix * place(part["parent"]) if part["parent"] else matrix
            return matrices[name]

        return {name: place(name) for name in self.parts}

    def _depth(self, name):
        return 1 + self._depth(self.parts[name]["parent"]) if name else 0

    def _region(self, name, picture):
        (x, y), zoom = self.parts[name]["offset"], self.parts[name]["zoom"]
        return {"x": x, "y": y, "width": picture.width * zoom, "height": picture.height * zoom}

    def _bounds(self):
        matrices, corners = self._matrices(Animation(0), 0), []
        for skin in self.skins.values():
            for name, picture in skin.items():
                x, y, width, height = self._region(name, picture).values()
                corners += [matrices[name].transform_point(x + s * width / 2, y + s * height / 2) for s in (-1, 1)]
        xs, ys = zip(*corners or [(0, 0)])
        return {"x": min(xs), "y": min(ys), "width": max(xs) - min(xs), "height": max(ys) - min(ys)}

    def _to_json(self, pictures):
        def bone(name):
            part = self.parts[name]
            return {"name": name, "x": part["at"][0], "y": part["at"][1]} | (
                {"parent": part["parent"]} if part["parent"] else {}
            )

        def attachments(skin):
            return {
                name: {name: {"path": f"picture{pictures.index(picture)}", **self._region(name, picture)}}
                for name, picture in skin.items()
            }

        return {
            "skeleton": self._bounds(),
            "bones": [bone(name) for name in sorted(self.parts, key=self._depth)],
            "slots": [
                {"name": name, "bone": name, "attachment": name, "color": "ffffffff" if part["alpha"] else "ffffff00"}
                for name, part in self.parts.items()
            ],
            "skins": [{"name": name, "attachments": attachments(skin)} for name, skin in self.skins.items()],
            "events": {event["name"]: {} for motion in self.animations.values() for event in motion.events},
            "animations": {name: motion.to_json() for name, motion in self.animations.items()},
        }


def _pack(pictures, page_name):
    """Shelves the pictures on one page, tallest first. Gives the page and its atlas."""
    places, x, y, shelf = {}, 0, 0, 0
    for index, picture in sorted(enumerate(pictures), key=lambda entry: -entry[1].height):
        if x and x + picture.width > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf + PADDING, 0
        places[index] = (x, y, picture.width, picture.height)
        x, shelf = x + picture.width + PADDING, max(shelf, picture.height)

    page = Picture(max((left + width for left, _, width, _ in places.values()), default=1), max(y + shelf, 1))
    lines = [page_name, f"size: {page.width},{page.height}", "filter: Linear,Linear"]
    for index, (left, top, width, height) in places.items():
        page.paste(pictures[index], left + width / 2, top + height / 2)
        lines += [f"picture{index}", f"bounds: {left},{top},{width},{height}"]
    return page, "\n".join(lines) + "\n"
