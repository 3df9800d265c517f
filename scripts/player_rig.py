"""The platformer player with its camera, touch controls and pause menu, as scene objects for the
scene generators. The Playground scene holds the one hand-tuned copy; generators take theirs from
it so every level plays the same.

    import sys; sys.path.insert(0, str(Path(__file__).resolve().parent))
    from player_rig import player_rig
    objects += player_rig(position=(0, 1, 4), title="LEVEL 1")
"""

import copy
import json
import math
from pathlib import Path

PLAYGROUND = Path(__file__).resolve().parent.parent / "assets" / "scenes" / "Playground.scene.json"
RIG = ("Player", "Main Camera", "Canvas", "Pause Camera", "PauseMenuSlot")
SCENE_TEXTS = ("Title", "Keys")  # the Playground's own captions on its canvas


def turned(offset, yaw):
    """offset turned by yaw degrees about the up axis, as the engine turns (+z towards +x)."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return [round(offset[0] * c + offset[2] * s, 6), offset[1], round(-offset[0] * s + offset[2] * c, 6)]


def player_rig(position=(0.0, 0.99, 0.0), title=None, keys=None, yaw=0.0):
    """The rig's root objects, the player standing at position and facing yaw degrees about the
    up axis, the cameras behind. title and keys replace the Playground's captions; left out,
    the captions are dropped."""
    scene = json.loads(PLAYGROUND.read_text())
    rig = [copy.deepcopy(o) for o in scene["objects"] if o["name"] in RIG]
    missing = set(RIG) - {o["name"] for o in rig}
    if missing:
        raise SystemExit(f"{PLAYGROUND.name} has no {', '.join(sorted(missing))}")
    captions = {"Title": title, "Keys": keys}
    for o in rig:
        if o["name"] == "Player":
            offset = [p - q for p, q in zip(position, o["transform"]["position"])]
            o["transform"]["position"] = list(position)
        if o["name"] == "Canvas":
            kept = []
            for child in o["children"]:
                if child["name"] in SCENE_TEXTS:
                    text = captions[child["name"]]
                    if text is None:
                        continue
                    child["components"][0]["text"] = text
                kept.append(child)
            o["children"] = kept
    start = [p - d for p, d in zip(position, offset)]
    # The cameras keep their place behind the player.
    for o in rig:
        if o["name"] in ("Player", "Main Camera", "Pause Camera") and yaw:
            angles = o["transform"].get("angles", [0, 0, 0])
            o["transform"]["angles"] = [angles[0], angles[1] + yaw, angles[2]]
        if o["name"] in ("Main Camera", "Pause Camera"):
            behind = [p - q for p, q in zip(o["transform"]["position"], start)]
            o["transform"]["position"] = [p + d for p, d in zip(position, turned(behind, yaw))]
    return rig
