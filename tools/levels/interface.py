"""The interface: HUD, panels, popups and the rect-transform helpers they are built from."""
import math

from objects import obj, ref


def lives_shine():
    shine = image("Shine", at((0.5, 0.5), (-60, 0), (18, 54)), "#FFFFFF40", 9)
    shine["components"].append({"type": "ShineingEffect", "Left": -60, "right": 60, "timer": 0.5,
                                "setdeley": 2.5})
    return shine


def sprite_image(name, transform, sprite, oid=None):
    o = obj(name, transform=transform, components=[{"type": "Image", "sprite": sprite, "color": "#FFFFFF"}])
    if oid:
        o["id"] = oid
    return o


def settings_cog():
    o = image("SettingsButton", at((1, 1), (-24, -116), (72, 72), (1, 1)), "#1E263366", 36,
              [sprite_image("Cog", at((0.5, 0.5), (0, 0), (52, 52)), "ui/cog.png")], oid="settingsBtn")
    o["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    return o


def undo_control():
    flash = image("Flash", at((0.5, 0.5), (0, 0), (72, 72)), "#FFFFFF00", 36, oid="undoFlash")
    # Beside the cog, above the board: calm, it covers no start marker or parking of any level.
    o = image("UndoButton", at((1, 1), (-160, -152), (72, 72), (0.5, 0.5)), "#F2994A", 36,
              [sprite_image("Arrow", at((0.5, 0.5), (0, 0), (48, 48)), "ui/undo.png"), flash], oid="undoBtn")
    o["components"] += [{"type": "Button", "pressedColor": "#C8C8C8"},
                        {"type": "UndoButton", "whiteImage": ref("undoFlash"), "flickEase": "InOutBack",
                         "canvasUnitsPerWorldUnit": 100}]
    return o


def hint_control():
    # The cog's mirror on the left, above the board: clear of the lives, the undo control and every
    # level's start markers and parkings. The badge says when the next hint costs a video.
    badge = sprite_image("VideoBadge", at((1, 0), (8, -8), (34, 34), (1, 0)), "ui/video-badge.png", oid="hintBadge")
    o = image("HintButton", at((0, 1), (24, -116), (72, 72), (0, 1)), "#1E263366", 36,
              [sprite_image("Bulb", at((0.5, 0.5), (0, 0), (56, 56)), "ui/bulb.png"), badge], oid="hintBtn")
    o["components"] += [{"type": "Button", "pressedColor": "#C8C8C8"},
                        {"type": "HintButton", "videoBadge": ref("hintBadge")}]
    return o


def daily_control():
    # Beside the hint, above the board: the calendar with the streak on its gold badge and, inside at
    # the bottom, the way it goes (to the daily, back to the levels); nothing hangs over the board.
    streak = image("StreakBadge", at((1, 1), (10, 10), (38, 38), (1, 1)), "#F2C94C", 19,
                   [label("Streak", "dailyStreak", "0", FILL, 26)])
    title = label("Title", "dailyTitle", "DAILY", at((0.5, 0), (0, 3), (72, 20), (0.5, 0)), 17)
    title["components"][0].update({"bestFit": True, "minFontSize": 12})
    o = image("DailyButton", at((0, 1), (112, -116), (72, 72), (0, 1)), "#1E263366", 36,
              [sprite_image("Calendar", at((0.5, 0.5), (0, 8), (46, 46)), "ui/calendar.png"), streak, title],
              oid="dailyBtn")
    o["components"] += [{"type": "Button", "pressedColor": "#C8C8C8"},
                        {"type": "DailyButton", "streakLabel": ref("dailyStreak"), "titleLabel": ref("dailyTitle")}]
    return o


STAR_FRAMES = ["ui/star-%d.png" % i for i in range(4)]


# The win panel's title ribbon: the stars sit on its ends, and the title keeps to the span between
# them (shrinking to fit), so no star covers a letter.
RIBBON_WIDTH = 520
STAR_SIZE = 110
STAR_X = 290  # star centres from the card's middle
TITLE_GAP = 12  # between a star and the title on each side


def ribbon_stars():
    out = []
    for side, first in ((-1, 0), (1, 2)):
        star = sprite_image("Star%s" % ("L" if side < 0 else "R"),
                            at((0.5, 1), (side * STAR_X, 32), (STAR_SIZE, STAR_SIZE)), STAR_FRAMES[first])
        star["components"].append({"type": "GIF_Animation", "All_Img": STAR_FRAMES, "index": (first + 1) % 4,
                                   "pipe": 0.3})
        out.append(star)
    return out


SETTING_ROWS = [("Sound", "SOUND", "sound"), ("Music", "MUSIC", "music"), ("Vibration", "VIBRATE", "vibrate")]


def settings_panel():
    """The settings panel (toggled by the game controller) under an always-active holder, so that the
    switches are applied when the level starts, not first when the panel opens."""
    rows = []
    for i, (title, _, key) in enumerate(SETTING_ROWS):
        switch = obj("Switch", id="switch_" + key, transform=at((1, 0.5), (-24, 0), (160, 80), (1, 0.5)),
                     components=[{"type": "RawImage", "color": "#FFFFFF"},
                                 {"type": "Button", "pressedColor": "#C8C8C8"}])
        rows.append(image(title + "Row", at((0.5, 0.5), (0, 150 - 130 * i), (520, 110)), "#1E263318", 28, [
            label("Label", None, title, at((0, 0.5), (36, 0), (300, 70), (0, 0.5)), 44, "MiddleLeft"),
            switch]))
    close = button("CloseButton", "settingsCloseBtn", "X", at((1, 1), (10, 10), (84, 84), (0.5, 0.5)), "#EB5757")
    privacy = button("PrivacyButton", "privacyBtn", "Privacy choices", at((0.5, 0), (0, 92), (360, 60), (0.5, 0)),
                     "#2F80ED")
    privacy["children"][0]["components"][0]["fontSize"] = 34
    body = rows + [privacy,
                   label("Hint", None, "Tap a switch to change it", at((0.5, 0), (0, 24), (520, 50), (0.5, 0)), 28),
                   close]
    return obj("Settings", components=[
        {"type": "Sound_Music_Vibrate_Manager", "R_sound_Img": ref("switch_sound"),
         "R_music_Img": ref("switch_music"), "R_Vibrate_Img": ref("switch_vibrate"),
         "S_ON_Img": "ui/sound-on.png", "S_Off_Img": "ui/sound-off.png",
         "M_ON_Img": "ui/music-on.png", "M_Off_Img": "ui/music-off.png",
         "V_ON_Img": "ui/vibrate-on.png", "V_Off_Img": "ui/vibrate-off.png",
         "soundButton": ref("switch_sound"), "musicButton": ref("switch_music"),
         "vibrateButton": ref("switch_vibrate")},
        {"type": "SettingButton", "openButton": ref("settingsBtn"), "closeButton": ref("settingsCloseBtn")}],
        children=[panel("SettingPanel", "settingPanel", "Settings", "#2F80ED", body)])


# The purposes "Choose" offers: title, TCF purpose ids (one switch may stand for several).
CONSENT_ROWS = [("Store info on device", [1]), ("Basic ads", [2]), ("Personalised ads", [3, 4]),
                ("Measure ad results", [7])]


def consent_prompt():
    """The privacy prompt over everything else: the question, and the switches "Choose" opens."""
    def wide(name, oid, text, y, colour):
        b = button(name, oid, text, at((0.5, 0.5), (0, y), (440, 92)), colour)
        return b

    question = [
        label("Text", None, "We and our partners store and use\ndata on this device to show ads,\n"
              "personalise them and measure them.", at((0.5, 1), (0, -110), (520, 150), (0.5, 1)), 28),
        label("Text2", None, "You can change this later in Settings.", at((0.5, 1), (0, -262), (520, 44), (0.5, 1)),
              26),
        wide("AcceptButton", "consentAcceptBtn", "Accept all", -40, "#27AE60"),
        wide("RejectButton", "consentRejectBtn", "Reject all", -150, "#27AE60"),
        wide("ChooseButton", "consentChooseBtn", "Choose", -260, "#828282"),
    ]
    rows, switches, ids = [], [], []
    for i, (title, purposes) in enumerate(CONSENT_ROWS):
        sid = "consentSwitch%d" % i
        switch = image("Switch", at((1, 0.5), (-20, 0), (130, 64), (1, 0.5)), "#BDBDBD", 32,
                       [label("Label", None, "OFF", FILL, 30)], oid=sid)
        switch["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
        rows.append(image(title.replace(" ", "") + "Row", at((0.5, 0.5), (0, 170 - 100 * i), (540, 86)),
                          "#1E263318", 24, [
                              label("Label", None, title, at((0, 0.5), (24, 0), (360, 64), (0, 0.5)), 30,
                                    "MiddleLeft"), switch]))
        for p in purposes:
            switches.append(ref(sid))
            ids.append(p)
    choose = rows + [wide("SaveButton", "consentSaveBtn", "Save", -250, "#27AE60")]
    prompt = panel("ConsentPanel", "consentPanel", "Your privacy", "#2F80ED", question)
    chooser = panel("ConsentChoosePanel", "consentChoosePanel", "Choose", "#2F80ED", choose)
    for p in (prompt, chooser):
        p["components"][0]["sortingOrder"] = 3
    return obj("Consent", components=[
        {"type": "ConsentPrompt", "panel": ref("consentPanel"), "choosePanel": ref("consentChoosePanel"),
         "acceptButton": ref("consentAcceptBtn"), "rejectButton": ref("consentRejectBtn"),
         "chooseButton": ref("consentChooseBtn"), "saveButton": ref("consentSaveBtn"),
         "openButton": ref("privacyBtn"), "closeWhenOpened": ref("settingPanel"),
         "switches": switches, "purposeIds": ids}],
        children=[prompt, chooser])


def rect(anchor_min, anchor_max, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pivot or anchor, pos, size)


FILL = rect((0, 0), (1, 1))


def label(name, oid, text, transform, size=44, align="MiddleCenter", active=True):
    o = obj(name, transform=transform, components=[
        {"type": "Text", "text": text, "fontSize": size, "alignment": align, "outline": True}])
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def image(name, transform, color, radius=0, children=None, oid=None, softness=0):
    o = obj(name, transform=transform,
            components=[{"type": "Image", "color": color, "cornerRadius": radius, "softness": softness}])
    if children:
        o["children"] = children
    if oid:
        o["id"] = oid
    return o


def button(name, oid, text, transform, color):
    o = image(name, transform, color, 36, [label("Label", None, text, FILL, 46)], oid)
    o["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    return o


def pill(name, transform, children):
    return image(name, transform, "#1E263366", 32, children)


def level_title():
    """"Level-01" between the lives and the coins; the generated levels' longer numbers shrink to fit."""
    title = label("LevelDisplay", "levelText", "Level-01", at((0.5, 1), (0, -34), (286, 80), (0.5, 1)), 58)
    title["components"][0].update({"bestFit": True, "minFontSize": 36})
    return title


def hud():
    coin_icon = image("CoinIcon", at((0, 0.5), (6, 0), (52, 52), (0, 0.5)), "#F2C94C", 26,
                      [image("Inner", at((0.5, 0.5), (0, 0), (34, 34)), "#E0A82E", 17)])
    return obj("Hud", transform={"type": "RectTransform"}, components=[{"type": "Canvas", "sortingOrder": 1}],
               children=[
                   level_title(),
                   pill("Coins", at((1, 1), (-24, -38), (190, 64), (1, 1)), [
                       coin_icon,
                       label("CoinDisplay", "coinText", "00", rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-70, 0)),
                             40)]),
                   lives_counter(),
                   settings_cog(),
                   undo_control(),
                   hint_control(),
                   daily_control()])


def lives_counter():
    """The HUD lives pill: the count, then "Full" or the countdown; pressing it opens the refill popup."""
    heart = image("Heart", at((0, 0.5), (6, 0), (52, 52), (0, 0.5)), "#EB5757", 26,
                  [label("Count", "livesCount", "5", FILL, 34)])
    plus = image("Plus", at((1, 0.5), (-8, 0), (36, 36), (1, 0.5)), "#27AE60", 18,
                 [label("Sign", None, "+", FILL, 32)], oid="livesPlus")
    plus["active"] = False
    full = label("LivesFull", "livesFull", "Full", rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-70, 0)), 30)
    timer = obj("LivesTimer", id="livesTimer", active=False, transform=rect((0, 0), (1, 1)),
                children=[label("Time", "timeText", "10:00", rect((0, 0), (1, 1), (0.5, 0.5), (6, 0), (-110, 0)),
                                26)])
    o = pill("Lives", at((0, 1), (24, -38), (190, 64), (0, 1)), [lives_shine(), heart, full, timer, plus])
    o["id"] = "livesBtn"
    o["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    o["components"].append({"type": "CoinView", "lifeCountTxt": ref("livesCount"), "lifeFulltxt": ref("timeText"),
                            "addLiveBtn": ref("livesBtn"), "showFullText": ref("livesFull"),
                            "Levelcounter": ref("livesTimer"), "Plus_BTN_Obj": ref("livesPlus")})
    return o


def panel(name, oid, title, title_color, body, title_width=None):
    """title_width: the title's own span inside the ribbon (centred), for a ribbon with decorations on
    its ends; the title then shrinks to fit it."""
    if title_width is None:
        title = label("Title", None, title, FILL, 56)
    else:
        title = label("Title", None, title, rect((0, 0), (1, 1), size=(title_width - RIBBON_WIDTH, 0)), 56)
        title["components"][0].update({"bestFit": True, "minFontSize": 30})
    card = image("Card", at((0.5, 0.5), (0, 0), (600, 640)), "#FFFFFF", 40, [
        image("Ribbon", at((0.5, 1), (0, 40), (RIBBON_WIDTH, 110), (0.5, 1)), title_color, 30, [title])] + body)
    shadow = image("Shadow", at((0.5, 0.5), (0, -12), (620, 660)), "#00000055", 48, softness=24)
    return obj(name, id=oid, active=False, transform=FILL, components=[{"type": "Canvas", "sortingOrder": 2}],
               children=[image("Dim", FILL, "#00000066"), shadow, card])


# The needle's bands in degrees (from, to), positive to the left; the gaps on the right pay nothing.
NEEDLE_BANDS = [((20, 14), "#F2994A", "2x"), ((14, 5), "#27AE60", "2.5x"), ((5, -4), "#2F80ED", "3x"),
                ((-5, -13), "#27AE60", "2.5x"), ((-14, -20), "#F2994A", "2x")]
# Card units. The needle turns about a point far below it, like a long gauge arm. Interface layout
# keeps every rect upright, so the bands step down towards the ends and the needle slides along its
# arc: its tip reaches into the lower part of each band and the multiplier sits in the upper part,
# out of the needle's reach at every angle.
GAUGE_TOP_Y = 180  # middle of the middle band
NEEDLE_RADIUS = 440  # from the turning point to the middle of the bands
NEEDLE_PIVOT_Y = GAUGE_TOP_Y - NEEDLE_RADIUS
BAND_HEIGHT = 64
MULT_HEIGHT = 28  # the multiplier's strip along the top of its band
NEEDLE_LENGTH = 50
NEEDLE_TIP = NEEDLE_RADIUS - 10  # the tip's distance from the turning point
NEEDLE_ARM = NEEDLE_TIP - NEEDLE_LENGTH / 2  # to the needle's middle, which GaugeNeedle places


def meter_band(i, angles, colour, text):
    a, b = angles
    mid = math.radians((a + b) / 2)
    width = NEEDLE_RADIUS * math.radians(a - b) - 2
    pos = (round(-NEEDLE_RADIUS * math.sin(mid), 2), round(NEEDLE_PIVOT_Y + NEEDLE_RADIUS * math.cos(mid), 2))
    mult = label("Mult", None, text, at((0.5, 1), (0, -3), (round(width - 6, 2), MULT_HEIGHT)), 22)
    mult["components"][0].update({"bestFit": True, "minFontSize": 12})
    o = image("Band%d" % i, at((0.5, 0.5), pos, (round(width, 2), BAND_HEIGHT)), colour, 8, [mult])
    o["rotation"] = [0, 0, (a + b) / 2]
    return o


def win_panel():
    gauge = image("Gauge", at((0.5, 0.5), (0, GAUGE_TOP_Y - 22), (350, 136)), "#1E263318", 24)
    bands = [meter_band(i, *band) for i, band in enumerate(NEEDLE_BANDS)]
    needle = obj("Needle", id="needle", transform=at((0.5, 0.5), (0, NEEDLE_PIVOT_Y + NEEDLE_ARM), (10, NEEDLE_LENGTH)),
                 rotation=[0, 0, -20], components=[
                     {"type": "Image", "color": "#1E2633", "cornerRadius": 5},
                     {"type": "GaugeNeedle", "turningPoint": [0, NEEDLE_PIVOT_Y], "radius": NEEDLE_ARM},
                     {"type": "TweenAnimation", "animationType": "LocalRotate", "endValue": [0, 0, 20],
                      "duration": 0.8, "loops": -1, "loopType": "Yoyo", "easeType": "InOutSine"}])
    title_width = 2 * (STAR_X - STAR_SIZE / 2 - TITLE_GAP)
    return panel("WinPanel", "winPanel", "Level Complete!", "#27AE60", [gauge] + bands + [
        needle,
        label("CoinTXT", "coinTxt", "100", at((0.5, 0.5), (0, 66), (300, 56)), 40),
        image("Reward", at((0.5, 0.5), (0, -6), (260, 80)), "#1E263322", 30, [
            image("CoinIcon", at((0, 0.5), (14, 0), (54, 54), (0, 0.5)), "#F2C94C", 27),
            label("CoinTXT1", "coinTxt1", "50", rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-70, 0)), 50)]),
        button("CollectButton", "collectBtn", "Collect", at((0.5, 0), (0, 150), (400, 100), (0.5, 0)), "#F2994A"),
        button("NoThanksButton", "noThanksBtn", "No thanks", at((0.5, 0), (0, 40), (300, 86), (0.5, 0)),
               "#9AA4AF")] + ribbon_stars(), title_width)


def fail_panel():
    return panel("FailPanel", "failPanel", "Level Failed", "#EB5757", [
        label("Message", None, "Watch out for the traffic!", at((0.5, 0.5), (0, 110), (540, 140)), 34),
        button("RetryButton", "retryBtn", "Retry", at((0.5, 0), (0, 170), (400, 110), (0.5, 0)), "#27AE60"),
        button("SkipButton", "skipBtn", "Skip", at((0.5, 0), (0, 40), (300, 96), (0.5, 0)), "#F2994A")])


def refill_popup():
    """The refill-lives popup: one heart per life left, a life for 100 coins, all lives for an ad."""
    hearts = [image("Heart%d" % i, at((0.5, 0.5), (-200 + 100 * i, 130), (84, 84)), "#EB5757", 42,
                    [image("Shine", at((0.5, 0.5), (-14, 14), (22, 22)), "#FFFFFF88", 11)], oid="heart%d" % i)
              for i in range(5)]
    slots = [image("Slot%d" % i, at((0.5, 0.5), (-200 + 100 * i, 130), (84, 84)), "#1E263322", 42) for i in range(5)]
    buy = image("BuyLifeButton", at((0.5, 0), (0, 170), (420, 104), (0.5, 0)), "#27AE60", 36, [
        label("Label", None, "+1 Life", rect((0, 0), (1, 1), (0.5, 0.5), (-50, 0), (-120, 0)), 44),
        image("CoinIcon", at((1, 0.5), (-110, 0), (44, 44), (1, 0.5)), "#F2C94C", 22),
        label("Price", None, "100", at((1, 0.5), (-20, 0), (90, 60), (1, 0.5)), 40)], oid="buyLifeBtn")
    buy["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    ad = image("AdLivesButton", at((0.5, 0), (0, 44), (420, 104), (0.5, 0)), "#F2994A", 36, [
        image("AdBadge", at((0, 0.5), (24, 0), (60, 48), (0, 0.5)), "#1E2633", 14, [label("Ad", None, "AD", FILL, 26)]),
        label("RVLifeBtnTxt", "rvLifeText", "5 MORE", rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-90, 0)), 44)],
        oid="adLivesBtn")
    ad["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    close = button("CloseButton", "refillCloseBtn", "X", at((1, 1), (10, 10), (84, 84), (0.5, 0.5)), "#EB5757")
    body = slots + hearts + [
        label("Message", None, "Get back in the game!", at((0.5, 0.5), (0, 30), (540, 80)), 38),
        buy, ad, close]
    popup = panel("RefillLives", "refillLives", "More Lives", "#EB5757", body)
    popup["components"] = [{"type": "Canvas", "sortingOrder": 3}]
    return popup
