"""The tutorial object of levels 1 and 2: a Helpscript that takes its prompts and controls from
the level HUD (hud.help_groups) when the level starts. Other levels have none."""
from scene import comp, obj


def tutorial_objects(number):
    """The scene objects that carry the tutorial of level `number` (none past level 2)."""
    if number not in (1, 2):
        return []
    return [obj("Tutorial", comps=[comp("Helpscript", Levelnumber=number)])]
