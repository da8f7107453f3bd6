#!/usr/bin/env python3
"""Checks the layering of the code base: every `#include "..."` of a source file must name a
folder its layer may use, and the system libraries (Bullet, SQLite, curl, SDL, GL, JSON, ...)
are included by the engine only.

    python3 scripts/check-layers.py [root]      # exits 1 and lists each wrong include
    python3 scripts/check-layers.py --self-test # the rules on a few made-up files

The table below is the layer picture of the README, bottom up. A folder may include its own
files and the folders listed for it; tests, benchmarks and fuzz targets include what they
exercise.
"""

import os
import re
import sys

ENGINE_LOW = ["engine/math", "engine/base", "engine/mesh"]
ENGINE = ["engine"]
STAND_INS = ["vehicle", "racingkit", "decal"]

# (folder prefix, folders it may include besides itself). The first matching prefix counts,
# so more specific folders come first.
LAYERS = [
    ("engine/math", []),
    ("engine/base", ["engine/math"]),
    ("engine/mesh", ["engine/math"]),
    ("engine/core", ENGINE_LOW),
    ("engine", ENGINE),
    ("destruction/geometry", ENGINE_LOW),
    ("vehicle", ENGINE),
    ("racingkit", ENGINE + ["vehicle"]),
    ("decal", ENGINE),
    ("framework", ENGINE + STAND_INS),
    ("destruction/components", ENGINE + ["destruction/geometry"]),
    ("game", ENGINE + STAND_INS + ["framework"]),
    ("demo", ENGINE + STAND_INS + ["framework"]),
    ("content", ENGINE + STAND_INS + ["framework", "destruction", "game", "demo"]),
    ("app", ["engine", "vehicle", "racingkit", "decal", "framework", "destruction", "game", "demo",
             "content", "app"]),
    ("tests", None),  # anything
    ("bench", None),
    ("fuzz", None),
]

# System headers only the engine may include (game code sees the engine's own types).
ENGINE_ONLY_SYSTEM = re.compile(
    r"^(bt\w*\.h|Bullet\w*/|LinearMath/|sqlite3\.h|curl/|SDL|GL/|GLES\d?/|EGL/|KHR/|nlohmann/|stb/)")

SOURCE_DIRS = ["engine", "destruction", "vehicle", "racingkit", "decal", "framework", "game", "demo",
               "content", "app", "tests", "bench", "fuzz"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    for prefix, allowed in LAYERS:
        if path == prefix or path.startswith(prefix + "/"):
            return prefix, allowed
    return None, None


def under(path, folder):
    return path == folder or path.startswith(folder + "/")


def check_file(rel, text):
    prefix, allowed = layer_of(rel)
    problems = []
    for number, line in enumerate(text.splitlines(), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        kind, target = m.groups()
        if kind == "<":
            if ENGINE_ONLY_SYSTEM.match(target) and not (under(rel, "engine") or allowed is None):
                problems.append(f"{rel}:{number}: <{target}> is for the engine only")
            continue
        if allowed is None or "/" not in target:
            continue
        if under(target, prefix) or any(under(target, a) for a in allowed):
            continue
        problems.append(f"{rel}:{number}: \"{target}\" is not below the {prefix} layer")
    return problems


SELF_TEST = [
    # (file, include line, allowed?)
    ("destruction/geometry/MeshSlicer.cpp", '#include "engine/mesh/MeshData.h"', True),
    ("destruction/geometry/MeshSlicer.cpp", '#include "engine/core/SceneObject.h"', False),
    ("engine/core/Engine.cpp", '#include "engine/physics/PhysicsWorld.h"', False),
    ("engine/physics/Rigidbody.cpp", '#include "engine/core/Component.h"', True),
    ("engine/base/Log.cpp", '#include "engine/core/Object.h"', False),
    ("framework/ads/AdMgr.cpp", '#include "game/stage/RaceManager.h"', False),
    ("framework/economy/PlayerData.cpp", '#include "racingkit/PlayerData.h"', True),
    ("racingkit/RaceManager.cpp", '#include "vehicle/VehicleBody.h"', True),
    ("vehicle/VehicleBody.cpp", '#include "racingkit/RaceManager.h"', False),
    ("game/stage/RaceManager.cpp", '#include "content/stage/StageScene.h"', False),
    ("content/stage/StageScene.cpp", '#include "game/stage/RaceManager.h"', True),
    ("game/stage/RaceManager.cpp", "#include <btBulletDynamicsCommon.h>", False),
    ("engine/physics/detail/WorldImpl.cpp", "#include <btBulletDynamicsCommon.h>", True),
    ("framework/ads/AdMgr.cpp", "#include <sqlite3.h>", False),
    ("tests/engine/prefs/SettingsStoreTest.cpp", "#include <sqlite3.h>", True),
    ("tests/game/ModeTest.cpp", '#include "content/stage/StageScene.h"', True),
]


def self_test():
    failures = 0
    for rel, line, expected in SELF_TEST:
        ok = not check_file(rel, line)
        if ok != expected:
            failures += 1
            print(f"self-test: {rel}: {line} should be {'allowed' if expected else 'refused'}")
    print(f"check-layers self-test: {len(SELF_TEST) - failures} of {len(SELF_TEST)} cases right")
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    files = 0
    for top in SOURCE_DIRS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    problems += check_file(rel, f.read())
                files += 1
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layering in {files} files")
        return 1
    print(f"check-layers: {files} files, every include follows the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())
