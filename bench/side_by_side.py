#!/usr/bin/env python3
"""The app's start beside a browser's, on one machine and one list of cruises.

Runs `ravo --first-frame-only` (the start-up benchmark's run: start, embedded fixture servers,
first frame of the app, exit) and headless Chromium taking a screenshot of the mobile site's
cruise list (/m/list, served from loopback by a stand-alone ravo-devserver) at the same 375 x 667
points and scale 2, alternating the two, and prints both medians and their ratios:

- wall: start to the end of the whole process (the browser's ends once its screenshot is written);
- CPU: user + system time of the process and every process it started;
- peak memory: the largest sum of proportional set sizes (PSS) over the process tree, sampled
  every 10 ms, so pages shared between a browser's processes count once.

Needs the release build (made here) and Chromium (`scripts/bootstrap --bench` installs it).
Usage: bench/side_by_side.py [--pairs N] [--no-build]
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
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")
RAVO = os.path.join(BUILD, "shell", "ravo")
DEVSERVER = os.path.join(BUILD, "devserver", "ravo-devserver")
PR_SET_CHILD_SUBREAPER = 36
SAMPLE_SECONDS = 0.01


def build():
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "--target", "ravo", "ravo-devserver"],
                   cwd=ROOT, check=True)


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
    peak = 0
    while process.poll() is None:
        peak = max(peak, sum(pss_kib(pid) for pid in descendants(me, keep)))
        time.sleep(SAMPLE_SECONDS)
    wall = time.monotonic() - start
    output_file.seek(0)
    output = output_file.read().decode(errors="replace")
    # Processes the command left behind are reaped here, so their CPU time counts too.
    deadline = time.monotonic() + 10
    while descendants(me, keep) and time.monotonic() < deadline:
        try:
            os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            break
        time.sleep(SAMPLE_SECONDS)
    return wall, cpu_of_children() - cpu_before, peak / 1024, process.returncode, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=7)
    parser.add_argument("--no-build", action="store_true")
    args = parser.parse_args()

    browser = shutil.which("chromium") or shutil.which("chromium-browser")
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

    def run_ravo():
        wall, cpu, peak, status, output = measure([RAVO, "--first-frame-only"], keep)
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
        return wall, cpu, peak

    try:
        run_ravo()  # warm-up: caches, the font cache on a first run
        run_browser()
        ours, theirs = [], []
        for pair in range(args.pairs):
            ours.append(run_ravo())
            theirs.append(run_browser())
            print(f"pair {pair + 1}: ravo {ours[-1][0]:.3f} s, browser {theirs[-1][0]:.3f} s", file=sys.stderr)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

    print(f"{args.pairs} alternating pairs, medians; ravo --first-frame-only beside {os.path.basename(browser)} "
          f"--headless --screenshot of {page.replace(str(port), 'PORT')}")
    print(f"{'':16}{'ravo':>10}{'browser':>10}{'browser / ravo':>16}")
    for index, (name, unit) in enumerate([("wall", "s"), ("CPU", "s"), ("peak memory", "MiB")]):
        a = statistics.median(run[index] for run in ours)
        b = statistics.median(run[index] for run in theirs)
        digits = 1 if unit == "MiB" else 3
        print(f"{name + ' (' + unit + ')':16}{a:>10.{digits}f}{b:>10.{digits}f}{b / a if a else 0:>15.1f}x")


if __name__ == "__main__":
    main()
