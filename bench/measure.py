"""usage: measure.py BIN_FOLDER [ROW...]

The measurements of bench/run. Each function yields rows of (what, measured, target, met).
"""

import contextlib
import ctypes
import json
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

BIN = Path(sys.argv[1]).resolve()
ROUNDS = 5
DEVICES = ("phone", "pad")
# The window that start and memory are measured in, and the lessons whose memory is.
WINDOW = "1600x900"
MEMORY_LESSONS = ("logicfour-first", "letters-airship", "park-first-6", "choice-first")
STATS = re.compile(r"([\d.]+) ms p99, ([\d.]+) ms worst, (\d+) draw calls, (\d+) MB")


def run(*command, **options):
    return subprocess.run([str(word) for word in command], capture_output=True, text=True, check=True, **options)


@contextlib.contextmanager
def scratch():
    with tempfile.TemporaryDirectory(prefix="tumbo-bench-") as folder:
        yield Path(folder)


@contextlib.contextmanager
def started(*command, **options):
    pipes = dict(stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    with subprocess.Popen([str(word) for word in command], text=True, bufsize=1, **pipes, **options) as process:
        try:
            yield process
        finally:
            process.terminate()


class Screen:
    """A virtual X screen, black until something is drawn on it, whose pixels can be read. Windows take up to four
    fifths of it, so the one of 2000 × 1125 holds a window of 1600 × 900."""

    def __init__(self, size="1920x1080"):
        self.size = size

    def __enter__(self):
        self.server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", f"{self.size}x24"], text=True,
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.name = ":" + self.server.stdout.readline().strip()
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, *[ctypes.c_int] * 2, *[ctypes.c_uint] * 2,
                                       ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(self.name.encode())
        self.root = self.x11.XDefaultRootWindow(self.display)
        return self

    def __exit__(self, *failure):
        self.x11.XCloseDisplay(self.display)
        self.server.terminate()
        self.server.wait()

    def pixel(self, x, y):
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, all_planes, z_pixmap)
        value = self.x11.XGetPixel(image, 0, 0)
        self.x11.XDestroyImage(image)
        return value


def tell(host, *commands):
    for command in commands:
        print(command, file=host.stdin)
        assert host.stdout.readline() == "ok\n", command


def lessons():
    return [line.split("\t")[0] for line in run(BIN / "tumbo", "--list").stdout.splitlines()]


def start():
    def once(data):
        begin = time.perf_counter()
        with started(BIN / "tumbo", "choice-first", "--headless", "--clock=real", "--console", "--data", data) as host:
            tell(host, "scene SingleChoice")
            return time.perf_counter() - begin

    with scratch() as data:
        once(data)
        seconds = statistics.median(once(data) for _ in range(ROUNDS))
    yield "Process start to the first game scene, lesson cached", f"{seconds:.2f} s", "0.45 s", seconds <= 0.45

    with scratch() as data, Screen("2000x1125") as screen:
        env = dict(os.environ, DISPLAY=screen.name, SDL_AUDIODRIVER="dummy")
        module = [BIN / "tumbo", "choice-first", "--console", "--data", data, "--device", WINDOW]
        bare = [BIN / "bench-bare-window", *WINDOW.split("x")]

        def shown(command):
            """Until the middle of the screen, black before, shows what the window draws."""
            begin = time.perf_counter()
            with started(*command, env=env):
                while not screen.pixel(1000, 562):
                    if time.perf_counter() - begin > 10:
                        raise TimeoutError("the window showed nothing in 10 s")
                    time.sleep(0.002)
                seconds = time.perf_counter() - begin
            # The next start begins on a black screen again.
            while screen.pixel(1000, 562) and time.perf_counter() - begin < 20:
                time.sleep(0.01)
            return seconds

        shown(module), shown(bare)
        rounds = [(shown(module), shown(bare)) for _ in range(ROUNDS)]
    ours, floor = (statistics.median(each) for each in zip(*rounds))
    what = f"Process start to the first pixels in a {WINDOW.replace('x', ' × ')} window, lesson cached"
    measured = f"{ours / floor:.2f} × the bare window's ({ours:.3f} s against {floor:.3f} s)"
    yield what, measured, "1.3 ×", ours / floor <= 1.3


def memory():
    """The private memory of the module 6 s into a lesson, in a window, beside a bare window's; rounds alternate."""

    def private_mib(command, env):
        with started(*command, env=env) as process:
            time.sleep(6)
            status = Path(f"/proc/{process.pid}/status").read_text()
        return int(re.search(r"RssAnon:\s+(\d+) kB", status)[1]) / 1024

    with Screen("2000x1125") as screen:
        env = dict(os.environ, DISPLAY=screen.name, SDL_AUDIODRIVER="dummy")
        bare = [BIN / "bench-bare-window", *WINDOW.split("x")]
        with scratch() as data:
            # The first run of each lesson fills the cache, which the measured ones read.
            for lesson in MEMORY_LESSONS:
                private_mib([BIN / "tumbo", lesson, "--console", "--data", data, "--device", WINDOW], env)
            rounds = [[private_mib(bare, env)] +
                      [private_mib([BIN / "tumbo", lesson, "--console", "--data", data, "--device", WINDOW], env)
                       for lesson in MEMORY_LESSONS] for _ in range(ROUNDS)]
    floor, *lessons_mib = (statistics.median(each) for each in zip(*rounds))
    yield f"Private memory of a bare {WINDOW.replace('x', ' × ')} window", f"{floor:.0f} MiB", "", True
    for lesson, mib in zip(MEMORY_LESSONS, lessons_mib):
        measured = f"{mib:.0f} MiB (the bare window's {mib - floor:+.0f} MiB)"
        yield f"Private memory 6 s into `{lesson}`", measured, "the bare window's + 35 MiB", mib - floor <= 35


def write_downloads(folder, count):
    """A quarter of a megabyte each. Every fifth is a package of five files that deflate to about half."""
    folder.mkdir()
    noise = random.Random(1)
    for number in range(count):
        if number % 5:
            (folder / f"{number}.png").write_bytes(noise.randbytes(250_000))
            continue
        with zipfile.ZipFile(folder / f"{number}.zip", "w", zipfile.ZIP_DEFLATED) as package:
            for part in range(5):
                package.writestr(f"{number}-{part}", noise.randbytes(44_000).hex())
    return sorted(folder.iterdir())


def download():
    def ours(url, files):
        with scratch() as data:
            listing = "".join(f"{file.name} {file.stat().st_size}\n" for file in files)
            return [float(word) for word in run(BIN / "bench-download", url, data, input=listing).stdout.split()]

    def theirs(url, files):
        with scratch() as data:
            begin = time.perf_counter()
            run("curl", "-sf", "--noproxy", "*", "--remote-name-all", *(f"{url}/files/{f.name}" for f in files), cwd=data)
            run("unzip", "-q", "*.zip", "-d", "unpacked", cwd=data)
            return time.perf_counter() - begin

    with scratch() as content:
        many = write_downloads(content / "files", 600)
        few = [file for file in many if int(file.stem) < 200]
        with started(BIN / "tumbo-server", "--content", content) as server:
            url = re.search(r"http://\S+", server.stdout.readline())[0]
            rounds = [(*ours(url, few), theirs(url, few), *ours(url, many)) for _ in range(ROUNDS)]
    small, _, reference, large, _ = map(statistics.median, zip(*rounds))
    worst = max(max(each[1], each[4]) for each in rounds)
    ratio, growth = small / reference, large / small
    measured = f"{ratio:.2f} × ({small:.2f} s against {reference:.2f} s)"
    yield "Cold download and unpacking of 200 files, 50 MB, against `curl` and `unzip`", measured, "2 ×", ratio <= 2
    yield "Three times the files", f"{growth:.2f} ×", "4 ×", growth <= 4
    yield "Longest frame meanwhile", f"{worst:.1f} ms", "16 ms", worst <= 16


def families():
    """The lessons by the heading they stand under in the launcher, in its order."""
    folder = BIN.parent.parent / "content" / "lessons"
    grouped = {}
    for name in lessons():
        head = json.loads((folder / f"{name}.json").read_text(encoding="utf-8"))
        grouped.setdefault(head.get("family") or name.split("-")[0], []).append(name)
    return grouped


def frames():
    """Every lesson of every family on both screens: the CPU time per frame at the 99th percentile, rasterising left
    out, and the longest frame. Then the draw calls, and the memory that taking screenshots needs."""

    def play(lesson, device, shots=False):
        with scratch() as data:
            command = [BIN / "tumbo", lesson, "--headless", "--autoplay", "--stats", "--seed=1", "--device", device]
            found = STATS.search(run(*command, "--data", data, *(["--shots", data / "shots"] if shots else [])).stderr)
            return float(found[1]), float(found[2]), int(found[3]), int(found[4])

    grouped = families()
    runs = [(name, device) for names in grouped.values() for name in names for device in DEVICES]
    # Four at a time: the figures are CPU time of the module's own thread, which the others barely move.
    with ThreadPoolExecutor(4) as pool:
        timed = dict(zip(runs, pool.map(lambda each: play(*each), runs)))
        peak = max(pool.map(lambda each: (play(*each, shots=True)[3], each), runs))
    for family, names in grouped.items():
        mine = {each: stats for each, stats in timed.items() if each[0] in names}
        p99, slowest = max((stats[0], each) for each, stats in mine.items())
        longest, longest_at = max((stats[1], each) for each, stats in mine.items())
        measured = f"{p99:.2f} ms (`{slowest[0]}` {slowest[1]}), {longest:.1f} ms (`{longest_at[0]}` {longest_at[1]})"
        what = f"{family}: CPU time per frame at the 99th percentile, and the longest frame, worst of {len(mine)} runs"
        yield what, measured, "2 ms, 8 ms", p99 <= 2 and longest <= 8
    calls, most = max((stats[2], each) for each, stats in timed.items())
    yield f"Draw calls, worst of {len(runs)} runs", f"{calls} (`{most[0]}` {most[1]})", "40", calls <= 40
    what = f"Peak resident memory with software OpenGL, taking screenshots, worst of {len(runs)} runs"
    yield what, f"{peak[0]} MB (`{peak[1][0]}` {peak[1][1]})", "200 MB", peak[0] <= 200


def strokes():
    few, many = (float(word) for word in run(BIN / "bench-strokes").stdout.split())
    measured = f"{many / few:.2f} × ({many:.1f} ms against {few:.1f} ms)"
    yield "A rasterised frame while painting over 500 strokes, against over 5", measured, "1.5 ×", many / few <= 1.5


def still():
    def cpu_seconds(process):
        tasks = Path(f"/proc/{process.pid}/task").glob("*/schedstat")
        return sum(int(task.read_text().split()[0]) for task in tasks) / 1e9

    with scratch() as data, Screen() as screen:
        env = dict(os.environ, DISPLAY=screen.name, SDL_AUDIODRIVER="dummy")
        with started(BIN / "tumbo", "choice-first", "--console", "--data", data, env=env) as host:
            # The quit dialog stands still for as long as nobody answers it.
            tell(host, "scene SingleChoice", "wait 15", "tap ReturnBtn", "wait 3")
            before, seconds = cpu_seconds(host), 10
            time.sleep(seconds)
            share = (cpu_seconds(host) - before) / seconds * 100
    yield "A still screen in a window", f"{share:.1f} % of a core", "2 %", share <= 2


def reopen():
    # The first five show what a lesson needs; the rest must need no more.
    five = [name for name in lessons() if "error-" not in name]
    five = five[:: len(five) // 5][:5]
    with scratch() as data:
        resident = [int(line) for line in run(BIN / "bench-reopen", data, *five * 10).stdout.split()]
    growth = (resident[-1] / resident[4] - 1) * 100
    yield "Memory after 50 lessons in one process, against after the fifth", f"{growth:+.1f} %", "5 %", growth <= 5


def main():
    print("| What | Measured | At most |\n|---|---|---|", flush=True)
    begin = time.perf_counter()
    for measure in (start, memory, download, frames, strokes, still, reopen):
        if measure.__name__ in sys.argv[2:] or not sys.argv[2:]:
            for what, measured, target, met in measure():
                print(f"| {what} | {measured}{'' if met else ' **missed**'} | {target} |", flush=True)
    minutes, seconds = divmod(round(time.perf_counter() - begin), 60)
    load = os.getloadavg()[0]
    print(f"\nMeasured in {minutes} min {seconds} s; the load average was {load:.1f} on {os.cpu_count()} cores.")


main()
