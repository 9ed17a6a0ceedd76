#!/usr/bin/env python3
"""The app beside its floor and a browser on the same work: the 15-row cruise list with its pictures, cold.

Three programs show the fixture's first 15 cruises with their pictures, at 375 x 667 points and
scale 2 (750 x 1334 pixels), from a cold start (a fresh app home, a new browser profile) to their
picture of it, and end; all talk to one stand-alone ravo-devserver on loopback, which is not
measured:

- the app plays the committed tour bench/shell/cruise-list.tour, timed (`ravo --tour ... --timed`):
  start-up, a search for 邮轮 from the search tab as a person makes it, the list's reply and every
  row's picture, the frame drawn and written; the clock is moved past the transitions (the slide,
  the loading overlay's swing) instead of waiting for them, as the others have none;
- the floor, bench/floor's ravo-list-floor, is the least a program can do for that picture: it
  fetches the same search reply and the first screen's pictures, draws that screen with Cairo and
  Pango and writes the PNG (no kit, no store, no run loop);
- headless Chromium takes a screenshot of the mobile site's list of the same rows (/m/list).

The three take turns; every round is printed, then the medians, app / floor (the goal: at most
1.5 on each figure) beside browser / app, and the machine's load average:

- wall: start to the end of the whole process;
- CPU: user + system time of the process and every process it started;
- peak RSS: the largest sum of resident set sizes over the process tree, sampled every 10 ms (the
  headline: each program runs alone); peak PSS, the largest sum of proportional set sizes, is
  printed beside it (pages shared with whatever else runs count in part, so it moves with them).

Any side that fails stops the script with a non-zero status: a tour that fails (the tours check
that the list's first row is shown, so an error screen fails them; the app's last log lines are
printed), a floor without its rows or pictures, a page that is not the 15-row list, a picture of
the wrong size.

With `--warm`, it plays bench/shell/warm-paths.tour instead, as many times, and prints the warm
paths a user feels, each the median of its runs beside the frame's 16.7 ms, the goal of half a
frame (8.35 ms) and the floor of a frame (a full redraw of the same screen): a tapped list row to
the detail screen's full frame, 立即预订 to the date screen with its calendar, 全部订单 to the order
list's first page, and one wheel step of the cruise list.

Needs the release build (made here; CMAKE_BUILD_PARALLEL_LEVEL limits its jobs) and Chromium
(`scripts/bootstrap --bench` installs it). `--shots DIR` keeps the three pictures of the warm-up round.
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
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")
RAVO = os.path.join(BUILD, "shell", "ravo")
COLD_TOUR = os.path.join(ROOT, "bench", "shell", "cruise-list.tour")
WARM_TOUR = os.path.join(ROOT, "bench", "shell", "warm-paths.tour")
FRAME_MS = 1000 / 60
WARM_GOAL_MS = FRAME_MS / 2
# The goal: the app's figure at most this many times the floor's, on every headline figure.
FLOOR_GOAL = 1.5
DEVSERVER = os.path.join(BUILD, "devserver", "ravo-devserver")
FLOOR = os.path.join(BUILD, "bench", "floor", "ravo-list-floor")
LIST_ROWS = 15
PR_SET_CHILD_SUBREAPER = 36
SAMPLE_SECONDS = 0.01
SCREEN_PIXELS = (750, 1334)
# Debian's `chromium` is a launcher script; the browser itself lies here.
CHROMIUM_BINARY = "/usr/lib/chromium/chromium"


def build():
    # The build talks on standard error, so that standard output holds the figures alone.
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "--target", "ravo", "ravo-devserver",
                    "ravo-list-floor"], cwd=ROOT, check=True, stdout=sys.stderr)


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
        return f"{self.wall:.3f} s, CPU {self.cpu:.3f} s, RSS {self.rss:.1f} MiB, PSS {self.pss:.1f} MiB"


def measure(command, keep):
    """The Run of `command` and everything it starts (peaks in MiB), its status and its output
    (standard output and error together)."""
    me = os.getpid()
    output_file = tempfile.TemporaryFile()
    cpu_before = cpu_of_children()
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=output_file, stderr=subprocess.STDOUT, cwd=ROOT)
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


def last_lines(output, count=20):
    return "\n".join(output.rstrip("\n").split("\n")[-count:])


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
        sys.exit(f"side_by_side: {os.path.relpath(tour, ROOT)} failed ({status}); the app's last lines:\n"
                 + last_lines(output))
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
          f"frame {FRAME_MS:.1f} ms, goal {WARM_GOAL_MS:.2f} ms, floor (a full redraw) {floor:.2f} ms")
    print(f"{'path':36}{'ms':>9}{'frames':>8}{'/ floor':>9}  goal")
    for key, label in names:
        values = [ms for run in runs for ms in (run[key] if isinstance(run[key], list) else [run[key]])]
        ms = statistics.median(values)
        verdict = "met" if ms <= WARM_GOAL_MS else "not met"
        print(f"{padded(label, 36)}{ms:>9.1f}{ms / FRAME_MS:>8.1f}{ms / floor if floor else 0:>8.1f}x"
              f"  <= {WARM_GOAL_MS:.2f} ms {verdict}")


def report_cold(ours, floors, theirs, rounds, page, load):
    print(f"{rounds} rounds, medians; ravo --tour {os.path.relpath(COLD_TOUR, ROOT)} --timed, "
          f"{os.path.relpath(FLOOR, ROOT)}, and the browser's --headless --screenshot of {page} "
          f"(load average {load})")
    print(f"{'':16}{'ravo':>9}{'floor':>9}{'browser':>9}{'ravo/floor':>12}{'goal':>16}{'browser/ravo':>14}")
    rows = [("wall (s)", "wall", 3, True), ("CPU (s)", "cpu", 3, True), ("peak RSS (MiB)", "rss", 1, True),
            ("peak PSS (MiB)", "pss", 1, False)]
    for name, field, digits, headline in rows:
        app, least, browser = (statistics.median(getattr(run, field) for run in side)
                               for side in (ours, floors, theirs))
        over_floor = app / least if least else 0
        goal = ""
        if headline:
            goal = f"<= {FLOOR_GOAL}x " + ("met" if over_floor <= FLOOR_GOAL else "not met")
        print(f"{name:16}{app:>9.{digits}f}{least:>9.{digits}f}{browser:>9.{digits}f}{over_floor:>11.2f}x"
              f"{goal:>16}{browser / app if app else 0:>13.1f}x")


def check_page(page):
    """Stops unless the page the browser shows is the list of LIST_ROWS rows."""
    try:
        with urllib.request.urlopen(page, timeout=10) as reply:
            body = reply.read().decode(errors="replace")
    except OSError as error:
        sys.exit(f"side_by_side: {page} failed: {error}")
    if body.count('class="row"') != LIST_ROWS:
        sys.exit(f"side_by_side: {page} is not the list of {LIST_ROWS} rows:\n{body[:2000]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=7, help="rounds of each side (default 7)")
    parser.add_argument("--no-build", action="store_true", help="use build/release as it stands")
    parser.add_argument("--shots", metavar="DIR", help="keep the warm-up round's pictures here")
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
    floor_shot = os.path.join(work, "floor.png")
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
        run, status, output = measure(command, keep)
        shutil.rmtree(profile, ignore_errors=True)
        if status != 0 or not os.path.exists(shot):
            sys.exit(f"side_by_side: {browser} wrote no screenshot ({status}):\n{last_lines(output)}")
        if png_size(shot) != SCREEN_PIXELS:
            sys.exit("side_by_side: the browser's screenshot is %d x %d pixels" % png_size(shot))
        return run

    def run_floor():
        if os.path.exists(floor_shot):
            os.remove(floor_shot)
        run, status, output = measure([FLOOR, api, floor_shot], keep)
        if status != 0 or not os.path.exists(floor_shot):
            sys.exit(f"side_by_side: the floor failed ({status}):\n{last_lines(output)}")
        if png_size(floor_shot) != SCREEN_PIXELS:
            sys.exit("side_by_side: the floor's picture is %d x %d pixels" % png_size(floor_shot))
        return run

    try:
        if args.warm:
            play(WARM_TOUR, api, keep, app_shots)  # warm-up: caches, the font cache on a first run
            runs = [warm_paths(play(WARM_TOUR, api, keep, app_shots)[1]) for _ in range(args.pairs)]
        else:
            check_page(page)
            # Warm-up round: caches, the font cache on a first run; its pictures are the ones kept.
            _, _, picture = play(COLD_TOUR, api, keep, app_shots)
            run_floor()
            run_browser()
            if args.shots:
                os.makedirs(args.shots, exist_ok=True)
                shutil.copy(picture, os.path.join(args.shots, "ravo.png"))
                shutil.copy(floor_shot, os.path.join(args.shots, "floor.png"))
                shutil.copy(shot, os.path.join(args.shots, "browser.png"))
            ours, floors, theirs = [], [], []
            for round_ in range(args.pairs):
                ours.append(play(COLD_TOUR, api, keep, app_shots)[0])
                floors.append(run_floor())
                theirs.append(run_browser())
                print(f"round {round_ + 1}: ravo {ours[-1]}; floor {floors[-1]}; browser {theirs[-1]}", flush=True)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

    load = ", ".join(f"{figure:.2f}" for figure in os.getloadavg())
    if args.warm:
        report_warm(runs, args.pairs, load)
    else:
        report_cold(ours, floors, theirs, args.pairs, page.replace(str(port), "PORT"), load)


if __name__ == "__main__":
    main()
