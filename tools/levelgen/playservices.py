"""The play services' root of the start scene (menu.py promotion_objects): the controller of
sign-in, achievements and the leaderboard, kept across scene loads."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scene import comp, obj  # noqa: E402

# Entry i: the level whose completion unlocks achievement i (first flight ... wingsuit
# commando), spread over the twenty levels.
UNLOCK_ACHIEVEMENTS_IN_LEVELS = [1, 2, 4, 6, 8, 10, 12, 14, 17, 20]


def objects():
    return [obj("PlayServicesController", comps=[
        comp("KeepAcrossScenes"),
        comp("PlayServicesController", UnlockAchievementsInLvls=UNLOCK_ACHIEVEMENTS_IN_LEVELS)])]
