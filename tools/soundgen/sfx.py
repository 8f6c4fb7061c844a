"""Effects and ambient loops. Loop makers take the loop length in samples and build content
that repeats exactly over it: circular noise, tones and modulations with whole cycle counts
over the loop, events mixed with wrap-around."""
import numpy as np

import instruments as ins
from dsp import (SR, Mix, bandpass, convolve, echo, fft_filter, highpass, lowpass, m2f, note,
                 peak, periodic_lfo, reverb_ir, rng_for, samples, shaped_noise, white)


def _loop_freq(freq, n):
    """The nearest frequency with a whole number of cycles in n samples."""
    cycles = max(1, int(round(freq * n / SR)))
    return cycles * SR / n


def _periodic(n, fn):
    """fn(u) sampled over one loop, u in [0, 1): anything built from sin(2*pi*k*u) repeats."""
    return fn(np.arange(n) / n)


def _pulse_train(n, times, amps, attack, decay):
    """Sum of attack/decay bumps at the given sample positions, wrapped round the loop."""
    length = samples(attack + 6 * decay)
    t = np.arange(length) / SR
    bump = np.clip(t / attack, 0, 1) * np.exp(-np.maximum(t - attack, 0) / decay)
    mix = Mix(n, loop=True)
    for pos, a in zip(times, amps):
        mix.add(int(pos), bump, a)
    return mix.buf


# --- loops ------------------------------------------------------------------------------

def helicopter(n):
    rng = rng_for("helicopter")
    length = n / SR
    blade = _loop_freq(11.2, n)              # main rotor blade passes per second
    beats = int(round(blade * length))
    times = (np.arange(beats) / beats * n + rng.normal(0, samples(0.0015), beats)) % n
    amps = 1.0 + 0.08 * rng.standard_normal(beats)
    thump_env = _pulse_train(n, times, amps, 0.004, 0.032)
    low = shaped_noise(n, rng, lambda t, f: lowpass(f, 260.0, 2) * highpass(f, 30.0, 1))
    slap = shaped_noise(n, rng, lambda t, f: bandpass(f, 450.0, 2200.0, 1))
    slap_env = _pulse_train(n, times + samples(0.003), amps, 0.002, 0.012)
    thump_tone = np.sin(2 * np.pi * _loop_freq(72.0, n) * np.arange(n) / SR) * thump_env

    tail_f = _loop_freq(57.2, n)             # tail rotor buzz, a little throbbing
    t = np.arange(n) / SR
    tail = sum(np.sin(2 * np.pi * tail_f * k * t + k) / k ** 1.3 for k in range(1, 14))
    tail = fft_filter(tail, lambda f: bandpass(f, 100.0, 1400.0, 1))
    tail *= 0.8 + 0.2 * np.sin(2 * np.pi * blade * t)

    wobble = _periodic(n, lambda u: np.sin(2 * np.pi * 2 * u))
    whine = np.zeros(n)
    for f0, a in ((1850.0, 1.0), (3700.0, 0.35), (2630.0, 0.25)):
        f0 = _loop_freq(f0, n)
        whine += a * np.sin(2 * np.pi * f0 * t + 0.0015 * f0 / (2 * np.pi * 2 / length) * wobble)
    hiss = shaped_noise(n, rng, lambda t, f: bandpass(f, 2200.0, 6000.0, 1))
    rumble = shaped_noise(n, rng, lambda t, f: lowpass(f, 110.0, 2))

    out = (1.0 * low * thump_env + 0.35 * slap * slap_env + 0.6 * thump_tone + 0.12 * tail +
           0.035 * whine + 0.05 * hiss + 0.25 * rumble)
    return out


def _wind(n, rng, lo, hi, whistle, gust_cycles, gust_depth, tilt=2):
    """A wind bed: band-limited noise whose level and brightness rise together in gusts,
    with a faint whistle that slides with the gust."""
    length = n / SR
    phases = rng.uniform(0, 2 * np.pi, len(gust_cycles))

    def gust(t):
        g = sum(np.sin(2 * np.pi * c * t / length + p) / np.sqrt(c)
                for c, p in zip(gust_cycles, phases))
        return g / sum(1 / np.sqrt(c) for c in gust_cycles)

    def env(t, f):
        g = gust(t)
        level = 1.0 + gust_depth * g
        top = hi * 2 ** (0.5 * g)
        w = peak(f, whistle * 2 ** (0.35 * g), 0.12, 7.0) if whistle else 1.0
        return level * bandpass(f, lo, top, tilt) * w

    return shaped_noise(n, rng, env)


def ambience(n):
    rng = rng_for("ambience")
    bed = _wind(n, rng, 70.0, 650.0, 520.0, (1, 2, 3, 5), 0.45)
    air = shaped_noise(n, rng, lambda t, f: bandpass(f, 1500.0, 5000.0, 1)) * 0.05
    birds = Mix(n, loop=True)
    for start, pitch in ((3.1, 1.0), (3.85, 0.97), (11.4, 1.04)):
        birds.add(samples(start), _raptor_call(rng, pitch), 0.35)
    for k, start in enumerate((7.6, 7.72, 7.83, 14.2, 14.31)):
        birds.add(samples(start), _chirp(rng, 4200.0 + 300 * k), 0.2)
    far = fft_filter(birds.buf, lambda f: lowpass(f, 4500.0, 1))
    far = far + echo(far, 0.62, 0.35, repeats=3, tone=2500.0) * 0.4
    far = far + convolve(far, reverb_ir(rng_for("ambience", "valley"), 2.5)) * 0.6
    return bed + air + far


def _raptor_call(rng, pitch):
    """A distant bird of prey: a thin 'kee-ah' that rises, then falls away."""
    n = samples(0.55)
    u = np.arange(n) / n
    f = pitch * (2600.0 + 700.0 * np.sin(np.pi * np.minimum(u * 1.8, 1.0)) - 500.0 * u)
    phi = 2 * np.pi * np.cumsum(f) / SR
    tone = np.sin(phi) + 0.25 * np.sin(2 * phi) + 0.08 * np.sin(3 * phi)
    rough = 1.0 + 0.25 * np.sin(2 * np.pi * 55.0 * u * 0.55)
    env = np.sin(np.pi * u) ** 1.5 * (1 - 0.4 * u)
    return tone * env * rough


def _chirp(rng, f0):
    n = samples(0.06)
    u = np.arange(n) / n
    f = f0 * (1.25 - 0.45 * u)
    return np.sin(2 * np.pi * np.cumsum(f) / SR) * np.sin(np.pi * u) ** 2


def wind_glide(n):
    rng = rng_for("wind_glide")
    bed = _wind(n, rng, 110.0, 800.0, 640.0, (1, 2, 3), 0.3)
    body = shaped_noise(n, rng, lambda t, f: bandpass(f, 60.0, 250.0, 1)) * 0.5
    return bed + body


def wind_dive(n):
    """Diving: the roar widens to the upper mids, buffets quickly and gains a hiss."""
    rng = rng_for("wind_dive")
    roar = _wind(n, rng, 180.0, 2600.0, 1400.0, (2, 3, 5, 8, 13), 0.35)
    buffet = 1.0 + 0.5 * periodic_lfo(n, rng, (31, 47, 59, 73))
    low = shaped_noise(n, rng, lambda t, f: bandpass(f, 50.0, 300.0, 2)) * buffet
    hiss = shaped_noise(n, rng, lambda t, f: bandpass(f, 3000.0, 8000.0, 1))
    flutter_rate = _loop_freq(23.0, n)
    u = np.arange(n) / SR
    flap_depth = 0.6 + 0.4 * periodic_lfo(n, rng, (3, 4))
    flap = 0.75 + 0.25 * np.sin(2 * np.pi * flutter_rate * u) * flap_depth
    mid = shaped_noise(n, rng, lambda t, f: bandpass(f, 500.0, 1600.0, 2)) * flap
    return roar + 0.7 * low + 0.35 * hiss + 0.4 * mid


def menu_character(n):
    """A wing-suit's loose fabric fluttering in a steady breeze: quick soft flaps that come
    in waves, over a quiet wind bed."""
    rng = rng_for("menu_character")
    waves = _periodic(n, lambda u: 0.55 + 0.45 * np.sin(2 * np.pi * (u + 0.1)) *
                      np.sin(2 * np.pi * (2 * u + 0.3)))
    times, pos = [], 0.0
    while pos < n:
        times.append(pos)
        pos += samples(1.0 / 17.0) * (0.75 + 0.5 * rng.uniform())
    times = np.array(times) * n / pos   # squeeze so the last gap matches a typical one
    amps = waves[times.astype(int) % n] * (0.7 + 0.3 * rng.uniform(size=len(times)))
    flap_env = _pulse_train(n, times, amps, 0.003, 0.016)
    cloth = shaped_noise(n, rng, lambda t, f: bandpass(f, 250.0, 2600.0, 1) *
                         peak(f, 900, 1.0, 4.0))
    bed = _wind(n, rng, 80.0, 500.0, 0.0, (1, 2), 0.2)
    return cloth * flap_env * 1.4 + 0.35 * bed


# --- one-shots --------------------------------------------------------------------------

def _chime(freq, length, decay=0.3):
    """Glockenspiel-like bar: a few partials, the high ones dying first."""
    n = samples(length)
    t = np.arange(n) / SR
    out = np.zeros(n)
    for ratio, amp, d in ((1.0, 1.0, 1.0), (2.0, 0.25, 0.5), (3.0, 0.3, 0.35), (4.2, 0.12, 0.2)):
        if ratio * freq < 0.45 * SR:
            out += amp * np.sin(2 * np.pi * ratio * freq * t) * np.exp(-t / (decay * d))
    return out * np.clip(t / 0.0015, 0, 1)


def checkpoint():
    mix = Mix(samples(0.85), loop=False)
    mix.add(0, _chime(m2f(note("E6")), 0.8), 0.8)
    mix.add(samples(0.11), _chime(m2f(note("B6")), 0.74), 1.0)
    return mix.buf + echo(mix.buf, 0.09, 0.3, repeats=3, tone=5000.0, loop=False)[: len(mix)] * 0.25


def stunt():
    rng = rng_for("stunt")
    mix = Mix(samples(1.35), loop=False)
    for k, name in enumerate("C6 E6 G6 B6 C7 E7 G7".split()):
        mix.add(samples(0.055 * k), _chime(m2f(note(name)), 0.9, 0.25), 0.55 + 0.05 * k)
    for _ in range(28):   # glitter: tiny high pings scattered along the run
        start = rng.uniform(0.05, 0.75)
        f = rng.uniform(5500.0, 9500.0)
        m = samples(0.03)
        tt = np.arange(m) / SR
        ping = np.sin(2 * np.pi * f * tt) * np.exp(-tt / 0.008)
        mix.add(samples(start), ping, rng.uniform(0.05, 0.15))
    return mix.buf + echo(mix.buf, 0.11, 0.35, repeats=4, tone=6000.0, loop=False)[: len(mix)] * 0.3


def level_end():
    """A warm three-note lift onto an open add9 chord: pleasant either way a level ends."""
    mix = Mix(samples(2.6), loop=False)
    ep = lambda name, length: ins.fm(note(name), length, ratio=1.0, index=1.0, index_decay=0.4,
                                      decay=0.9, tine=0.2)
    for k, name in enumerate(("C5", "F5", "A5")):
        mix.add(samples(0.16 * k), ep(name, 0.9), 0.5)
    for name in ("F3", "C4", "A4", "G5", "C5"):
        mix.add(samples(0.5), ep(name, 2.1), 0.3)
    for name in ("F4", "A4", "C5"):
        mix.add(samples(0.45), ins.saw(note(name), 1.2, attack=0.25, release=0.8, cutoff=1100.0,
                                       voices=3, max_harmonics=20), 0.08)
    wet = convolve(mix.buf, reverb_ir(rng_for("level_end"), 1.6), loop=False)[: len(mix)]
    out = mix.buf + 0.35 * wet
    u = np.arange(len(out)) / SR
    return out * np.where(u > 1.8, np.cos(np.pi / 2 * np.clip((u - 1.8) / 0.8, 0, 1)), 1.0)


def hit():
    rng = rng_for("hit")
    n = samples(0.7)
    t = np.arange(n) / SR
    thud = np.sin(2 * np.pi * np.cumsum(42.0 + 80.0 * np.exp(-t / 0.03)) / SR) * np.exp(-t / 0.1)
    body = fft_filter(white(n, rng), lambda f: lowpass(f, 280.0, 2), loop=False) * np.exp(-t / 0.06)
    crunch = np.zeros(n)
    grains = fft_filter(white(n, rng), lambda f: bandpass(f, 900.0, 5000.0, 1), loop=False)
    for _ in range(70):   # gravel and snow crust breaking, thinning out after the impact
        start = min(rng.exponential(0.07), 0.5)
        length = samples(rng.uniform(0.002, 0.008))
        a = samples(start)
        e = np.exp(-np.arange(length) / (length / 3))
        level = rng.uniform(0.3, 1.0) * np.exp(-start / 0.15)
        crunch[a : a + length] += grains[a : a + length] * e[: n - a] * level
    return np.tanh(1.4 * (1.0 * thud + 0.8 * body + 0.5 * crunch))


def stunt_whoosh():
    """Air rushing past: a noise band that sweeps up and back down as it swells and fades."""
    length = 1.0
    n = samples(length)

    def env(t, f):
        u = np.clip(t / length, 0, 1)
        centre = 300.0 * (2800.0 / 300.0) ** (np.sin(np.pi * u ** 0.8) ** 2)
        band = np.exp(-0.5 * (np.log2(np.maximum(f, 1) / centre) / 0.9) ** 2)
        return band * (u ** 1.5 * np.exp(-((u - 0.5) / 0.22) ** 2) + 1e-3)

    swoosh = shaped_noise(n, rng_for("stunt_whoosh"), env, frame=512, hop=128, loop=False)
    u = np.arange(n) / n
    return swoosh * np.exp(-((u - 0.5) / 0.2) ** 2)


def near_miss():
    """Something rushing past close by: a short, bright noise band that snaps up as it nears
    and falls away behind, with a low thump of displaced air."""
    length = 0.45
    n = samples(length)
    passing = 0.12  # seconds in: the moment it is alongside

    def env(t, f):
        u = np.clip(t / length, 0, 1)
        near = np.exp(-((t - passing) / 0.05) ** 2)
        centre = 700.0 + 3800.0 * near * (t < passing) + 2600.0 * near * (t >= passing) * (1 - u)
        band = np.exp(-0.5 * (np.log2(np.maximum(f, 1) / centre) / 0.7) ** 2)
        return band * (near + 0.35 * np.exp(-np.maximum(t - passing, 0) / 0.09) + 1e-3)

    rush = shaped_noise(n, rng_for("near_miss"), env, frame=256, hop=64, loop=False)
    t = np.arange(n) / SR
    thump = np.sin(2 * np.pi * 95.0 * t) * np.exp(-np.maximum(t - passing, 0) / 0.05) * \
        np.clip(t / passing, 0, 1)
    fade = np.clip(t / 0.01, 0, 1) * np.clip((length - t) / 0.08, 0, 1)
    return (rush + 0.5 * thump) * fade


def click():
    rng = rng_for("click")
    n = samples(0.06)
    t = np.arange(n) / SR
    tick = (np.sin(2 * np.pi * 2400.0 * t) * np.exp(-t / 0.006) +
            0.4 * np.sin(2 * np.pi * 1200.0 * t) * np.exp(-t / 0.01))
    snap = fft_filter(white(n, rng), lambda f: bandpass(f, 2000.0, 8000.0, 1), loop=False)
    snap *= np.exp(-t / 0.0015)
    return tick + 0.4 * snap


def level_click():
    n = samples(0.22)
    t = np.arange(n) / SR
    out = np.zeros(n)
    for start, f in ((0.0, 660.0), (0.045, 990.0)):
        tt = np.clip(t - start, 0, None)
        on = (t >= start) * np.clip(tt / 0.002, 0, 1) * np.exp(-tt / 0.05)
        out += on * (np.sin(2 * np.pi * f * tt) + 0.3 * np.sin(4 * np.pi * f * tt))
    thump = np.sin(2 * np.pi * np.cumsum(110.0 + 120.0 * np.exp(-t / 0.01)) / SR)
    thump *= np.exp(-t / 0.025)
    return out + 0.6 * thump


LOOPS = {"helicopter": helicopter, "ambience": ambience, "wind_glide": wind_glide,
         "wind_dive": wind_dive, "menu_character": menu_character}
ONESHOTS = {"checkpoint": checkpoint, "stunt": stunt, "level_end": level_end, "hit": hit,
            "stunt_whoosh": stunt_whoosh, "near_miss": near_miss, "click": click,
            "level_click": level_click}
