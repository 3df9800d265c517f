"""The platformer player with its camera, touch controls and pause menu, as scene objects for the
scene generators. The Playground scene holds the one hand-tuned copy; generators take theirs from
it so every level plays the same.

    import sys; sys.path.insert(0, str(Path(__file__).resolve().parent))
    from player_rig import player_rig
    objects += player_rig(position=(0, 1, 4), title="LEVEL 1")
"""

import copy
import json
from pathlib import Path

PLAYGROUND = Path(__file__).resolve().parent.parent / "assets" / "scenes" / "Playground.scene.json"
RIG = ("Player", "Main Camera", "Canvas", "Pause Camera", "PauseMenuSlot")
SCENE_TEXTS = ("Title", "Keys")  # the Playground's own captions on its canvas


def player_rig(position=(0.0, 0.99, 0.0), title=None, keys=None):
    """The rig's root objects, the player standing at position. title and keys replace the
    Playground's captions; left out, the captions are dropped."""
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
    # The cameras keep their place behind the player.
    for o in rig:
        if o["name"] in ("Main Camera", "Pause Camera"):
            o["transform"]["position"] = [p + d for p, d in zip(o["transform"]["position"], offset)]
    return rig
