"""Where a recipe's files go.

Content is bytes, text, a Picture, a Sound, or a dict or list for JSON. The file's extension picks the encoding.
"""

import io
import json
import zipfile
from pathlib import PurePath

from kit.picture import Picture
from kit.sound import Sound
from kit.titles import FAMILIES, TITLES


def encode(name, content):
    suffix = PurePath(name).suffix
    if isinstance(content, Picture):
        return content.jpeg() if suffix in (".jpg", ".jpeg") else content.png()
    if isinstance(content, Sound):
        return content.wav() if suffix == ".wav" else content.mp3()
    if isinstance(content, (dict, list)):
        content = json.dumps(content, ensure_ascii=False, indent=1)
    return content.encode() if isinstance(content, str) else content


def bundle(*groups, folders=False):
    """An asset bundle: a zip of dicts from names to content, such as Skeleton.files() and {"hello.mp3": sound}."""
    stream = io.BytesIO()
    with zipfile.ZipFile(stream, "w") as archive:
        for name, content in (entry for group in groups for entry in group.items()):
            for parent in reversed(PurePath(name).parents[:-1]) if folders else ():
                if f"{parent}/" not in archive.namelist():
                    archive.writestr(zipfile.ZipInfo(f"{parent}/"), b"")
            archive.writestr(zipfile.ZipInfo(name), encode(name, content))
    return stream.getvalue()


def package(*groups):
    """A zip for a loader to unpack, with an entry for each folder: {"Android/spine.click": bundle(...)}."""
    return bundle(*groups, folders=True)


class Output:
    def __init__(self, folder, recipe):
        self.folder, self.recipe = folder, recipe

    def write(self, path, content):
        """Anywhere in the content folder. Gives the size."""
        file = self.folder / path
        file.parent.mkdir(parents=True, exist_ok=True)
        return file.write_bytes(encode(path, content))

    def packaged(self, path, content):
        """Ships with the module, under its streaming root."""
        self.write(f"packaged/{path}", content)

    def pictures(self, folder, pictures):
        """Packaged PNG files, from a dict by name."""
        for name, picture in pictures.items():
            self.packaged(f"{folder}/{name}.png", picture)

    def art(self, name, picture):
        """What Art(name) shows."""
        self.packaged(f"Resources/{name}.png", picture)

    def skeleton(self, path, rig, asset="action_SkeletonData"):
        """A packaged bundle under the animation root of each platform."""
        content = bundle(rig.files(asset))
        for platform in ("Android", "IOS"):
            self.packaged(f"Spine/{platform}/{path}", content)

    def served(self, path, content):
        """Lies on the content host, in a folder of this recipe's. Gives the file record that a question names it by."""
        size = self.write(f"files/{self.recipe}/{path}", content)
        return {"url": f"{{host}}/files/{self.recipe}/{path}", "size": size, "name": PurePath(path).name}

    def lesson(self, name, description, tile, **members):
        """A demo lesson, with the Picture `tile` for the launcher. demo/server/lesson.h lists the members."""
        self.write(f"tiles/{name}.png", tile)
        title = TITLES.get(name, description)
        order = next((i for i, (recipe, _) in enumerate(FAMILIES) if recipe == self.recipe), len(FAMILIES))
        family = FAMILIES[order][1] if order < len(FAMILIES) else ""
        head = {"title": title, "description": description, "tile": f"tiles/{name}.png",
                "family": family, "familyOrder": order}
        self.write(f"lessons/{name}.json", {**head, **members})
