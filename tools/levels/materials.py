"""The shared materials and the icons they use."""
from icons import icons
from output import write, write_files
from palette import COLORS, DARK, MAIN, NEUTRAL, mix


def materials():
    m = {
        "FigureNeutral": {"color": NEUTRAL},
        "Skin": {"color": "#F2D2B6"},
        "Road": {"color": "#C9C1B5"},
        "RoadLine": {"color": "#F4F1EA", "lit": False},
        "BlobShadow": {"color": [0, 0, 0, 0.3], "texture": "glow", "lit": False, "transparent": True,
                       "sortOrder": -1},
        # Roofs draw before the walls, so the walls' tops under them fail the depth test early.
        "Roof2": {"color": "#7D8B96", "sortOrder": -1},
        "Roof3": {"color": "#9C7B62", "sortOrder": -1},
        "TreeLight": {"color": "#58A648"},
        "Window": {"color": "#7FA7C9"},
        "ParkingP": {"color": "#FFFFFF", "texture": "materials/icons/parking-p.png", "lit": False,
                     "transparent": True, "sortOrder": 0},
        "RoadEdge": {"color": "#B9B1A6"},
        "Grass": {"color": "#6FBF5A"},
        "GrassDark": {"color": "#4E9A3E"},
        "Building": {"color": "#F4EDE1"},
        "Roof": {"color": "#B86A58", "sortOrder": -1},
        "Tree": {"color": "#3E8E41"},
        "Trunk": {"color": "#8A5A3C"},
        "Marker": {"color": "#FFFFFF", "texture": "circle", "lit": False, "transparent": True, "sortOrder": -2},
        "Spark": {"color": "#FFF4C2", "lit": False},
        "Coin": {"color": "#F2C94C"},
        "Hint": {"color": "#FFFFFF", "lit": False, "transparent": True},
        # The meadow round the board: drawn first and without depth, since nothing lies under it.
        "Environment0": {"color": "#5FAE4E", "background": True},
        "Environment1": {"color": "#8FBF6A", "background": True},
        "RoadVariant0": {"color": "#B9B1A6"},
        "RoadVariant1": {"color": "#A9A39A"},
        "RoadVariant2": {"color": "#C2B8A3"},
        "RoadVariant3": {"color": "#9FA6AD"},
        "Tyre": {"color": "#2B2F36"},
        "Hub": {"color": "#C9CED6"},
        "Windscreen": {"color": "#A9D4EC", "lit": False},
        "FinishDark": {"color": "#1E2633", "lit": False},
    }
    for c in COLORS:
        m["Figure_" + c] = {"color": MAIN[c]}
        m["Dark_" + c] = {"color": DARK[c]}
        m["Trail_" + c] = {"color": mix(MAIN[c], "#FFFFFF", 0.55), "texture": "trail-arrows", "lit": False,
                           "transparent": True, "sortOrder": -1}
        m["Paint_" + c] = {"color": MAIN[c], "texture": "glow", "lit": False, "transparent": True,
                           "sortOrder": -2}
        m["Parking_" + c] = {"color": mix(MAIN[c], "#FFFFFF", 0.25), "texture": "trail-dashes", "lit": False}
        m["Pad_" + c] = {"color": MAIN[c], "lit": False}
        m["Symbol_" + c] = {"color": "#FFFFFF", "texture": "materials/icons/symbol-%s.png" % c, "lit": False,
                            "transparent": True, "sortOrder": 0}
    for name, body in m.items():
        write("materials/%s.json" % name, body)
    write_files("materials/icons", icons())
