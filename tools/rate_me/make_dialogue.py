#!/usr/bin/env python3
"""Writes the rate-me dialogue twice from one layout: the scene "RateMeScene" and the overlay
template "RateMeModuleRes/RateMeCanvas". Run from the source tree after changing the layout:
    tools/rate_me/make_dialogue.py
The dialogue speaks to the grown-up: one calm question, five large stars (the fourth and the
fifth are positive), a rate and a close button of the same size, beside the moon."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
INK = "#1A1D3A"
STARLIGHT = "#FFE9A0FF"
POSITIVE_STARS = {3, 4}  # zero-based: the fourth and fifth star


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite, color="#FFFFFFFF", raycast=True):
    return {"type": "Image", "fields": {"sprite": sprite, "color": color, "raycastTarget": raycast,
                                        "preserveAspect": True}}


def star(i):
    x = -300 + 150 * i
    return {"name": f"Star{i + 1}", "rect": rect((x, 10), (130, 130)),
            "components": [image("Sprites/star"),
                           {"type": "StarScript",
                            "fields": {"positive": i in POSITIVE_STARS,
                                       "starImage": f"@Canvas/Panel/Card/Stars/Star{i + 1}#Image"}}]}


def button(name, sprite, x, script, extra_fields=None):
    comps = [image(sprite), {"type": "Button", "fields": {}},
             {"type": script, "fields": dict(extra_fields or {})}]
    return {"name": name, "rect": rect((x, 0), (260, 136)), "components": comps}


def canvas():
    # Hidden (scale 0) until the first star wakes the animator, which lets it breathe slowly.
    glow = {"name": "Glow", "rect": rect((-170, 0), (400, 240)),
            "transform": {"scale": [0, 0, 1]},
            "components": [image("Sprites/ui/rate_glow", "#FFFFFF99", raycast=False),
                           {"type": "Animator", "enabled": False,
                            "fields": {"runtimeAnimatorController": "RateMeModuleRes/glow",
                                       "updateMode": "UnscaledTime"}}]}
    rate = button("RateButton", "UI/button_accept", -170, "RateButtonScript",
                  {"ignoreStars": False, "animator": "@Canvas/Panel/Card/Buttons/Glow#Animator",
                   "btn": "@Canvas/Panel/Card/Buttons/RateButton#Button"})
    close = button("CloseButton", "UI/button_cancel", 170, "CloseButton")
    card = {"name": "Card", "rect": rect((110, -10), (860, 560)),
            "components": [image("UI/panel", raycast=True)],
            "children": [
                {"name": "Question", "rect": rect((0, 190), (780, 90)),
                 "components": [{"type": "Text", "fields": {
                     "text": "", "fontSize": 46, "color": STARLIGHT,
                     "alignment": "MiddleCenter", "raycastTarget": False}},
                     {"type": "TextScript"}]},
                {"name": "Stars", "rect": rect((0, 40), (780, 150)),
                 "children": [star(i) for i in range(5)]},
                {"name": "Buttons", "rect": rect((0, -170), (780, 160)),
                 "children": [glow, rate, close]},
            ]}
    moon = {"name": "Moon", "rect": rect((-470, 150), (220, 220)),
            "components": [image("Sprites/moon", raycast=False)]}
    panel = {"name": "Panel",
             "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                      "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
             "components": [{"type": "Image", "fields": {"color": "#0E133000",
                                                         "raycastTarget": True}},
                            {"type": "PanelScript", "fields": {"order": 0}}],
             "children": [moon, card]}
    return {"name": "Canvas",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [
                {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay",
                                              "sortingOrder": 20}},
                {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                    "referenceResolution": [1560, 720],
                                                    "screenMatchMode": "Expand"}},
                {"type": "GraphicRaycaster", "fields": {}}],
            "children": [panel]}


def write(path, data):
    path.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "fields": {
                  "orthographicSize": 3.6, "clearFlags": "SolidColor",
                  "backgroundColor": "#0E1330FF"}}, {"type": "AudioListener"}]}
    sky = {"name": "Sky", "transform": {"position": [0, 0, 5]},
           "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Sprites/sky/night_sky",
                                                                 "sortingOrder": 0}}]}
    scene = {"objects": [camera, sky, canvas()]}
    write(ROOT / "assets/scenes/RateMeScene.scene.json", scene)
    write(ROOT / "assets/Resources/RateMeModuleRes/RateMeCanvas.prefab.json", canvas())


if __name__ == "__main__":
    main()
