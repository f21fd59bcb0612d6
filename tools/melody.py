#!/usr/bin/env python3
"""melody.py: plays a score of notes into a 16-bit WAV file, a tiny synthesiser for
the game's music loops and jingles.

A score (assets/sounds/**/<name>.json):
  {"bpm": 132, "beats": 32, "loop": true, "stereo": true,
   "tracks": [{"instrument": "lead", "gain": 0.4, "pan": -0.2, "octave": 0,
               "notes": "C5:1 E5:0.5 G5:0.5 r:1 C4+E4+G4:2 ..."}]}
  A note is PITCH:BEATS (PITCH like C4, F#5, Bb3; "r" a rest; pitches joined by "+"
  sound together; "|" is ignored, to mark bars). Each track's notes follow each
  other from beat 0; "beats" is the length of the piece. With "loop" the piece is
  exactly that long and the tails of the last notes wrap round to its start, so it
  repeats without a seam; without it, the file runs on until the last tail ends.
  Instruments: lead, bell, pluck, bass, pad, organ, kick, snare, hat, clap.
Usage: melody.py SCORE OUT.wav
Depends on: the standard library only.
"""
import array
import json
import math
import random
import re
import sys
import wave

RATE = 44100
NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(pitch):
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", pitch)
    if not m:
        raise ValueError(f"bad pitch {pitch!r}")
    n = NOTE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)] + 12 * (int(m.group(3)) + 1)
    return 440.0 * 2 ** ((n - 69) / 12)


def parse(notes):
    out, beat = [], 0.0
    for tok in notes.split():
        if tok == "|":
            continue
        pitch, _, length = tok.partition(":")
        length = float(length or 1)
        if pitch != "r":
            out.append((beat, length, [freq(p) for p in pitch.split("+")]))
        beat += length
    return out, beat


# Each instrument: (wave(phase, t, f), attack s, decay-to-sustain s, sustain level,
# release s, extra tail s). Waves take the phase in cycles.
def w_sine(p, t, f):
    return math.sin(2 * math.pi * p)


def w_soft_square(p, t, f):
    s = math.sin(2 * math.pi * p)
    return (s + math.sin(6 * math.pi * p) / 3 + math.sin(10 * math.pi * p) / 5) * 0.8


def w_bell(p, t, f):
    return (math.sin(2 * math.pi * p) + 0.5 * math.sin(2 * math.pi * p * 2.76) * math.exp(-t * 6)
            + 0.3 * math.sin(2 * math.pi * p * 5.4) * math.exp(-t * 10))


def w_triangle(p, t, f):
    x = p % 1.0
    return 4 * x - 1 if x < 0.5 else 3 - 4 * x


def w_saw_soft(p, t, f):
    return sum(math.sin(2 * math.pi * p * k) / k for k in range(1, 6)) * 0.6


def w_organ(p, t, f):
    return (math.sin(2 * math.pi * p) + 0.5 * math.sin(4 * math.pi * p) + 0.25 * math.sin(8 * math.pi * p)) * 0.6


INSTR = {
    "lead": (w_soft_square, 0.01, 0.08, 0.7, 0.06, 0.06),
    "bell": (w_bell, 0.002, 0.5, 0.0, 0.3, 0.6),
    "pluck": (w_triangle, 0.003, 0.25, 0.0, 0.05, 0.15),
    "bass": (w_triangle, 0.005, 0.15, 0.6, 0.05, 0.05),
    "pad": (w_saw_soft, 0.08, 0.2, 0.6, 0.15, 0.15),
    "organ": (w_organ, 0.01, 0.05, 0.8, 0.05, 0.05),
}
DRUMS = ("kick", "snare", "hat", "clap")


def render_note(instr, f, dur):
    """Mono samples of one note of `dur` seconds (plus its tail)."""
    if instr in DRUMS:
        return render_drum(instr)
    wavef, att, dec, sus, rel, tail = INSTR[instr]
    n = int((dur + tail) * RATE)
    out = array.array("f", bytes(4 * n))
    vib = 5.5 if instr == "lead" else 0.0
    phase = 0.0
    for i in range(n):
        t = i / RATE
        if t < att:
            env = t / att
        elif t < att + dec:
            env = 1 - (1 - sus) * (t - att) / dec if sus > 0 else math.exp(-(t - att) * 3 / dec)
        else:
            env = sus if sus > 0 else math.exp(-3 - (t - att - dec) * 3 / max(dec, 0.05))
        if t > dur:
            env *= max(0.0, 1 - (t - dur) / max(tail, 1e-3))
        ff = f * (1 + 0.004 * math.sin(2 * math.pi * vib * t)) if vib and t > 0.12 else f
        phase += ff / RATE
        out[i] = wavef(phase, t, f) * env
    return out


def render_drum(kind):
    rnd = random.Random(kind)
    if kind == "kick":
        n = int(0.25 * RATE)
        out = array.array("f", bytes(4 * n))
        phase = 0.0
        for i in range(n):
            t = i / RATE
            phase += (50 + 110 * math.exp(-t * 30)) / RATE
            out[i] = math.sin(2 * math.pi * phase) * math.exp(-t * 14)
        return out
    length, decay, tone = {"snare": (0.18, 22, 190), "hat": (0.05, 70, 0), "clap": (0.15, 25, 0)}[kind]
    n = int(length * RATE)
    out = array.array("f", bytes(4 * n))
    prev = 0.0
    for i in range(n):
        t = i / RATE
        noise = rnd.uniform(-1, 1)
        if kind == "hat":
            hp = noise - prev  # a crude high-pass keeps the hiss bright
            prev = noise
            noise = hp * 0.6
        env = math.exp(-t * decay)
        if kind == "clap":
            env *= 1.0 if (t % 0.012) < 0.008 or t > 0.03 else 0.3
        body = math.sin(2 * math.pi * tone * t) * math.exp(-t * 30) if tone else 0.0
        out[i] = (noise * 0.7 + body * 0.6) * env
    return out


def main():
    score_path, out_path = sys.argv[1], sys.argv[2]
    with open(score_path, encoding="utf-8") as f:
        score = json.load(f)
    bpm = float(score["bpm"])
    spb = 60.0 / bpm
    loop = bool(score.get("loop", False))
    stereo = bool(score.get("stereo", True))
    total_beats = float(score["beats"])
    length = int(round(total_beats * spb * RATE))
    cache = {}
    tracks = []
    end = length
    for tr in score["tracks"]:
        notes, beats = parse(tr["notes"])
        if beats > total_beats + 1e-6:
            raise ValueError(f"{score_path}: a track lasts {beats} beats, more than {total_beats}")
        tracks.append((tr, notes))
        for beat, ln, fs in notes:
            start = int(round(beat * spb * RATE))
            tail = 0.7 if tr["instrument"] == "bell" else 0.3
            end = max(end, start + int((ln * spb + tail) * RATE))
    n = length if loop else end
    left = array.array("f", bytes(4 * n))
    right = array.array("f", bytes(4 * n))
    for tr, notes in tracks:
        instr = tr["instrument"]
        if instr not in INSTR and instr not in DRUMS:
            raise ValueError(f"{score_path}: unknown instrument {instr!r}")
        gain = float(tr.get("gain", 0.5))
        pan = float(tr.get("pan", 0.0))
        gl, gr = gain * math.sqrt((1 - pan) / 2) * 1.414, gain * math.sqrt((1 + pan) / 2) * 1.414
        oct_shift = 2 ** int(tr.get("octave", 0))
        legato = float(tr.get("legato", 0.9))
        for beat, ln, fs in notes:
            start = int(round(beat * spb * RATE))
            for f0 in fs:
                key = (instr, round(f0 * oct_shift, 3), round(ln * spb * legato, 4))
                if key not in cache:
                    cache[key] = render_note(instr, f0 * oct_shift, ln * spb * legato)
                smp = cache[key]
                for i, v in enumerate(smp):
                    j = start + i
                    if j >= n:
                        if not loop:
                            break
                        j %= n
                    left[j] += v * gl
                    right[j] += v * gr
    peak = max(1e-9, max(abs(v) for v in left), max(abs(v) for v in right))
    k = 0.89 * 32767 / peak
    with wave.open(out_path, "wb") as w:
        w.setnchannels(2 if stereo else 1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        data = array.array("h")
        if stereo:
            for a, b in zip(left, right):
                data.append(int(a * k))
                data.append(int(b * k))
        else:
            for a, b in zip(left, right):
                data.append(int((a + b) * 0.5 * k))
        w.writeframes(data.tobytes())


if __name__ == "__main__":
    main()
