"""How the people of the game look: the body, hair style and colours of the recurring cast, and the
overrides that dress the character prefab as one of them.

Every character is the same figure of bones (prefabs/Character) wearing a skinned body and a hair
style on its head bone; a look picks the body and the style and recolours the body's materials by
name. Students wear the uniform (white shirt or a friend's own colour, navy trousers or skirt, a
red tie or ribbon); casual clothes hide the tie in the shirt's colour and change the trousers.
"""

BODIES = {"boy": "models/student.glb#Body", "girl": "models/student_girl.glb#Body",
          "man": "models/adult.glb#Body", "woman": "models/adult_woman.glb#Body"}
STYLES = ("Short", "Spiky", "Bob", "Ponytail", "Long", "Bun", "Neat")

JEANS = (0.22, 0.3, 0.48, 1)


def looks(shirt, hair, style="Short", body="boy", legs=None, tie=None, casual=False, prefix=""):
    """Overrides that dress a character: prefix is the path of the figure inside the prefab
    ("root/" for a walker, "" for the character prefab itself)."""
    if body not in BODIES:
        raise ValueError("no body named %r (known: %s)" % (body, ", ".join(BODIES)))
    if style not in STYLES:
        raise ValueError("no hair style named %r (known: %s)" % (style, ", ".join(STYLES)))
    colors = [{"material": "shirt", "color": list(shirt)}]
    if casual:
        tie = tie or shirt
        legs = legs or (JEANS if body in ("boy", "man") else None)
    if legs:
        colors.append({"material": "navy", "color": list(legs)})
    if tie:
        colors.append({"material": "tie", "color": list(tie)})
    return {prefix + "body": {"fields": {"SkinnedMeshRenderer": {"mesh": BODIES[body], "colors": colors}}},
            prefix + "hair": {"fields": {"MeshRenderer": {"mesh": "models/hair.glb#" + style,
                                                          "materials": [{"color": list(hair)}]}}}}


# The recurring people, the same in every level they are in.
CAST = {
    "Asahi": {"shirt": (0.9, 0.55, 0.2, 1), "hair": (0.1, 0.08, 0.07, 1), "style": "Spiky", "body": "boy"},
    "Fumiko": {"shirt": (0.95, 0.6, 0.75, 1), "hair": (0.12, 0.08, 0.06, 1), "style": "Ponytail",
               "body": "girl"},
    "Misako": {"shirt": (0.35, 0.7, 0.45, 1), "hair": (0.55, 0.3, 0.15, 1), "style": "Bob", "body": "girl"},
    "Hara": {"shirt": (0.55, 0.2, 0.3, 1), "hair": (0.15, 0.1, 0.08, 1), "style": "Bun", "body": "woman",
             "legs": (0.2, 0.2, 0.26, 1), "tie": (0.95, 0.8, 0.3, 1)},
    "Ito": {"shirt": (0.22, 0.24, 0.32, 1), "hair": (0.62, 0.62, 0.6, 1), "style": "Neat", "body": "man",
            "legs": (0.22, 0.24, 0.32, 1)},
    "Ueda": {"shirt": (0.55, 0.3, 0.45, 1), "hair": (0.2, 0.15, 0.12, 1), "style": "Long", "body": "woman",
             "legs": (0.25, 0.22, 0.3, 1)},
    "Oda": {"shirt": (0.35, 0.45, 0.35, 1), "hair": (0.3, 0.3, 0.32, 1), "style": "Neat", "body": "man",
            "legs": (0.25, 0.25, 0.27, 1), "tie": (0.2, 0.3, 0.55, 1)},
    "Nurse": {"shirt": (0.96, 0.96, 0.96, 1), "hair": (0.2, 0.12, 0.08, 1), "style": "Bun", "body": "woman",
              "legs": (0.95, 0.95, 0.95, 1), "tie": (0.85, 0.3, 0.4, 1)},
    "Parent": {"shirt": (0.85, 0.75, 0.5, 1), "hair": (0.18, 0.12, 0.09, 1), "style": "Bob", "body": "woman",
               "legs": (0.35, 0.4, 0.55, 1), "tie": (0.85, 0.75, 0.5, 1)},
}


def dress(name, prefix="", **changes):
    """The overrides of one of the cast (changes: casual=True, ...)."""
    if name not in CAST:
        raise ValueError("no one called %r in the cast (known: %s)" % (name, ", ".join(CAST)))
    return looks(prefix=prefix, **dict(CAST[name], **changes))


# What the levels call some of the cast.
ALIASES = {"Teacher": "Hara", "MsHara": "Hara", "MrIto": "Ito", "MsUeda": "Ueda", "MrOda": "Oda",
           "PacingTeacher": "Hara", "PacingHara": "Hara", "PacingOda": "Oda"}
GIRLS = ("Yuki", "Hana", "Yui", "Aoi", "Mei")
BOYS = ("Riku", "Kenta", "Kaito", "Kenji")
STUDENT_STYLES = {"boy": ("Short", "Spiky", "Short", "Neat"), "girl": ("Bob", "Ponytail", "Long", "Bun")}


def someone(id, shirt, hair, prefix="", jersey=None):
    """The look of the character called id: one of the cast in their own look (in a team's jersey
    when given), else a classmate in the given colours on a body and hair style that follow from
    the name, so a level's crowd is not one face repeated."""
    id = ALIASES.get(id, id)
    if id in CAST:
        return dress(id, prefix, **({"shirt": jersey} if jersey else {}))
    n = sum(map(ord, id))
    body = "girl" if id in GIRLS or (id not in BOYS and n % 2) else "boy"
    styles = STUDENT_STYLES[body]
    return looks(jersey or shirt, hair, styles[(n // 2) % len(styles)], body, prefix=prefix)
