"""The play-screen panels of the minigames, for the level files that use them: the quiz's question
panel with its two answer buttons and the countdown timer's ring. Each sits on its own canvas one
step below the play screen's, so the pause box (and the result boxes) cover it and take its taps
while they are up; the pause button stays above it."""

BELOW_PLAY_SCREEN = -1  # the play screen's canvas draws at 0
INK = [0.2, 0.15, 0.1, 1]


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def label(id, text, size, font_size):
    return {"id": id, "components": [rect((0, 0), (1, 1), size=size),
                                     {"type": "Text", "fields": {"text": text, "fontSize": font_size, "alignment": 4,
                                                                 "color": INK, "raycastTarget": False}}]}


def answer_button(id, x):
    return {"id": id, "components": [
        rect((0.5, 1), (0.5, 1), pos=(x, -36), size=(560, 120), pivot=(0.5, 1)),
        {"type": "Image", "fields": {"color": [0.86, 0.93, 1, 1]}},
        {"type": "Button", "fields": {}}], "children": [label(id + "Text", "", (-150, -20), 36)]}


def quiz_panel(id):
    """The canvas "<id>" with the hidden panel "<id>Panel" at the bottom of the screen: the question ("<id>Question") and the
    answer buttons "<id>Answer1" and "<id>Answer2", each with its label ("…Text")."""
    panel = {"id": id + "Panel", "active": False, "components": [
        rect((0.5, 1), (0.5, 1), pos=(0, -40), size=(1400, 330), pivot=(0.5, 1)),
        {"type": "Image", "fields": {"color": [1, 0.98, 0.92, 0.95]}}], "children": [
        {"id": id + "Question", "components": [
            rect((0, 0), (1, 0), pos=(0, 24), size=(-80, 130), pivot=(0.5, 0)),
            {"type": "Text", "fields": {"text": "", "fontSize": 44, "alignment": 4, "color": INK,
                                        "raycastTarget": False}}]},
        answer_button(id + "Answer1", -320),
        answer_button(id + "Answer2", 320)]}
    return {"id": id, "components": [{"type": "Canvas", "fields": {"sortingOrder": BELOW_PLAY_SCREEN}}],
            "children": [panel]}


def timer_panel(id, seconds, tick, done):
    """The canvas "<id>" with the hidden timer "<id>Timer": its ring ("<id>Ring") fills round as the
    seconds ("<id>Seconds") count down, while its own source ticks."""
    timer = {"id": id + "Timer", "active": False, "components": [
        rect((1, 0), (1, 0), pos=(-60, -260), size=(200, 200), pivot=(1, 0)),
        {"type": "AudioSource", "fields": {"clip": tick, "loop": True, "playOnAwake": True}},
        {"type": "ClockCounter", "fields": {"counterImage": "@%sRing#Image" % id, "counterText": "@%sSeconds#Text" % id,
                                            "time": seconds, "done": done}}], "children": [
        {"id": id + "Ring", "components": [
            rect((0, 0), (1, 1)),
            {"type": "Image", "fields": {"type": 1, "fillMethod": 2, "fillOrigin": 2, "fillAmount": 0,
                                         "color": [0.95, 0.75, 0.2, 1], "raycastTarget": False}}]},
        label(id + "Seconds", "", (0, 0), 64)]}
    return {"id": id, "components": [{"type": "Canvas", "fields": {"sortingOrder": BELOW_PLAY_SCREEN}}],
            "children": [timer]}


# The exam-cheating interface is the play screen's own panel ("CheatingPanel" in MainScene.json),
# between the map and the pause box, so the pause box covers it; both exam levels name its parts.
CHEAT_PANEL = "@/CheatingPanel#Image"
CHEAT_BUTTON = "@/CheatButton#Button"
CHEAT_HINT = "@/CheatHint"
CHEAT_STATUS = "@/CheatStatus#Image"
CHEAT_STATEMENT = "@/CheatStatement#Text"


def cheating_fields(statement):
    """The fields a Cheating checkpoint fills from the play screen's panel."""
    return {"cheat": True, "cheatingPanel": CHEAT_PANEL, "cheatingButton": CHEAT_BUTTON, "cheatingText": CHEAT_HINT,
            "cheatingStatus": CHEAT_STATUS, "cheatFillingText": CHEAT_STATEMENT, "cheatStatement": statement}
