"""A small looping sequencer: bars and beats to sample positions, and named stems that are
processed (filter, echo, reverb, pumping) before they are summed."""
import numpy as np

from dsp import SR, Mix, convolve, echo, fft_filter, reverb_ir, rng_for


class Song:
    def __init__(self, name, bpm, bars, beats_per_bar=4):
        self.name = name
        self.bpm = bpm
        self.bars = bars
        self.bpb = beats_per_bar
        self.beat = 60.0 / bpm
        # the loop is exactly `bars` long, so its end is the next downbeat
        self.n = int(round(bars * beats_per_bar * self.beat * SR))
        self.stems = {}

    def seconds(self, beats):
        return beats * self.beat

    def pos(self, bar, beat=0.0):
        return int(round((bar * self.bpb + beat) * self.beat * SR))

    def stem(self, name):
        if name not in self.stems:
            self.stems[name] = Mix(self.n, loop=True)
        return self.stems[name]

    def play(self, stem, bar, beat, sig, gain=1.0):
        self.stem(stem).add(self.pos(bar, beat), sig, gain)

    def pump(self, depth=0.6, release=0.18, curve=2.0):
        """A gain that ducks on every beat and recovers, like a compressor keyed by the
        kick. Periodic per beat, so the loop point is untouched."""
        t = np.arange(self.n) / SR
        since = np.mod(t, self.beat)
        rec = np.clip(since / release, 0.0, 1.0) ** curve
        attack = np.clip(since / 0.004, 0.0, 1.0)
        return 1.0 - depth * (1.0 - rec) * attack - depth * (1.0 - attack)

    def mixdown(self, buses, reverb=None):
        """buses: {stem: dict(gain, tone=response, echo=(delay_beats, feedback, tone),
        send=reverb amount, duck=gain curve)}. reverb: (t60, gain) for one shared hall."""
        dry = np.zeros(self.n)
        send = np.zeros(self.n)
        for name, opts in buses.items():
            if name not in self.stems:
                continue
            x = self.stems[name].buf * opts.get("gain", 1.0)
            if "tone" in opts:
                x = fft_filter(x, opts["tone"])
            if "echo" in opts:
                beats, fb, tone = opts["echo"]
                x = x + echo(x, self.seconds(beats), fb, tone=tone) * opts.get("echo_gain", 0.35)
            if "duck" in opts:
                x = x * opts["duck"]
            dry += x
            send += x * opts.get("send", 0.0)
        if reverb:
            t60, gain = reverb
            ir = reverb_ir(rng_for(self.name, "hall"), t60)
            dry += convolve(send, ir) * gain
        return dry
