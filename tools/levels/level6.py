"""Level 6, Quiet please: footprints lead from the library door to the shelf with the book the
player was told to read; the player takes it off the shelf, opens it at the reading table and an
ink splash from its pages lands on their face and shirt; the player crouches for the bookmark that
fell out, slips it back into the book and puts the book back where it was."""
from common import (ACTION_BUTTON, AREAS, HAND, box, checkpoint, footprint_trail, level_file, particles, pose,
                    success_camera)
from held import grip

(X0, Z0), _ = AREAS["library"]
YAW = 90  # the follow camera looks east, from the door into the library
DOOR_Z = Z0 + 7.0
SPAWN = ((X0 + 2.6, 0, DOOR_Z), 90)  # clear of the door's swing

SHELF_FACE = X0 + 8.2  # the west face of the first row of shelves (world_library.py)
BOOK_Z = Z0 + 4.3
BOOK_ON_SHELF = (SHELF_FACE - 0.08, 1.105, BOOK_Z)  # pulled out a little from its row
UPRIGHT = (-90, 0, 0)  # spine to the west, pages up the shelf
SHELF_SPOT = (SHELF_FACE - 0.7, 0, BOOK_Z)
READ_SPOT = (X0 + 6.7, 0, Z0 + 3.0)  # the east end of the first reading table
BOOKMARK_SPOT = (X0 + 6.9, 0, Z0 + 4.1)
PLAYER_INK = ["@/Player/inkStain", "@/Player/inkOnShirt"]  # on the head bone and on the chest

COVER = (0.75, 0.25, 0.12, 1)
PAGES = (0.96, 0.94, 0.86, 1)
INK = (0.08, 0.1, 0.3, 1)


def book():
    """The book, shut: pages between two covers, the front cover hinged at the spine. Its animator
    sleeps until the book scene wakes it; it then opens, stays open a while and slams shut."""
    return {"id": "Book", "position": list(BOOK_ON_SHELF), "rotation": list(UPRIGHT), "components": [
        {"type": "Animator", "enabled": False, "fields": {"controller": "animation/Book.controller.json"}}],
        "children": [
            box("Pages", (0, 0, 0), (0.21, 0.04, 0.29), PAGES, collider=False),
            box("BackCover", (0, -0.024, 0), (0.22, 0.008, 0.3), COVER, collider=False),
            {"id": "Cover", "name": "Cover", "position": [-0.11, 0.024, 0], "children": [
                box("CoverBoard", (0.11, 0, 0), (0.22, 0.008, 0.3), COVER, collider=False)]},
            box("InkOnPage", (0.03, 0.021, 0.02), (0.12, 0.004, 0.1), INK, collider=False, mesh="sphere",
                active=False),
            pose("BookmarkInBook", (0.04, 0.0, 0.17), rot=(0, 90, 0)),
            particles("InkSplash", (0.0, 0.05, 0.0), (-90, 0, 0), INK,
                      {"rateOverTime": 160, "startSpeed": 2.2, "startSize": 0.05, "endSize": 0.03,
                       "startLifetime": 0.5, "spread": 25}),
            grip((0, 0, -0.13)),  # by the middle of its bottom edge, the book lying ahead of the fist
        ]}


def book_scene():
    """Opens the book in the player's hands; the ink hits the page, then the player."""
    return {"id": "BookScene", "active": False, "components": [{"type": "BookOpen", "fields": {
        "book": "@Book", "ink": "@InkSplash#ParticleSystem", "inkMesh": "@InkOnPage", "playerInkMesh": PLAYER_INK}}]}


def props():
    return [
        book(), book_scene(),
        box("Bookmark", (BOOKMARK_SPOT[0] + 0.3, 0.004, BOOKMARK_SPOT[2] + 0.05), (0.05, 0.006, 0.18),
            (0.9, 0.2, 0.3, 1), collider=False, rot=(0, 30, 0), active=False),
        pose("TrailGoal", SHELF_SPOT),
        pose("WinTarget", (SHELF_FACE - 0.5, 1.0, BOOK_Z)),
    ]


def poses():
    return [
        pose("ShelfSpot", SHELF_SPOT, yaw=90),
        pose("ShelfCloseUp", (SHELF_FACE - 1.9, 1.6, BOOK_Z - 1.1), look=(SHELF_FACE - 0.1, 1.1, BOOK_Z)),
        pose("ShelfSlot", BOOK_ON_SHELF, rot=UPRIGHT),
        pose("ReadSpot", READ_SPOT, yaw=270),
        pose("BookmarkSpot", BOOKMARK_SPOT, yaw=90),
        pose("FloorCloseUp", (BOOKMARK_SPOT[0] - 1.2, 1.3, BOOKMARK_SPOT[2] - 1.2),
             look=(BOOKMARK_SPOT[0] + 0.3, 0.1, BOOKMARK_SPOT[2])),
    ]


def chain():
    shelf = {"positionSeter": "@ShelfSpot", "actionButton": ACTION_BUTTON, "actionAnimation": "Grab",
             "pickOrDrop": True, "targetPoint": "@ShelfCloseUp", "cameraWait": 1.6, "item": "@Book",
             "animWait": 0.5, "itemWait": 1.0}
    return [
        checkpoint("FindShelf", SHELF_SPOT, "CheckpointManager", {"nextCheckpoint": "@TakeBook"},
                   active=True, size=(1.2, 2, 1.4)),
        checkpoint("TakeBook", SHELF_SPOT, "PickDrop", dict(
            shelf, nextCheckpoint="@ReadBook", actionImage="pictures/actions/pick.bmp", item_Pick=True,
            itemPositionPick=HAND), size=(1.4, 2, 1.4)),
        checkpoint("ReadBook", READ_SPOT, "CheckpointManager", {
            "nextCheckpoint": "@Duck", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/look.bmp", "positionSeter": "@ReadSpot", "positionset": True,
            "onItems": ["@BookScene", "@Bookmark"], "wait": True, "waitTime": 4.5}, size=(1.2, 2, 1.2)),
        checkpoint("Duck", BOOKMARK_SPOT, "Crouch", {
            "nextCheckpoint": "@PickBookmark", "positionSeter": "@BookmarkSpot", "positionset": True,
            "crouchDown": True}, size=(1.2, 2, 1.2)),
        checkpoint("PickBookmark", BOOKMARK_SPOT, "PickDrop", {
            "nextCheckpoint": "@StandUp", "positionSeter": "@BookmarkSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "pickOrDrop": True, "targetPoint": "@FloorCloseUp",
            "cameraWait": 1.6, "item": "@Bookmark", "animWait": 0.5, "item_Pick": True,
            "itemPositionPick": "@BookmarkInBook", "itemWait": 1.0}, size=(1.4, 2, 1.4)),
        checkpoint("StandUp", BOOKMARK_SPOT, "Crouch", {
            "nextCheckpoint": "@PutBack", "positionSeter": "@BookmarkSpot", "positionset": True,
            "crouchUp": True}, size=(1.4, 2, 1.4)),
        checkpoint("PutBack", SHELF_SPOT, "PickDrop", dict(
            shelf, actionImage="pictures/actions/drop.bmp", item_Drop=True, itemPositionDrop="@ShelfSlot"),
            size=(1.4, 2, 1.4), final=True),
    ]


def root():
    return {"id": "Level6", "name": "Level6 Quiet please", "active": False,
            "children": footprint_trail(SPAWN[0]) + props() + poses() + chain()}


def file():
    return level_file(6, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Quiet please: follow the footprints to the shelf and find the book for your reading homework. "
        "Have a look inside at the table, then put it back where it belongs.")

WIN = success_camera((SHELF_FACE - 3.0, 2.3, BOOK_Z + 2.5), (SHELF_FACE - 0.5, 1.0, BOOK_Z), 4.5, [
    ("along the shelves", "@WinTarget", "left", 1.2),
    ("up to the top shelf", "@WinTarget", "up", 0.5),
])
