"""Videos, drawn frame by frame."""

import subprocess
import tempfile
from pathlib import Path

from kit.sound import silence


def video(draw, seconds, sound=None, rate=15):
    """An H.264 MP4. `draw(time)` gives each frame, all of one even size; 640 x 360 is plenty."""
    frames = [draw(index / rate) for index in range(round(seconds * rate))]
    with tempfile.TemporaryDirectory() as folder:
        track, result = Path(folder, "sound.wav"), Path(folder, "video.mp4")
        track.write_bytes((sound or silence(0)).lasting(seconds).wav())
        source = f"-f rawvideo -pix_fmt bgra -s {frames[0].width}x{frames[0].height} -r {rate} -i -"
        codecs = "-c:v libx264 -preset veryfast -threads 1 -bf 0 -pix_fmt yuv420p -c:a aac -movflags +faststart"
        pixels = b"".join(frame.surface.get_data() for frame in frames)
        command = ["ffmpeg", "-v", "error", *source.split(), "-i", track, *codecs.split(), result]
        subprocess.run(command, input=pixels, check=True)
        return result.read_bytes()
