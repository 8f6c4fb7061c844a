"""The start scene's more-games strip and social follow panel (children of the persistent
promotion canvas, so both outlive every scene load), the main menu's FOLLOW US button and the
settings page's follow and share buttons.

The strip stands beside the level-complete panel (its box spans x -500..500 of the 1920x1080
reference canvas), inside the middle 1920 units, so it never covers the panel's own buttons
at 16:9 or on wider phones."""
from scene import binding, comp, image, label, ref, stretch, text, ui

PANEL = "#0b1f33e6"
GOLD = "#ffd24a"
GREY = "#34495e"

SLOTS = 10  # the configuration names ten pictures at most
STRIP = "More games"
SOCIAL = "Social panel"
FOLLOW_COINS = 100  # coins for each follow and for a share from a button

# In the panel's service order: button name, what to do, the service's name, colour, short mark.
SERVICES = [
    ("Facebook", "LIKE US ON", "FACEBOOK", "#3b5998", "FB"),
    ("Youtube", "SUBSCRIBE ON", "YOUTUBE", "#e52d27", "YT"),
    ("Twitter", "FOLLOW US ON", "TWITTER", "#1da1f2", "TW"),
    ("Instagram", "FOLLOW US ON", "INSTAGRAM", "#c13584", "IG"),
]
CLICK_OPS = ["FacebookBtnClick", "YoutubeBtnClick", "TwitterBtnClick", "InstagramBtnClick"]
COIN_FIELDS = ["FB", "Youtube", "Twitter", "Instagram"]
HANDLERS = ["FBLikeHandler", "YoutubeSubscribeHandler", "TwitterFollowHandler", "InstagramFollowHandler"]


def caption(s, size, color="#ffffff", align="MiddleCenter"):
    return ui("Caption", (0, 0), (0.5, 0.5), (0, 0), (0, 0), [text(s, size, color, align, raycastTarget=False)],
              anchor_max=(1, 1))


def strip(canvas):
    path = canvas + "/" + STRIP
    slots = [ui("Slot %d" % i, (0.5, 0.5), (0.5, 0.5), (0, -5), (250, 250), [
        image("#2f80ed"), comp("Button", onClick=[binding(path, "LCMoreGames", "MGBtnClick", i)])])
        for i in range(SLOTS)]
    return ui(STRIP, (0.5, 0.5), (0.5, 0.5), (745, 0), (330, 470), [
        image(PANEL, raycastTarget=False),
        comp("LCMoreGames", MGList=[ref(path + "/Slot %d" % i) for i in range(SLOTS)])], children=[
        ui("Frame", (0.5, 0.5), (0.5, 0.5), (0, -5), (266, 266), [image(GOLD, raycastTarget=False)]),
        *slots,
        label("Title", "MORE GAMES", (0.5, 1), (0, -48), (320, 60), 36, GOLD),
        label("Hint", "TAP TO PLAY", (0.5, 0), (0, 42), (320, 50), 30),
    ])


def service_button(path, k):
    name, action, service, color, _mark = SERVICES[k]
    return ui(name + " button", (0.5, 0.5), (0.5, 0.5), (0, -5), (660, 160), [
        image(color), comp("Button", onClick=[binding(path, "SocialBtnsController", CLICK_OPS[k])])], children=[
        ui("Action", (0, 0.5), (0, 0.5), (40, 36), (420, 44), [text(action, 30, "#ffffffcc", "MiddleLeft",
                                                                   raycastTarget=False)]),
        ui("Service", (0, 0.5), (0, 0.5), (40, -18), (420, 70), [text(service, 56, "#ffffff", "MiddleLeft",
                                                                     raycastTarget=False)]),
        ui("Reward", (1, 0.5), (1, 0.5), (-24, 0), (180, 96), [image("#00000060", raycastTarget=False)], children=[
            ui("Coin", (0, 0.5), (0.5, 0.5), (44, 0), (56, 56), [image(GOLD, sprite="builtin:circle",
                                                                        raycastTarget=False)]),
            ui("Coins", (0, 0), (0, 0.5), (80, 0), (-86, 0), [text("", 44, GOLD, "MiddleLeft", raycastTarget=False)],
               anchor_max=(1, 1))]),
    ])


def social_panel(canvas):
    path = canvas + "/" + SOCIAL
    box = path + "/Box/"
    fields = {"PopUp": ref(path + "/Box")}
    for k, (name, _action, _service, _color, _mark) in enumerate(SERVICES):
        fields[name + "Btn"] = ref(box + name + " button")
        fields[COIN_FIELDS[k] + "CoinsTxt"] = ref(box + name + " button/Reward/Coins")
        fields[COIN_FIELDS[k] + "RewardCoins"] = FOLLOW_COINS
    close = ui("Close button", (0.5, 0.5), (0.5, 0.5), (0, -200), (300, 100), [
        image(GREY), comp("Button"), comp("SocialBtnsHandler", Show=False)], children=[caption("CLOSE", 46)])
    return stretch(SOCIAL, [image("#000000b0"), comp("SocialBtnsController", **fields)], children=[
        ui("Box", (0.5, 0.5), (0.5, 0.5), (0, 0), (820, 600), [image(PANEL)], children=[
            label("Title", "FOLLOW US", (0.5, 0.5), (0, 205), (760, 100), 76, GOLD),
            label("Subtitle", "FOLLOW THE GAME AND EARN COINS", (0.5, 0.5), (0, 130), (760, 50), 34, "#a9c7e8"),
            # Covered by the one offered service; seen once every service is followed.
            label("Thanks", "THANKS FOR FOLLOWING!", (0.5, 0.5), (0, -5), (640, 110), 38),
            *[service_button(path, k) for k in range(len(SERVICES))],
            close,
        ]),
    ])


def promotion_pieces(canvas):
    """The strip and the social panel, children of the promotion canvas `canvas`."""
    return [strip(canvas), social_panel(canvas)]


def follow_us_button(anchor, pos, size, font):
    """The main menu's button that opens the social panel."""
    return ui("Follow us button", anchor, (0.5, 0.5), pos, size, [
        image("#8e44ad"), comp("Button"), comp("SocialBtnsHandler", Show=True)], children=[caption("FOLLOW US", font)])


def settings_follow_row(pos):
    """The settings page's row: one button per service and a share button, each paying once."""
    buttons = []
    for k, (name, _action, _service, color, mark) in enumerate(SERVICES):
        buttons.append(ui(name + " button", (0.5, 0.5), (0.5, 0.5), (-320 + 130 * k, 0), (110, 110), [
            image(color), comp("Button"), comp(HANDLERS[k], RewardCoins=FOLLOW_COINS)],
            children=[caption(mark, 44)]))
    buttons.append(ui("Share button", (0.5, 0.5), (0.5, 0.5), (260, 0), (230, 110), [
        image("#27ae60"), comp("Button"), comp("FBShareHandler", RewardCoins=FOLLOW_COINS)],
        children=[caption("SHARE", 44)]))
    return ui("Follow row", (0.5, 0.5), (0.5, 0.5), pos, (800, 110), children=buttons)
