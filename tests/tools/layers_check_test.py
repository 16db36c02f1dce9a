#!/usr/bin/python3
"""tools/layers_check.py on small trees: each case writes its files, runs the check and reads its output."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layers_check.py")

RULES = """\
# lowest first
layer base     core
layer shell    app
layer features ui world
layer root     game
free tests
generated core/generated.h
"""

DOC = """\
# Architecture

## Layer order

| layer | folders |
|---|---|
| base | `core/` |
| shell | `app/` |
| features | `ui/`, `world/` |
| root | `game/` |

Another table of the section is not read:

| folder | what |
|---|---|
| `core/` | text |
"""

# A tree that breaks no rule: downward includes, features including each other, a free folder including the
# top, a generated header, an include next to the file.
CLEAN = {
    "core/text.h": "#pragma once\n",
    "core/text.cpp": '#include "core/text.h"\n#include "core/generated.h"\n',
    "app/model.h": '#pragma once\n#include "core/text.h"\n#include <vector>\n',
    "ui/panel.h": '#pragma once\n#include "app/model.h"\n#include "world/place.h"\n',
    "world/place.h": '#pragma once\n#include "core/text.h"\n',
    "world/place.cpp": '#include "place.h"\n#include "ui/panel.h"\n',
    "game/main.cpp": '#include "ui/panel.h"\n',
    "tests/game/main_test.cpp": '#include "game/main.cpp"\n#include "helper.h"\n',
    "tests/game/helper.h": '#pragma once\n#include "app/model.h"\n',
}


def tree(**changes):
    files = dict(CLEAN)
    files.update(changes)
    return files


# (name, files, expected exit status, lines the output must contain)
CASES = [
    ("clean tree", CLEAN, 0, ["layers: 9 files, 12 includes, no violation"]),
    ("upward include from the shell", tree(**{"app/model.h": '#pragma once\n#include "core/text.h"\n'
                                                              '#include "ui/panel.h"\n'}), 1,
     ['app/model.h:3: "ui/panel.h" is in layer features, above layer shell; rule RULES:3: layer shell includes '
      "only base, shell",
      "include cycle: app/model.h:3 -> ui/panel.h:2 -> app/model.h"]),
    ("the composition root included from a feature", tree(**{"world/place.h": '#include "game/main.cpp"\n'}), 1,
     ['world/place.h:1: "game/main.cpp" is in layer root, above layer features; rule RULES:4: layer features '
      "includes only base, shell, features"]),
    ("cycle inside one layer", tree(**{"app/a.h": '#include "app/b.h"\n', "app/b.h": '#pragma once\n#include "a.h"\n'}), 1,
     ["include cycle: app/a.h:1 -> app/b.h:2 -> app/a.h"]),
    ("cycle across feature folders", tree(**{"world/place.h": '#pragma once\n#include "ui/panel.h"\n'}), 1,
     ["include cycle: ui/panel.h:3 -> world/place.h:2 -> ui/panel.h"]),
    ("a file that includes itself", tree(**{"core/self.h": '#include "core/self.h"\n'}), 1,
     ["include cycle: core/self.h:1 -> core/self.h"]),
    ("include of no file", tree(**{"app/lost.cpp": '\n#include "app/missing.h"\n'}), 1,
     ['app/lost.cpp:2: "app/missing.h" resolves to no file']),
    ("generated header above its includer", tree(**{"core/gen_user.h": '#include "core/generated.h"\n',
                                                    "app/gen_user.h": '#include "core/generated.h"\n'}), 0,
     ["no violation"]),
]


class LayersCheckTest(unittest.TestCase):
    def run_check(self, files, doc=None):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            rules = os.path.join(root, "layers.rules")
            with open(rules, "w") as f:
                f.write(RULES)
            args = [sys.executable, CHECKER, root, "--rules", rules]
            if doc is not None:
                doc_path = os.path.join(root, "ARCHITECTURE.md")
                with open(doc_path, "w") as f:
                    f.write(doc)
                args += ["--doc", doc_path]
            done = subprocess.run(args, capture_output=True, text=True)
            output = (done.stdout + done.stderr).replace(rules, "RULES").replace(root + os.sep, "")
            return done.returncode, output

    def test_cases(self):
        for name, files, status, lines in CASES:
            with self.subTest(name):
                code, output = self.run_check(files)
                self.assertEqual(code, status, output)
                for line in lines:
                    self.assertIn(line, output)

    def test_every_violation_is_reported_once(self):
        files = tree(**{"core/a.h": '#include "app/model.h"\n#include "game/main.cpp"\n'})
        code, output = self.run_check(files)
        self.assertEqual(code, 1)
        self.assertEqual(output.count("core/a.h:"), 2, output)
        self.assertIn("layers: 2 violation(s) in 10 files", output)

    def test_document_table(self):
        cases = [
            ("the same layers", DOC, 0, "no violation"),
            ("a folder missing", DOC.replace("`ui/`, `world/`", "`ui/`"), 1,
             'ARCHITECTURE.md: the "Layer order" table lists base: core; shell: app; features: ui; root: game; '
             "RULES has base: core; shell: app; features: ui world; root: game"),
            ("two layers swapped", DOC.replace("| base | `core/` |\n| shell | `app/` |",
                                               "| shell | `app/` |\n| base | `core/` |"), 1,
             'the "Layer order" table lists shell: app; base: core;'),
            ("no table", "# Architecture\n", 2, 'no "Layer order" table'),
        ]
        for name, doc, status, line in cases:
            with self.subTest(name):
                code, output = self.run_check(CLEAN, doc)
                self.assertEqual(code, status, output)
                self.assertIn(line, output)

    def test_unreadable_rules(self):
        for name, rules, line in [
            ("unknown word", "layer base core\nallow core\n", "RULES:2: cannot read 'allow core'"),
            ("folder twice", "layer base core\nlayer shell core\n", "RULES:2: folder core is named twice"),
            ("no layer", "free tests\n", "no layer is defined"),
        ]:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                path = os.path.join(root, "layers.rules")
                with open(path, "w") as f:
                    f.write(rules)
                done = subprocess.run([sys.executable, CHECKER, root, "--rules", path], capture_output=True,
                                      text=True)
                self.assertEqual(done.returncode, 2)
                self.assertIn(line, done.stderr.replace(path, "RULES"))


if __name__ == "__main__":
    unittest.main()
