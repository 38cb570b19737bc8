"""Speech, chimes and tunes. `a + b` plays one after the other, and `a & b` both at once."""

import ctypes
import io
import subprocess
import wave

import numpy as np

RATE = 22050
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class Sound:
    """One channel, from -1 to 1."""

    def __init__(self, samples):
        self.samples = np.asarray(samples, dtype=np.float64)

    @property
    def seconds(self):
        return len(self.samples) / RATE

    def __add__(self, other):
        return Sound(np.concatenate([self.samples, other.samples]))

    def __and__(self, other):
        seconds = max(self.seconds, other.seconds)
        return Sound(self.lasting(seconds).samples + other.lasting(seconds).samples)

    def __mul__(self, gain):
        return Sound(self.samples * gain)

    def lasting(self, seconds):
        """Cut, or filled up with silence."""
        count = round(seconds * RATE)
        return Sound(np.pad(self.samples[:count], (0, max(0, count - len(self.samples)))))

    def _pcm(self):
        return (np.clip(self.samples, -1, 1) * 32767).astype("<i2").tobytes()

    def wav(self):
        stream = io.BytesIO()
        with wave.open(stream, "wb") as file:
            file.setparams((1, 2, RATE, 0, "NONE", ""))
            file.writeframes(self._pcm())
        return stream.getvalue()

    def mp3(self):
        # Through the library, because starting ffmpeg takes ten times as long as encoding a prompt.
        lame = ctypes.CDLL("libmp3lame.so.0")
        lame.lame_init.restype = ctypes.c_void_p
        encoder = ctypes.c_void_p(lame.lame_init())
        for setting, value in {"num_channels": 1, "in_samplerate": RATE, "brate": 48, "quality": 7}.items():
            getattr(lame, f"lame_set_{setting}")(encoder, value)
        lame.lame_set_bWriteVbrTag(encoder, 0)
        lame.lame_init_params(encoder)
        pcm, buffer = self._pcm(), ctypes.create_string_buffer(len(self.samples) * 2 + 8192)
        body = buffer[: lame.lame_encode_buffer(encoder, pcm, pcm, len(self.samples), buffer, len(buffer))]
        tail = buffer[: lame.lame_encode_flush(encoder, buffer, len(buffer))]
        lame.lame_close(encoder)
        return body + tail


def silence(seconds):
    return Sound([]).lasting(seconds)


def speech(text, voice="cmn-latn-pinyin", pitch=70, speed=165):
    """Chinese by default; the voice "en-us" speaks English."""
    command = ["espeak-ng", "-v", f"{voice}+f3", "-p", str(pitch), "-s", str(speed), "--stdout", "--", text]
    with wave.open(io.BytesIO(subprocess.run(command, capture_output=True, check=True).stdout)) as file:
        samples = np.frombuffer(file.readframes(file.getnframes()), "<i2") / 32768
    return Sound(np.trim_zeros(samples)) * 0.8 + silence(0.1)


def _times(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def _envelope(times, decay):
    """Without a click at either end."""
    return np.minimum(times / 0.005, 1) * np.minimum((times[-1] - times) / 0.02, 1) * np.exp(-decay * times)


def note(name, seconds=0.6):
    """A soft bell, such as "C5"."""
    hertz = 440 * 2 ** ((SEMITONES[name[0]] + 12 * int(name[1]) - 57) / 12)
    times = _times(seconds)
    phase = 2 * np.pi * hertz * times
    return Sound(0.28 * (np.sin(phase) + 0.3 * np.sin(2 * phase) * np.exp(-9 * times)) * _envelope(times, 4 / seconds))


def chime(notes, step=0.11, ring=0.6):
    """Notes `step` seconds apart, such as "C5 E5 - G5", where "-" is a rest."""
    result = silence(0)
    for index, name in enumerate(notes.split()):
        if name != "-":
            result &= silence(index * step) + note(name, ring)
    return result


def slide(start_hertz, end_hertz, seconds):
    """A gliding tone: pops, boings and take-offs."""
    times = _times(seconds)
    phase = 2 * np.pi * np.cumsum(np.geomspace(start_hertz, end_hertz, len(times))) / RATE
    return Sound(0.3 * np.sin(phase) * _envelope(times, 2 / seconds))


def rustle(seconds, softness=6):
    """Noise that swells and fades: pages, sprays and wind."""
    times = _times(seconds)
    noise = np.convolve(np.random.default_rng(1).uniform(-1, 1, len(times)), np.ones(softness) / softness, "same")
    return Sound(0.4 * noise * np.sin(np.pi * times / seconds) ** 2)


def music(step=0.3):
    """A gentle tune that loops."""
    melody = "C5 E5 G5 E5 A5 - G5 - E5 G5 E5 D5 C5 - D5 - E5 G5 A5 G5 C6 - A5 - G5 E5 D5 E5 C5 - - -"
    bass = "C4 G4 F4 C4 C4 G4 A3 G3 C4 G4 F4 F4 G3 G4 C4 -"
    return (chime(melody, step, 0.9) & chime(bass, step * 2, 1.1) * 0.7).lasting(step * 32) * 0.4
