"""The level's sound manager, a child of the HUD template so every level has one (it detaches
itself at creation). Clip files are rendered by tools/soundgen."""
from scene import comp, obj, ref

# Index = clip number. 8 and 12 are never played; they stay empty.
LEVEL_CLIPS = [
    "audio/helicopter.ogg", "audio/ambience.ogg",
    "audio/music_1.ogg", "audio/music_2.ogg", "audio/music_3.ogg", "audio/music_4.ogg",
    "audio/wind_glide.ogg", "audio/wind_dive.ogg", "",
    "audio/checkpoint.ogg", "audio/stunt.ogg", "audio/level_end.ogg", "",
    "audio/hit.ogg", "audio/stunt_whoosh.ogg", "audio/near_miss.ogg",
]

# Index = channel number: name and volume. Music sits under the effects; the helicopter is
# heard from the jump point and fades with distance as the flyer leaves it.
CHANNELS = [
    ("Helicopter", 1.0), ("Ambience", 0.45), ("Music", 0.5), ("Checkpoint", 0.9),
    ("Stunt", 0.9), ("Wind", 0.8), ("Complete", 0.9), ("Fail", 0.9), ("Hit", 1.0),
    ("Stunt whoosh", 0.9), ("Near miss", 0.8),
]

NAME = "Level sound"

# The engine's audio groups: the player sets the music and the effects volume apart.
EFFECTS_GROUP, MUSIC_GROUP = 0, 1
MUSIC_CHANNELS = {"Music"}


def sound_manager(parent_path):
    channels = []
    for i, (name, volume) in enumerate(CHANNELS):
        fields = dict(playOnAwake=False, volume=volume,
                      group=MUSIC_GROUP if name in MUSIC_CHANNELS else EFFECTS_GROUP)
        if i == 0:
            fields.update(spatial=True, minDistance=8.0, maxDistance=400.0)
        channels.append(obj("Channel %d %s" % (i, name), comps=[comp("AudioSource", **fields)]))
    here = parent_path + "/" + NAME + "/"
    return obj(NAME, comps=[comp("Ingamesoundmanger", _clips=LEVEL_CLIPS,
                                 _thissource=[ref(here + c["name"]) for c in channels])],
               children=channels)
