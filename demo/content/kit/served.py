"""Files that a recipe serves on the content host, each made and written once however many questions name it."""

import zlib

from kit.sound import speech


class Served:
    def __init__(self, out):
        self.out, self.files = out, {}

    def file(self, name, make):
        """The file record of `name`, made by `make()` the first time it is asked for."""
        if name not in self.files:
            self.files[name] = self.out.served(name, make())
        return self.files[name]

    def spoken(self, text):
        """`text` read aloud."""
        return self.file(f"say_{zlib.crc32(text.encode()):08x}.mp3", lambda: speech(text))
