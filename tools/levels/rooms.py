"""What the school's rooms share: a walkable floor over their plot, four walls tagged "Wall" with
a doorway (and its door) in the west wall, and classmates from the walker prefab."""
from cast import someone
from common import AREAS, finished


def plot(area):
    """The area's plot as (x0, z0, x1, z1): its south-west and north-east corners."""
    (x0, z0), (w, d) = AREAS[area]
    return x0, z0, x0 + w, z0 + d


def walkable_floor(id, x0, z0, x1, z1, finish, top=0.0):
    """A floor 0.2 m thick over the rectangle, its top at top, in the finish of its room."""
    return finished(id, ((x0 + x1) / 2, top - 0.1, (z0 + z1) / 2), (x1 - x0, 0.2, z1 - z0), finish, walkable=True)


def walls_with_west_door(prefix, x0, z0, x1, z1, door_z, finish):
    """The four walls of the plot in the room's finish; the west one leaves the doorway door_z
    (south, north) open, under a lintel, with a door hinged at its north side."""
    s, n = door_z

    def wall(id, pos, size):
        return finished(prefix + id, pos, size, finish, tag="Wall")

    return [
        wall("WallN", ((x0 + x1) / 2, 1.5, z1), (x1 - x0, 3, 0.2)),
        wall("WallS", ((x0 + x1) / 2, 1.5, z0), (x1 - x0, 3, 0.2)),
        wall("WallE", (x1, 1.5, (z0 + z1) / 2), (0.2, 3, z1 - z0)),
        wall("WallW0", (x0, 1.5, (z0 + s) / 2), (0.2, 3, s - z0)),
        wall("WallW1", (x0, 1.5, (n + z1) / 2), (0.2, 3, z1 - n)),
        wall("Lintel", (x0, 2.6, (s + n) / 2), (0.2, 0.8, n - s)),
        {"prefab": "prefabs/Door", "id": prefix + "Door", "position": [x0, 0, n], "rotation": [0, 90, 0]},
    ]


def walker(id, pos, yaw, route, shirt, hair, scale=1.0, run=False, speed=1.2, active=True, jersey=None):
    """A classmate from the walker prefab on a route of waypoints: one of the cast in their own
    look, else in their own shirt and hair colours (the body and hair style follow from the id)."""
    overrides = someone(id, shirt, hair, "root/", jersey)
    overrides["root"] = {"fields": {"NavMeshAgent": {"speed": speed, "stoppingDistance": 0.15}}}
    o = {"prefab": "prefabs/Walker", "id": id, "name": id, "position": list(pos), "rotation": [0, yaw, 0],
         "components": [{"type": "AI_Bot", "fields": {"run": run, "waypoints": route}}],
         "overrides": overrides}
    if scale != 1.0:
        o["scale"] = [scale, scale, scale]
    if not active:
        o["active"] = False
    return o
