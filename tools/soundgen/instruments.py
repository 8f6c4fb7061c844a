"""Synth voices and drums. Every voice returns a mono array at unit-ish level; callers set
the level when mixing. Voices are cached: music repeats the same notes many times."""
from functools import lru_cache

import numpy as np

from dsp import (SR, adsr, bandpass, fft_filter, highpass, lowpass, m2f, peak, rng_for,
                 samples, shaped_noise, white)

_HARMONIC_BLOCK = 16


def _phase(freq, n, vib_depth=0.0, vib_rate=5.0, vib_delay=0.0, drift=0.0):
    """Running phase (radians) of a tone with optional delayed vibrato and a slow drift
    (drift in cents, a slight sag that makes stacked voices beat)."""
    t = np.arange(n) / SR
    depth = vib_depth * np.clip((t - vib_delay) / 0.3, 0.0, 1.0)
    inst = freq * (1.0 + depth * np.sin(2 * np.pi * vib_rate * t)) * 2 ** (drift / 1200.0)
    return 2 * np.pi * np.cumsum(inst) / SR


def _additive(freq, phi, amp_of, odd_only=False, max_harmonics=60, seed=0):
    """Sums band-limited harmonics; amp_of(k, fk) gives each harmonic's amplitude, either a
    constant or a per-sample array. Harmonics stop below Nyquist, so nothing aliases."""
    count = int(min(max_harmonics, 0.46 * SR / freq))
    ks = np.arange(1, count + 1, 2 if odd_only else 1)
    rng = np.random.default_rng(seed)
    out = np.zeros(len(phi))
    for i in range(0, len(ks), _HARMONIC_BLOCK):
        k = ks[i : i + _HARMONIC_BLOCK][:, None]
        amp = amp_of(k, k * freq)
        offs = rng.uniform(0, 2 * np.pi, k.shape) if seed else 0.0
        out += np.sum(amp * np.sin(k * phi[None, :] + offs), axis=0)
    return out


def _filter_gain(fk, cutoff, order=2, reso=0.0):
    """A low-pass response applied harmonic by harmonic, with a resonant bump at cutoff."""
    g = 1.0 / np.sqrt(1.0 + (fk / cutoff) ** (2 * order))
    if reso:
        x = np.log2(fk / cutoff) / 0.25
        g = g + reso * np.exp(-0.5 * x * x)
    return g


@lru_cache(maxsize=None)
def saw(midi, gate, attack=0.005, decay=0.2, sustain=0.7, release=0.1, cutoff=2000.0,
        env_cut=0.0, cut_decay=0.15, reso=0.0, voices=1, detune=12.0, square=False,
        vib=0.0, max_harmonics=60):
    """Subtractive-style voice built additively: saw (or square) through a low-pass whose
    cutoff jumps by env_cut at the attack and settles over cut_decay. Several voices spread
    over +-detune cents make a thick pad."""
    freq = m2f(midi)
    env = adsr(gate, attack, decay, sustain, release)
    n = len(env)
    t = np.arange(n) / SR
    fc = (cutoff + env_cut * np.exp(-t / cut_decay))[None, :]
    out = np.zeros(n)
    spread = np.linspace(-detune, detune, voices) if voices > 1 else [0.0]
    for j, cents in enumerate(spread):
        phi = _phase(freq, n, vib_depth=vib, vib_delay=0.25, drift=cents)
        out += _additive(freq, phi, lambda k, fk: _filter_gain(fk, fc, 2, reso) / k,
                         odd_only=square, max_harmonics=max_harmonics, seed=j + 1)
    return out * env / np.sqrt(len(spread))


@lru_cache(maxsize=None)
def pluck(midi, length, bright=1.0, decay=1.2, damp=3.0, body=0.0):
    """A plucked string: every harmonic starts together and the upper ones die faster."""
    freq = m2f(midi)
    n = samples(length)
    t = np.arange(n)[None, :] / SR

    def amp(k, fk):
        return (1.0 / k ** (1.6 - 0.5 * bright)) * np.exp(-t * (1.0 / decay + damp * fk / 1000.0))

    phi = _phase(freq, n)
    out = _additive(freq, phi, amp, max_harmonics=40, seed=7)
    if body:
        out += body * np.sin(phi) * np.exp(-t[0] / (decay * 1.5))
    attack = np.clip(np.arange(n) / samples(0.002), 0, 1)
    return out * attack * np.linspace(1, 0, n) ** 0.3


@lru_cache(maxsize=None)
def fm(midi, length, ratio=1.0, index=2.0, index_decay=0.4, decay=1.0, attack=0.002,
       tine=0.0):
    """Two-operator FM: bells (inharmonic ratio), electric piano (ratio 1 plus a bright tine
    that fades at once)."""
    freq = m2f(midi)
    n = samples(length)
    t = np.arange(n) / SR
    idx = index * np.exp(-t / index_decay)
    mod = np.sin(2 * np.pi * freq * ratio * t)
    out = np.sin(2 * np.pi * freq * t + idx * mod)
    if tine:
        out += tine * np.sin(2 * np.pi * freq * 7.0 * t) * np.exp(-t / 0.03)
    env = np.exp(-t / decay) * np.clip(t / attack, 0, 1) * np.linspace(1, 0, n) ** 0.5
    return out * env


@lru_cache(maxsize=None)
def strings(midi, gate, attack=0.3, release=0.6, bright=2500.0, voices=3):
    """Section strings: detuned saws with delayed vibrato, low-passed."""
    return saw(midi, gate, attack=attack, decay=1.0, sustain=0.9, release=release,
               cutoff=bright, voices=voices, detune=9.0, vib=0.004)


@lru_cache(maxsize=None)
def brass(midi, gate, attack=0.12, release=0.35):
    """A horn: brightness follows loudness, so it opens up as the note swells."""
    freq = m2f(midi)
    env = adsr(gate, attack, 0.6, 0.85, release)
    n = len(env)
    fc = (300.0 + 2200.0 * env)[None, :]
    phi = _phase(freq, n, vib_depth=0.003, vib_delay=0.4)
    out = _additive(freq, phi, lambda k, fk: _filter_gain(fk, fc, 2, 0.3) / k, max_harmonics=40)
    return out * env


@lru_cache(maxsize=None)
def power_chord(midi, gate, muted=False):
    """An overdriven guitar fifth: root, fifth and octave, clipped hard at twice the sample
    rate (so the distortion's harmonics do not fold back), then shaped like a guitar cab."""
    n = samples(gate + (0.05 if muted else 0.4))
    t = np.arange(2 * n) / (2 * SR)
    sig = np.zeros(2 * n)
    for j, (m, cents) in enumerate([(midi, -6), (midi + 7, 5), (midi + 12, 3)]):
        f = m2f(m) * 2 ** (cents / 1200.0)
        k = np.arange(1, int(0.45 * 2 * SR / f) + 1)[:, None]
        sig += np.sum(np.sin(2 * np.pi * f * k * t[None, :] + j) / k * lowpass(k * f, 2500.0), 0)
    decay = 0.09 if muted else 1.2
    env = np.exp(-t / decay) * np.clip(t / 0.003, 0, 1)
    gate_n = 2 * samples(gate)
    env[gate_n:] *= np.exp(-np.arange(2 * n - gate_n) / (2 * SR) / 0.04)
    driven = np.tanh(5.0 * sig * env)
    resp = (lambda f: bandpass(f, 90.0, 1800.0 if muted else 3800.0, 2) * peak(f, 1400.0, 1.0, 4.0))
    up = np.fft.irfft(np.fft.rfft(driven) * resp(np.fft.rfftfreq(2 * n, 1.0 / (2 * SR))), 2 * n)
    out = up[::2]
    return out * np.linspace(1, 0, n) ** 0.2


@lru_cache(maxsize=None)
def sub(midi, gate, release=0.08):
    """A round bass: sine with a touch of second harmonic."""
    freq = m2f(midi)
    env = adsr(gate, 0.006, 0.3, 0.8, release)
    t = np.arange(len(env)) / SR
    return (np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(4 * np.pi * freq * t)) * env


# --- drums ------------------------------------------------------------------------------
# Every drum comes out with a peak of 1, so the gains in the songs read as peak levels.

def _unit_peak(x):
    return x / (np.max(np.abs(x)) + 1e-12)


def _sweep(n, f_start, f_end, tau):
    t = np.arange(n) / SR
    f = f_end + (f_start - f_end) * np.exp(-t / tau)
    return np.sin(2 * np.pi * np.cumsum(f) / SR)


@lru_cache(maxsize=None)
def kick(punch=1.0, length=0.45, low=48.0):
    n = samples(length)
    t = np.arange(n) / SR
    body = _sweep(n, 160.0 * punch, low, 0.035) * np.exp(-t / (length / 3.5))
    click = fft_filter(white(n, rng_for("kick", punch)), lambda f: bandpass(f, 1500, 6000), False)
    click *= np.exp(-t / 0.003) * 0.35 * punch
    return _unit_peak(np.tanh(1.6 * (body + click)) * np.clip(t / 0.0007, 0, 1))


@lru_cache(maxsize=None)
def snare(tone=185.0, snappy=1.0, length=0.28):
    n = samples(length)
    t = np.arange(n) / SR
    body = np.sin(2 * np.pi * tone * t) + 0.5 * np.sin(2 * np.pi * tone * 1.8 * t)
    body *= np.exp(-t / 0.05)
    noise = fft_filter(white(n, rng_for("snare", tone)), lambda f: bandpass(f, 900, 7500, 1), False)
    noise *= np.exp(-t / 0.07) * 0.9 * snappy
    return _unit_peak((0.6 * body + noise) * np.clip(t / 0.001, 0, 1))


@lru_cache(maxsize=None)
def clap():
    n = samples(0.3)
    t = np.arange(n) / SR
    noise = fft_filter(white(n, rng_for("clap")), lambda f: bandpass(f, 900, 2600, 2), False)
    env = np.exp(-t / 0.06)
    for k in range(3):  # the first few hands arrive slightly apart
        d = t - 0.009 * k
        env += np.where(d >= 0, np.exp(-np.maximum(d, 0) / 0.004), 0) * 0.8
    return _unit_peak(noise * env * np.clip(t / 0.0008, 0, 1))


@lru_cache(maxsize=None)
def hat(open_=False, tone=1.0):
    length = 0.35 if open_ else 0.06
    n = samples(length)
    t = np.arange(n) / SR
    noise = fft_filter(white(n, rng_for("hat", open_, tone)),
                       lambda f: highpass(f, 6500.0 * tone, 2) * peak(f, 9000, 0.5, 4.0), False)
    return _unit_peak(noise * np.exp(-t / (0.09 if open_ else 0.014)) * np.clip(t / 0.0007, 0, 1))


@lru_cache(maxsize=None)
def shaker():
    n = samples(0.12)
    t = np.arange(n) / SR
    noise = fft_filter(white(n, rng_for("shaker")), lambda f: bandpass(f, 4500, 9500, 2), False)
    return _unit_peak(noise * (t / 0.02) * np.exp(1 - t / 0.02) * 0.8)


@lru_cache(maxsize=None)
def rim():
    n = samples(0.07)
    t = np.arange(n) / SR
    tone = np.sin(2 * np.pi * 1700 * t) * np.exp(-t / 0.008)
    noise = fft_filter(white(n, rng_for("rim")), lambda f: bandpass(f, 2000, 6000), False)
    return _unit_peak((tone + 0.5 * noise * np.exp(-t / 0.003)) * np.clip(t / 0.0005, 0, 1))


@lru_cache(maxsize=None)
def tom(freq, length=0.5):
    n = samples(length)
    t = np.arange(n) / SR
    body = _sweep(n, freq * 1.6, freq, 0.04) * np.exp(-t / (length / 3.0))
    hit = fft_filter(white(n, rng_for("tom", freq)), lambda f: bandpass(f, 300, 3000), False)
    return _unit_peak(body + 0.3 * hit * np.exp(-t / 0.01))


@lru_cache(maxsize=None)
def taiko(freq=62.0, length=1.1):
    """A big barrel drum: deep pitched boom plus the skin's slap."""
    n = samples(length)
    t = np.arange(n) / SR
    boom = _sweep(n, freq * 2.2, freq, 0.05) * np.exp(-t / (length / 4.0))
    slap = fft_filter(white(n, rng_for("taiko", freq)), lambda f: bandpass(f, 150, 1200, 1), False)
    return _unit_peak(np.tanh(1.5 * (boom + 0.6 * slap * np.exp(-t / 0.025))))


@lru_cache(maxsize=None)
def crash(length=2.2, tone=1.0):
    n = samples(length)

    def env(t, f):
        return (highpass(f, 2500.0 * tone, 2) * peak(f, 6000, 1.0, 5.0) *
                np.exp(-t / (length / 4.0)) * lowpass(f, 10000 - 3000 * t / length, 1))

    out = shaped_noise(n, rng_for("crash", length, tone), env, frame=512, hop=128, loop=False)
    t = np.arange(n) / SR
    env = np.exp(-t / (length / 4.0)) * np.clip(t / 0.002, 0, 1) * np.linspace(1, 0, n)
    return _unit_peak(out * env)


def riser(length, lo=400.0, hi=6000.0, seed="riser"):
    """A noise sweep that climbs and swells into the next downbeat."""
    n = samples(length)

    def env(t, f):
        x = np.clip(t / length, 0, 1)
        centre = lo * (hi / lo) ** x
        return np.exp(-0.5 * (np.log2(np.maximum(f, 1) / centre) / 0.7) ** 2) * x ** 2

    out = shaped_noise(n, rng_for(seed, length), env, loop=False)
    return _unit_peak(out * np.linspace(0, 1, n) ** 1.5 * np.linspace(1, 0, n) ** 0.05)
