#!/usr/bin/env python3
"""Groups a target's sources for a unity build, so that no file can see another's file-local names.

Files compiled in one unit share their unnamed namespace, their file-scope using-declarations and
their macros: a helper of one file would join the overload set of a call of the same name in the
next, and could take it over without a word from the compiler. So two files go to one group only
when neither declares at file scope (column 0, the tree's format; type aliases too), defines as a
macro or brings in with a using-declaration a name that the other so much as mentions (two files
may bring in one name for the same thing). A file with a file-scope using-directive or operator,
whose reach a name cannot tell, stays alone. Groups are filled first-fit in the order given, at most
CAP files each.

Usage: unity_groups.py CAP TARGET SOURCE... [-- TARGET SOURCE...]...
Prints "TARGET GROUP PATH" for each source that shares a group with another; the others compile
alone. One call serves every target: the build's configuration runs it once.
"""

import re
import sys

DECLARED_TYPE = re.compile(r"^(?:struct|class|enum(?:\s+class)?|union|using)\s+(\w+)")
DECLARED = re.compile(r"^(?:template\s*<[^>]*>\s*)?[\w:<>,*&\s]+?[\s*&]+(\w+)\s*(?:\(|=|\{|\[|;)")
NAMESPACE_ALIAS = re.compile(r"^namespace\s+(\w+)\s*=\s*([\w:]+)\s*;")
USING_DECLARATION = re.compile(r"^\s*using\s+((?:[\w:]+::)?(\w+))\s*;")
MACRO = re.compile(r"^\s*#\s*define\s+(\w+)")
USING_DIRECTIVE = re.compile(r"^(?:namespace\s+\w+\s*\{\s*)?using\s+namespace\b")
OPERATOR = re.compile(r"^[^\s/#].*\boperator\s*\W")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")


class Source:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.path = path
        self.mentions = set(IDENTIFIER.findall(text))
        self.declares = set()
        self.aliases = {}  # a name brought in by a using-declaration or namespace alias: what it names
        self.alone = False
        for line in text.split("\n"):
            if USING_DIRECTIVE.match(line) or (OPERATOR.match(line) and "::operator" not in line):
                self.alone = True
            found = MACRO.match(line)
            if found:
                self.declares.add(found.group(1))
            found = USING_DECLARATION.match(line)
            if found:
                self.aliases[found.group(2)] = found.group(1)
            found = NAMESPACE_ALIAS.match(line)
            if found:
                self.aliases[found.group(1)] = found.group(2)
            if not line or line[0] in " \t#/{}" or line.startswith("namespace ") or \
                    USING_DIRECTIVE.match(line) or USING_DECLARATION.match(line):
                continue
            found = DECLARED_TYPE.match(line) or DECLARED.match(line)
            if found:
                self.declares.add(found.group(1))

    def seen_by(self, other):
        """Whether a name this file declares or brings in means something to the other file."""
        if self.declares & other.mentions:
            return True
        # Two files may bring in one name for the same thing.
        return any(name in other.mentions and other.aliases.get(name) != target
                   for name, target in self.aliases.items())

    def clashes(self, other):
        return self.seen_by(other) or other.seen_by(self)


def groups(cap, paths):
    result = []
    for source in map(Source, paths):
        if source.alone:
            continue
        for group in result:
            if len(group) < cap and not any(source.clashes(member) for member in group):
                group.append(source)
                break
        else:
            result.append([source])
    return [group for group in result if len(group) > 1]


def main(argv):
    if len(argv) < 3 or not argv[1].isdigit() or int(argv[1]) < 2:
        sys.stderr.write(__doc__)
        return 2
    targets = []
    current = None
    for word in argv[2:] + ["--"]:
        if word == "--":
            if current:
                targets.append(current)
            current = None
        elif current is None:
            current = [word]
        else:
            current.append(word)
    for target, *paths in targets:
        for number, group in enumerate(groups(int(argv[1]), paths)):
            for source in group:
                print(target, number, source.path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
