#!/usr/bin/env python3
"""The include checker passes a clean tree and names the file, line and rule of each planted break."""

import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_includes.py")

CLEAN = {
    "platform/kit/View.h": '#include "gfx/Canvas.h"\n',
    "app/foundation/Tool.h": '#include "kit/View.h"\n',
    "app/model/RVCity.h": '#include "foundation/Tool.h"\n',
    "app/parts/RVBaseVC.h": '#include "api/RVClient.h"\n#include "model/RVCity.h"\n',
    "app/home/RVHomeVC.cpp": '#include "account/RVLoginVC.h"\n',
    "app/account/RVLoginVC.h": 'class RVLoginVC : public RVBaseVC {\n};\n',
    "tools/screen_openings.txt": '# screens\naccount/RVLoginVC.h RVLoginVC\n',
    "app/startup/AppMain.cpp": '#include "startup/AppDelegate.h"\n#include "home/RVHomeVC.h"\n',
    "shell/main.cpp": '#include "startup/AppMain.h"\n#include "devserver/DevServer.h"\n',
    "devserver/DevServer.cpp": '#include "crypto/Des.h"\n',
}

# (file, line planted after its clean lines or as a new file, rule text expected in the report)
PLANTED = [
    ("platform/kit/View.h", '#include "foundation/Tool.h"', "platform/ includes no app/"),
    ("devserver/DevServer.cpp", '#include "api/RVHttpResponse.h"', "devserver/ includes no app/"),
    ("app/home/RVHomeVC.cpp", '#include "devserver/DevServer.h"', "app/ includes no shell/ or devserver/"),
    ("app/foundation/Tool.h", '#include "model/RVCity.h"', "app/foundation includes nothing of a higher floor"),
    ("app/parts/RVBaseVC.h", '#include "payment/RVPayVC.h"', "app/parts includes nothing of a higher floor"),
    ("app/widgets/Badge.h", '#include "kit/View.h"', "app/widgets is on no floor"),
    ("app/home/RVHomeVC.cpp", '# include "startup/AppDelegate.h"', "only app/startup and shell/"),
    ("app/home/RVHomeVC.cpp", '#include "account/AccountRows.h"', "app/home includes another screen area only"),
    ("tools/screen_openings.txt", "account/RVLoginVC.h RVLogonVC", "an entry names a header and the screen class"),
]


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def run(root):
    return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, CLEAN)
        result = run(root)
        if result.returncode != 0:
            failures.append("clean tree refused:\n" + result.stdout)
    for rel, line, rule in PLANTED:
        with tempfile.TemporaryDirectory() as root:
            files = dict(CLEAN)
            clean = CLEAN.get(rel, "")
            files[rel] = clean + line + "\n"
            write_tree(root, files)
            result = run(root)
            expected = "%s:%d: %s" % (rel, clean.count("\n") + 1, rule)
            if result.returncode != 1 or expected not in result.stdout:
                failures.append("planted %r in %s: expected %r, got rc %d:\n%s"
                                % (line, rel, expected, result.returncode, result.stdout))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
