"""The game camera, defined here once: the scene carries it, and a tool that needs it reads it
from there."""
import math

from objects import obj

FIELD_OF_VIEW = 40  # degrees, vertical



def scene_camera():
    """(position, pitch) of the game camera."""
    # 35 units from the board centre, pitched down 57 degrees: the whole 12 x 19 board and the road out
    # fit a 720 x 1280 portrait frame at a 40 degree vertical field of view, with room for the HUD and
    # the banner.
    pitch = 57.0
    dist = 35.0
    fwd = (0.0, -math.sin(math.radians(pitch)), math.cos(math.radians(pitch)))
    centre = (0.0, 0.0, 0.4)
    return [round(centre[i] - fwd[i] * dist, 3) for i in range(3)], pitch


def behind_board_edge(x, z, y):
    """Where the camera's line of sight past the board's top edge at (x, 0, z) meets height y below
    it: lower ground nearer the board than that is hidden by the board."""
    (cx, cy, cz), _ = scene_camera()
    t = (cy - y) / cy
    return cx + (x - cx) * t, cz + (z - cz) * t


def camera_object():
    """The scene's "Main Camera": placed by scene_camera(), with the shake a blast plays on it."""
    position, pitch = scene_camera()
    return obj("Main Camera", id="camera", tag="MainCamera", position=position, rotation=[pitch, 0, 0],
               components=[{"type": "Camera", "fieldOfView": FIELD_OF_VIEW, "nearClipPlane": 0.3,
                            "farClipPlane": 200, "backgroundColor": "#BFE3F2"},
                           {"type": "TweenAnimation", "animationType": "ShakePosition", "duration": 0.45,
                            "shakeStrength": 0.35, "autoPlay": False, "autoKill": False, "id": "shake"}])
