"""What the microphone hears while scripted children play."""

from kit.sound import silence, speech


def build(out):
    out.write("child-voice.wav", speech("我喜欢红红的苹果", pitch=99) + silence(0.4))
