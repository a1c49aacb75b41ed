"""Things the player holds: each has a child named Grip where the hand closes round it (a hand
holds an item by its grip; anywhere else the item's origin goes to the place), and the watering
can that levels 1 and 17 carry."""
from common import particles

CAN_GRIP = (0, 0.36, -0.01)  # the middle of the can's top handle (tools/art/props.py)
CAN_ROSE = (0, 0.318, 0.365)


def grip(pos, rot=(0, 0, 0)):
    """The hold point in the item's own axes: the hand takes its position and rotation."""
    return {"name": "Grip", "position": list(pos), "rotation": list(rot)}


def with_grip(item, pos, rot=(0, 0, 0)):
    item.setdefault("children", []).append(grip(pos, rot))
    return item


def watering_can(id, pos, colour=None):
    """The can standing on the ground at pos, spout to +z, its stream (off) at the rose along the
    spout; colour recolours its body."""
    renderer = {"type": "MeshRenderer", "fields": {"mesh": "models/watering_can.glb"}}
    if colour:
        renderer["fields"]["materials"] = [{"color": list(colour)}, {"color": [0.7, 0.72, 0.75, 1]}]
    stream = particles("CanStream", CAN_ROSE, (47, 0, 0), (0.55, 0.75, 1.0, 0.9),
                       {"startSpeed": 0.8, "gravity": 0.5, "spread": 14, "rateOverTime": 80})
    return {"id": id, "position": list(pos), "components": [renderer], "children": [stream, grip(CAN_GRIP)]}
