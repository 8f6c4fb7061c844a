"""The five music loops. Each is a whole number of bars, so the loop point is a downbeat;
note tails, echoes and the hall wrap from the last bar into the first."""
import numpy as np

import instruments as ins
from dsp import bandpass, highpass, lowpass, notes, note, peak, rng_for, shaped_noise
from song import Song


def _seq(song, stem, bar0, phrase, voice, gain=1.0):
    """Plays a phrase of (beat, midi, beats) starting at bar0; voice(midi, seconds)."""
    for beat, midi, length in phrase:
        song.play(stem, bar0, beat, voice(midi, song.seconds(length)), gain)


def _phrase(text):
    """'beat:note:beats ...' -> [(beat, midi, beats)]."""
    out = []
    for item in text.split():
        b, n, l = item.split(":")
        out.append((float(b), note(n), float(l)))
    return out


# --- 1: driving electronic, 128 bpm, A minor ---------------------------------------------

def driving():
    s = Song("music_1", 128, 24)
    pads = [notes("A3 C4 E4 A4"), notes("F3 A3 C4 F4"), notes("G3 C4 E4 G4"), notes("G3 B3 D4 G4")]
    roots = notes("A1 F1 C2 G1")
    lead = _phrase("0:E5:1.5 1.5:D5:0.5 2:C5:1 3:A4:1 4:C5:1.5 5.5:D5:0.5 6:E5:1 7:F5:1 "
                   "8:G5:1.5 9.5:E5:0.5 10:D5:1 11:C5:1 12:D5:2 14:B4:1 15:D5:1")
    arp_order = [0, 1, 2, 3, 2, 1, 2, 3]
    bar_s = s.seconds(4)
    for bar in range(s.bars):
        c = bar % 4
        for m in pads[c]:
            pad = ins.saw(m, bar_s, attack=0.02, sustain=0.8, release=0.2, cutoff=1500.0,
                          voices=3, detune=14.0, max_harmonics=30)
            s.play("pad", bar, 0, pad, 0.22)
        for beat in range(4):
            for off, up in ((0.25, 0), (0.5, 12), (0.75, 0)):
                bass = ins.saw(roots[c] + up, 0.09, attack=0.002, decay=0.08, sustain=0.5,
                               release=0.04, cutoff=380.0, env_cut=1400.0, cut_decay=0.05,
                               reso=0.6)
                s.play("bass", bar, beat + off, bass, 0.55 if up else 0.45)
            if not (bar == 23 and beat == 3):
                s.play("kick", bar, beat, ins.kick(1.0), 1.0)
            if beat in (1, 3):
                s.play("clap", bar, beat, ins.clap(), 1.1)
            if bar >= 4:
                s.play("hats", bar, beat + 0.5, ins.hat(True), 0.4)
            if bar >= 8:
                for k in range(4):
                    s.play("hats", bar, beat + k / 4, ins.hat(False), (0.3, 0.15, 0.22, 0.15)[k])
        if bar >= 8:
            chord = [m + 12 for m in pads[c]]
            for k in range(16):
                m = chord[arp_order[k % 8]]
                s.play("arp", bar, k / 4,
                       ins.saw(m, 0.08, attack=0.002, decay=0.07, sustain=0.25, release=0.05,
                               cutoff=700.0, env_cut=3200.0, cut_decay=0.05, square=True), 0.4)
        if bar >= 16 and c == 0:
            _seq(s, "lead", bar, lead,
                 lambda m, d: ins.saw(m, d, attack=0.01, decay=0.3, sustain=0.75, release=0.12,
                                      cutoff=2600.0, voices=2, detune=8.0, vib=0.005), 0.3)
    for bar in (0, 8, 16):
        s.play("fx", bar, 0, ins.crash(2.4), 0.5)
    s.play("fx", 22, 0, ins.riser(s.seconds(8), 300.0, 7000.0), 0.3)
    for k in range(8):
        s.play("fill", 23, 2 + k / 4, ins.snare(200.0), 0.2 + 0.05 * k)

    duck = s.pump(depth=0.65, release=0.2)
    return s.mixdown({
        "kick": dict(gain=0.9),
        "clap": dict(gain=1.0, send=0.3),
        "hats": dict(gain=1.0, send=0.05),
        "bass": dict(gain=1.0, duck=s.pump(0.5, 0.12)),
        "pad": dict(gain=1.0, duck=duck, send=0.4, tone=lambda f: highpass(f, 180.0)),
        "arp": dict(gain=1.0, duck=duck, echo=(0.75, 0.4, 2500.0), send=0.25),
        "lead": dict(gain=1.0, echo=(0.75, 0.35, 3000.0), echo_gain=0.3, send=0.3),
        "fx": dict(gain=1.0, send=0.2),
        "fill": dict(gain=1.0, send=0.3),
    }, reverb=(1.8, 0.5))


# --- 2: airy ambient pads, 70 bpm, D major -------------------------------------------------

def airy():
    s = Song("music_2", 70, 12)
    chords = [notes("D3 A3 C#4 E4 F#4"), notes("G3 B3 D4 F#4 C#5"), notes("B2 F#3 A3 C#4 D4"),
              notes("A2 E3 B3 C#4 E4"), notes("G2 F#3 A3 B3 D4"), notes("A2 E3 A3 D4 E4")]
    bells = [_phrase("0:F#5:2 2:A5:2 5:E5:3"), _phrase("1:D5:2 3:B5:3 6:A5:2"),
             _phrase("0:F#5:3 3:C#6:1 4:B5:4"), _phrase("1:E5:2 3:C#5:2 6:B4:2"),
             _phrase("0:D5:2 2:F#5:2 4:A5:2 6:B5:2"), _phrase("2:A5:3 5:E5:3")]
    two_bars = s.seconds(8)
    for i, chord in enumerate(chords):
        bar = 2 * i
        for m in chord:
            s.play("pad", bar, 0, ins.saw(m, two_bars, attack=1.6, decay=2.0, sustain=0.85,
                                          release=3.0, cutoff=1000.0, voices=3, detune=11.0,
                                          max_harmonics=24), 0.2)
            s.play("glass", bar, 0.5, ins.fm(m + 12, 5.0, ratio=2.0, index=0.6, index_decay=2.0,
                                              decay=2.5, attack=0.4), 0.06)
        s.play("sub", bar, 0, ins.sub(chord[0] - 12, two_bars, release=1.0), 0.25)
        _seq(s, "bell", bar, bells[i],
             lambda m, d: ins.fm(m, 3.0, ratio=3.5, index=1.4, index_decay=0.5, decay=1.2), 0.4)
        if bar >= 4:
            arp = sorted(chord)[1:]
            for k in range(16):
                s.play("pulse", bar, k / 2, ins.pluck(arp[k % len(arp)] + 12, 1.2, bright=0.3,
                                                      decay=0.5, damp=4.0), 0.15)
        if bar >= 6:
            for b in range(8):
                if b % 4 == 0:
                    s.play("beat", bar, b, ins.kick(0.5, 0.4, 45.0), 0.35)
                s.play("beat", bar, b + 0.5, ins.shaker(), 0.05)
            for b in (1.5, 5.5):
                s.play("beat", bar, b, ins.kick(0.5, 0.4, 45.0), 0.22)

    t_len = s.n / 22050.0
    swell = 0.5 + 0.5 * np.sin(2 * np.pi * (np.arange(s.n) / s.n) * 3)
    air = shaped_noise(s.n, rng_for("music_2", "air"),
                       lambda t, f: bandpass(f, 1500.0, 5000.0, 1) *
                       (0.4 + 0.6 * np.sin(np.pi * t / t_len * 6) ** 2))
    s.stem("air").add(0, air * swell, 0.03)
    return s.mixdown({
        "pad": dict(gain=1.0, send=0.6, tone=lambda f: highpass(f, 120.0)),
        "glass": dict(gain=1.0, send=0.8),
        "sub": dict(gain=1.0),
        "bell": dict(gain=1.0, echo=(1.5, 0.45, 2500.0), echo_gain=0.5, send=0.7),
        "pulse": dict(gain=1.0, echo=(0.75, 0.4, 2000.0), send=0.5,
                      tone=lambda f: highpass(f, 300.0)),
        "beat": dict(gain=1.0, send=0.2, tone=lambda f: lowpass(f, 5000.0, 1)),
        "air": dict(gain=1.0, send=0.5),
    }, reverb=(4.5, 0.8))


# --- 3: upbeat rock-ish groove, 116 bpm, E major ------------------------------------------

def groove():
    s = Song("music_3", 116, 20)
    power = notes("E2 C#3 A2 B2")
    roots = notes("E1 C#2 A1 B1")
    lead = _phrase("0:B4:1 1:G#4:0.5 1.5:B4:0.5 2:E5:2 4:E5:0.5 4.5:D#5:0.5 5:C#5:1 6:G#4:2 "
                   "8:A4:0.5 8.5:B4:0.5 9:C#5:1 10:E5:1 11:C#5:1 12:D#5:1.5 13.5:C#5:0.5 14:B4:2")
    chorus_hits = [(0.0, 1.5), (1.5, 1.0), (2.5, 1.0)]
    for bar in range(s.bars):
        c = bar % 4
        chorus = bar >= 12
        for e in range(8):
            beat = e / 2
            s.play("bass", bar, beat, ins.pluck(roots[c], s.seconds(0.5) + 0.05, bright=0.6,
                                                decay=0.4, damp=2.0, body=0.6), 0.5)
            if not chorus:
                s.play("gtr", bar, beat, ins.power_chord(power[c], s.seconds(0.4), muted=True),
                       0.3 if e % 2 else 0.36)
            if bar != 19 or beat < 2:
                hat_gain = 0.4 if e % 2 else 0.55
                s.play("hats", bar, beat, ins.hat(chorus and e % 2 == 1, 0.9), hat_gain)
        if chorus:
            for beat, length in chorus_hits:
                s.play("gtr", bar, beat, ins.power_chord(power[c], s.seconds(length)), 0.3)
            s.play("gtr", bar, 3.5, ins.power_chord(power[c], s.seconds(0.4), muted=True), 0.3)
        kicks = (0, 1.5, 2, 2.5) if chorus else (0, 2, 2.5)
        for beat in kicks:
            s.play("kick", bar, beat, ins.kick(0.9, 0.35, 52.0), 0.9)
        for beat in (1, 3):
            if not (bar == 19 and beat == 3):
                s.play("snare", bar, beat, ins.snare(190.0, 1.1), 1.0)
        if chorus and c == 0:
            _seq(s, "lead", bar, lead,
                 lambda m, d: ins.saw(m, d, attack=0.008, decay=0.25, sustain=0.7, release=0.1,
                                      cutoff=2200.0, env_cut=1500.0, cut_decay=0.1, voices=2,
                                      detune=6.0, vib=0.006, square=True), 0.32)
    for bar in (0, 12, 16):
        s.play("cym", bar, 0, ins.crash(2.0, 0.9), 0.5)
    s.play("snare", 11, 3.5, ins.snare(190.0, 1.1), 0.7)
    for k, f in enumerate([220, 220, 180, 180, 150, 150, 120, 120]):
        s.play("snare", 19, 2 + k / 4, ins.tom(f), 0.8)
    return s.mixdown({
        "kick": dict(gain=0.95),
        "snare": dict(gain=1.0, send=0.35),
        "hats": dict(gain=1.0, tone=lambda f: lowpass(f, 9000.0)),
        "cym": dict(gain=1.0, send=0.1),
        "bass": dict(gain=1.0, tone=lambda f: lowpass(f, 1800.0) * highpass(f, 35.0)),
        "gtr": dict(gain=0.9, send=0.15),
        "lead": dict(gain=1.0, echo=(0.5, 0.3, 3000.0), echo_gain=0.25, send=0.3),
    }, reverb=(1.2, 0.45))


# --- 4: cinematic, 90 bpm, C minor --------------------------------------------------------

def cinematic():
    s = Song("music_4", 90, 16)
    triads = [notes("C3 Eb3 G3"), notes("Ab2 C3 Eb3"), notes("Eb3 G3 Bb3"), notes("Bb2 D3 F3"),
              notes("C3 Eb3 G3"), notes("Ab2 C3 Eb3"), notes("F3 Ab3 C4"), notes("G3 B3 D4")]
    horn = _phrase("0:G4:2 2:C5:2 4:D5:1.5 5.5:Eb5:2.5 8:C5:3 11:Bb4:1 12:Ab4:4 "
                   "16:F4:2 18:Ab4:2 20:C5:3 23:Bb4:1 24:B4:2 26:C5:1 27:D5:5")
    pattern = [0, 2, 3, 2, 0, 2, 4, 2]
    two_bars = s.seconds(8)
    for i, (r, t3, f5) in enumerate(triads):
        bar = 2 * i
        tones = [r, f5, r + 12, t3 + 12, f5 + 12]
        for k in range(32):
            s.play("ostinato", bar, k / 4,
                   ins.strings(tones[pattern[k % 8]], 0.11, attack=0.008, release=0.07,
                               bright=3200.0, voices=2), 0.5 if k % 4 == 0 else 0.32)
        s.play("low", bar, 0, ins.strings(r - 12, two_bars, attack=0.5, release=1.2,
                                          bright=1200.0), 0.35)
        s.play("low", bar, 0, ins.strings(r - 24, two_bars, attack=0.5, release=1.2,
                                          bright=800.0), 0.3)
        if bar >= 4:
            for m in (t3 + 12, f5 + 12, r + 24):
                s.play("high", bar, 0, ins.strings(m, two_bars, attack=1.2, release=1.5,
                                                   bright=2600.0), 0.1)
        if bar >= 8:
            s.play("brass", bar, 0, ins.brass(r - 12, two_bars - 0.2, attack=0.6), 0.25)
            s.play("brass", bar, 0, ins.brass(f5 - 12, two_bars - 0.2, attack=0.6), 0.18)
    _seq(s, "horn", 8, horn, lambda m, d: ins.brass(m, d * 0.95, attack=0.15), 0.4)
    for bar in range(16):
        hits = [(0, 1.0), (2.5, 0.6)] if bar < 8 else \
               [(0, 1.0), (0.75, 0.4), (1.5, 0.6), (2, 0.8), (2.5, 0.5), (3, 0.8), (3.5, 0.45)]
        for beat, g in hits:
            s.play("drums", bar, beat, ins.taiko(60.0 if g > 0.7 else 85.0), 0.85 * g)
        if bar in (7, 15):
            for k in range(8):
                s.play("drums", bar, 2 + k / 4, ins.tom(140.0 - 8 * k, 0.35), 0.25 + 0.04 * k)
    for bar in (0, 8):
        s.play("fx", bar, 0, ins.crash(3.5, 0.7), 0.3)
        s.play("fx", bar, 0, ins.kick(1.4, 1.6, 38.0), 0.6)
    s.play("fx", 14, 0, ins.riser(s.seconds(8), 200.0, 5000.0, "music_4"), 0.2)
    return s.mixdown({
        "ostinato": dict(gain=1.0, send=0.35, tone=lambda f: highpass(f, 110.0)),
        "low": dict(gain=1.0, send=0.3),
        "high": dict(gain=1.0, send=0.6),
        "brass": dict(gain=1.0, send=0.45),
        "horn": dict(gain=1.0, send=0.5, tone=lambda f: peak(f, 1000.0, 1.2, 2.0)),
        "drums": dict(gain=1.0, send=0.4),
        "fx": dict(gain=1.0, send=0.5),
    }, reverb=(3.0, 0.7))


# --- menu: calm and inviting, 92 bpm, F major ---------------------------------------------

def menu():
    s = Song("menu_music", 92, 16)
    keys = [notes("F3 A3 C4 E4"), notes("E3 G3 A3 C4"), notes("F3 A3 Bb3 D4"), notes("F3 G3 C4"),
            notes("F3 A3 C4 D4"), notes("F3 A3 Bb3 D4"), notes("F3 G3 Bb3 D4"), notes("F3 G3 C4")]
    roots = notes("F2 A1 Bb1 C2 D2 Bb1 G1 C2")
    melody = _phrase("0:A4:1 1:C5:1 2:D5:2 4:C5:1 5:A4:1 6:G4:2 "
                     "8:D5:1.5 9.5:C5:0.5 10:A4:2 12:F4:2 14:G4:2 "
                     "16:Bb4:1 17:A4:1 18:G4:1 19:F4:1 20:D5:2 22:C5:2 "
                     "24:C5:2 26:D5:1 27:C5:1 28:G4:4")
    comp = [(0.0, 1.4), (1.5, 0.9), (2.5, 1.4)]
    epiano = lambda m, d: ins.fm(m, d + 0.6, ratio=1.0, index=1.1, index_decay=0.45, decay=1.3,
                                 tine=0.25)
    for i, chord in enumerate(keys):
        for half in range(2):
            bar = 2 * i + half
            voicing = chord if not (i == 3 and half == 1) else notes("E3 G3 C4")
            for beat, length in comp:
                for m in voicing:
                    s.play("keys", bar, beat, epiano(m, s.seconds(length)), 0.12)
            s.play("bass", bar, 0, ins.sub(roots[i], s.seconds(2.2)), 0.22)
            s.play("bass", bar, 2.5, ins.sub(roots[i], s.seconds(1.2)), 0.18)
            s.play("pad", bar, 0, ins.saw(chord[-1] + 12, s.seconds(4), attack=0.8, release=1.0,
                                          cutoff=900.0, voices=3, max_harmonics=20), 0.08)
            if bar >= 4:
                for b in (0, 2.5):
                    s.play("drums", bar, b, ins.kick(0.6, 0.35, 50.0), 0.45)
                for b in (1, 3):
                    s.play("drums", bar, b, ins.rim(), 0.18)
                for k in range(8):
                    s.play("drums", bar, k / 2, ins.shaker(), 0.08 if k % 2 else 0.05)
            if 4 <= bar < 8:
                for k, m in enumerate(sorted(voicing)[1:] + [voicing[0] + 12]):
                    s.play("pluck", bar, 0.5 + k * 0.75, ins.pluck(m + 12, 1.5, 0.8, 0.8), 0.12)
    _seq(s, "pluck", 8, melody, lambda m, d: ins.pluck(m, max(d, 1.0), bright=0.9, decay=0.9,
                                                       damp=1.5, body=0.3), 0.3)
    return s.mixdown({
        "keys": dict(gain=1.0, send=0.3),
        "bass": dict(gain=1.0, tone=lambda f: lowpass(f, 600.0)),
        "pad": dict(gain=1.0, send=0.6),
        "drums": dict(gain=1.0, send=0.15),
        "pluck": dict(gain=1.0, echo=(0.75, 0.35, 2500.0), echo_gain=0.35, send=0.4),
    }, reverb=(2.2, 0.55))


TRACKS = {"music_1": driving, "music_2": airy, "music_3": groove, "music_4": cinematic,
          "menu_music": menu}
