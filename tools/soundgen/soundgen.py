#!/usr/bin/env python3
"""Renders every sound clip of the game into content/audio/ as mono OGG Vorbis.

    python3 tools/soundgen/soundgen.py            # render all clips
    python3 tools/soundgen/soundgen.py hit click  # render some
    python3 tools/soundgen/soundgen.py --report   # measure the files that are there

Everything is synthesised here from seeded noise and oscillators, so a run always gives
the same clips.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import music  # noqa: E402
import sfx  # noqa: E402
from dsp import SR, db, master_loop, master_oneshot, rms, rng_for, samples  # noqa: E402

OUT_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                        "..", "..", "content", "audio"))
# Vorbis quality by kind: the short one-shots cost little at a high setting, and their sharp
# attacks need it; loops and music balance size against coding noise.
QUALITY = {"loop": 4, "music": 4, "oneshot": 6}
PEAK_CEILING_DB = -1.2  # decoded files stay under -1 dBFS

# name -> (kind, loop seconds or None, level): loops and music are set by RMS (dBFS),
# one-shots by peak (dBFS). Loop lengths of music come from their bars.
CLIPS = {
    "helicopter": ("loop", 5.0, -17.5),
    "ambience": ("loop", 16.0, -19.5),
    "wind_glide": ("loop", 6.0, -19.0),
    "wind_dive": ("loop", 6.0, -16.5),
    "menu_character": ("loop", 4.0, -19.0),
    "music_1": ("music", None, -17.5),
    "music_2": ("music", None, -18.0),
    "music_3": ("music", None, -17.5),
    "music_4": ("music", None, -17.5),
    "menu_music": ("music", None, -18.0),
    "checkpoint": ("oneshot", None, -3.0),
    "stunt": ("oneshot", None, -3.0),
    "level_end": ("oneshot", None, -3.0),
    "hit": ("oneshot", None, -2.0),
    "stunt_whoosh": ("oneshot", None, -3.0),
    "near_miss": ("oneshot", None, -4.0),
    "click": ("oneshot", None, -5.0),
    "level_click": ("oneshot", None, -4.0),
}


def render(name):
    kind, seconds, level = CLIPS[name]
    if kind == "loop":
        return master_loop(sfx.LOOPS[name](samples(seconds)), level)
    if kind == "music":
        return master_loop(music.TRACKS[name](), level)
    return master_oneshot(sfx.ONESHOTS[name](), level)


def to_pcm16(x, name):
    """16-bit with a little triangular dither so quiet tails fade smoothly."""
    rng = rng_for(name, "dither")
    d = (rng.uniform(-0.5, 0.5, len(x)) + rng.uniform(-0.5, 0.5, len(x)))
    if CLIPS[name][0] == "oneshot":
        d[:64] = 0.0
        d[-64:] = 0.0  # keep the exact silence at both ends
    return np.clip(np.round(x * 32767.0 + d), -32768, 32767).astype("<i2")


def write_ogg(name, x, out_dir):
    path = os.path.join(out_dir, name + ".ogg")
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, name + ".wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(to_pcm16(x, name).tobytes())
        serial = zlib.crc32(name.encode()) & 0x7FFFFFFF  # fixed stream serial: same bytes each run
        quality = QUALITY[CLIPS[name][0]]
        cmd = ["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, wav_path]
        subprocess.run(cmd, check=True)
    return path


def encode_checked(name, x, out_dir):
    """Lossy coding can push a transient past its original peak; if the decoded file goes
    over the ceiling, the clip is turned down by the excess and encoded again."""
    for _ in range(4):
        path = write_ogg(name, x, out_dir)
        over = db(np.max(np.abs(read_ogg(path)[0]))) - PEAK_CEILING_DB
        if over <= 0.0:
            return path
        x = x * 10 ** (-(over + 0.2) / 20.0)
    raise RuntimeError(f"{name}: peak stays over {PEAK_CEILING_DB} dBFS after encoding")


def read_ogg(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "x.wav")
        subprocess.run(["oggdec", "-Q", "-o", wav_path, path], check=True)
        with wave.open(wav_path, "rb") as w:
            pcm = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
            return pcm.astype(float) / 32768.0, w.getframerate()


def measure(x, rate=SR):
    """Figures for checking clips without listening: level, peak, how the loop seam compares
    with ordinary sample steps, and the spectral centroid (brightness)."""
    step = np.diff(x)
    seam = abs(x[0] - x[-1]) / (np.sqrt(np.mean(step ** 2)) + 1e-12)
    bend = np.diff(step)
    seam_bend = abs((x[1] - x[0]) - (x[0] - x[-1])) / (np.sqrt(np.mean(bend ** 2)) + 1e-12)
    power = np.abs(np.fft.rfft(x)) ** 2
    freqs = np.fft.rfftfreq(len(x), 1.0 / rate)
    centroid = float(np.sum(freqs * power) / (np.sum(power) + 1e-12))
    return dict(seconds=len(x) / rate, rms=db(rms(x)), peak=db(np.max(np.abs(x))), seam=seam,
                bend=seam_bend, centroid=centroid, first=abs(x[0]), last=abs(x[-1]))


def print_table(rows):
    print(f"{'clip':16} {'kind':8} {'sec':>6} {'RMS dB':>7} {'peak dB':>7} {'seam':>5} "
          f"{'bend':>5} {'centroid':>8} {'KB':>6}")
    for name, kind, m, size in rows:
        print(f"{name:16} {kind:8} {m['seconds']:6.2f} {m['rms']:7.1f} {m['peak']:7.1f} "
              f"{m['seam']:5.2f} {m['bend']:5.2f} {m['centroid']:8.0f} {size / 1024:6.1f}")
    print(f"total {sum(r[3] for r in rows) / 1024:.1f} KB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("clips", nargs="*", help="clip names (default: all)")
    parser.add_argument("--report", action="store_true", help="measure the existing files")
    parser.add_argument("--out", default=OUT_DIR)
    args = parser.parse_args()
    names = args.clips or list(CLIPS)
    unknown = [n for n in names if n not in CLIPS]
    if unknown:
        parser.error("unknown clips: " + ", ".join(unknown))
    os.makedirs(args.out, exist_ok=True)
    rows = []
    for name in names:
        path = os.path.join(args.out, name + ".ogg")
        if not args.report:
            encode_checked(name, render(name), args.out)
        x, rate = read_ogg(path)
        rows.append((name, CLIPS[name][0], measure(x, rate), os.path.getsize(path)))
    print_table(rows)


if __name__ == "__main__":
    main()
