"""The GamePlay scene: camera, meadow and kerb, level slots, hints and the game's managers."""
import glob
import os

from board import level_board
from camera import behind_board_edge, camera_object
from geometry import BOARD_HALF_DEPTH, BOARD_HALF_WIDTH, BOARD_KERB_HALF_DEPTH, BOARD_KERB_HALF_WIDTH, KERB_Y
from interface import consent_prompt, fail_panel, hud, refill_popup, settings_panel, win_panel
from objects import front_face, obj, particles, ref, top_face, tpl, visual
from output import content_path, write
from palette import COLORS, MAIN, mix


BOARD_FOLDER = "boards"  # content/templates/boards: one template a level
LEVEL_SLOTS = 22  # the list wraps to index 21, so it must hold at least 22 entries
# After the forty hand-made levels the list goes on with generated ones up to this level number, all
# shown by one level object whose board the game makes from the number (game/levelgen).
FIRST_GENERATED, LAST_GENERATED = 41, 1000


def hint(i, position):
    return obj("Instruction%d" % i, id="hint%d" % i, active=False, position=position,
               components=[{"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 0.4, 0],
                            "isRelative": True, "duration": 0.5, "loops": -1, "loopType": "Yoyo",
                            "isIndependentUpdate": True}],
               children=[visual("Arrow", "Cone", "Hint", [0, 0.9, 0], [0.5, 0.6, 0.5], [180, 0, 0], segments=12)])


SOUNDS = [("Playarea_BG", "music.wav", {"loop": True, "music": True, "volume": 0.5}),
          ("BTN_Sound", "click.wav", {}), ("Win_Dialog", "win.wav", {}), ("Fail_dialog", "fail.wav", {}),
          ("Horn", "horn.wav", {}), ("Car_Move", "engine.wav", {}),
          ("Walking", "footsteps.wav", {"loop": True, "volume": 0.7}), ("ColorBTN", "paint.wav", {}),
          ("BridgeCreate", "bridge.wav", {}), ("BombBlast", "blast.wav", {})]


def sound_manager():
    sources = []
    for field, clip, extra in SOUNDS:
        src = {"type": "AudioSource", "clip": clip}
        src.update(extra)
        sources.append(obj(field, id="snd_" + field, components=[src]))
    return obj("SoundManager", components=[
        {"type": "Sound_Manager", **{field: ref("snd_" + field) for field, _, _ in SOUNDS}}], children=sources)


def ad_glue():
    # Each keeps its first copy and survives the reloads of this scene, so one serves the whole run.
    return [obj(name, components=[{"type": name}])
            for name in ("ADS_Manager", "Halcyra_ADS_Manager", "FB_init_SDK")]


def confetti():
    colours = [MAIN[c] for c in COLORS] + ["#F2C94C"]
    # The root's burst is the one the controller knows; the children add the other colours.
    return obj("WinParticle", id="winFx", active=False, position=[0, 1, -2], components=[particles(
        "#FFFFFF", burstCount=30, startLifetime=1.8, startSpeed=9, startSize=0.18, spread=35, gravity=9)],
        children=[
        obj("Confetti%d" % i, position=[-3 + 1.2 * i, 0, 0], components=[particles(
            col, burstCount=30, startLifetime=1.8, startSpeed=9, startSize=0.22, spread=35, gravity=9,
            endColor=mix(col, "#FFFFFF", 0.3))]) for i, col in enumerate(colours)])


def frame(inner_w, inner_d, outer_w, outer_d):
    """(x, z, width, depth) of the four strips between a centred inner and outer rectangle."""
    side, end = (outer_w - inner_w) / 2, (outer_d - inner_d) / 2
    xs, zs = (outer_w - side) / 2, (outer_d - end) / 2
    return [(-xs, 0, side, outer_d), (xs, 0, side, outer_d), (0, -zs, inner_w, end), (0, zs, inner_w, end)]


MEADOW_SIZE = 400  # square, centred on the board: past every edge of the view
# Drawn without depth, the meadow lies level with the kerb's top and a little under its outer edge:
# lower, or nearer the board, it would show in front of the board's far edge, where the grass is only
# the clear and hides nothing.
MEADOW_INNER = (2 * BOARD_KERB_HALF_WIDTH - 0.2, 2 * BOARD_KERB_HALF_DEPTH - 0.2)


def kerb_faces(material):
    """The kerb round the board (a frame of slabs) as the faces the camera can see: the tops, from
    where the board's edge stops hiding them, and the front. The inner sides stand against the board
    and the outer ones face away."""
    kx, kz, bz = BOARD_KERB_HALF_WIDTH, BOARD_KERB_HALF_DEPTH, BOARD_HALF_DEPTH
    y0, y1 = KERB_Y
    # The grass is the frame's clear and hides nothing, so the kerb must not reach under the board.
    sx, _ = behind_board_edge(BOARD_HALF_WIDTH, 0, y1)
    _, sz = behind_board_edge(0, BOARD_HALF_DEPTH, y1)
    return [top_face("KerbLeft", material, -kx, -sx, -kz, kz, y1),
            top_face("KerbRight", material, sx, kx, -kz, kz, y1),
            top_face("KerbNear", material, -sx, sx, -kz, -bz, y1),
            top_face("KerbFar", material, -sx, sx, sz, kz, y1),
            front_face("KerbFront", material, -kx, kx, y0, y1, -kz)]


def scene(levels):
    objects = [camera_object()]
    # The board's grass, the largest level surface in view, is painted by the frame's clear (a
    # Backdrop). The meadow round it is a frame of strips drawn first and without depth, and of the
    # kerb only the faces that can show are drawn: on a software rasteriser every hidden layer still
    # costs about as much as a visible one.
    objects.append(obj("BoardGrass", components=[{"type": "Backdrop", "material": "Grass"}]))
    envs = [obj("Environment%d" % i, id="env%d" % i, active=(i == 0),
                children=[top_face("Meadow%d" % k, "Environment%d" % i, x - sx / 2, x + sx / 2, z - sz / 2,
                                   z + sz / 2, KERB_Y[1])
                          for k, (x, z, sx, sz) in enumerate(frame(*MEADOW_INNER, MEADOW_SIZE, MEADOW_SIZE))])
            for i in range(2)]
    # Every level turns exactly one kerb on; one left on from the scene would lie under another.
    roads = [obj("Road%d" % i, id="road%d" % i, active=False, children=kerb_faces("RoadVariant%d" % i))
             for i in range(4)]
    objects += envs + roads
    # Each board is a template of its own, built only when its level is played: a scene that built all
    # forty boards took longer to load than a frame lasts. The spawner's layouts start empty and the
    # board fills its own in when it is built.
    boards = content_path(os.path.join("templates", BOARD_FOLDER))
    for stale in glob.glob(os.path.join(boards, "*.json")):
        os.remove(stale)
    for i, lv in enumerate(levels):
        write("templates/%s/%s.json" % (BOARD_FOLDER, lv["name"]), level_board(i, lv))
    # Fewer boards than 22 fill the slots in turn, so the wrap to index 21 always lands on a real board.
    slots = [i % len(levels) for i in range(max(LEVEL_SLOTS, len(levels)))]
    objects += [obj(levels[s]["name"], id="L%d_level" % i, active=False, components=[
        {"type": "LevelBoard", "board": "%s/%s" % (BOARD_FOLDER, levels[s]["name"]), "levelIndex": i,
         "levelManager": ref("levelManager")}]) for i, s in enumerate(slots)]
    level_list = [ref("L%d_level" % i) for i in range(len(slots))]
    if len(slots) == FIRST_GENERATED - 1:
        objects.append(obj("Generated", id="generatedLevel", active=False, components=[
            {"type": "LevelBoard", "board": "", "levelIndex": len(slots), "generated": True,
             "levelManager": ref("levelManager")}]))
        level_list += [ref("generatedLevel")] * (LAST_GENERATED - len(slots))
    crowd_layouts = [{} for _ in level_list]
    car_layouts = [{} for _ in level_list]
    first = levels[0]["crowds"][0]
    # The hints belong to level numbers 1, 3, 12 and 29; each points where its level says.
    def hint_at(number):
        lv = levels[slots[number - 1]] if number <= len(slots) else {}
        x, z = lv.get("hint", [0, 0])
        return [x, 0, z]
    objects += [hint(0, [first["at"][0], 0, first["at"][1]]), hint(1, hint_at(3)), hint(2, hint_at(12)),
                hint(3, hint_at(29))]
    objects += [
        obj("LevelSpawner", id="spawner", components=[
            {"type": "LevelManager", "id": "levelManager", "camera": ref("camera"),
             "_crowdManager": crowd_layouts, "_carManager": car_layouts}]),
        obj("InputController", components=[{"type": "MouseController", "cam": ref("camera"), "RayLimit": 60}]),
        sound_manager(),
        *ad_glue(),
        hud(),
        win_panel(),
        fail_panel(),
        settings_panel(),
        consent_prompt(),
        refill_popup(),
        obj("RefillPopup", components=[{"type": "PopupRefillLives", "coinBtn": ref("buyLifeBtn"),
            "closeBtn": ref("refillCloseBtn"), "adBtn": ref("adLivesBtn"),
            "hearts": [ref("heart%d" % i) for i in range(5)]}]),
        confetti(),
        obj("GiveOneLife", id="lifeFx", position=[-4, 2, 8], components=[particles(
            "#EB5757", playOnAwake=False, burstCount=20, startLifetime=0.8, startSpeed=2.5, startSize=0.25,
            spread=180, gravity=0)]),
        obj("Coins", id="coinParent"),
        obj("CoinStart", id="coinStart", position=[0, 2, 0]),
        obj("CoinEnd", id="coinEnd", position=[5, 2, 9]),
        obj("GameController", components=[
            {"type": "LivesManager"},
            {"type": "Analytics_Init"},
            {"type": "GameController", "Environment": [ref("env0"), ref("env1")],
             "Road": [ref("road%d" % i) for i in range(4)], "levelManager": ref("levelManager"),
             "camera": ref("camera"), "WinParticle": ref("winFx"), "BlastEffect_Prefeb": tpl("BlastEffect"),
             "Instruction": [ref("hint%d" % i) for i in range(4)], "GiveOneLife": ref("lifeFx"),
             "coinPrefab": tpl("Coin"), "coinParent": ref("coinParent"), "coinStart": ref("coinStart"),
             "coinEnd": ref("coinEnd"), "moveDuration": 0.8, "moveEase": "InOutQuad", "coinAmount": 10,
             "totalDelay": 1, "levelList": level_list, "LevelDisplay": ref("levelText"),
             "CoinDisplay": ref("coinText"), "CoinTXT": ref("coinTxt"), "CoinTXT1": ref("coinTxt1"),
             "textTime": ref("timeText"), "RVLifeBtnTxt": ref("rvLifeText"), "FailPanel": ref("failPanel"),
             "WinPanel": ref("winPanel"), "SettingPanel": ref("settingPanel"), "RefillLives": ref("refillLives"),
             "collectButton": ref("collectBtn"), "NoThnxButton": ref("noThanksBtn"),
             "RetryButton": ref("retryBtn"), "SkipButton": ref("skipBtn"), "CoinPointer": ref("needle")}]),
    ]
    write("scenes/GamePlay.json", {"objects": objects})
