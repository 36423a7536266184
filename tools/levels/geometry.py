"""The board's measures that the scene, the boards and the cars share (world units)."""

ROAD_TOP = 0.01
CROWD_Y = 0.02
BOARD_HALF_WIDTH, BOARD_HALF_DEPTH = 6.0, 9.5
BOARD_KERB_HALF_WIDTH, BOARD_KERB_HALF_DEPTH = 6.3, 9.8
KERB_Y = (-0.52, -0.05)  # the kerb's bottom and top, just below the board's top
