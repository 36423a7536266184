"""Board coins and their count on screen."""
from interface import at, image, label, pill, rect
from objects import glow, obj, particles, ref, tpl, visual
from output import write, write_files
from ui_pictures import ui_pictures


def pickup_materials():
    write("materials/CoinFace.json", {"color": "#E0A82E"})
    write_files("", ui_pictures())


COIN_Y = 0.55


def board_coin(x, z, name="BoardCoin", oid=None, turn=0):
    # The trigger is wider than the coin, so a crowd walking the middle of the road collects it.
    o = obj(name, position=[x, COIN_Y, z], rotation=[0, turn, 0], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.0, 1.2]},
        {"type": "Coin", "rotateSpeed": 60, "particlesPrefab": tpl("CoinBurst")}],
        children=[visual("Disc", "Cylinder", "Coin", [0, 0, 0], [0.9, 0.05, 0.9], [90, 0, 0], shadow=True,
                         segments=16),
                  visual("Face", "Cylinder", "CoinFace", [0, 0, 0], [0.62, 0.06, 0.62], [90, 0, 0], segments=16),
                  glow("Shadow", "BlobShadow", [0, 0.01 - COIN_Y, 0], 0.6)])
    if oid:
        o["id"] = oid
    return o


def coin_burst_template():
    return obj("CoinBurst", components=[particles(
        "#F2C94C", burstCount=26, startLifetime=0.6, startSpeed=3.2, startSize=0.18, spread=180, gravity=5,
        endColor=[1, 0.95, 0.6, 0])])


def pickup_templates():
    write("templates/BoardCoin.json", board_coin(0, 0))
    write("templates/CoinBurst.json", coin_burst_template())


def level_coins(p, level):
    """The level's board coins and, only where there are some, the count of those picked up."""
    coins = level.get("coins", [])
    if not coins:
        return []
    # Each coin starts at its own turn, so they never all stand edge-on at once.
    out = [board_coin(x, z, "BoardCoin%d" % i, p + "coin%d" % i, round(137.5 * i) % 180)
           for i, (x, z) in enumerate(coins)]
    icon = image("CoinIcon", at((0, 0.5), (6, 0), (44, 44), (0, 0.5)), "#F2C94C", 22,
                 [image("Inner", at((0.5, 0.5), (0, 0), (28, 28)), "#E0A82E", 14)])
    counter = pill("Picked", at((0.5, 1), (0, -120), (150, 56), (0.5, 1)), [
        icon, label("Count", p + "coinCount", "0", rect((0, 0), (1, 1), (0.5, 0.5), (24, 0), (-60, 0)), 36)])
    counter["components"].append({"type": "CoinContainer", "cointCountText": ref(p + "coinCount")})
    out.append(obj("CoinCounter", transform={"type": "RectTransform"},
                   components=[{"type": "Canvas", "sortingOrder": 1}], children=[counter]))
    return out
