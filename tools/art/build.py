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
import world_fittings  # noqa: E402
import world_home  # noqa: E402
import world_rooms  # noqa: E402
import world_school  # noqa: E402
import world_town  # noqa: E402

# Each model's name and the function that builds and exports it.
MODELS = {
    "toothbrush": props.toothbrush,
    "bicycle": props.bicycle,
    "watering_can": props.watering_can,
    "student": characters.student,
    "student_girl": characters.student_girl,
    "adult": characters.adult,
    "adult_woman": characters.adult_woman,
    "hair": characters.hair,
    "mouse": characters.mouse,
    "lizard": characters.lizard,
    "bed": world_home.bed,
    "desk": world_home.desk,
    "home_chair": world_home.home_chair,
    "sink": world_home.sink,
    "kitchen_table": world_home.kitchen_table,
    "fridge": world_home.fridge,
    "stove": world_home.stove,
    "front_door": world_home.front_door,
    "flower_bed": world_home.flower_bed,
    "tap": world_home.tap,
    "garden_gate": world_home.garden_gate,
    "house": world_town.house,
    "tree": world_town.tree,
    "car": world_town.car,
    "small_car_red": world_town.small_car_red,
    "small_car_blue": world_town.small_car_blue,
    "bus_stop": world_town.bus_stop,
    "shop_shelf": world_town.shop_shelf,
    "shop_till": world_town.shop_till,
    "arcade_cabinet": world_town.arcade_cabinet,
    "slot_machine": world_town.slot_machine,
    "clinic_bed": world_town.clinic_bed,
    "arcade_counter": world_town.arcade_counter,
    "gate_post": world_school.gate_post,
    "school_fence": world_school.school_fence,
    "school_fence_short": world_school.school_fence_short,
    "locker": world_school.locker,
    "student_desk": world_school.student_desk,
    "student_chair": world_school.student_chair,
    "hall_chair": world_school.hall_chair,
    "library_chair": world_school.library_chair,
    "blackboard": world_school.blackboard,
    "teacher_desk": world_school.teacher_desk,
    "lab_bench": world_school.lab_bench,
    "demo_bench": world_school.demo_bench,
    "bookshelf": world_school.bookshelf,
    "reading_table": world_school.reading_table,
    "canteen_table": world_school.canteen_table,
    "canteen_bench": world_school.canteen_bench,
    "hoop": world_school.hoop,
    "hall_stage": world_school.hall_stage,
    "lectern": world_school.lectern,
    "finish_arch": world_school.finish_arch,
    "track_markings": world_school.track_markings,
    "ball_rack": world_school.ball_rack,
    "court_bench": world_school.court_bench,
    "garden_bench": world_school.garden_bench,
    "serving_counter": world_school.serving_counter,
    "medicine_cupboard": world_school.medicine_cupboard,
    "garden_shed": world_school.garden_shed,
    "librarian_desk": world_school.librarian_desk,
    "nurse_desk": world_school.nurse_desk,
    "lab_sink": world_fittings.lab_sink,
    "lab_shelf": world_fittings.lab_shelf,
    "goggle_hook": world_fittings.goggle_hook,
    "stage_step": world_fittings.stage_step,
    "track_stand": world_fittings.track_stand,
    "hall_curtain": world_fittings.hall_curtain,
    "hall_banners": world_fittings.hall_banners,
    "curtain_screen": world_fittings.curtain_screen,
    "garden_bed": world_fittings.garden_bed,
    "class_door": world_fittings.class_doors,
    "school_sign": world_fittings.school_sign,
    "quiet_sign": world_fittings.quiet_sign,
    "shop_sign": world_fittings.shop_sign,
    "arcade_sign": world_fittings.arcade_sign,
    "rooms": world_rooms.rooms,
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
