#!/usr/bin/env python3
"""Writes the finger's skeleton: its parts and one clip per gesture.

The skeleton is text, committed under assets/; run this after changing a gesture:
    python3 tools/finger_skeleton/make_finger_skeleton.py

Parts: "Pivot" sits on the point the finger touches (the finger object's origin) and carries
the moves and turns of a gesture; "Glow" under it lights up while the finger presses; "Press"
scales and lifts the hand about the fingertip; "Hand" is the picture, placed so that its
fingertip is on the pivot. Every clip keys every animated property, so a clip never inherits a
pose from the one before it.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Resources", "FingerTutorial", "Skeletons",
                   "Finger.skeleton.json")

# The hand picture is 120 x 160 pixels (100 per unit) with its fingertip 12 px left of and
# 70 px above its centre.
HAND_OFFSET = [0.12, -0.7, 0]

HOVER_LIFT = [0.04, 0.1, 0]  # the hand a little above the point while not pressing
HOVER_SCALE = 1.06
PRESS_SCALE = 0.94
DEEP_PRESS_SCALE = 0.82      # Tap_Scaling

PARTS = [
    {"name": "Pivot"},
    {"name": "Glow", "parent": "Pivot", "sprite": "FingerTutorial/Sprites/finger_glow",
     "sortingOrder": 900},
    {"name": "Press", "parent": "Pivot"},
    {"name": "Hand", "parent": "Press", "sprite": "FingerTutorial/Sprites/finger_hand",
     "position": HAND_OFFSET, "sortingOrder": 901},
]


def r(v):
    return round(v, 4)


def vec(x, y=None, z=None):
    if y is None:
        return [r(x), r(x), 1]
    return [r(x), r(y), r(z if z is not None else 0)]


class Clip:
    """Keys per property; anything left unkeyed rests at its neutral value."""

    def __init__(self, length):
        self.length = length
        self.keys = {
            ("Pivot", "position"): [], ("Pivot", "rotation"): [], ("Press", "position"): [],
            ("Press", "scale"): [], ("Glow", "scale"): [], ("Glow", "alpha"): [],
        }

    def key(self, path, prop, t, value):
        self.keys[(path, prop)].append((r(t), value))
        return self

    # Poses of the hand.
    def hover(self, t):
        return self.key("Press", "position", t, vec(*HOVER_LIFT)).key(
            "Press", "scale", t, vec(HOVER_SCALE))

    def pressed(self, t, scale=PRESS_SCALE):
        return self.key("Press", "position", t, vec(0, 0)).key("Press", "scale", t, vec(scale))

    def glow(self, t, alpha, scale):
        return self.key("Glow", "alpha", t, r(alpha)).key("Glow", "scale", t, vec(scale))

    def pivot(self, t, x, y):
        return self.key("Pivot", "position", t, vec(x, y))

    def turn(self, t, degrees):
        return self.key("Pivot", "rotation", t, vec(0, 0, degrees))

    def to_json(self):
        rest = {
            ("Pivot", "position"): vec(0, 0), ("Pivot", "rotation"): vec(0, 0, 0),
            ("Press", "position"): vec(*HOVER_LIFT), ("Press", "scale"): vec(HOVER_SCALE),
            ("Glow", "scale"): vec(0.4), ("Glow", "alpha"): 0,
        }
        curves = []
        for (path, prop), keys in self.keys.items():
            if not keys:
                keys = [(0, rest[(path, prop)])]
            keys = sorted(keys, key=lambda k: k[0])
            curves.append({"path": path, "property": prop,
                           "keys": [{"time": t, "value": v} for t, v in keys]})
        return {"length": self.length, "curves": curves}


def tap(length=1.0, press_scale=PRESS_SCALE):
    c = Clip(length)
    c.hover(0).hover(0.3).pressed(0.45, press_scale).pressed(0.6, press_scale).hover(0.78).hover(1.0)
    c.glow(0, 0, 0.4).glow(0.4, 0, 0.4).glow(0.5, 1, 0.9).glow(0.7, 0.6, 1.15).glow(0.95, 0, 1.4)
    c.glow(1.0, 0, 0.4)
    return c


def tap_down():
    c = Clip(0.3)
    c.hover(0).pressed(0.3)
    c.glow(0, 0, 0.4).glow(0.3, 1, 0.9)
    return c


def tap_up():
    c = Clip(0.3)
    c.pressed(0).hover(0.3)
    c.glow(0, 1, 0.9).glow(0.3, 0, 1.3)
    return c


def tap_down_idle():
    c = Clip(1.0)
    c.pressed(0).pressed(1.0)
    c.glow(0, 1, 0.9).glow(0.5, 0.75, 1.05).glow(1.0, 1, 0.9)
    return c


def idle():
    c = Clip(1.5)
    c.hover(0)
    c.pivot(0, 0, 0).pivot(0.75, 0, 0.05).pivot(1.5, 0, 0)
    return c


def double_tap():
    c = Clip(1.0)
    c.hover(0).hover(0.15).pressed(0.25).hover(0.37).pressed(0.49).pressed(0.57).hover(0.7)
    c.hover(1.0)
    c.glow(0, 0, 0.4).glow(0.22, 0, 0.4).glow(0.27, 1, 0.8).glow(0.4, 0.5, 1.0)
    c.glow(0.5, 1, 0.9).glow(0.85, 0, 1.4).glow(1.0, 0, 0.4)
    return c


def zoom(spread):
    c = Clip(1.2)
    c.hover(0).pressed(0.2).pressed(0.9).hover(1.05).hover(1.2)
    small, big = (0.5, 1.8) if spread else (1.8, 0.5)
    c.glow(0, 0, small).glow(0.2, 1, small).glow(0.9, 0.3, big).glow(1.05, 0, big)
    c.glow(1.2, 0, small)
    return c


# Pointing: the hand turns to point its way and nudges towards the point from 0.3 away.
POINT = {"Up": (0, (0, -1)), "Down": (180, (0, 1)), "Left": (90, (1, 0)), "Right": (-90, (-1, 0))}


def point(way):
    degrees, (dx, dy) = POINT[way]
    c = Clip(1.0)
    c.hover(0).turn(0, degrees)
    c.pivot(0, 0.3 * dx, 0.3 * dy).pivot(0.5, 0.15 * dx, 0.15 * dy).pivot(1.0, 0.3 * dx, 0.3 * dy)
    return c


SWIPE = {"Up": (0, 1), "Down": (0, -1), "Left": (-1, 0), "Right": (1, 0)}


def swipe(way, stationary):
    dx, dy = SWIPE[way]
    reach = 0 if stationary else 0.6
    c = Clip(1.0)
    c.hover(0).pressed(0.15).pressed(0.85).hover(1.0)
    c.pivot(0, -reach * dx, -reach * dy).pivot(0.15, -reach * dx, -reach * dy)
    c.pivot(0.85, reach * dx, reach * dy).pivot(1.0, reach * dx, reach * dy)
    c.glow(0, 0, 0.4).glow(0.15, 1, 0.8).glow(0.85, 0.8, 0.9).glow(1.0, 0, 1.2)
    return c


def twist(clockwise):
    end = -45 if clockwise else 45
    c = Clip(1.2)
    c.hover(0).pressed(0.2).pressed(0.9).hover(1.05).hover(1.2)
    c.turn(0, 0).turn(0.25, 0).turn(0.9, end).turn(1.2, 0)
    c.glow(0, 0, 0.4).glow(0.2, 1, 0.9).glow(0.9, 1, 0.9).glow(1.05, 0, 1.2).glow(1.2, 0, 0.4)
    return c


def shake():
    c = Clip(0.8)
    c.hover(0)
    for i, degrees in enumerate([0, 14, -14, 14, -14, 0]):
        c.turn(i * 0.16, degrees)
    return c


def clean():
    c = Clip(1.2)
    c.pressed(0)
    c.glow(0, 0.8, 1.0)
    steps = 12
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        c.pivot(1.2 * i / steps, 0.22 * math.cos(a) - 0.22, 0.22 * math.sin(a))
    return c


def wipe():
    c = Clip(1.2)
    c.hover(0).pressed(0.1).pressed(1.1).hover(1.2)
    c.glow(0, 0, 0.5).glow(0.1, 0.9, 1.0).glow(1.1, 0.9, 1.0).glow(1.2, 0, 0.5)
    for i, x in enumerate([0, -0.4, 0.4, -0.4, 0.4, 0]):
        c.pivot(i * 0.24, x, 0)
    return c


def clips():
    out = {
        "Tap_Down": tap_down(), "Tap": tap(), "Tap_Up": tap_up(), "Tap_Down_Idle": tap_down_idle(),
        "Idle": idle(), "Zoom_In": zoom(True), "Zoom_Out": zoom(False),
        "Double_Tap": double_tap(), "Tap_Scaling": tap(press_scale=DEEP_PRESS_SCALE),
    }
    for way in ["Up", "Down", "Left", "Right"]:
        out["Point_" + way] = point(way)
    for way in ["Up", "Down", "Left", "Right"]:
        out["Swipe_" + way] = swipe(way, False)
    for way in ["Up", "Down", "Left", "Right"]:
        out["Swipe_%s_Stationary" % way] = swipe(way, True)
    out["Twist_ClockWise"] = twist(True)
    out["Twist_AntiClockWise"] = twist(False)
    out["Shake"] = shake()
    out["Clean"] = clean()
    out["Wipe"] = wipe()
    return out


def main():
    skeleton = {"parts": PARTS, "animations": {n: c.to_json() for n, c in clips().items()}}
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        # One clip per line keeps the file readable and its diffs small.
        f.write('{\n  "parts": [\n')
        f.write(",\n".join("    " + json.dumps(p) for p in PARTS))
        f.write('\n  ],\n  "animations": {\n')
        f.write(",\n".join("    %s: %s" % (json.dumps(n), json.dumps(c))
                           for n, c in skeleton["animations"].items()))
        f.write("\n  }\n}\n")


if __name__ == "__main__":
    main()
