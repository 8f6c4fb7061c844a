"""The ad adapter and the advert debug overlay that the start scene's promotion objects hold
(menu.py), and the two developer scenes appended to the build list and reached from nowhere in
normal play: the ad adapter's test page and the sample menu it returns to."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scene import binding, button, comp, image, label, obj, ref, stretch, text, ui, write  # noqa: E402

ADS_CHECK = "AdsCheckSample"
MENU_SAMPLE = "MenuSample"
DEV_SCENES = [MENU_SAMPLE, ADS_CHECK]  # after every scene of the game

# The publisher's identifiers on the three networks (account values of a real deployment).
NETWORK_IDS = {"AdmobAdUnitID": "unit-interstitial-7301", "AdmobRewardID": "unit-rewarded-7302",
               "UnityGameID": "3417305"}
OVERLAY = "Ad debug overlay"
PANEL = "#0b1f33e6"
GREY = "#34495e"

# The test page's buttons, as the adapter's test page names them, three to a row.
CHECK_BUTTONS = [
    ("AdmobInterstitalLoad", "NETWORK 2 LOAD INTERSTITIAL"),
    ("AdmobInterstitialShow", "NETWORK 2 SHOW INTERSTITIAL"),
    ("AdmobRewardedlLoad", "NETWORK 2 LOAD VIDEO"),
    ("AdmobRewardedShow", "NETWORK 2 SHOW VIDEO"),
    ("IronSourceInterstitalLoad", "NETWORK 1 LOAD INTERSTITIAL"),
    ("IronSourceInterstitialShow", "NETWORK 1 SHOW INTERSTITIAL"),
    ("IronSourceRewardedShow", "NETWORK 1 SHOW VIDEO"),
    ("IronSourceValidate", "NETWORK 1 VALIDATE"),
    ("UnityInterstitalShow", "NETWORK 3 SHOW INTERSTITIAL"),
    ("UnityRewardedShow", "NETWORK 3 SHOW VIDEO"),
    ("GoToPush", "PUSH"),
    ("BackClick", "BACK"),
]


def adapter():
    return comp("AdController", **NETWORK_IDS)


def overlay(parent):
    """Hidden until its key: a panel at the top left with one text of lines, over the screen
    of the canvas `parent`."""
    path = parent + "/" + OVERLAY
    panel = ui("Panel", (0, 1), (0, 1), (20, -20), (1250, 520), [image(PANEL, raycastTarget=False)],
               active=False, children=[
                   ui("Lines", (0, 0), (0.5, 0.5), (0, 0), (-40, -40),
                      [text("", 26, "#ffffff", "UpperLeft", bold=False, raycastTarget=False)],
                      anchor_max=(1, 1))])
    return stretch(OVERLAY, [comp("AdDebugOverlay", Panel=ref(path + "/Panel"), Lines=ref(path + "/Panel/Lines"))],
                   children=[panel])


def camera():
    return obj("Main Camera", tag="MainCamera", pos=(0, 10, -10), comps=[
        comp("Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=100, solidColor=True,
             backgroundColor="#0b1f33")])


def page_canvas(page_type, title, children):
    return obj("Canvas", comps=[comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=1),
                                comp(page_type)],
               children=[stretch("Backdrop", [image("#102a43", raycastTarget=False)]),
                         label("Title", title, (0.5, 1), (0, -90), (1600, 110), 72)] + children)


def ads_check_scene():
    buttons = []
    for i, (op, caption) in enumerate(CHECK_BUTTONS):
        col, row = i % 3, i // 3
        buttons.append(button(op + " button", caption, "Canvas", "AdsCheckSamplePage", op,
                              pos=(-600 + 600 * col, 230 - 170 * row), size=(560, 130),
                              color=GREY if op in ("BackClick", "GoToPush") else "#2f80ed", font=32))
    return {"objects": [
        camera(),
        obj("AdsDisplayCheck", comps=[comp("AdsDisplayCheck", **NETWORK_IDS)]),
        page_canvas("AdsCheckSamplePage", "AD NETWORKS TEST PAGE", buttons),
    ]}


def menu_sample_scene():
    return {"objects": [
        camera(),
        page_canvas("MenuSamplePage", "SAMPLE PAGES", [
            button("Ads check button", "AD NETWORKS TEST PAGE", "Canvas", "MenuSamplePage", "OpenAdsCheck",
                   pos=(0, 60), size=(760, 140), font=44),
            button("Game menu button", "GAME MENU", "Canvas", "MenuSamplePage", "OpenGameMenu",
                   pos=(0, -130), size=(760, 140), color=GREY, font=44),
        ]),
    ]}


def generate(content):
    write(os.path.join(content, "scenes/%s.json" % ADS_CHECK), ads_check_scene())
    write(os.path.join(content, "scenes/%s.json" % MENU_SAMPLE), menu_sample_scene())


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
    generate(out)
    print("wrote the ad test page and the sample menu under", out)
