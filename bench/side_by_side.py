#!/usr/bin/env python3
"""The app beside a browser on the same work: the 15-row cruise list with its pictures, cold.

Both sides show the fixture's first 15 cruises with their fifteen pictures, at 375 x 667 points and
scale 2 (750 x 1334 pixels), from a cold start (a fresh app home, a new browser profile) to their
picture of it, and end; both talk to one stand-alone ravo-devserver on loopback, which is not
measured:

- the app plays the committed tour bench/shell/cruise-list.tour, timed (`ravo --tour ... --timed`):
  start-up, a search for 邮轮 from the search tab as a person makes it, the list's reply and every
  row's picture, the frame drawn and written; the clock is moved past the transitions (the slide,
  the loading overlay's swing) instead of waiting for them, as the browser has none;
- headless Chromium takes a screenshot of the mobile site's list of the same rows (/m/list).

The two alternate; every pair is printed, then the medians, the ratios and the goals:

- wall: start to the end of the whole process;
- CPU: user + system time of the process and every process it started;
- peak memory: the largest sum of proportional set sizes (PSS) over the process tree, sampled
  every 10 ms, so pages shared between a browser's processes count once; the largest sum of
  resident set sizes (RSS) is printed beside it.

With `--warm`, it plays bench/shell/warm-paths.tour instead, as many times, and prints the warm
paths a user feels, each the median of its runs beside the frame's 16.7 ms and the floor of a
frame (one full-screen paint, as the frame benchmarks report it): a tapped list row to the detail
screen's full frame, 立即预订 to the date screen with its calendar, 全部订单 to the order list's
first page, and one wheel step of the cruise list.

Needs the release build (made here; CMAKE_BUILD_PARALLEL_LEVEL limits its jobs) and Chromium
(`scripts/bootstrap --bench` installs it). `--shots DIR` keeps both pictures of the warm-up pair.
Usage: bench/side_by_side.py [--pairs N] [--no-build] [--shots DIR] [--warm]
"""
import argparse
import ctypes
import os
import resource
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")
RAVO = os.path.join(BUILD, "shell", "ravo")
COLD_TOUR = os.path.join(ROOT, "bench", "shell", "cruise-list.tour")
WARM_TOUR = os.path.join(ROOT, "bench", "shell", "warm-paths.tour")
FRAME_MS = 1000 / 60
# Goals: how many times the browser's figure the app's is below.
GOALS = {"wall": 10, "CPU": 20, "peak PSS": 10}
DEVSERVER = os.path.join(BUILD, "devserver", "ravo-devserver")
PR_SET_CHILD_SUBREAPER = 36
SAMPLE_SECONDS = 0.01
SCREEN_PIXELS = (750, 1334)
# Debian's `chromium` is a launcher script; the browser itself lies here.
CHROMIUM_BINARY = "/usr/lib/chromium/chromium"


def build():
    # The build talks on standard error, so that standard output holds the figures alone.
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "--target", "ravo", "ravo-devserver"],
                   cwd=ROOT, check=True, stdout=sys.stderr)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def parents():
    """Parent of every process, from /proc."""
    out = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The name may hold spaces and brackets; the fields after its closing bracket do not.
        out[int(entry)] = int(stat[stat.rindex(")") + 2:].split()[1])
    return out


def descendants(root, exclude):
    """Processes below `root` (this script, a subreaper: orphans come back to it), less `exclude`."""
    children = {}
    for pid, parent in parents().items():
        children.setdefault(parent, []).append(pid)
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            if child not in exclude:
                found.append(child)
                todo.append(child)
    return found


def memory_kib(pid):
    """Proportional and resident set sizes of a process, KiB (0, 0 once it is gone)."""
    pss = rss = 0
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss = int(line.split()[1])
                elif line.startswith("Rss:"):
                    rss = int(line.split()[1])
    except (OSError, ValueError):
        pass
    return pss, rss


def cpu_of_children():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


class Run:
    def __init__(self, wall, cpu, pss, rss):
        self.wall, self.cpu, self.pss, self.rss = wall, cpu, pss, rss

    def __str__(self):
        return f"{self.wall:.3f} s, CPU {self.cpu:.3f} s, PSS {self.pss:.1f} MiB, RSS {self.rss:.1f} MiB"


def measure(command, keep):
    """The Run of `command` and everything it starts (peaks in MiB), its status and its output."""
    me = os.getpid()
    output_file = tempfile.TemporaryFile()
    cpu_before = cpu_of_children()
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=output_file, stderr=subprocess.DEVNULL, cwd=ROOT)
    ended = []

    def wait_for_end():
        process.wait()
        ended.append(time.monotonic())

    # A thread waits for the end so that the clock stops then, not at the next sample.
    waiter = threading.Thread(target=wait_for_end)
    waiter.start()
    peak_pss = peak_rss = 0
    while not ended:
        sizes = [memory_kib(pid) for pid in descendants(me, keep)]
        peak_pss = max(peak_pss, sum(pss for pss, _ in sizes))
        peak_rss = max(peak_rss, sum(rss for _, rss in sizes))
        time.sleep(SAMPLE_SECONDS)
    waiter.join()
    wall = ended[0] - start
    output_file.seek(0)
    output = output_file.read().decode(errors="replace")
    # Processes the command left behind come back to this script (a subreaper) and are reaped
    # here, so their CPU time counts too.
    deadline = time.monotonic() + 10
    while descendants(me, keep):
        if time.monotonic() > deadline:
            sys.exit(f"side_by_side: {os.path.basename(command[0])} left processes running")
        try:
            os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            break
        time.sleep(SAMPLE_SECONDS)
    run = Run(wall, cpu_of_children() - cpu_before, peak_pss / 1024, peak_rss / 1024)
    return run, process.returncode, output


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def find_browser():
    if os.access(CHROMIUM_BINARY, os.X_OK):
        return CHROMIUM_BINARY
    return shutil.which("chromium") or shutil.which("chromium-browser")


def play(tour, api, keep, shots):
    """Plays `tour` timed into `shots` (emptied first): its Run, its timings and its last picture;
    the warm tour measures the frame's floor too."""
    shutil.rmtree(shots, ignore_errors=True)
    command = [RAVO, "--api", api, "--tour", tour, "--shots", shots, "--timed"]
    if tour == WARM_TOUR:
        command.append("--floor")
    run, status, output = measure(command, keep)
    if status != 0:
        sys.exit(f"side_by_side: {os.path.relpath(tour, ROOT)} failed ({status}):\n{output[-2000:]}")
    timings = []
    with open(os.path.join(shots, "timings.txt")) as f:
        for line in f:
            name, ms = line.rstrip("\n").split("\t")
            timings.append((name, float(ms)))
    pictures = sorted(name for name in os.listdir(shots) if name.endswith(".png"))
    picture = os.path.join(shots, pictures[-1])
    if png_size(picture) != SCREEN_PIXELS:
        sys.exit("side_by_side: the app's picture is %d x %d pixels" % png_size(picture))
    return run, timings, picture


def warm_paths(timings):
    """{path: ms} of one warm run: a "path-NAME" step with the waits after it, each "scroll-N"
    step on its own (as "scroll"); and the frame's floor."""
    paths, current = {}, None
    for name, ms in timings:
        step = name.split("-", 1)[1] if "-" in name else name
        if step.startswith("path-"):
            current = step[len("path-"):]
            paths[current] = ms
        elif step == "wait" and current:
            paths[current] += ms
        elif step.startswith("scroll-"):
            paths.setdefault("scroll", []).append(ms)
            current = None
        elif name == "floor":
            paths["floor"] = ms
        else:
            current = None
    return paths


def padded(text, width):
    """`text` padded to `width` columns of a terminal, where a Chinese character takes two."""
    columns = sum(2 if unicodedata.east_asian_width(ch) in "WF" else 1 for ch in text)
    return text + " " * max(0, width - columns)


def report_warm(runs, pairs, load):
    names = [("detail", "list row → detail, full frame"), ("dates", "立即预订 → date screen, calendar"),
             ("orders", "全部订单 → order list, first page"), ("scroll", "cruise list, one wheel step")]
    floors = [run["floor"] for run in runs]
    floor = statistics.median(floors)
    print(f"{pairs} runs of {os.path.relpath(WARM_TOUR, ROOT)}, medians (load average {load}); "
          f"frame {FRAME_MS:.1f} ms, floor {floor:.2f} ms")
    print(f"{'path':36}{'ms':>9}{'frames':>8}{'/ floor':>9}")
    for key, label in names:
        values = [ms for run in runs for ms in (run[key] if isinstance(run[key], list) else [run[key]])]
        ms = statistics.median(values)
        print(f"{padded(label, 36)}{ms:>9.1f}{ms / FRAME_MS:>8.1f}{ms / floor if floor else 0:>8.1f}x")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=7, help="alternating runs of each (default 7)")
    parser.add_argument("--no-build", action="store_true", help="use build/release as it stands")
    parser.add_argument("--shots", metavar="DIR", help="keep the warm-up pair's pictures here")
    parser.add_argument("--warm", action="store_true", help="the warm paths instead of the cold list")
    args = parser.parse_args()

    browser = find_browser()
    if not browser and not args.warm:
        sys.exit("side_by_side: headless Chromium is missing; scripts/bootstrap --bench installs it")
    if not args.no_build:
        build()
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    port = free_port()
    server = subprocess.Popen([DEVSERVER, "--port", str(port), "--quiet"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    keep = {server.pid}
    for line in server.stdout:
        if line.startswith("web"):
            break
    api = f"http://127.0.0.1:{port}"
    page = f"{api}/m/list"
    work = tempfile.mkdtemp(prefix="ravo-side-by-side-")
    shot = os.path.join(work, "list.png")
    app_shots = os.path.join(work, "app")

    def run_browser():
        profile = tempfile.mkdtemp(dir=work)
        if os.path.exists(shot):
            os.remove(shot)
        command = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                   "--no-first-run", "--disable-extensions", "--disable-sync",
                   "--disable-background-networking", "--disable-component-update", "--mute-audio",
                   f"--user-data-dir={profile}", "--window-size=375,667", "--force-device-scale-factor=2",
                   f"--screenshot={shot}", page]
        run, status, _ = measure(command, keep)
        shutil.rmtree(profile, ignore_errors=True)
        if status != 0 or not os.path.exists(shot):
            sys.exit(f"side_by_side: {browser} wrote no screenshot ({status})")
        if png_size(shot) != SCREEN_PIXELS:
            sys.exit("side_by_side: the browser's screenshot is %d x %d pixels" % png_size(shot))
        return run

    try:
        if args.warm:
            play(WARM_TOUR, api, keep, app_shots)  # warm-up: caches, the font cache on a first run
            runs = [warm_paths(play(WARM_TOUR, api, keep, app_shots)[1]) for _ in range(args.pairs)]
        else:
            # Warm-up pair: caches, the font cache on a first run; its pictures are the ones kept.
            _, _, picture = play(COLD_TOUR, api, keep, app_shots)
            run_browser()
            if args.shots:
                os.makedirs(args.shots, exist_ok=True)
                shutil.copy(picture, os.path.join(args.shots, "ravo.png"))
                shutil.copy(shot, os.path.join(args.shots, "browser.png"))
            ours, theirs = [], []
            for pair in range(args.pairs):
                ours.append(play(COLD_TOUR, api, keep, app_shots)[0])
                theirs.append(run_browser())
                print(f"pair {pair + 1}: ravo {ours[-1]}; browser {theirs[-1]}", flush=True)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

    load = ", ".join(f"{figure:.2f}" for figure in os.getloadavg())
    if args.warm:
        report_warm(runs, args.pairs, load)
        return
    print(f"{args.pairs} alternating pairs, medians; ravo --tour {os.path.relpath(COLD_TOUR, ROOT)} --timed "
          f"beside {browser} --headless --screenshot of {page.replace(str(port), 'PORT')} "
          f"(load average {load})")
    print(f"{'':14}{'ravo':>10}{'browser':>10}{'browser / ravo':>16}{'goal':>10}")
    rows = [("wall", "wall (s)", "wall", 3), ("CPU", "CPU (s)", "cpu", 3),
            ("peak PSS", "peak PSS (MiB)", "pss", 1), (None, "peak RSS (MiB)", "rss", 1)]
    for goal_key, name, field, digits in rows:
        a = statistics.median(getattr(run, field) for run in ours)
        b = statistics.median(getattr(run, field) for run in theirs)
        ratio = b / a if a else 0
        goal = ""
        if goal_key:
            goal = f">= {GOALS[goal_key]}x " + ("met" if ratio >= GOALS[goal_key] else "not met")
        print(f"{name:14}{a:>10.{digits}f}{b:>10.{digits}f}{ratio:>15.1f}x  {goal}")


if __name__ == "__main__":
    main()
