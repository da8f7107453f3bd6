#!/usr/bin/env python3
"""Writes the game's synthesized sound clips into this folder (run it again to regenerate).

ButtonClick.wav: a 60 ms click, a short falling chirp with a fast decay, 22050 Hz mono 16-bit.
"""
import math
import struct
import wave
from pathlib import Path

RATE = 22050


def write(name, samples):
    path = Path(__file__).with_name(name)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def click():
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


if __name__ == "__main__":
    write("ButtonClick.wav", click())
