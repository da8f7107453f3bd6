#!/usr/bin/env python3
"""Writes the game's sound clips into this folder, and clips.json, the list of them. Run it again
to rebuild them (the output is the same every time):

    python3 content/audio/make_clips.py

Every sound is synthesised here from sines, noise, filters and plucked delay lines; nothing is
recorded or sampled. All clips are 22050 Hz mono 16-bit WAV. A loop is seamless: its partials
run a whole number of cycles per loop, its noise is filtered round the loop, and notes that ring
past its end are folded back onto its start.

clips.json lists each clip with the mixer group it plays through ("Music" for the audio
manager's music mixer, "Effects" for everything else), whether it loops, its length and what it
is; the engine's tests load every clip it names.
"""
import json
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
TAU = 2.0 * math.pi
HERE = Path(__file__).resolve().parent


# ---------------------------------------------------------------------------------------------
# Building blocks

def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def mix_into(buf, start, samples, gain=1.0, wrap=False):
    """Adds samples into buf from index start; with wrap the overflow folds onto the start."""
    n = len(buf)
    for i, s in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        if j >= 0:
            buf[j] += gain * s


def white(n, rng):
    return [2.0 * rng.random() - 1.0 for _ in range(n)]


def lowpass(xs, cutoff, loop=False):
    """One-pole low-pass; with loop the filter runs round the loop once first, so the result
    is itself seamless."""
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    if loop:
        for x in xs:
            y += a * (x - y)
    out = []
    for x in xs:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(xs, cutoff, loop=False):
    return [x - y for x, y in zip(xs, lowpass(xs, cutoff, loop))]


def bandpass(xs, freq, q, loop=False):
    """Band-pass biquad with 0 dB at the centre."""
    w = TAU * freq / RATE
    alpha = math.sin(w) / (2.0 * q)
    a0 = 1.0 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for _ in range(2 if loop else 1):
        out = []
        for x in xs:
            y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, x
            y2, y1 = y1, y
            out.append(y)
    return out


def decay(n, per_second, attack=0.002):
    """An envelope: a short linear attack, then an exponential fall."""
    rise = max(1, frames(attack))
    return [min(1.0, i / rise) * math.exp(-per_second * i / RATE) for i in range(n)]


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def normalise(xs, peak):
    top = max(abs(x) for x in xs) or 1.0
    return [x * peak / top for x in xs]


def fade_out(xs, seconds):
    n = min(len(xs), frames(seconds))
    for i in range(n):
        xs[len(xs) - n + i] *= 1.0 - (i + 1) / n
    return xs


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def partials(freq, seconds, parts, per_second, attack=0.002, phase=0.0):
    """A struck tone: partials (ratio, amplitude, extra decay per second)."""
    n = frames(seconds)
    out = [0.0] * n
    for ratio, amp, extra in parts:
        f = freq * ratio
        if f >= RATE / 2:
            continue
        k = per_second + extra
        for i in range(n):
            out[i] += amp * math.sin(TAU * f * i / RATE + phase) * math.exp(-k * i / RATE)
    rise = max(1, frames(attack))
    for i in range(min(n, rise)):
        out[i] *= i / rise
    return out


def saw_table(freq, size=2048):
    """One period of a band-limited saw for `freq` (harmonics below 5 kHz)."""
    count = max(1, min(24, int(5000.0 / freq)))
    return [sum(math.sin(TAU * k * i / size) / k for k in range(1, count + 1)) * 0.6 for i in range(size)]


def oscillator(table, freq, n, start_phase=0.0):
    size = len(table)
    step = freq * size / RATE
    p = start_phase * size
    out = []
    for _ in range(n):
        out.append(table[int(p) % size])
        p += step
    return out


def pluck(freq, seconds, rng, brightness=0.5, damping=0.996):
    """A plucked string (a delay line of noise, averaged as it goes round)."""
    period = max(2, int(round(RATE / freq)))
    line = lowpass(white(period, rng), 1000.0 + 6000.0 * brightness)
    rise = frames(0.003)
    out = []
    for i in range(frames(seconds)):
        j = i % period
        s = line[j]
        out.append(s * min(1.0, i / rise))
        line[j] = damping * 0.5 * (s + line[(j + 1) % period])
    return out


def envelope_adsr(n, attack, release, hold):
    a, r, h = frames(attack), frames(release), frames(hold)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / max(1, a))
        elif i < h:
            out.append(1.0)
        elif i < h + r:
            out.append(1.0 - (i - h) / max(1, r))
        else:
            out.append(0.0)
    return out


def thump(low, high, sweep, fall, seconds, attack_frames):
    """A thud whose pitch falls from low + high to low (by exp(-sweep t)) as it dies away by
    exp(-fall t)."""
    out = []
    phase = 0.0
    for i in range(frames(seconds)):
        t = i / RATE
        phase += TAU * (low + high * math.exp(-t * sweep)) / RATE
        out.append(math.sin(phase) * math.exp(-t * fall) * min(1.0, i / attack_frames))
    return out


# ---------------------------------------------------------------------------------------------
# User interface and rewards

def button_click():
    """A 60 ms click: a short falling chirp (2400 to 800 Hz) with a fast decay."""
    n = int(RATE * 0.06)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        freq = 2400.0 - 1600.0 * (i / n)
        phase += 2.0 * math.pi * freq / RATE
        envelope = math.exp(-t * 70.0) * min(1.0, i / 20.0)
        out.append(0.6 * envelope * math.sin(phase))
    return out


BELL = [(1.0, 1.0, 0.0), (2.0, 0.45, 4.0), (3.01, 0.22, 9.0), (4.16, 0.12, 14.0), (5.43, 0.06, 20.0)]


def gold_jingle():
    """Coins: two bright bell strikes a fourth apart (B5 then E6, 90 ms later) over a short
    metallic shimmer, ringing out over 0.6 s."""
    rng = random.Random(11)
    out = silence(0.6)
    mix_into(out, 0, partials(midi(83), 0.6, BELL, 7.0), 0.8)
    mix_into(out, frames(0.09), partials(midi(88), 0.51, BELL, 6.0), 1.0)
    shimmer = times(bandpass(white(frames(0.25), rng), 6500.0, 2.0), decay(frames(0.25), 18.0))
    mix_into(out, 0, shimmer, 0.8)
    return normalise(fade_out(out, 0.05), 0.85)


def reward_jingle():
    """A reward: a quick rising arpeggio C5 E5 G5 C6 of bell notes, the last held with a little
    vibrato under a sparkle, then a soft C major chord below it; 1.2 s."""
    rng = random.Random(12)
    out = silence(1.2)
    notes = [72, 76, 79, 84]
    for k, note in enumerate(notes):
        start = frames(0.085 * k)
        length = 1.2 - 0.085 * k
        strike = partials(midi(note), length, BELL, 5.0 if k == 3 else 9.0)
        if k == 3:
            strike = [s * (1.0 + 0.05 * math.sin(TAU * 6.0 * i / RATE)) for i, s in enumerate(strike)]
        mix_into(out, start, strike, 0.7 + 0.1 * k)
    chord_start = frames(0.34)
    for note in (60, 64, 67):
        n = len(out) - chord_start
        tone = [math.sin(TAU * midi(note) * i / RATE) * 0.5 + 0.2 * math.sin(TAU * 2 * midi(note) * i / RATE) for i in range(n)]
        mix_into(out, chord_start, times(tone, envelope_adsr(n, 0.05, 0.6, 0.2)), 0.25)
    sparkle = times(bandpass(white(frames(0.5), rng), 7000.0, 3.0), decay(frames(0.5), 7.0, attack=0.03))
    mix_into(out, frames(0.26), sparkle, 0.6)
    return normalise(fade_out(out, 0.08), 0.85)


# ---------------------------------------------------------------------------------------------
# Destruction

def chunk_fracture():
    """A chunk cracking off: a bright noise snap with two stony clicks (1.8 and 2.9 kHz) and a
    low knock under it, gone in 0.3 s."""
    rng = random.Random(21)
    n = frames(0.3)
    out = times(highpass(white(n, rng), 900.0), decay(n, 35.0, attack=0.0005))
    mix_into(out, 0, partials(1800.0, 0.3, [(1.0, 0.5, 0.0), (1.61, 0.35, 10.0)], 55.0, attack=0.0005))
    mix_into(out, 0, partials(180.0, 0.3, [(1.0, 0.9, 0.0), (2.3, 0.3, 10.0)], 25.0, attack=0.001))
    return normalise(out, 0.9)


def chunk_break():
    """A prop giving way: a heavy thump falling from 70 to 45 Hz, a crunch of low noise, and
    about thirty small debris clicks scattered over the next 0.8 s, each quieter than the last."""
    rng = random.Random(22)
    n = frames(1.0)
    out = [0.9 * s for s in thump(45.0, 25.0, 6.0, 7.0, 1.0, 30)]
    crunch = times(lowpass(white(n, rng), 1200.0), decay(n, 5.0, attack=0.003))
    mix_into(out, 0, crunch, 1.6)
    for k in range(30):
        at = 0.04 + 0.76 * (k / 30.0) ** 1.3 + 0.02 * rng.random()
        grain = times(bandpass(white(frames(0.04), rng), 1500.0 + 3000.0 * rng.random(), 4.0), decay(frames(0.04), 90.0))
        mix_into(out, frames(at), grain, 1.5 * (1.0 - k / 34.0))
    return normalise(fade_out(out, 0.1), 0.9)


# ---------------------------------------------------------------------------------------------
# The road run (the names its car controller plays)

def road_noise(seconds, seed, signal):
    rng = random.Random(seed)
    out = []
    for i in range(frames(seconds)):
        out.append(max(-1.0, min(1.0, signal(i / RATE, 2.0 * rng.random() - 1.0))))
    return out


def skrejet():
    """Scraping along a wall: rasping low noise, its loudness shaken at 37 Hz, 0.7 s."""
    low = [0.0]

    def signal(t, noise):
        low[0] += (noise - low[0]) * 0.35
        rasp = 0.6 + 0.4 * math.sin(TAU * 37.0 * t)
        return low[0] * rasp * 0.9 * min(1.0, (0.7 - t) * 8.0)

    return road_noise(0.7, 3, signal)


def bum():
    """A figure knocked over: a 70 Hz thud with a little noise, 0.35 s."""
    return fade_out(road_noise(0.35, 5, lambda t, noise: (math.sin(TAU * 70.0 * t) * 0.9 + noise * 0.15) * math.exp(-t * 12.0)), 0.05)


def explo():
    """An explosion: a second of rumbling low noise over a 48 Hz boom."""
    low = [0.0]

    def signal(t, noise):
        low[0] += (noise - low[0]) * 0.12
        return (low[0] * 2.2 + math.sin(TAU * 48.0 * t) * 0.4) * math.exp(-t * 3.5)

    return fade_out(road_noise(1.0, 7, signal), 0.05)


def obstacle():
    """Crashing into an obstacle: a metallic ring (420, 690, 1130 Hz) struck by a noise burst,
    0.45 s."""
    def signal(t, noise):
        ring = math.sin(TAU * 420.0 * t) * 0.4 + math.sin(TAU * 690.0 * t) * 0.3 + math.sin(TAU * 1130.0 * t) * 0.2
        return (ring + noise * math.exp(-t * 40.0)) * math.exp(-t * 7.0)

    return fade_out(road_noise(0.45, 9, signal), 0.05)


# ---------------------------------------------------------------------------------------------
# Water

def water_enter():
    """Entering water: a dull whump (90 Hz), a rush of noise whose brightness drains away as it
    falls, and a dozen bubbles (short rising chirps, 500 to 1600 Hz) over the next 0.7 s."""
    rng = random.Random(31)
    n = frames(0.9)
    rush = white(n, rng)
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        t = i / RATE
        cutoff = 300.0 + 4500.0 * math.exp(-t * 5.0)
        a = 1.0 - math.exp(-TAU * cutoff / RATE)
        y += a * (rush[i] - y)
        out[i] = y * min(1.0, i / frames(0.008)) * math.exp(-t * 3.5)
    mix_into(out, 0, partials(90.0, 0.4, [(1.0, 1.0, 0.0)], 9.0, attack=0.004), 0.5)
    for _ in range(12):
        at = 0.08 + 0.6 * rng.random()
        f0 = 500.0 + 1100.0 * rng.random()
        length = 0.03 + 0.04 * rng.random()
        m = frames(length)
        bubble = []
        phase = 0.0
        for i in range(m):
            phase += TAU * f0 * (1.0 + 0.6 * i / m) / RATE
            bubble.append(math.sin(phase) * math.sin(math.pi * i / m))
        mix_into(out, frames(at), bubble, 0.25 * (1.0 - at))
    return normalise(fade_out(out, 0.1), 0.85)


# ---------------------------------------------------------------------------------------------
# The vehicle (loops of one second, played with pitch and level by the vehicle's sound)

def engine_loop():
    """The engine note at pitch 1 (about 1800 rpm): 60 exhaust pulses a second, each a damped
    pair of resonances (110 and 260 Hz) with a puff of noise, every fourth pulse a little
    stronger, over a 30 Hz rumble; low-passed at 1.8 kHz. The engine sound plays it from pitch
    0.55 at idle to 2.1 at the redline."""
    rng = random.Random(41)
    n = RATE
    out = [0.0] * n
    pulse_len = frames(0.05)
    for k in range(60):
        start = k * RATE / 60.0
        first = int(math.ceil(start))
        strength = 1.0 + 0.18 * math.cos(TAU * k / 4.0)
        puff = white(pulse_len, rng)
        pulse = []
        for i in range(pulse_len):
            tau = (first + i - start) / RATE
            body = math.sin(TAU * 110.0 * tau) + 0.5 * math.sin(TAU * 260.0 * tau + 1.0)
            pulse.append(strength * (math.exp(-tau * 90.0) * body + 0.35 * puff[i] * math.exp(-tau * 300.0)))
        mix_into(out, first, pulse, 1.0, wrap=True)
    for i in range(n):
        out[i] += 0.25 * math.sin(TAU * 30.0 * i / RATE)
    return normalise(lowpass(out, 1800.0, loop=True), 0.8)


def tyre_screech():
    """A tyre squealing: a 1050 Hz whine with its second and third harmonics, wavering by a few
    dozen hertz at 6 and 13 Hz, its loudness shaken slowly, over a hiss of band-passed noise."""
    rng = random.Random(42)
    n = RATE
    hiss = bandpass(white(n, rng), 2500.0, 1.2, loop=True)
    out = []
    for i in range(n):
        t = i / RATE
        phase = TAU * 1050.0 * t - (35.0 / 6.0) * math.cos(TAU * 6.0 * t) - (20.0 / 13.0) * math.cos(TAU * 13.0 * t)
        level = 0.75 + 0.15 * math.sin(TAU * 3.0 * t) + 0.1 * math.sin(TAU * 7.0 * t + 0.5)
        whine = math.sin(phase) + 0.35 * math.sin(2.0 * phase) + 0.12 * math.sin(3.0 * phase)
        out.append(level * whine + 0.5 * hiss[i])
    return normalise(out, 0.7)


def boost_loop():
    """The boost: a rush of band-passed noise round 900 Hz breathing at 4 Hz, a low roar below
    it and a thin 1.6 kHz whine."""
    rng = random.Random(43)
    n = RATE
    rush = bandpass(white(n, rng), 900.0, 0.7, loop=True)
    roar = lowpass(white(n, rng), 300.0, loop=True)
    out = []
    for i in range(n):
        t = i / RATE
        breath = 0.8 + 0.2 * math.sin(TAU * 4.0 * t)
        whine = math.sin(TAU * 1600.0 * t - 4.0 * math.cos(TAU * 5.0 * t))
        out.append(breath * rush[i] + 1.5 * roar[i] + 0.12 * whine)
    return normalise(out, 0.7)


def impact_light():
    """A light knock of the car body: a thud sweeping from 110 to 70 Hz, a short burst of dull
    noise and a plastic tick at 600 Hz, 0.3 s."""
    rng = random.Random(44)
    n = frames(0.3)
    out = thump(70.0, 40.0, 30.0, 18.0, 0.3, 20)
    mix_into(out, 0, times(lowpass(white(n, rng), 900.0), decay(n, 40.0, attack=0.0005)), 1.5)
    mix_into(out, 0, partials(600.0, 0.3, [(1.0, 0.3, 0.0), (2.7, 0.1, 20.0)], 50.0, attack=0.0005))
    return normalise(out, 0.9)


def impact_heavy():
    """A crash: a deep 60 Hz thump, a bright burst of noise, bent metal ringing (five
    inharmonic partials from 310 Hz to 2.4 kHz, dying at different rates) and a tinkle of small
    high pings in the first half second; 0.9 s."""
    rng = random.Random(45)
    n = frames(0.9)
    out = partials(60.0, 0.9, [(1.0, 1.0, 0.0), (1.5, 0.4, 4.0)], 6.0, attack=0.002)
    burst = times(highpass(white(n, rng), 500.0), decay(n, 9.0, attack=0.0005))
    mix_into(out, 0, [math.tanh(2.5 * s) for s in burst], 0.9)
    metal = [(1.0, 0.5, 0.0), (2.39, 0.4, 1.0), (3.83, 0.3, 2.0), (5.69, 0.25, 3.5), (7.71, 0.2, 5.0)]
    mix_into(out, 0, partials(310.0, 0.9, metal, 4.0, attack=0.001), 0.6)
    for _ in range(14):
        at = 0.03 + 0.45 * rng.random()
        mix_into(out, frames(at), partials(3000.0 + 4000.0 * rng.random(), 0.08, [(1.0, 1.0, 0.0)], 60.0), 0.12)
    return normalise(fade_out(out, 0.1), 0.95)


# ---------------------------------------------------------------------------------------------
# Music (loops)

def menu_music():
    """The menu's loop, 8 s: 120 beats a minute, four bars of A minor, F, C and G as a warm pad
    of two detuned saws each note, a bass on the first and third beat, and a plucked arpeggio in
    eighth notes on top; quiet and unhurried."""
    rng = random.Random(51)
    n = frames(8.0)
    beat = 0.5
    out = [0.0] * n
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]  # Am F C G
    for bar, chord in enumerate(chords):
        start = frames(bar * 4 * beat)
        length = 4 * beat + 0.5
        m = frames(length)
        env = envelope_adsr(m, 0.35, 0.5, 4 * beat)
        for note in chord:
            f = midi(note)
            table = saw_table(f)
            voice = [a + b for a, b in zip(oscillator(table, f * 1.003, m), oscillator(table, f * 0.997, m, 0.37))]
            mix_into(out, start, times(lowpass(voice, 1400.0), env), 0.07, wrap=True)
        for hit in (0, 2):
            bass = partials(midi(chord[0] - 12), 1.2, [(1.0, 1.0, 0.0), (2.0, 0.3, 3.0)], 2.5, attack=0.01)
            mix_into(out, start + frames(hit * beat), bass, 0.3, wrap=True)
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for step, which in enumerate(pattern):
            note = chord[which] + 12
            mix_into(out, start + frames(step * beat / 2), pluck(midi(note), 0.9, rng, 0.4, 0.993), 0.22, wrap=True)
    return normalise(out, 0.5)


def stage_music():
    """The stage's loop, 6.4 s: 150 beats a minute, four bars in E minor (E, C, D, B) driven by
    a kick on every beat, a snare on two and four and off-beat hi-hats, a bass line in eighth
    notes and short synth stabs on the off-beats."""
    rng = random.Random(52)
    beat = 0.4
    n = frames(16 * beat)
    out = [0.0] * n
    roots = [40, 36, 38, 35]  # E2 C2 D2 B1
    stabs = [(64, 67, 71), (64, 67, 72), (66, 69, 74), (63, 66, 71)]
    kick = thump(45.0, 90.0, 35.0, 11.0, 0.3, 1)
    snare_len = frames(0.2)
    for bar in range(4):
        bar_start = frames(bar * 4 * beat)
        for b in range(4):
            at = bar_start + frames(b * beat)
            mix_into(out, at, kick, 0.8, wrap=True)
            if b in (1, 3):
                snare = times(bandpass(white(snare_len, rng), 1800.0, 0.8), decay(snare_len, 16.0, attack=0.0005))
                mix_into(out, at, snare, 1.1, wrap=True)
                mix_into(out, at, partials(190.0, 0.2, [(1.0, 1.0, 0.0)], 25.0), 0.25, wrap=True)
            hat = times(highpass(white(frames(0.05), rng), 6000.0), decay(frames(0.05), 70.0, attack=0.0005))
            mix_into(out, at + frames(beat / 2), hat, 0.5, wrap=True)
        root = midi(roots[bar])
        table = saw_table(root)
        for e in range(8):
            octave = 2.0 if e % 2 == 1 else 1.0
            m = frames(beat / 2)
            tone = oscillator(table, root * octave, m)
            mix_into(out, bar_start + frames(e * beat / 2), times(lowpass(tone, 700.0), envelope_adsr(m, 0.005, 0.05, beat / 2 - 0.06)), 0.35, wrap=True)
        for b in range(4):
            m = frames(0.14)
            stab = [0.0] * m
            for note in stabs[bar]:
                f = midi(note)
                stab = [s + v for s, v in zip(stab, oscillator(saw_table(f), f, m))]
            stab = times(lowpass(stab, 2200.0), decay(m, 14.0, attack=0.003))
            mix_into(out, bar_start + frames(b * beat + beat / 2), stab, 0.12, wrap=True)
    return normalise(out, 0.7)


# ---------------------------------------------------------------------------------------------
# The list of clips

CLIPS = [
    # name, mixer group, loops, made by
    ("ButtonClick", "Effects", False, button_click),
    ("GoldJingle", "Effects", False, gold_jingle),
    ("RewardJingle", "Effects", False, reward_jingle),
    ("ChunkFracture", "Effects", False, chunk_fracture),
    ("ChunkBreak", "Effects", False, chunk_break),
    ("skrejet", "Effects", False, skrejet),
    ("bum", "Effects", False, bum),
    ("explo", "Effects", False, explo),
    ("obstacle", "Effects", False, obstacle),
    ("WaterEnter", "Effects", False, water_enter),
    ("EngineLoop", "Effects", True, engine_loop),
    ("TyreScreech", "Effects", True, tyre_screech),
    ("BoostLoop", "Effects", True, boost_loop),
    ("ImpactLight", "Effects", False, impact_light),
    ("ImpactHeavy", "Effects", False, impact_heavy),
    ("MenuMusic", "Music", True, menu_music),
    ("StageMusic", "Music", True, stage_music),
]


def write(name, samples):
    path = HERE / (name + ".wav")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def main():
    listing = []
    for name, group, loop, make in CLIPS:
        samples = make()
        write(name, samples)
        listing.append({
            "name": name,
            "group": group,
            "loop": loop,
            "seconds": round(len(samples) / RATE, 3),
            "what": " ".join(make.__doc__.split()),
        })
        print(f"{name}.wav  {len(samples) / RATE:5.2f} s  {group}{'  loop' if loop else ''}")
    with open(HERE / "clips.json", "w", encoding="utf-8") as f:
        json.dump({"rate": RATE, "clips": listing}, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
