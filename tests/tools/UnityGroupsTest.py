#!/usr/bin/env python3
"""The unity grouping keeps apart every two files of which one could see a file-local name of the
other, and groups the rest, at most CAP to a unit."""

import os
import subprocess
import sys
import tempfile

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "unity_groups.py")

FILES = {
    # Each a nib name and a cell builder of its own: never in one unit.
    "a/NibA.cpp": 'namespace {\nconstexpr const char* kNibName = "A";\nView buildCell() {}\n}  // namespace\n',
    "a/NibB.cpp": 'namespace {\nconstexpr const char* kNibName = "B";\n}  // namespace\n',
    # A helper of one file that another calls by the same name, meaning its own header's.
    "a/Helper.cpp": "namespace {\nstd::string shown(int value) { return {}; }\n}  // namespace\n",
    "a/Caller.cpp": '#include "foundation/Text.h"\nvoid RVCell::fill() { label.text = shown(model.name); }\n',
    "a/Static.cpp": "static double scale(double x) { return x; }\n",
    "a/Scaled.cpp": "void RVView::layout() {\n    frame = scale(frame);\n}\n",
    "a/Alias.cpp": "using Text = std::optional<std::string>;\n",
    "a/UsesText.cpp": "void RVLabel::set(const Text& text) {}\n",
    "a/Macro.cpp": "#define ROW_HEIGHT 44\n",
    "a/UsesMacro.cpp": "int RVList::height() { return ROW_HEIGHT; }\n",
    # One name brought in for the same thing may be shared; for two things it may not.
    "a/JsonOne.cpp": "using nlohmann::json;\nvoid one(const json&) {}\n",
    "a/JsonTwo.cpp": "using nlohmann::json;\nvoid two(const json&) {}\n",
    "a/OtherJson.cpp": "using other::json;\nvoid three(const json&) {}\n",
    # Reach unknown: alone.
    "a/Directive.cpp": "namespace ravo {\nusing namespace std::chrono;\n}\n",
    "a/Operator.cpp": "std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out; }\n",
}

APART = [("NibA", "NibB"), ("Helper", "Caller"), ("Static", "Scaled"), ("Alias", "UsesText"),
         ("Macro", "UsesMacro"), ("JsonOne", "OtherJson"), ("JsonTwo", "OtherJson")]
ALONE = ["Directive", "Operator"]


def run(cap, *targets):
    arguments = [sys.executable, TOOL, str(cap)]
    for name, paths in targets:
        arguments += ["--", name] + paths
    result = subprocess.run(arguments, capture_output=True, text=True, check=True)
    units = {}
    for line in result.stdout.splitlines():
        target, group, path = line.split(" ", 2)
        units.setdefault((target, group), []).append(os.path.splitext(os.path.basename(path))[0])
    return units


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        for rel, text in FILES.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        paths = [os.path.join(root, rel) for rel in FILES]

        units = run(8, ("lib", paths))
        unit_of = {name: key for key, names in units.items() for name in names}
        for first, second in APART:
            if first in unit_of and unit_of.get(first) == unit_of.get(second):
                failures.append("%s and %s share a unit: %s" % (first, second, units))
        for name in ALONE:
            if name in unit_of:
                failures.append("%s is not alone: %s" % (name, units))
        if unit_of.get("JsonOne") != unit_of.get("JsonTwo") or "JsonOne" not in unit_of:
            failures.append("the two files bringing in one json are apart: %s" % units)
        if max(len(names) for names in units.values()) > 8:
            failures.append("a unit of more than 8: %s" % units)

        # At most CAP a unit, a unit of one is left out, and targets are grouped each on its own.
        independent = [os.path.join(root, "a", name + ".cpp") for name in ("JsonOne", "Macro", "Helper")]
        units = run(2, ("first", independent), ("second", independent[:2]))
        sizes = sorted((target, len(names)) for (target, _), names in units.items())
        if sizes != [("first", 2), ("second", 2)]:
            failures.append("units of cap 2 over two targets: %s" % units)

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
