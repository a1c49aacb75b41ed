"""The clinic (the nurse's room): two beds behind a curtain rail, the nurse's desk and a medicine
cupboard, a doorway with its door in the west wall. Levels name its pieces as "@/World/ID"."""
from common import decor, group, model
from rooms import plot, walkable_floor, walls_with_west_door

X0, Z0, X1, Z1 = plot("clinic")
DOOR_Z = (4.0, 6.0)  # the west doorway, measured from the plot's south edge
BEDS = [(X0 + 8.5, Z1 - 1.6), (X0 + 10.5, Z1 - 1.6)]  # bed centres along the north wall


def furniture():
    out = []
    for i, (x, z) in enumerate(BEDS):
        out.append(model("ClinicBed%d" % i, (x, 0.3, z), (1.0, 0.6, 2.2), "clinic_bed"))  # its pillow north
    out += [
        model("NurseDesk", (X0 + 3.0, 0.4, Z0 + 1.0), (2.0, 0.8, 0.9), "nurse_desk"),
        model("MedicineCupboard", (X1 - 0.4, 0.9, Z0 + 2.5), (0.6, 1.8, 1.6), "medicine_cupboard"),
        decor("CurtainRail", (X0 + 9.5, 0, Z1 - 3.0), "curtain_screen"),  # before the beds
    ]
    return out


def clinic():
    walls = walls_with_west_door("Clinic", X0, Z0, X1, Z1, (Z0 + DOOR_Z[0], Z0 + DOOR_Z[1]), "clinic")
    return group("Clinic", [walkable_floor("ClinicFloor", X0, Z0, X1, Z1, "clinic")] + walls + furniture())
