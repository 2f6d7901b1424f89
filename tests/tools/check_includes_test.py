#!/usr/bin/env python3
"""tools/check-includes on small trees: a tree that keeps the layers passes; each upward include fails
and is named by file and line."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-includes")

# A tree that keeps every layer: core alone, data over core, app over data, the foundation over
# the engine, the game's data over the foundation, the stage folders over everything, and the
# native folder over the foundation and the library's header.
GOOD = {
    "engine/core/Object.h": [],
    "engine/core/Scene.h": ["engine/core/Object.h"],
    "engine/core/Scene.cpp": ["engine/core/Scene.h", "Object.h"],
    "engine/data/Loader.h": ["engine/core/Scene.h"],
    "engine/app/Application.cpp": ["engine/data/Loader.h", "engine/core/Object.h"],
    "src/foundation/Unique.h": ["engine/core/Object.h"],
    "src/foundation/native/Pollen.h": ["foundation/Unique.h", "native_impl.h"],
    "src/data/SaveState.h": ["foundation/Unique.h", "engine/data/Loader.h", "data/Ability.h"],
    "src/data/Ability.h": [],
    "src/game/GameMode.h": ["data/SaveState.h", "player/Player.h", "foundation/native/Pollen.h"],
    "src/player/Player.h": ["game/GameMode.h"],
    "nativeimpl/include/native_impl.h": [],
    "nativeimpl/src/impl.cpp": ["native_impl.h"],
}

# One upward include added to the good tree, and the file:line the check must name.
BAD = [
    ("engine includes the game", "engine/data/Loader.h", "foundation/Unique.h", "the engine never includes"),
    ("core includes data", "engine/core/Scene.cpp", "engine/data/Loader.h", "engine/core includes no other"),
    ("engine folders in a loop", "engine/data/Loader.h", "engine/app/Application.h", "include each other"),
    ("foundation includes the game's data", "src/foundation/Unique.h", "data/Ability.h", "src/foundation includes"),
    ("foundation includes its native folder", "src/foundation/Unique.h", "foundation/native/Pollen.h",
     "src/foundation includes"),
    ("the game's data includes a game mode", "src/data/Ability.h", "game/GameMode.h", "src/data includes"),
    ("nativeimpl includes the engine", "nativeimpl/src/impl.cpp", "engine/core/Object.h", "nativeimpl includes"),
]


def write_tree(root, files):
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write("#pragma once\n#include <vector>\n")
            for inc in includes:
                f.write(f'#include "{inc}"\n')


def run(root, *options):
    return subprocess.run([sys.executable, SCRIPT, *options, root], capture_output=True, text=True)


class CheckIncludes(unittest.TestCase):
    def test_a_tree_that_keeps_the_layers_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, GOOD)
            result = run(root)
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertEqual(result.stdout, "")

    def test_each_upward_include_fails_naming_file_and_line(self):
        for name, path, target, why in BAD:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                files = dict(GOOD)
                if target == "engine/app/Application.h":
                    files[target] = []
                files[path] = GOOD[path] + [target]
                write_tree(root, files)
                line = 2 + len(files[path])  # the added include is the file's last line
                result = run(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(why, result.stdout)
                if why != "include each other":
                    self.assertIn(f'{path}:{line}: #include "{target}"', result.stdout)
                else:
                    self.assertIn(f"{path}:{line}", result.stdout)

    def test_the_graph_lists_each_engine_folder_with_the_folders_it_includes(self):
        with tempfile.TemporaryDirectory() as root:
            files = dict(GOOD)
            files["engine/input/Touch.h"] = ["engine/core/Object.h"]
            files["engine/app/Application.cpp"] = GOOD["engine/app/Application.cpp"] + ["engine/input/Touch.h"]
            write_tree(root, files)
            result = run(root, "--graph")
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertEqual(result.stdout.splitlines(),
                             ["app -> core, data, input", "core -> (none)", "data -> core", "input -> core"])


if __name__ == "__main__":
    unittest.main()
