#!/usr/bin/env python3
"""Where the peak memory of `ravo --first-frame-only` goes.

Runs the program once with a small interposer (built here with cc) that copies /proc/self/smaps
and /proc/self/status at the moment the program prints its "first frame" line, which is when its
resident set peaks, then sums the mappings by kind:

  program code    the ravo executable's own pages
  libraries       shared objects: clean (code, read-only data) and dirty (relocated data, .bss)
  data files      other mapped files (fonts, font caches, the object store)
  heap            the main malloc arena
  large blocks    anonymous mappings with 1 MiB or more resident (screen surfaces, decoded pictures)
  other anonymous thread stacks, other arenas, small mappings

    bench/shell/memory_breakdown.py [--program build/release/shell/ravo] [--top 15]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

INTERPOSER = r"""
#define _GNU_SOURCE
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
static void copy(const char* from, const char* suffix) {
    char to[4096];
    snprintf(to, sizeof to, "%s%s", getenv("RAVO_MEMORY_SNAPSHOT"), suffix);
    FILE* in = fopen(from, "r");
    FILE* out = fopen(to, "w");
    char buffer[65536];
    size_t n;
    while (in && out && (n = fread(buffer, 1, sizeof buffer, in)) > 0) fwrite(buffer, 1, n, out);
    if (in) fclose(in);
    if (out) fclose(out);
}
int printf(const char* format, ...) {
    if (getenv("RAVO_MEMORY_SNAPSHOT") && strncmp(format, "first frame", 11) == 0) {
        copy("/proc/self/smaps", ".smaps");
        copy("/proc/self/status", ".status");
    }
    va_list args;
    va_start(args, format);
    int written = vprintf(format, args);
    va_end(args);
    return written;
}
"""

HEADER = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \d+\s*(.*)$")


def mappings(path):
    """Each mapping as [name, mapped kB, {field: kB}]."""
    out = []
    for line in open(path):
        match = HEADER.match(line)
        if match:
            size = (int(match.group(2), 16) - int(match.group(1), 16)) // 1024
            out.append([match.group(4).strip(), size, {}])
        elif out and line.endswith(" kB\n"):
            field, value = line.split(":", 1)
            out[-1][2][field] = int(value.split()[0])
    return out


def mib(kb):
    return f"{kb / 1024:6.1f} MiB"


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(root, "build/release/shell/ravo"))
    parser.add_argument("--top", type=int, default=15, help="libraries listed one by one")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        interposer = os.path.join(work, "snapshot.so")
        source = os.path.join(work, "snapshot.c")
        with open(source, "w") as f:
            f.write(INTERPOSER)
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", interposer, source], check=True)
        snapshot = os.path.join(work, "peak")
        env = dict(os.environ, LD_PRELOAD=interposer, RAVO_MEMORY_SNAPSHOT=snapshot)
        child = subprocess.Popen([args.program, "--first-frame-only"], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        _, status_word, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status_word)
        peak_kb = usage.ru_maxrss
        if child.returncode != 0 or not os.path.exists(snapshot + ".smaps"):
            sys.exit(f"{args.program} --first-frame-only failed ({child.returncode})")
        maps = mappings(snapshot + ".smaps")
        status = dict(re.findall(r"^(\w+):\s+(\d+) kB", open(snapshot + ".status").read(), re.M))

    program = os.path.realpath(args.program)
    groups = {name: 0 for name in ("program code", "libraries, clean", "libraries, dirty", "data files",
                                   "heap", "large blocks", "other anonymous")}
    libraries = {}
    blocks = []
    for name, size, fields in maps:
        rss = fields.get("Rss", 0)
        if name == program:
            groups["program code"] += rss
        elif ".so" in os.path.basename(name):
            groups["libraries, clean"] += rss - fields.get("Anonymous", 0)
            groups["libraries, dirty"] += fields.get("Anonymous", 0)
            libraries[name] = libraries.get(name, 0) + rss
        elif name.startswith("/"):
            groups["data files"] += rss
        elif name == "[heap]":
            groups["heap"] += rss
        elif not name and rss >= 1024:
            groups["large blocks"] += rss
            blocks.append(rss)
        else:
            groups["other anonymous"] += rss

    print(f"peak (the process's maximum resident set): {mib(peak_kb)}")
    print(f"at the first frame: {mib(int(status.get('VmRSS', 0)))} resident, "
          f"{mib(int(status.get('RssAnon', 0)))} anonymous, {mib(int(status.get('RssFile', 0)))} file")
    for name, kb in groups.items():
        print(f"  {mib(kb)}  {name}")
    if blocks:
        print("  large blocks: " + ", ".join(f"{kb / 1024:.1f}" for kb in sorted(blocks, reverse=True)) + " MiB")
    print(f"  {len(libraries)} libraries; the largest:")
    for name, kb in sorted(libraries.items(), key=lambda item: -item[1])[:args.top]:
        print(f"    {mib(kb)}  {os.path.basename(name)}")


if __name__ == "__main__":
    main()
