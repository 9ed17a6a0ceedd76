#!/usr/bin/env python3
"""Checks the layers' include rule over a source tree; prints each break and exits 1 if any.

  platform/         includes nothing of app/, shell/ or devserver/
  devserver/        includes nothing of app/ or shell/
  app/              includes nothing of shell/ or devserver/; each of its folders is on a floor and
                    includes nothing of a higher one:
                    foundation → model → api → parts → the screen areas → startup
  app/startup       is included only from app/startup and shell/ (tests, bench and fuzz may use anything)
  a screen area     includes another screen area only for a screen it opens: a header listed in
                    tools/screen_openings.txt, which declares the screen class named beside it

Usage: tools/check_includes.py [ROOT]   (default: the repository this script lives in)
"""

import os
import re
import sys

PLATFORM = {"sys", "net", "crypto", "store", "gfx", "kit", "sdk"}
SCREENS = {"home", "detail", "booking", "payment", "account", "orders", "sale"}
FLOORS = [{"foundation"}, {"model"}, {"api"}, {"parts"}, SCREENS, {"startup"}]
FLOOR_OF = {area: level for level, areas in enumerate(FLOORS) for area in areas}
APP = set(FLOOR_OF)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")
OPENINGS = os.path.join("tools", "screen_openings.txt")


def layer_of_include(path):
    """The layer a quoted include names, from its first folder: an app area, shell, devserver or platform."""
    head = path.split("/", 1)[0]
    if head in APP:
        return "app", head
    if head in ("shell", "devserver"):
        return head, None
    if head in PLATFORM:
        return "platform", head
    return None, None


def read_openings(root):
    """The listed screen headers, {header: class}, and the list's own faults (a header that does not
    declare its class)."""
    openings, faults = {}, []
    path = os.path.join(root, OPENINGS)
    if not os.path.exists(path):
        return openings, faults
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            header = os.path.join(root, "app", words[0])
            declared = False
            if len(words) == 2 and os.path.exists(header):
                with open(header, encoding="utf-8", errors="replace") as h:
                    declared = re.search(r"^\s*class\s+%s\b[^;]*$" % re.escape(words[1]), h.read(), re.M)
            if declared:
                openings[words[0]] = words[1]
            else:
                faults.append("%s:%d: an entry names a header and the screen class it declares (\"%s\")"
                              % (OPENINGS, number, line.strip()))
    return openings, faults


def broken_rule(top, area, layer, inc_area, include, openings):
    if top == "platform" and layer in ("app", "shell", "devserver"):
        return "platform/ includes no app/, shell/ or devserver/ header"
    if top == "devserver" and layer in ("app", "shell"):
        return "devserver/ includes no app/ or shell/ header"
    if top == "app" and layer in ("shell", "devserver"):
        return "app/ includes no shell/ or devserver/ header"
    if inc_area == "startup" and not (top == "shell" or (top == "app" and area == "startup")):
        return "only app/startup and shell/ include app/startup"
    if top == "app" and inc_area in APP and FLOOR_OF[inc_area] > FLOOR_OF[area]:
        return "app/%s includes nothing of a higher floor" % area
    if (top == "app" and area in SCREENS and inc_area in SCREENS and area != inc_area
            and include not in openings):
        return "app/%s includes another screen area only for a screen listed in %s" % (area, OPENINGS)
    return None


def check(root):
    openings, breaks = read_openings(root)
    for top in ("platform", "devserver", "app", "shell"):
        base = os.path.join(root, top)
        for folder, _, files in os.walk(base):
            rel = os.path.relpath(folder, base)
            area = rel.split(os.sep, 1)[0] if rel != "." else ""
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                if top == "app" and area not in APP:
                    breaks.append("%s:1: app/%s is on no floor of app/" % (os.path.relpath(path, root), area))
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        layer, inc_area = layer_of_include(m.group(1))
                        rule = broken_rule(top, area, layer, inc_area, m.group(1), openings)
                        if rule:
                            breaks.append("%s:%d: %s (\"%s\")" % (os.path.relpath(path, root), number, rule,
                                                                  m.group(1)))
    return breaks


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    breaks = check(root)
    for line in breaks:
        print(line)
    if breaks:
        print("%d include(s) break the layers' rule" % len(breaks))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
