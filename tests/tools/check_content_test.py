#!/usr/bin/env python3
"""tools/check-content on a small tree: a component class or a reference field no stage content
uses fails by name unless the allow-list gives it a reason; used ones pass, through a base class,
a template a scene names, a stage profile's scene or a nested record."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-content")

TYPES = {"classes": {
    "Behaviour": {"base": "", "component": True, "asset": False, "abstract": True, "fields": {}},
    "Rock": {"base": "Behaviour", "component": True, "asset": False, "abstract": False,
             "fields": {"shape": {"kind": "asset", "target": "Shape"}}},
    "Cannon": {"base": "Rock", "component": True, "asset": False, "abstract": False,
               "fields": {"puff": {"kind": "asset", "target": "Template"}}},
    "Spawner": {"base": "Behaviour", "component": True, "asset": False, "abstract": False,
                "fields": {"entries": {"kind": "record", "record": "Entry"}}},
    "Entry": {"base": "", "component": False, "asset": False, "abstract": False,
              "fields": {"template": {"kind": "asset", "target": "Template"}}},
    "Registry": {"base": "", "component": False, "asset": True, "abstract": False,
                 "fields": {"stages": {"kind": "asset", "target": "Stage"}}},
    "Stage": {"base": "", "component": False, "asset": True, "abstract": False, "fields": {}},
    "Menu": {"base": "Behaviour", "component": True, "asset": False, "abstract": False, "fields": {}},
}}

FILES = {
    "project.json": {"scenes": ["scenes/Boot.scene.json", "scenes/stages/A.scene.json"]},
    # The boot scene is no stage: what only it places does not count.
    "scenes/Boot.scene.json": {"objects": [{"id": 1, "components": [{"type": "Menu"}]}]},
    "scenes/stages/A.scene.json": {"objects": [
        {"id": 1, "components": [{"type": "Cannon", "fields": {"shape": {"asset": "shapes/S.json"}}}]},
        {"id": 2, "components": [{"type": "Spawner", "fields": {
            "entries": [{"template": {"asset": "templates/Puff.template.json"}}]}}]}]},
    "templates/Puff.template.json": {"id": 1, "name": "Puff", "components": [{"type": "Rock"}]},
    "shapes/S.json": {"type": "Shape", "fields": {}},
    "registry/AssetList.asset.json": {"type": "Registry", "fields": {"stages": [{"asset": "stages/G.json"}]}},
    "stages/G.json": {"type": "Stage", "fields": {"scenes": ["scenes/stages/B"]}},
    "scenes/stages/B.scene.json": {"objects": []},
}


class CheckContent(unittest.TestCase):
    def run_check(self, allow_lines, scene_b=None):
        with tempfile.TemporaryDirectory() as root:
            files = dict(FILES)
            if scene_b is not None:
                files["scenes/stages/B.scene.json"] = scene_b
            for path, content in files.items():
                full = os.path.join(root, "assets", path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w") as f:
                    json.dump(content, f)
            types = os.path.join(root, "types.json")
            with open(types, "w") as f:
                json.dump(TYPES, f)
            allow = os.path.join(root, "allow.txt")
            with open(allow, "w") as f:
                f.write("\n".join(allow_lines) + "\n")
            return subprocess.run([sys.executable, SCRIPT, "--types", types, "--assets", os.path.join(root, "assets"),
                                   "--allow", allow], capture_output=True, text=True)

    def test_an_unused_component_and_an_unset_field_fail_by_name(self):
        r = self.run_check([])
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        self.assertIn("uses type Menu ", r.stderr)
        self.assertIn("uses field Cannon.puff ", r.stderr)
        for used in ("type Rock ", "type Cannon ", "type Spawner ", "field Rock.shape", "field Entry.template",
                     "field Registry.stages"):
            self.assertNotIn(used, r.stderr)

    def test_allowed_with_a_reason_passes(self):
        r = self.run_check(["# comments and blank lines are fine", "", "type Menu: comes with the menus",
                            "field Cannon.puff: no cannon puffs yet"])
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_a_line_without_a_reason_fails(self):
        r = self.run_check(["type Menu", "field Cannon.puff: no cannon puffs yet"])
        self.assertEqual(r.returncode, 1)
        self.assertIn("reason", r.stderr)

    def test_content_that_starts_using_an_allowed_entry_is_reported(self):
        scene = {"objects": [{"id": 1, "components": [{"type": "Menu"}]}]}  # reached through the stage profile
        r = self.run_check(["type Menu: comes with the menus", "field Cannon.puff: no cannon puffs yet"], scene)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("can go: type Menu", r.stdout)


if __name__ == "__main__":
    unittest.main()
