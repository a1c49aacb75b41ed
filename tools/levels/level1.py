"""Level 1, Before the bus: a parent calls out as the player steps into the garden; fetch the can from the tap,
water three flower beds that bloom, put the can back, and find the bicycle's front tyre going flat."""
from common import ACTION_BUTTON, HAND, box, caption, checkpoint, level_file, particles, pose, success_camera
from environment import FLOWER_BEDS as BEDS
from held import watering_can

YAW = 0  # the follow camera looks along +z: out of the front door into the garden

SPAWN = ((-26, 0, 5.5), 0)  # clear of the front door's approach (it would swing open) and of its leaf behind the camera
BUD = (0.35, 0.7, 0.3, 1)
CAN_AT = (-36.75, 0.0, 6.0)  # on the ground by the tap
BLOOM = [(0.95, 0.35, 0.55, 1), (0.98, 0.8, 0.2, 1), (0.6, 0.45, 0.95, 1)]


def plant(i, x, z):
    """A plant that grows and opens its flower when it is switched on."""
    stem = {"id": "Stem%d" % i, "components": [
        {"type": "Animator", "fields": {"controller": "animation/Plant.controller.json"}}], "children": [
        box("StemMesh%d" % i, (0, 0.35, 0), (0.06, 0.7, 0.06), (0.25, 0.55, 0.2, 1), collider=False,
            mesh="cylinder"),
        box("Flower%d" % i, (0, 0.75, 0), (0.28, 0.2, 0.28), BUD, collider=False, mesh="sphere"),
    ]}
    return {"id": "Plant%d" % i, "active": False, "position": [x, 0.3, z], "components": [
        {"type": "Plants", "fields": {"plantBase": "@Stem%d" % i, "plant": "@Flower%d" % i,
                                      "freshFlower": {"color": list(BLOOM[i])}}}], "children": [stem]}


def props():
    """What the level's tasks use; the beds, the tap and the bicycle belong to the world."""
    sprouts = []
    for i, (x, z) in enumerate(BEDS):
        sprouts.append(box("Sprout%d" % i, (x, 0.4, z), (0.12, 0.2, 0.12), BUD, collider=False, mesh="sphere"))
        sprouts.append(plant(i, x, z))
    can = watering_can("WateringCan", CAN_AT, (0.2, 0.55, 0.3, 1))
    return sprouts + [
        can,
        particles("Air", (-23.3, 0.65, 4.2), (0, 0, 0), (0.92, 0.95, 1.0, 0.8),
                  {"startSpeed": 1.5, "spread": 30, "rateOverTime": 70, "startLifetime": 0.5}),
        particles("Dust", (-23.3, 0.05, 4.2), (0, 0, 0), (0.6, 0.5, 0.38, 0.9),
                  {"startSpeed": 0.9, "spread": 70, "rateOverTime": 40, "startLifetime": 1.0, "startSize": 0.1}),
        parent_line(),
        pose("WinTarget", (-23.5, 0.9, 8.0)),
    ]


def parent_line():
    """What the parent calls from the kitchen window, shown a little after the player steps out."""
    return caption("ParentLine", "Mum: The flowers are thirsty! Water them before the bus comes.")


def poses():
    out = [
        pose("TapSpot", (-35.95, 0, 6.0), yaw=-90),
        pose("TapCloseUp", (-35.0, 1.55, 7.7), look=(-36.8, 0.5, 6.0)),
        pose("CanSlot", CAN_AT),
        pose("BikeSpot", (-23.3, 0, 3.2), yaw=0),
        pose("BikeCloseUp", (-21.9, 1.2, 2.9), look=(-23.3, 0.4, 4.2)),
        pose("SaggedWheel", (-23.3, 0.28, 4.2), rot=(90, 0, 4)),  # the wheel sags on its rim
    ]
    for i, (x, z) in enumerate(BEDS):
        out.append(pose("Bed%dSpot" % i, (x - 0.3, 0, z - 1.25), yaw=0))
        out.append(pose("Bed%dCloseUp" % i, (x + 1.9, 1.7, z - 2.0), look=(x, 0.5, z)))
    return out


def water(i, nxt, bed=None):
    """Watering plant i, at its flower bed (by default this garden's bed i)."""
    x, z = bed or BEDS[i]
    return checkpoint("WaterBed%d" % i, (x - 0.3, 0, z - 1.4), "Watering", {
        "nextCheckpoint": nxt, "positionSeter": "@Bed%dSpot" % i, "onItems": ["@Plant%d" % i],
        "offItems": ["@Sprout%d" % i], "actionButton": ACTION_BUTTON,
        "actionImage": "pictures/actions/water.bmp", "watering": True, "pickOrDrop": True,
        "targetPoint": "@Bed%dCloseUp" % i, "cameraWait": 1.6, "water": "@CanStream#ParticleSystem",
        "waterSound": "water_stream"}, size=(1.8, 2, 1.4))


def chain():
    return [
        checkpoint("FetchCan", (-35.8, 0, 6.0), "Watering", {
            "nextCheckpoint": "@WaterBed0", "positionSeter": "@TapSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickCan": True,
            "pickOrDrop": True, "targetPoint": "@TapCloseUp", "cameraWait": 1.6, "item": "@WateringCan",
            "animWait": 0.5, "itemPositionPick": HAND, "itemWait": 1.0}, active=True),
        water(0, "@WaterBed1"),
        water(1, "@WaterBed2"),
        water(2, "@PutCanBack"),
        checkpoint("PutCanBack", (-35.8, 0, 6.0), "Watering", {
            "nextCheckpoint": "@FlatTyre", "positionSeter": "@TapSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/drop.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@TapCloseUp", "cameraWait": 1.6, "item": "@WateringCan", "animWait": 0.5,
            "item_Drop": True, "itemPositionDrop": "@CanSlot", "itemWait": 1.0}),
        checkpoint("FlatTyre", (-23.3, 0, 3.0), "PickDrop", {
            "nextCheckpoint": "@ToTheBus", "positionSeter": "@BikeSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/tyre.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@BikeCloseUp", "cameraWait": 1.6, "tire": True, "air": "@Air#ParticleSystem",
            "dust": "@Dust#ParticleSystem", "tireWait": 0.5, "tireObject": "@/World/FrontWheel",
            "tireDestination": "@SaggedWheel", "airLeak": "air_hiss"}, size=(1.6, 2, 1.4)),
        checkpoint("ToTheBus", (-23.0, 0, 8.5), "CheckpointManager", {}, final=True),
    ]


def delayed_call():
    # Waits for the info box's OK: the parent calls out just as the player sets off.
    return {"id": "ParentCall", "components": [{"type": "OnOffDelay", "fields": {
        "waitTime": 1.0, "enableObject": True, "onObjects": ["@ParentLine"], "onTime": 0.5,
        "disableObject": True, "offObjects": ["@ParentLine"], "offTime": 6.0}}]}


def root():
    return {"id": "Level1", "name": "Level1 Before the bus", "active": False,
            "children": props() + poses() + chain() + [delayed_call()]}


def file():
    return level_file(1, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Before the bus: step into the garden, fetch the watering can from the tap, water the three "
        "flower beds and put the can back. Then check your bicycle.")

WIN = success_camera((-17.0, 2.6, 3.5), (-23.5, 0.9, 8.0), 4.5, [
    ("swing round the garden", "@WinTarget", "right", 1.4),
    ("lift away", "@WinTarget", "up", 0.6),
])
