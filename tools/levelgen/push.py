"""The push reminders: the controller on its own persistent root of the start scene (menu.py
promotion_objects), and the developer scene of the test post, appended to the build list after
the other developer scenes and reached only from the ad adapter's test page."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import promotion  # noqa: E402
from scene import binding, button, comp, image, label, obj, text, ui, write  # noqa: E402

SCENE = "PushController"
NONE, COINS = 0, 1

# Reminder texts in rotation, each with its reward kind and coins.
REMINDERS = [
    ("The mountains are waiting. Jump back in and beat your best time!", NONE, 0),
    ("Your daily gift is here: 150 coins for your next flight!", COINS, 150),
    ("New rings to fly through. Can you collect three stars?", NONE, 0),
    ("Come back and fly: 300 coins are waiting for you!", COINS, 300),
]
TEST_SECONDS = 10  # the test post is due this long after its press


def objects():
    return [obj("NotificationController", comps=[
        comp("KeepAcrossScenes"),
        comp("NotificationController",
             LocalNotifications=[r[0] for r in REMINDERS],
             RewardTypeList=[r[1] for r in REMINDERS],
             RewardCoins=[r[2] for r in REMINDERS],
             duration=48)])]


def send_button():
    """The test post's button, which hands the delay in seconds to its operation."""
    caption = ui("Caption", (0, 0), (0.5, 0.5), (0, 0), (0, 0), [text("SEND TEST NOTIFICATION", 44)],
                 anchor_max=(1, 1))
    return ui("Send test button", (0.5, 0.5), None, (0, 20), (900, 150),
              [image("#2f80ed"),
               comp("Button", onClick=[binding("Canvas", "PushTestPage", "sendTestNotification", TEST_SECONDS)])],
              children=[caption])


def push_scene():
    return {"objects": [
        promotion.camera(),
        promotion.page_canvas("PushTestPage", "PUSH REMINDERS TEST PAGE", [
            label("Hint", "A TEST REMINDER ARRIVES %d S AFTER ITS POST" % TEST_SECONDS, (0.5, 0.5), (0, 200),
                  (1500, 80), 40),
            send_button(),
            button("Back button", "BACK", "Canvas", "PushTestPage", "BackClick", pos=(0, -180),
                   size=(600, 130), color=promotion.GREY, font=40),
        ]),
    ]}


def generate(content):
    write(os.path.join(content, "scenes/%s.json" % SCENE), push_scene())


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
    generate(out)
    print("wrote the push test page under", out)
