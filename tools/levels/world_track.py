"""The running track (its plot in common.AREAS): a red oval of three lanes round a grass field,
the start and finish lines on the home straight, a low fence round the plot tagged "Wall" with a
gate from the yard on its west side, and a stand of benches for the watching classes. Levels name
these as "@/World/ID"."""
from common import AREAS, box, decor, finished, group, model, solid

(X0, Z0), (W, D) = AREAS["track"]
X1, Z1 = X0 + W, Z0 + D
MID_X = (X0 + X1) / 2
GATE_Z = (Z0 + 5.0, Z0 + 7.0)  # the gap in the west fence
TRACK = (0.72, 0.3, 0.24, 1)
FIELD = (0.36, 0.6, 0.3, 1)
LANE = 1.2  # width of a lane
LANES = 3


def oval():
    """The track's surface round the field, its lines and the finish arch."""
    inner = W - 2 * (1.0 + LANES * LANE)  # the field's width between the straights
    length = D - 2 * (1.0 + LANES * LANE)
    pieces = [box("TrackSurface", (MID_X, -0.06, (Z0 + Z1) / 2), (W - 2, 0.1, D - 2), TRACK),
              box("TrackField", (MID_X, -0.05, (Z0 + Z1) / 2), (inner, 0.1, length), FIELD, collider=False)]
    pieces[0]["components"][1]["fields"]["walkable"] = True  # the racers run it on the navmesh
    straight = MID_X - inner / 2 - LANES * LANE / 2
    post = LANES * LANE / 2 + 0.2  # the finish posts stand this far either side of the lanes' middle
    pieces += [
        # The lane lines, the start and the finish line, just above the field.
        decor("TrackMarkings", (MID_X, 0.0, (Z0 + Z1) / 2), "track_markings"),
        # The finish arch's model stands on its west post; the east post keeps its own collider.
        model("FinishPostW", (straight - post, 1.1, Z1 - 6.0), (0.12, 2.2, 0.12), "finish_arch"),
        solid("FinishPostE", (straight + post, 1.1, Z1 - 6.0), (0.12, 2.2, 0.12)),
    ]
    return pieces


def fence_piece(id, pos, size):
    return finished(id, pos, size, "track", tag="Wall")


def fence():
    h = 1.2
    south = GATE_Z[0] - Z0
    north = Z1 - GATE_Z[1]
    return [
        fence_piece("TrackFenceWS", (X0, h / 2, Z0 + south / 2), (0.12, h, south)),
        fence_piece("TrackFenceWN", (X0, h / 2, GATE_Z[1] + north / 2), (0.12, h, north)),
        fence_piece("TrackFenceE", (X1, h / 2, (Z0 + Z1) / 2), (0.12, h, D)),
        fence_piece("TrackFenceS", (MID_X, h / 2, Z0), (W, h, 0.12)),
        fence_piece("TrackFenceN", (MID_X, h / 2, Z1), (W, h, 0.12)),
    ]


def stand():
    # Along the north fence, behind the finish (the bends leave room there): three tiers rising
    # from the track side to the fence. The model stands on the first; the others are colliders.
    steps = [(MID_X, 0.2 + i * 0.4, Z1 - 1.5 + i * 0.5) for i in range(3)]
    sizes = [(8, 0.4 + i * 0.8, 0.5) for i in range(3)]
    return group("TrackStand", [model("StandStep0", steps[0], sizes[0], "track_stand", yaw=180)]
                 + [solid("StandStep%d" % i, steps[i], sizes[i]) for i in (1, 2)])


def track():
    return group("Track", oval() + fence() + [
        finished("TrackPath", (X0 - 3, -0.1, (GATE_Z[0] + GATE_Z[1]) / 2), (6, 0.2, 2.4), "paving"),
        stand()])
