#!/usr/bin/env python3
"""The app's start beside a browser's, on one machine and the fixture servers' cruises.

Runs `ravo --first-frame-only` (the start-up benchmark's run: start, its embedded fixture servers on
loopback, the home screen's reply and pictures, first frame, exit) and headless Chromium taking a
screenshot of the mobile site's 15-row cruise list (/m/list, served from loopback by a stand-alone
ravo-devserver that is not measured) at the same 375 x 667 points and scale 2 (750 x 1334 pixels),
alternating the two, and prints both medians and their ratios:

- wall: start to the end of the whole process (the browser's ends once its screenshot is written);
- CPU: user + system time of the process and every process it started;
- peak memory: the largest sum of proportional set sizes (PSS) over the process tree, sampled
  every 10 ms, so pages shared between a browser's processes count once.

Each side starts with a fresh home (the app's temporary one, a new browser profile). Chromium runs
without Debian's launcher script, so its start is not charged for the script.

Needs the release build (made here; CMAKE_BUILD_PARALLEL_LEVEL limits its jobs) and Chromium
(`scripts/bootstrap --bench` installs it). `--shots DIR` keeps both pictures of the warm-up pair.
Usage: bench/side_by_side.py [--pairs N] [--no-build] [--shots DIR]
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

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")
RAVO = os.path.join(BUILD, "shell", "ravo")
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


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return 0


def cpu_of_children():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def measure(command, keep):
    """Wall seconds, CPU seconds and peak PSS (MiB) of `command` and everything it starts."""
    me = os.getpid()
    output_file = tempfile.TemporaryFile()
    cpu_before = cpu_of_children()
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=output_file, stderr=subprocess.DEVNULL)
    ended = []

    def wait_for_end():
        process.wait()
        ended.append(time.monotonic())

    # A thread waits for the end so that the clock stops then, not at the next sample.
    waiter = threading.Thread(target=wait_for_end)
    waiter.start()
    peak = 0
    while not ended:
        peak = max(peak, sum(pss_kib(pid) for pid in descendants(me, keep)))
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
    return wall, cpu_of_children() - cpu_before, peak / 1024, process.returncode, output


def describe(run):
    wall, cpu, peak = run
    return f"{wall:.3f} s, CPU {cpu:.3f} s, {peak:.1f} MiB"


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def find_browser():
    if os.access(CHROMIUM_BINARY, os.X_OK):
        return CHROMIUM_BINARY
    return shutil.which("chromium") or shutil.which("chromium-browser")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=7, help="alternating runs of each (default 7)")
    parser.add_argument("--no-build", action="store_true", help="use build/release as it stands")
    parser.add_argument("--shots", metavar="DIR", help="keep the warm-up pair's pictures here")
    args = parser.parse_args()

    browser = find_browser()
    if not browser:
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
    page = f"http://127.0.0.1:{port}/m/list"
    work = tempfile.mkdtemp(prefix="ravo-side-by-side-")
    shot = os.path.join(work, "list.png")

    def run_ravo(shots=None):
        command = [RAVO, "--first-frame-only"] + (["--shots", shots] if shots else [])
        wall, cpu, peak, status, output = measure(command, keep)
        if status != 0 or "first frame" not in output:
            sys.exit(f"side_by_side: ravo --first-frame-only failed ({status})")
        return wall, cpu, peak

    def run_browser():
        profile = tempfile.mkdtemp(dir=work)
        if os.path.exists(shot):
            os.remove(shot)
        command = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                   "--no-first-run", "--disable-extensions", "--disable-sync",
                   "--disable-background-networking", "--disable-component-update", "--mute-audio",
                   f"--user-data-dir={profile}", "--window-size=375,667", "--force-device-scale-factor=2",
                   f"--screenshot={shot}", page]
        wall, cpu, peak, status, _ = measure(command, keep)
        shutil.rmtree(profile, ignore_errors=True)
        if status != 0 or not os.path.exists(shot):
            sys.exit(f"side_by_side: {browser} wrote no screenshot ({status})")
        if png_size(shot) != SCREEN_PIXELS:
            sys.exit("side_by_side: the browser's screenshot is %d x %d pixels" % png_size(shot))
        return wall, cpu, peak

    try:
        # Warm-up pair: caches, the font cache on a first run; its pictures are the ones kept.
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            run_ravo(args.shots)
            os.replace(os.path.join(args.shots, "00-start.png"), os.path.join(args.shots, "ravo.png"))
            run_browser()
            shutil.copy(shot, os.path.join(args.shots, "browser.png"))
        else:
            run_ravo()
            run_browser()
        ours, theirs = [], []
        for pair in range(args.pairs):
            ours.append(run_ravo())
            theirs.append(run_browser())
            print(f"pair {pair + 1}: ravo {describe(ours[-1])}; browser {describe(theirs[-1])}", flush=True)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

    load = ", ".join(f"{figure:.2f}" for figure in os.getloadavg())
    print(f"{args.pairs} alternating pairs, medians; ravo --first-frame-only beside {browser} "
          f"--headless --screenshot of {page.replace(str(port), 'PORT')} (load average {load})")
    print(f"{'':18}{'ravo':>10}{'browser':>10}{'browser / ravo':>16}{'goal':>8}")
    rows = [("wall (s)", 3, 10), ("CPU (s)", 3, 10), ("peak memory (MiB)", 1, 5)]
    for index, (name, digits, goal) in enumerate(rows):
        a = statistics.median(run[index] for run in ours)
        b = statistics.median(run[index] for run in theirs)
        ratio = b / a if a else 0
        print(f"{name:18}{a:>10.{digits}f}{b:>10.{digits}f}{ratio:>15.1f}x{f'>= {goal}x':>8}")


if __name__ == "__main__":
    main()
