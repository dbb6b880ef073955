#!/usr/bin/env python3
"""The layer check against small trees made for each case: what it must refuse and what it must let by."""

import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[3] / "tools" / "checks" / "check_layers.py"

MAP = textwrap.dedent("""\
    root src shared server
    unit shared/protocol
    unit server uses shared/protocol
    layer src/core
    layer src/engine
    layer src/platform exports shared/protocol uses server/service
    layer src/gameplay
    layer src/app
    private src/engine/sdl to src/app
    system SDL to src/engine
    """)

# A tree that keeps to the map: each layer includes those below it, the platform what it uses.
CLEAN = {
    "shared/protocol/Records.h": "#pragma once\n#include <string>\n",
    "server/service/Service.h": '#include "protocol/Records.h"\n',
    "server/service/Service.cpp": '#include "service/Service.h"\n#include "Local.h"\n',
    "server/service/Local.h": "#pragma once\n",
    "src/core/Clock.h": "#pragma once\n",
    "src/engine/Frame.h": '#include "core/Clock.h"\n#include <SDL.h>\n',
    "src/engine/sdl/Window.h": '#include "engine/Frame.h"\n',
    "src/platform/Client.h": '#include "protocol/Records.h"\n#include "engine/Frame.h"\n',
    "src/platform/Embedded.cpp": '#include "service/Service.h"\n',
    "src/gameplay/Match.h": '#include "platform/Client.h"\n#include "protocol/Records.h"\n#include "missing/Header.h"\n',
    "src/app/Main.cpp": '#include "engine/sdl/Window.h"\n#include "gameplay/Match.h"\n',
}


class LayerCheckTest(unittest.TestCase):
    def run_check(self, files, layer_map=MAP):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            (root / "layers.txt").write_text(layer_map)
            result = subprocess.run([sys.executable, str(CHECK), "--root", str(root), "--map", str(root / "layers.txt")],
                                    capture_output=True, text=True, check=False)
            return result.returncode, result.stdout.splitlines(), result.stderr

    def planted(self, name, text):
        files = dict(CLEAN)
        files[name] = text
        return self.run_check(files)

    def test_a_tree_that_keeps_to_the_map_passes(self):
        code, lines, errors = self.run_check(CLEAN)
        self.assertEqual((code, lines), (0, []), errors)

    def test_an_upward_include_is_named_with_file_line_and_rule(self):
        code, lines, _ = self.planted("src/core/Clock.h", '#pragma once\n\n  #  include "engine/Frame.h"\n')
        self.assertEqual(code, 1)
        self.assertEqual(lines, ['src/core/Clock.h:3: "engine/Frame.h": src/engine is a layer above src/core: '
                                 "a layer includes only itself, the layers before it and what it uses or they export"])

    def test_each_rule_refuses_its_own_kind_of_include(self):
        cases = [
            ("a layer's private part, from its own layer", "src/engine/Draw.cpp", '#include "engine/sdl/Window.h"\n',
             "src/engine/sdl is private to src/app"),
            ("a private part, from a layer above that it is not shown to", "src/gameplay/Show.cpp",
             '#include "engine/sdl/Window.h"\n', "src/engine/sdl is private to src/app"),
            ("a unit, reaching into the game", "server/service/Log.cpp", '#include "core/Clock.h"\n',
             "server may not include src/core: server stands alone: it includes only itself and shared/protocol"),
            ("what a layer uses is not passed up", "src/gameplay/Direct.cpp", '#include "service/Service.h"\n',
             "src/gameplay may not include server"),
            ("what a layer exports is not seen below it", "src/engine/Net.cpp", '#include "protocol/Records.h"\n',
             "src/engine may not include shared/protocol"),
            ("a system header kept to one layer", "src/gameplay/Paint.cpp", "#include <SDL2/SDL_image.h>\n",
             "<SDL...> headers belong to src/engine"),
            ("a file outside the map", "src/newfolder/Thing.cpp", "\n", "the file is in no folder of the layer map"),
        ]
        for what, name, text, message in cases:
            with self.subTest(what):
                code, lines, _ = self.planted(name, text)
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(name + ":1: "), lines[0])
                self.assertIn(message, lines[0])

    def test_an_include_found_beside_the_file_wins_over_the_roots(self):
        # "core/Clock.h" next to the including file is that folder's own header, not the core's.
        files = dict(CLEAN)
        files["server/service/core/Clock.h"] = "#pragma once\n"
        files["server/service/Time.cpp"] = '#include "core/Clock.h"\n'
        code, lines, _ = self.run_check(files)
        self.assertEqual((code, lines), (0, []))

    def test_a_broken_map_is_refused(self):
        for layer_map, message in [("root src\nlayer\n", "'layer' needs a folder"),
                                   ("layer src/core\nlayer src/core\n", "in the map twice"),
                                   ("layer src/core\nprivate src/other to src/core\n", "inside no layer or unit"),
                                   ("stack src/core\n", "unknown keyword 'stack'"),
                                   ("layer src/core src/engine\n", "expected 'layer FOLDER")]:
            with self.subTest(layer_map):
                code, _, errors = self.run_check(CLEAN, layer_map)
                self.assertEqual(code, 2)
                self.assertIn(message, errors)


if __name__ == "__main__":
    unittest.main()
