"""Signal building blocks for the sound generator: mix buffers, FFT filters, shaped noise,
reverb, echo, limiting and loudness.

Loops are built so they are periodic by construction: mixing wraps past the end, filters and
reverb are circular (FFT over exactly the loop length), and anything with memory is run over
three copies of the loop with the middle copy kept.
"""
import zlib

import numpy as np

SR = 22050


def samples(seconds):
    return int(round(seconds * SR))


def rng_for(*key):
    """A generator seeded from a readable key, so every clip and note is reproducible."""
    return np.random.default_rng(zlib.crc32(repr(key).encode()))


def db(x):
    return 20.0 * np.log10(max(float(x), 1e-12))


def undb(d):
    return 10.0 ** (d / 20.0)


def m2f(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


_NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C#4' -> midi number (C4 = 60)."""
    base = _NOTE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)


def notes(text):
    return [note(n) for n in text.split()]


class Mix:
    """A mono mix buffer. A looping buffer wraps whatever runs past its end back to the start,
    so note tails and echoes carry across the loop point; a one-shot buffer drops them."""

    def __init__(self, n, loop=True):
        self.buf = np.zeros(n)
        self.loop = loop

    def __len__(self):
        return len(self.buf)

    def add(self, start, sig, gain=1.0):
        n = len(self.buf)
        sig = np.asarray(sig) * gain
        if not self.loop:
            start = max(0, start)
            end = min(n, start + len(sig))
            if end > start:
                self.buf[start:end] += sig[: end - start]
            return
        pos = start % n
        while len(sig):
            take = min(n - pos, len(sig))
            self.buf[pos : pos + take] += sig[:take]
            sig = sig[take:]
            pos = 0

    def add_mix(self, other, gain=1.0):
        self.buf += other.buf * gain


# --- frequency responses (magnitude, zero phase) --------------------------------------

def lowpass(f, fc, order=2):
    return 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def highpass(f, fc, order=2):
    with np.errstate(divide="ignore"):
        r = np.where(f > 0, fc / np.maximum(f, 1e-9), np.inf)
    return 1.0 / np.sqrt(1.0 + r ** (2 * order))


def bandpass(f, lo, hi, order=2):
    return highpass(f, lo, order) * lowpass(f, hi, order)


def peak(f, fc, octaves, gain_db):
    """A bell in log frequency: gain_db at fc, falling off over about `octaves`."""
    x = np.log2(np.maximum(f, 1.0) / fc) / octaves
    return undb(gain_db * np.exp(-0.5 * x * x))


def fft_filter(x, response, loop=True):
    """Applies a magnitude response given as a function of frequency. Circular for loops;
    one-shots are zero-padded so nothing wraps."""
    n = len(x)
    m = n if loop else 1 << int(np.ceil(np.log2(n + 4096)))
    bins = np.fft.rfft(x, m)
    f = np.fft.rfftfreq(m, 1.0 / SR)
    return np.fft.irfft(bins * response(f), m)[:n]


# --- noise ------------------------------------------------------------------------------

def shaped_noise(n, rng, envelope, frame=1024, hop=256, loop=True):
    """Noise whose spectrum changes over time: envelope(t, f) gives the magnitude for frame
    centre times t (column) and frequencies f (row). Random-phase frames are overlap-added
    with a Hann window (constant power at a quarter-frame hop); loops wrap the frames."""
    if loop:
        # frames spread evenly round the loop; the hop is within a sample of `hop`
        count = max(1, int(round(n / hop)))
        start = np.round(np.arange(count) * n / count).astype(int)
    else:
        count = n // hop + frame // hop
        start = np.arange(count) * hop - (frame - hop)
    centre = (start + frame / 2.0)
    t = ((centre % n) if loop else centre)[:, None] / SR
    f = np.fft.rfftfreq(frame, 1.0 / SR)[None, :]
    mag = np.broadcast_to(envelope(t, f), (count, f.shape[1]))
    phase = rng.uniform(0.0, 2.0 * np.pi, mag.shape)
    grains = np.fft.irfft(mag * np.exp(1j * phase), frame, axis=1) * np.hanning(frame)[None, :]
    idx = start[:, None] + np.arange(frame)[None, :]
    if loop:
        idx %= n
        out = np.bincount(idx.ravel(), weights=grains.ravel(), minlength=n)
    else:
        keep = (idx >= 0) & (idx < n)
        out = np.bincount(idx[keep], weights=grains[keep], minlength=n)
    return out / (np.sqrt(np.mean(out ** 2)) + 1e-12)


def white(n, rng):
    return rng.standard_normal(n)


# --- envelopes --------------------------------------------------------------------------

def fade(x, fade_in=0.003, fade_out=0.01):
    """Raised-cosine ends so a one-shot starts and finishes at exactly zero."""
    x = x.copy()
    a, b = max(2, samples(fade_in)), max(2, samples(fade_out))
    x[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, a))
    x[-b:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, b))
    return x


def adsr(gate, attack, decay, sustain, release):
    """An envelope `gate` seconds long plus its release tail."""
    n_gate, n_rel = max(1, samples(gate)), max(1, samples(release))
    t = np.arange(n_gate) / SR
    rise = np.clip(t / max(attack, 1e-4), 0.0, 1.0)
    fall = sustain + (1.0 - sustain) * np.exp(-np.maximum(t - attack, 0.0) / max(decay, 1e-4))
    on = np.where(t < attack, rise, fall)
    last = on[-1]
    off = last * np.exp(-np.arange(n_rel) / SR / (release / 5.0))
    off *= np.linspace(1.0, 0.0, n_rel)  # reach true zero
    return np.concatenate([on, off])


def periodic_lfo(n, rng, cycles, depth=1.0):
    """A smooth random wobble made of sines with whole cycle counts, so it repeats exactly
    every n samples. Returns values centred on 0 with peak roughly `depth`."""
    t = np.arange(n) / n
    out = np.zeros(n)
    for c in cycles:
        out += np.sin(2.0 * np.pi * (c * t + rng.uniform())) / np.sqrt(c)
    return depth * out / (np.max(np.abs(out)) + 1e-12)


# --- space ------------------------------------------------------------------------------

def reverb_ir(rng, t60, length=None, bright=6000.0, dark=1200.0, predelay=0.015):
    """A diffuse hall tail: noise decaying by 60 dB over t60, losing its highs as it fades."""
    length = length or t60 * 1.1
    n = samples(length)
    pre = samples(predelay)

    def env(t, f):
        fc = dark + (bright - dark) * np.exp(-t / (t60 / 4.0))
        return 10.0 ** (-3.0 * t / t60) * lowpass(f, fc, 1) * highpass(f, 120.0, 1)

    tail = shaped_noise(n, rng, env, loop=False)
    tail *= 10.0 ** (-3.0 * np.arange(n) / SR / t60)
    tail[: samples(0.01)] *= np.linspace(0.0, 1.0, samples(0.01))
    ir = np.concatenate([np.zeros(pre), tail])
    return ir / np.sqrt(np.sum(ir ** 2))


def convolve(x, ir, loop=True):
    """Circular convolution for loops (the tail wraps into the head); for one-shots the
    result is longer than x by the tail."""
    if loop:
        assert len(ir) <= len(x)
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(ir, len(x)), len(x))
    m = 1 << int(np.ceil(np.log2(len(x) + len(ir))))
    return np.fft.irfft(np.fft.rfft(x, m) * np.fft.rfft(ir, m), m)[: len(x) + len(ir) - 1]


def echo(x, delay, feedback, repeats=6, tone=3000.0, loop=True):
    """Repeating echoes (wet only), each one a little darker, computed as one frequency
    response so loops stay circular."""
    n = len(x)
    m = n if loop else 1 << int(np.ceil(np.log2(n + samples(delay * repeats) + 1024)))
    f = np.fft.rfftfreq(m, 1.0 / SR)
    lp = lowpass(f, tone, 1)
    h = np.zeros_like(f, dtype=complex)
    for k in range(1, repeats + 1):
        h += (feedback ** (k - 1)) * lp ** k * np.exp(-2j * np.pi * f * delay * k)
    y = np.fft.irfft(np.fft.rfft(x, m) * h, m)
    return y if loop else y[: n + samples(delay * repeats)]


# --- dynamics ---------------------------------------------------------------------------

def _sliding(x, w, op, loop):
    pad = np.pad(x, (w, w), mode="wrap" if loop else "edge")
    view = np.lib.stride_tricks.sliding_window_view(pad, 2 * w + 1)
    return op(view, axis=1)


def limit(x, ceiling, loop=True, window=0.005):
    """Look-ahead peak limiter. The needed gain is first held at its minimum over +-window,
    then smoothed over the same span, so every sample ends at or under the ceiling while
    the gain moves smoothly (no clicks, little distortion)."""
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-12))
    if need.min() >= 1.0:
        return x
    w = samples(window)
    held = _sliding(need, w, np.min, loop)
    pad = np.pad(held, (w, w), mode="wrap" if loop else "edge")
    gain = np.convolve(pad, np.ones(2 * w + 1) / (2 * w + 1), mode="valid")
    return x * gain


def rms(x):
    return float(np.sqrt(np.mean(np.asarray(x) ** 2)))


def set_rms(x, target_db):
    return x * undb(target_db) / (rms(x) + 1e-12)


def set_peak(x, target_db):
    return x * undb(target_db) / (np.max(np.abs(x)) + 1e-12)


def master_loop(x, rms_db, ceiling_db=-2.0):
    """Loudness for loops and music: a DC/rumble cut, then level and limiting alternated
    until the RMS sits on target with every peak under the ceiling."""
    x = fft_filter(x - np.mean(x), lambda f: highpass(f, 25.0, 2))
    for _ in range(4):
        x = limit(set_rms(x, rms_db), undb(ceiling_db))
    return x


def master_oneshot(x, peak_db=-3.0, fade_in=0.002, fade_out=0.02):
    x = fft_filter(x, lambda f: highpass(f, 25.0, 2), loop=False)
    return set_peak(fade(x, fade_in, fade_out), peak_db)


def tiled(x, process):
    """Runs a process with memory over three copies of a loop and keeps the middle, so the
    result is periodic too (the process's memory must be shorter than the loop)."""
    n = len(x)
    return process(np.concatenate([x, x, x]))[n : 2 * n]
