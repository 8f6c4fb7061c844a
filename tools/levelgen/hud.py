"""The level HUD template: the level controller, the in-flight controls, boards, pause and exit
panels, effects, the loading screen, the tutorial groups and the three end panels.

Layout is for the 1920x1080 reference canvas scaled by height, so wider phones (2340x1080)
get more room at the sides: everything hangs off a corner or an edge, nothing off the centre
width."""
import content_ids
from scene import (binding, button, comp, image, label, obj, outline, ref, stretch, text, ui)
import sound

UI = "UIcontrol"
NEAR_MISS_TEXT = "close!"
PANEL = "#0b1f33e6"
GOLD = "#ffd24a"
# Behind every HUD reading: dark enough that white and gold stay legible over snow and sky.
BACKING = "#0b1f33b3"


def controls():
    # A dark disc under a white knob with a dark edge: the stick shows on snow and on rock.
    stick = ui("Joystick", (0, 0), (1, 0), (470, 50), (400, 400),
               [image("#0b1f3366", sprite="builtin:circle"),
                comp("Virtualjoystick", Sidecount=0)],
               children=[ui("Knob", (0.5, 0.5), (0.5, 0.5), (0, 0), (170, 170),
                            [image("#f4f7faf0", sprite="builtin:circle", raycastTarget=False),
                             outline("#0b1f33cc", (3, -3))])])
    gauge = ui("Booster gauge", (0, 0), (0.5, 0.5), (0, 0), (40, 40),
               [image("#ffb000", sprite="builtin:ring", imageType="Filled", fillMethod="Radial360",
                      fillAmount=0, raycastTarget=False)], anchor_max=(1, 1))
    boost = button("Boost button", "BOOST", "HUD", UI, "Boostnow", (1, 0), (-190, 330),
                   (210, 210), "#c0392b", 40, pivot=(0.5, 0.5), children=[gauge],
                   sprite="builtin:circle")
    stuntfill = ui("Stunt gauge", (0, 0), (0.5, 0.5), (0, 0), (40, 40),
                   [image("#f1c40f", sprite="builtin:ring", imageType="Filled",
                          fillMethod="Radial360", fillAmount=1, raycastTarget=False)],
                   anchor_max=(1, 1))
    stunt_button = button("Stunt button", "STUNT", "HUD", UI, "Performstuntnow", (0.5, 0.5),
                          (0, 0), (190, 190), "#8e44ad", 40, children=[stuntfill],
                          sprite="builtin:circle")
    stunt_set = ui("Stunt set", (1, 0), (0.5, 0.5), (-460, 200), (220, 220),
                   children=[stunt_button], active=False)
    return stretch("Controls", children=[
        stick,                                                                         # 0
        button("Parachute button", "CHUTE", "HUD", UI, "Parachutenow", (1, 0), (-190, 90),
               (230, 130), "#16a085", 40, pivot=(0.5, 0.5)),                           # 1
        button("Camera button", "VIEW", "HUD", UI, "Changecamview", (1, 1), (-330, -80),
               (170, 100), "#34495e", 36, pivot=(0.5, 0.5)),                           # 2
        boost,                                                                         # 3
        ui("Booster label", (1, 0), (0.5, 0.5), (-190, 500), (240, 60),
           [image(BACKING, raycastTarget=False)], children=[
               ui("Text", (0, 0), (0.5, 0.5), (0, 0), (0, 0),
                  [text("BOOSTER", 34, "#ffe0b0", raycastTarget=False)],
                  anchor_max=(1, 1))]),                                                 # 4
        ui("Timer", (0.5, 1), (0.5, 1), (0, -30), (360, 110),
           [image(BACKING), ], children=[
               ui("Timer text", (0, 0), (0.5, 0.5), (0, 0), (0, 0),
                  [text("00:00", 72, "#ffffff")], anchor_max=(1, 1))]),                 # 5
        ui("Checkpoint counter", (0, 1), (0, 1), (40, -30), (420, 90),
           [image(BACKING)], children=[
               ui("Label", (0, 0), (0, 0.5), (20, 0), (170, 0), [text("RINGS", 36, GOLD, "MiddleLeft")],
                  anchor_max=(0, 1)),
               ui("Value", (1, 0), (1, 0.5), (-20, 0), (210, 0), [text("0/0", 52, "#ffffff", "MiddleRight")],
                  anchor_max=(1, 1))]),                                                 # 6
        ui("Stunt counter", (0, 1), (0, 1), (40, -135), (420, 90),
           [image(BACKING)], children=[
               ui("Label", (0, 0), (0, 0.5), (20, 0), (170, 0), [text("STUNTS", 36, "#d7a8ff", "MiddleLeft")],
                  anchor_max=(0, 1)),
               ui("Value", (1, 0), (1, 0.5), (-20, 0), (210, 0), [text("0/0", 52, "#ffffff", "MiddleRight")],
                  anchor_max=(1, 1))]),                                                 # 7
        button("Track button", "MUSIC", "HUD", UI, "Changesoundtrack", (1, 1), (-520, -80),
               (170, 100), "#34495e", 36, pivot=(0.5, 0.5)),                           # 8
        button("Pause button", "II", "HUD", UI, "Pausenow", (1, 1), (-130, -80),
               (130, 100), "#34495e", 52, pivot=(0.5, 0.5)),                           # 9
        stunt_set,                                                                     # 10 (its button)
        target_board(),
    ])


def target_board():
    """The level's targets, shown for a moment after the start. It sits at the left edge
    between the counters and the joystick, clear of the flyer and the course ahead, and it
    belongs to the in-flight controls, so a pause or the level's end takes it away with them."""
    return ui("Target board", (0, 0.5), (0, 0.5), (40, 40), (520, 220),
              [image(PANEL, raycastTarget=False)], active=False, children=[
                  label("Title", "TARGETS", (0.5, 1), (0, -20), (480, 60), 44, GOLD),
                  label("Checkpoints", "RINGS : 0", (0.5, 1), (0, -88), (480, 55), 40),
                  label("Stunts", "STUNTS : 0", (0.5, 1), (0, -148), (480, 55), 40)])


def boards():
    save = ui("Savepoint board", (0.5, 0.5), (0.5, 0.5), (0, 260), (700, 110),
              [image("#1e8449e0")], active=False,
              children=[label("Text", "SAVE POINT REACHED", (0.5, 0.5), (0, 0), (680, 100), 50)])
    checkpoint_fx = stretch("Checkpoint effect", [image("#ffd24a40", raycastTarget=False),
                                                  comp("Disableit", timetodisable=0.5)],
                            active=False, children=[
                                _outlined(label("Text", "+1 RING", (0.5, 0.5), (0, 330), (600, 100), 70,
                                                GOLD))])
    stunt_fx = stretch("Stunt effect", [image("#b06cff30", raycastTarget=False),
                                        comp("Disableit", timetodisable=1.2)], active=False,
                       children=[_outlined(label("Text", "STUNT!", (0.5, 0.5), (0, 330), (600, 100),
                                                 80, "#e8d0ff"))])
    goggles = stretch("Goggles", [image("#10141a00", raycastTarget=False)], active=False, children=[
        ui("Top", (0, 1), (0.5, 1), (0, 0), (0, 130), [image("#10141ae6", raycastTarget=False)],
           anchor_max=(1, 1)),
        ui("Bottom", (0, 0), (0.5, 0), (0, 0), (0, 130), [image("#10141ae6", raycastTarget=False)],
           anchor_max=(1, 0))])
    # Small and just above the flyer, under the save point board: a glance, not a banner.
    # It never catches a touch meant for the controls.
    near_miss_fx = stretch("Near miss effect", [comp("Disableit", timetodisable=0.6)], active=False,
                           children=[ui("Text", (0.5, 0.5), (0.5, 0.5), (0, 150), (320, 80), [
                               text(NEAR_MISS_TEXT, 56, "#ffb347", raycastTarget=False),
                               outline()])])
    return [save, checkpoint_fx, stunt_fx, near_miss_fx], goggles


def _outlined(element):
    element["components"].append(outline())
    return element


def pause_and_exit():
    pause = stretch("Pause panel", [image("#000000a0")], active=False, children=[
        ui("Box", (0.5, 0.5), (0.5, 0.5), (0, 0), (700, 700), [image(PANEL)], children=[
            label("Title", "PAUSED", (0.5, 1), (0, -50), (600, 100), 80),
            button("Resume", "RESUME", "HUD", UI, "Resumenow", (0.5, 1), (0, -190), (460, 120),
                   "#27ae60", pivot=(0.5, 1)),
            button("Restart", "RESTART", "HUD", UI, "Resetlevl", (0.5, 1), (0, -340), (460, 120),
                   "#2f80ed", pivot=(0.5, 1)),
            button("Home", "HOME", "HUD", UI, "Pausehomeclicked", (0.5, 1), (0, -490),
                   (460, 120), "#c0392b", pivot=(0.5, 1))])])
    exit_panel = stretch("Exit panel", [image("#000000c0")], active=False, children=[
        ui("Box", (0.5, 0.5), (0.5, 0.5), (0, 0), (760, 420), [image(PANEL)], children=[
            label("Title", "QUIT THIS LEVEL?", (0.5, 1), (0, -90), (700, 100), 64),
            button("Yes", "YES", "HUD", UI, "Exitclicked", (0.5, 0.5), (-170, -60), (280, 120),
                   "#c0392b"),
            button("No", "NO", "HUD", UI, "Exitclosenow", (0.5, 0.5), (170, -60), (280, 120),
                   "#27ae60")])])
    return [pause, exit_panel]


def _top(name, s, top, size, font, color="#ffffff", x=0):
    """A label hanging from its box's top edge: `top` units down to the label's own top."""
    return label(name, s, (0.5, 1), (x, -top), size, font, color, pivot=(0.5, 1))


def _top_button(name, caption, target, component, op, top, size, color, font=44, x=0):
    return button(name, caption, target, component, op, (0.5, 1), (x, -top), size, color, font,
                  pivot=(0.5, 1))


def level_complete():
    """Rows from the top of the box: title, stars, time, coins, near misses, 2X COINS, the rate
    prompt (hidden until asked for), NEXT and HOME."""
    stars = [ui("Star %d" % (i + 1), (0.5, 1), (0.5, 0.5), (-200 + 200 * i, -260), (170, 170),
                [image(GOLD, sprite="builtin:star")]) for i in range(3)]
    lc = "HUD/Level complete"
    double = stretch("Double coins", [image("#000000c0")], active=False, children=[
        ui("Box", (0.5, 0.5), (0.5, 0.5), (0, 0), (700, 460), [image(PANEL)], children=[
            _top("Title", "DOUBLE YOUR COINS?", 50, (660, 90), 48, GOLD),
            _top("Time", "00:00", 170, (600, 70), 48),
            _top("Coins", " 0", 250, (600, 70), 56, GOLD),
            _top_button("Close", "CLOSE", lc, "Levelcomplete", "hidePreLCScoreDouble", 350,
                        (300, 70), "#34495e", 36)])])
    rate = ui("Rate", (0.5, 1), (0.5, 1), (0, -700), (640, 70), [image("#2f80ed")], active=False,
              children=[label("Text", "ENJOYING IT? RATE US!", (0.5, 0.5), (0, 0), (620, 64), 40)])
    return stretch("Level complete", [image("#000000b0"), comp(
        "Levelcomplete", _Assigntime=ref(lc + "/Box/Time value"),
        _Assingscore=ref(lc + "/Box/Coins value"),
        _TotalStars=[ref(lc + "/Box/Star %d" % (i + 1)) for i in range(3)],
        _UIcontrol=ref("HUD"), _Rateset=ref(lc + "/Box/Rate"),
        preLCScoreDoublePopup=ref(lc + "/Double coins"),
        doubleCoinsTxt=ref(lc + "/Double coins/Box/Coins"),
        timee=ref(lc + "/Double coins/Box/Time"),
        nearMissValue=ref(lc + "/Box/Near misses value"))], active=False, children=[
        ui("Box", (0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 960), [image(PANEL)], children=[
            _top("Title", "LEVEL COMPLETE", 40, (900, 110), 84, GOLD),
            *stars,
            _top("Time label", "TIME", 360, (300, 70), 44, "#a9c7e8", x=-200),
            _top("Time value", "00:00", 360, (300, 70), 52, x=200),
            _top("Coins label", "COINS", 435, (300, 70), 44, "#a9c7e8", x=-200),
            _top("Coins value", "0", 435, (300, 70), 52, GOLD, x=200),
            _top("Near misses label", "NEAR MISSES", 510, (420, 70), 44, "#a9c7e8", x=-200),
            _top("Near misses value", "0", 510, (300, 70), 52, "#ffb347", x=200),
            _top_button("Double", "2X COINS", lc, "Levelcomplete", "showPreLCScoreDouble", 590,
                        (360, 90), "#e67e22", 36),
            rate,
            _top_button("Next", "NEXT", lc, "Levelcomplete", "Nextbtnclicked", 790, (300, 120),
                        "#27ae60", x=180),
            _top_button("Home", "HOME", lc, "Levelcomplete", "Gohomenowfunc", 790, (300, 120),
                        "#2f80ed", x=-180)]),
        double])


def resume_offer():
    """Headline, the countdown ring with its seconds inside, the question, WATCH VIDEO."""
    ro = "HUD/Resume offer"
    return stretch("Resume offer", [image("#000000b0"), comp(
        "Watchvideotoresume", Levelfailset=ref("HUD/Level fail"),
        _Popuptext=ref(ro + "/Box/Headline"),
        Countdowntimerimg=ref(ro + "/Box/Ring"),
        countdownText=ref(ro + "/Box/Ring/Seconds"),
        _Watchvideobtn=ref(ro + "/Box/Watch video"))], active=False, children=[
        ui("Box", (0.5, 0.5), (0.5, 0.5), (0, 0), (900, 760), [image(PANEL)], children=[
            _top("Headline", "PLAYER CRASHED!", 45, (860, 110), 80, "#ff6b5a"),
            ui("Ring", (0.5, 1), (0.5, 1), (0, -175), (230, 230),
               [image("#ffd24a", sprite="builtin:ring", imageType="Filled", fillMethod="Radial360",
                      fillAmount=1)],
               children=[label("Seconds", "5", (0.5, 0.5), (0, 0), (150, 120), 96)]),
            _top("Question", "CONTINUE FROM THE SAVE POINT?", 430, (860, 70), 40),
            _top_button("Watch video", "WATCH VIDEO", ro, "Watchvideotoresume",
                        "Watchvideobuttonclicked", 540, (480, 120), "#27ae60")])])


def level_fail():
    """RESTART first and largest: one tap plays the level again; HOME and LEVELS below it."""
    return stretch("Level fail", [image("#000000b0"), comp("Levelfail")], active=False, children=[
        ui("Box", (0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 620), [image(PANEL)], children=[
            _top("Title", "LEVEL FAILED", 40, (900, 120), 90, "#ff6b5a"),
            _top_button("Restart", "RESTART", "HUD", UI, "Resetlevl", 200, (560, 160), "#27ae60",
                        64),
            _top_button("Home", "HOME", "HUD", UI, "Gotohome", 410, (300, 110), "#2f80ed",
                        x=-170),
            _top_button("Retry", "LEVELS", "HUD", UI, "Retrybuttonclicked", 410, (300, 110),
                        "#8e44ad", x=170)])])


def loading():
    return stretch("Loading", [image("#081521")], active=False, children=[
        label("Text", "LOADING...", (0.5, 0.5), (0, 0), (800, 120), 80)])


PROMPT = "#0b1f33d9"


def _art(color, **fields):
    # Prompt art never catches touches: the controls under it must keep working while a
    # prompt asks for them.
    return image(color, raycastTarget=False, **fields)


def _words(s, size, color="#ffffff"):
    return text(s, size, color, raycastTarget=False, resizeTextForBestFit=True,
                resizeTextMinSize=26, resizeTextMaxSize=size)


def _box(words, anchor, pivot, pos, size, icon=None):
    """A dark box with one line of words, and an optional gold glyph at its left."""
    kids = [ui("Text", (0, 0), (0.5, 0.5), (45 if icon else 0, 0), (-130 if icon else -40, -16),
               [_words(words, 52)], anchor_max=(1, 1))]
    if icon:
        kids.append(ui("Icon", (0, 0.5), (0.5, 0.5), (60, 0), (80, 80), [_words(icon, 64, GOLD)]))
    return ui("Box", anchor, pivot, pos, size, [_art(PROMPT)], children=kids)


def _ring(name, anchor, pos, diameter):
    """A gold ring around the control a prompt teaches."""
    return ui(name, anchor, (0.5, 0.5), pos, (diameter, diameter),
              [_art("#ffd24aa0", sprite="builtin:ring")])


def _arrow(glyph, anchor, pos):
    return ui("Arrow", anchor, (0.5, 0.5), pos, (110, 110), [_words(glyph, 96, GOLD), outline()])


def _prompt(name, *parts):
    # Full-screen and without a graphic of its own: its parts hang off the same corners as
    # the controls they point at, at every screen width.
    return stretch(name, active=False, children=list(parts))


# At the bottom between the joystick and the stunt button: under the flyer, never over it or
# the course ahead.
MIDDLE = dict(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(760, 120))


def help_groups():
    """The tutorial's prompt groups, prompts in step order, all hidden until the tutorial
    shows them. Positions follow controls(): the joystick's centre is (270, 250) from the lower
    left, the boost button's (-190, 330) with its label at (-190, 500) and the stunt button's
    (-460, 200) from the lower right; the ring and stunt counters sit at the upper left. No
    prompt covers the middle of the screen, where the flyer is."""
    level1 = stretch("Level1 help", active=False, children=[
        _prompt("Joystick prompt",
                _ring("Highlight", (0, 0), (270, 250), 470),
                _arrow("\u25bc", (0, 0), (270, 530)),
                _box("DRAG THE JOYSTICK TO STEER", (0, 0), (0, 0), (40, 600), (740, 130))),
        _prompt("Boost prompt",
                _ring("Highlight", (1, 0), (-190, 330), 280),
                _arrow("\u25bc", (1, 0), (-190, 590)),
                _box("TAP BOOST FOR SPEED", (1, 0), (1, 0), (-40, 660), (620, 120))),
        _prompt("Checkpoint prompt",
                _arrow("\u25c0", (0, 1), (520, -75)),
                _box("FLY THROUGH THE RINGS", icon="\u25cb", **MIDDLE)),
        _prompt("Route prompt",
                _box("FOLLOW THE ROUTE TO THE FINISH", icon="\u25b2", **MIDDLE)),
    ])
    level2 = stretch("Level2 help", active=False, children=[
        _prompt("Stunt ring prompt",
                _arrow("\u25c0", (0, 1), (520, -180)),
                _box("FLY THROUGH THE STUNT RING", icon="\u25cb", **MIDDLE)),
        _prompt("Stunt prompt",
                _ring("Highlight", (1, 0), (-460, 200), 290),
                _arrow("\u25bc", (1, 0), (-460, 385)),
                _box("TAP STUNT NOW!", (1, 0), (0.5, 0), (-600, 450), (500, 120))),
    ])
    return [level1, level2]


def bare_help_groups():
    """The prompt groups without their prompts, for a course that shows no tutorial: the level
    controller still finds both groups."""
    return [stretch("Level1 help", active=False), stretch("Level2 help", active=False)]


def controller(tables):
    c = "HUD/Controls/"
    return comp(
        UI,
        Controls=[ref(c + n) for n in content_ids.HUD_CONTROLS],
        Showstunttarget=ref(c + "Stunt counter/Value"),
        Showcheckpointtarget=ref(c + "Checkpoint counter/Value"),
        Assigntargetcheckpoints=ref(c + "Target board/Checkpoints"),
        Assigntargetstuts=ref(c + "Target board/Stunts"),
        Assigncirclecount=tables["circles"], Assignstuntcount=tables["stunts"],
        Assigntimervalues=tables["times"], Assignscorevalues=tables["coins"],
        Boosterfillimg=ref(c + "Boost button/Booster gauge"),
        Stuntfillimg=ref(c + "Stunt set/Stunt button/Stunt gauge"),
        Stuntfillset=ref(c + "Stunt set"),
        Goggleset=ref("HUD/Goggles"),
        Levelcompleteset=ref("HUD/Level complete"),
        Levelfailset=ref("HUD/Level fail"),
        _Pauseset=ref("HUD/Pause panel"),
        _Controlset=ref("HUD/Controls"),
        _Loadingset=ref("HUD/Loading"),
        _Exitset=ref("HUD/Exit panel"),
        _watchvideoset=ref("HUD/Resume offer"),
        _Targetboard=ref(c + "Target board"),
        _Savepointreachedboard=ref("HUD/Savepoint board"),
        _Checkpointparticle=ref("HUD/Checkpoint effect"),
        _Stuntcircle=ref("HUD/Stunt effect"),
        Level1setobj=ref("HUD/Level1 help"),
        Level2setobj=ref("HUD/Level2 help"),
        _virtualjoystickobj=ref(c + "Joystick"),
        _Timertext=ref(c + "Timer/Timer text"),
        nearMissFlash=ref("HUD/Near miss effect"))


def hud(tables, prompts=True):
    # Draw order is child order: the goggles' bands at the back, so every control over them
    # stays as bright as the rest; then the controls, panels over them, loading on top.
    flashes, goggles = boards()
    return obj("HUD", comps=[comp("Canvas", referenceResolution=[1920, 1080],
                                  matchWidthOrHeight=1), controller(tables)],
               children=[goggles, controls(), *flashes, *pause_and_exit(),
                         *(help_groups() if prompts else bare_help_groups()),
                         level_complete(), resume_offer(), level_fail(), loading(),
                         sound.sound_manager("HUD")])
