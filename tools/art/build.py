"""Builds the game's models from the scripts beside this one and exports them as glTF binaries into
assets/models/.

    blender -b --factory-startup --python tools/art/build.py [-- NAME ...]

Every model is made from primitives by a function in one of the model scripts (props.py,
characters.py, ...), so a change to a model is a change to a script; the .glb files are its output.
The game reads them; it never needs Blender. With names after "--", only those models are built
(rigged models do not come out byte-identical from run to run; commit only the ones you changed).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters  # noqa: E402
import kit  # noqa: E402
import props  # noqa: E402

# Each model's name and the function that builds and exports it.
MODELS = {
    "toothbrush": props.toothbrush,
    "bicycle": props.bicycle,
    "student": characters.student,
    "student_girl": characters.student_girl,
    "adult": characters.adult,
    "adult_woman": characters.adult_woman,
    "hair": characters.hair,
    "mouse": characters.mouse,
    "lizard": characters.lizard,
}

if __name__ == "__main__":
    os.makedirs(kit.OUT, exist_ok=True)
    wanted = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else list(MODELS)
    for name in wanted:
        if name not in MODELS:
            print("no model named", name, "- known:", ", ".join(MODELS))
            sys.exit(1)
        MODELS[name]()
    sys.exit(0)
