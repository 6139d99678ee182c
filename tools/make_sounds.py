#!/usr/bin/python3
"""Synthesise the game's sound effects and music tracks.

Writes the five effects into data/sound/ (16-bit mono WAV at 44100 Hz, the
mixer's own rate, so nothing is resampled at load time) and the music tracks
into data/music/ (Ogg Vorbis, stereo, quality 1, streamed by the mixer).

Everything is computed with numpy from fixed random seeds; the Vorbis files
are encoded by sox in its repeatable mode (-R), so rerunning the script on
the same machine gives byte-identical files.

Usage: /usr/bin/python3 tools/make_sounds.py [DATA_DIR]
DATA_DIR defaults to the repository's data/ directory.
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

SR = 44100
TABLE = 2048
# the dark pads have nothing above 5 kHz, so they are drawn at a quarter of
# the rate and brought up in one step: four times less oscillator work
PAD_DOWN = 4
PAD_RATE = SR // PAD_DOWN


# ---------------------------------------------------------------- basics

def rng(seed):
    # RandomState's stream is frozen across numpy versions; Generator's is not.
    return np.random.RandomState(seed)


def secs(n, rate=SR):
    return int(round(n * rate))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def place(buf, start, sig):
    """Add sig into buf at sample index start, cut at the buffer's end."""
    if start >= len(buf):
        return
    end = min(len(buf), start + len(sig))
    buf[start:end] += sig[:end - start]


def place_wrapped(buf, start, sig):
    """Add sig into a loop buffer, wrapping past its end to its start."""
    n = len(buf)
    idx = (start + np.arange(len(sig))) % n
    np.add.at(buf, idx, sig)


def swell(n, attack, release, rate=SR):
    """Raised-cosine attack and release around a flat sustain."""
    env = np.ones(n)
    a = min(secs(attack, rate), n // 2)
    r = min(secs(release, rate), n - a)
    if a > 0:
        env[:a] = 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    if r > 0:
        env[n - r:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(1, r + 1) / r)
    return env


def smooth_random(n, step, r, lo=0.0, hi=1.0, periodic=False):
    """Slowly wandering control curve: random points every `step` seconds
    joined by cosine segments. With periodic=True the curve loops over n."""
    pts = max(2, int(np.ceil(n / secs(step))) + 1)
    vals = lo + (hi - lo) * r.random_sample(pts)
    if periodic:
        vals[-1] = vals[0]
    pos = np.arange(n) / n * (pts - 1)
    i = np.minimum(pos.astype(int), pts - 2)
    fr = pos - i
    w = 0.5 - 0.5 * np.cos(np.pi * fr)
    return vals[i] * (1 - w) + vals[i + 1] * w


# ---------------------------------------------------------------- filters

def lowpass(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def highpass(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-6)) ** (2 * order))


def bandpass(lo, hi, order=2):
    return lambda f: lowpass(hi, order)(f) * highpass(lo, order)(f)


def filt(x, gain, circular=False):
    """Zero-phase filter by a magnitude response given as a function of Hz.
    circular=True keeps a loop seamless; otherwise the signal is padded."""
    n = len(x)
    pad = 0 if circular else secs(0.25)
    size = n + 2 * pad
    xp = np.zeros(size)
    xp[pad:pad + n] = x
    spectrum = np.fft.rfft(xp)
    spectrum *= gain(np.fft.rfftfreq(size, 1.0 / SR))
    return np.fft.irfft(spectrum, size)[pad:pad + n]


def reverb_ir(seconds, rt60, seed, damp_hz=3000.0, predelay=0.012):
    """Exponentially decaying noise whose highs die faster: a dark hall."""
    r = rng(seed)
    n = secs(seconds)
    t = np.arange(n) / SR
    noise = r.standard_normal(n)
    bright = filt(noise, lowpass(damp_hz, 1)) * 10 ** (-3 * t / (rt60 * 0.5))
    dark = filt(noise, lowpass(damp_hz / 4, 1)) * 10 ** (-3 * t / rt60)
    ir = bright + dark
    ir[:secs(predelay)] = 0
    ir[secs(predelay):secs(predelay) + secs(0.02)] *= np.linspace(0, 1, secs(0.02))
    return ir / np.sqrt(np.sum(ir ** 2))


def convolve(x, ir, circular=False):
    if circular:
        n = len(x)
        h = np.zeros(n)
        m = min(n, len(ir))
        h[:m] = ir[:m]
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(h), n)
    n = len(x) + len(ir) - 1
    size = 1 << (n - 1).bit_length()
    y = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)
    return y[:len(x)]


def reverb(x, ir, wet, circular=False):
    return (1 - wet) * x + wet * convolve(x, ir, circular)


# ---------------------------------------------------------------- oscillators

def wavetable(f0, amp, fmax=9000.0, rate=SR):
    """One period of a band-limited wave with harmonic amplitudes amp(k);
    harmonics above fmax (or near Nyquist) are left out, so no aliasing."""
    kmax = int(min(fmax, rate * 0.45) // max(f0, 1.0))
    kmax = max(1, min(kmax, TABLE // 2 - 1))
    spectrum = np.zeros(TABLE // 2 + 1, dtype=complex)
    k = np.arange(1, kmax + 1)
    spectrum[k] = -1j * amp(k) * TABLE / 2
    return np.fft.irfft(spectrum, TABLE)


def osc(table, phase):
    """Read a wavetable at phase (in cycles), linearly interpolated."""
    ext = np.append(table, table[0])
    p = phase * TABLE
    p %= TABLE
    i = p.astype(np.int32)
    p -= i
    a = ext[i]
    a += (ext[i + 1] - a) * p
    return a


def sine(f, n, phase0=0.0):
    return np.sin(2 * np.pi * (f * np.arange(n) / SR + phase0))


def sweep_phase(freq):
    """Phase in cycles of an oscillator following a frequency curve."""
    return np.concatenate(([0.0], np.cumsum(freq[:-1]) / SR))


def finish(x, peak):
    """Normalise to the given peak."""
    return x * (peak / np.max(np.abs(x)))


def rotate_to_zero_crossing(x):
    """Turn a periodic signal so that it starts on a rising zero crossing in
    its quietest stretch: the loop point then sits between two near-zero
    samples of opposite sign, continuing the waveform without a click."""
    n = len(x)
    h = secs(0.025)
    y = np.concatenate((x[n - h:], x, x[:h]))
    power = np.concatenate(([0.0], np.cumsum(y * y)))
    env = np.sqrt(np.maximum(power[2 * h + 1:] - power[:n], 0) / (2 * h + 1))
    prev = np.roll(x, 1)
    rising = np.nonzero((prev < 0) & (x >= 0))[0]
    score = env[rising] + np.abs(x[rising]) + np.abs(prev[rising])
    start = rising[np.argmin(score)]
    return np.roll(x, -start) if n else x


# ---------------------------------------------------------------- output

def to_int16(x):
    return np.round(np.clip(x, -1.0, 32767 / 32768) * 32768).astype('<i2')


def write_wav(path, x, channels=1):
    """x: mono array, or (n, 2) array for stereo."""
    with wave.open(path, 'wb') as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(to_int16(x).tobytes())


def write_ogg(path, left, right, quality=1):
    stereo = np.stack([left, right], axis=1)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, 'track.wav')
        write_wav(src, stereo, channels=2)
        subprocess.run(['sox', '-R', src, '-C', str(quality), path], check=True)


# ================================================================ effects

def make_click():
    """A dry interface tick: a short noise snap over two quickly damped
    tones, 60 ms in all."""
    n = secs(0.06)
    t = np.arange(n) / SR
    r = rng(11)
    snap = filt(r.standard_normal(n), highpass(2500)) * np.exp(-t / 0.0012)
    tick = 0.55 * np.sin(2 * np.pi * 1850 * t) * np.exp(-t / 0.004)
    body = 0.35 * np.sin(2 * np.pi * 640 * t) * np.exp(-t / 0.011)
    x = 0.45 * snap + tick + body
    x *= swell(n, 0.0003, 0.02)
    return finish(x, 0.6)


def make_underattack():
    """An air-raid siren: two wails that climb and fall, a rotor tone with a
    second rotor a minor third above, heard across open ground."""
    dur = 3.4
    n = secs(dur)
    t = np.arange(n) / SR
    # pitch contour: two rises and falls, the second dying away
    keys_t = [0.0, 0.75, 0.95, 1.45, 2.2, 2.45, 3.4]
    keys_f = [330, 900, 920, 520, 900, 920, 300]
    pos = np.interp(t, keys_t, np.arange(len(keys_t)))
    i = np.minimum(pos.astype(int), len(keys_t) - 2)
    w = 0.5 - 0.5 * np.cos(np.pi * (pos - i))
    f = np.array(keys_f, float)
    freq = f[i] * (1 - w) + f[i + 1] * w
    siren_amp = lambda k: np.where(k % 2 == 1, 1.0 / k, 0.35 / k) * np.exp(-k / 9.0)
    tab = wavetable(1100, siren_amp, 9000)
    low = osc(tab, sweep_phase(freq))
    high = osc(tab, sweep_phase(freq * 1.189))
    x = low + 0.6 * high
    # the rotor's flutter
    x *= 1.0 + 0.08 * np.sin(2 * np.pi * 23 * t)
    x *= swell(n, 0.12, 0.7)
    x = filt(x, bandpass(200, 6000, 1))
    x = reverb(x, reverb_ir(1.2, 0.9, 12, damp_hz=4000, predelay=0.04), 0.3)
    x *= swell(n, 0.001, 0.05)
    return finish(x, 0.8)


def make_longalarm():
    """A launch alarm: a square-toned whoop that sweeps up, eight times, one
    per second. The reverb is applied circularly and the loop starts on a
    zero crossing, so it can repeat without a seam."""
    period = 1.0
    pulses = 8
    n = secs(period * pulses)
    x = np.zeros(n)
    pn = secs(0.78)
    t = np.arange(pn) / SR
    freq = 330 * (880 / 330) ** (t / t[-1])
    square = lambda k: np.where(k % 2 == 1, 1.0 / k, 0.0)
    tab = wavetable(880, square, 7000)
    whoop = osc(tab, sweep_phase(freq)) * swell(pn, 0.01, 0.04)
    # a touch of a second, slightly flat horn makes it sound like metal
    whoop += 0.35 * osc(tab, sweep_phase(freq * 0.995)) * swell(pn, 0.01, 0.04)
    for p in range(pulses):
        place(x, secs(p * period), whoop)
    x = filt(x, bandpass(250, 5000, 1), circular=True)
    x = reverb(x, reverb_ir(0.9, 0.6, 13, damp_hz=3500, predelay=0.02), 0.22,
               circular=True)
    x = rotate_to_zero_crossing(x)
    return finish(x, 0.75)


def make_war():
    """A distant battle on a ten-second loop: a low rumble, artillery, machine
    gun bursts and single rifle shots, all placed around the loop with
    wrap-around and given a circular outdoor reverb, so it repeats seamlessly
    for as long as a war lasts."""
    r = rng(21)
    n = secs(10.0)
    x = np.zeros(n)

    # rumble: brown-ish noise below 150 Hz, swelling and ebbing
    rumble = filt(r.standard_normal(n), lambda f: lowpass(140, 3)(f) *
                  highpass(25, 2)(f) / np.sqrt(np.maximum(f, 20) / 20), circular=True)
    rumble /= np.std(rumble)
    rumble *= smooth_random(n, 1.3, r, 0.4, 1.0, periodic=True)
    x += 0.11 * rumble

    # artillery: low thumps with long tails
    for _ in range(7):
        m = secs(2.5)
        t = np.arange(m) / SR
        body = filt(r.standard_normal(m), lowpass(220, 2)) * np.exp(-t / 0.5)
        thump = np.sin(2 * np.pi * (55 * t - 6 * t * t)) * np.exp(-t / 0.25)
        shot = (0.7 * body / np.std(body[:secs(0.5)]) + thump) * swell(m, 0.004, 0.5)
        place_wrapped(x, r.randint(n), r.uniform(0.35, 1.0) * shot)

    # machine gun bursts
    for _ in range(5):
        rounds = r.randint(6, 16)
        rate = r.uniform(9.5, 12.5)
        start = r.randint(n)
        level = r.uniform(0.35, 0.75)
        for k in range(rounds):
            m = secs(0.09)
            t = np.arange(m) / SR
            crack = filt(r.standard_normal(m), bandpass(350, 2500, 2)) * np.exp(-t / 0.012)
            pop = np.sin(2 * np.pi * 120 * t) * np.exp(-t / 0.02)
            rnd = crack / np.max(np.abs(crack)) + 0.4 * pop
            place_wrapped(x, start + secs(k / rate + r.uniform(0, 0.01)),
                          level * r.uniform(0.7, 1.0) * rnd * swell(m, 0.0005, 0.03))

    # scattered rifle shots, further off
    for _ in range(14):
        m = secs(0.15)
        t = np.arange(m) / SR
        crack = filt(r.standard_normal(m), bandpass(500, 3000, 2)) * np.exp(-t / 0.02)
        place_wrapped(x, r.randint(n), r.uniform(0.15, 0.4) * crack /
                      np.max(np.abs(crack)) * swell(m, 0.0005, 0.05))

    # distance: highs dulled, a wide outdoor echo
    x = filt(x, lowpass(3200, 2), circular=True)
    x = reverb(x, reverb_ir(2.5, 2.0, 22, damp_hz=2000, predelay=0.06), 0.5,
               circular=True)
    x = np.tanh(2.0 * x / np.max(np.abs(x))) / np.tanh(2.0)
    x -= np.mean(x)
    x = rotate_to_zero_crossing(x)
    return finish(x, 0.8)


def make_nuke():
    """A nuclear blast: a sharp crack, a deep falling boom, then a long
    rolling rumble with falling debris, fading over about seven seconds."""
    r = rng(31)
    n = secs(7.0)
    t = np.arange(n) / SR
    x = np.zeros(n)

    crack = filt(r.standard_normal(n), lowpass(7000, 1)) * np.exp(-t / 0.015)
    x += 0.6 * crack

    f = 28 + (95 - 28) * np.exp(-t / 0.5)
    phase = sweep_phase(f)
    boom_env = (1 - np.exp(-t / 0.005)) * np.exp(-t / 1.1)
    x += 0.9 * boom_env * (np.sin(2 * np.pi * phase) + 0.4 * np.sin(4 * np.pi * phase))

    noise = r.standard_normal(n)
    dark = filt(noise, lambda f: lowpass(170, 4)(f) * highpass(20, 2)(f))
    bright = filt(noise, bandpass(150, 900, 2))
    dark /= np.std(dark)
    bright /= np.std(bright)
    rolling = smooth_random(n, 0.35, r, 0.45, 1.0)
    body_env = (1 - np.exp(-t / 0.08)) * np.exp(-t / 2.2) * rolling
    x += 0.55 * dark * body_env + 0.5 * bright * np.exp(-t / 0.45) * (1 - np.exp(-t / 0.02))

    debris = np.zeros(n)
    times = np.cumsum(r.exponential(1 / 35.0, 200))
    for ts in times[times < 3.5]:
        m = secs(0.03)
        tt = np.arange(m) / SR
        bit = filt(r.standard_normal(m), bandpass(1500, 6000, 1)) * np.exp(-tt / 0.004)
        place(debris, secs(0.6 + ts), r.uniform(0.2, 1.0) * np.exp(-ts / 1.2) * bit)
    x += 0.12 * debris / np.max(np.abs(debris))

    x = reverb(x, reverb_ir(3.0, 2.6, 32, damp_hz=1500, predelay=0.03), 0.35)
    x = np.tanh(1.6 * x / np.max(np.abs(x))) / np.tanh(1.6)
    x *= swell(n, 0.0002, 1.2)
    return finish(x, 0.9)


# ================================================================ music

def pad_voice(f0, n, r, bright, detune_cents=7.0, gain=1.0):
    """Three detuned band-limited saws, darkened by `bright` (Hz), at PAD_RATE."""
    amp = lambda k: (1.0 / k) * np.exp(-k * f0 / bright)
    tab = wavetable(f0, amp, 6000, PAD_RATE)
    t = np.arange(n) / PAD_RATE
    out = np.zeros(n)
    for c in (-detune_cents, 0.0, detune_cents):
        f = f0 * 2 ** (c / 1200.0)
        drift = 1 + 0.0008 * np.sin(2 * np.pi * (0.07 + 0.05 * r.random_sample()) * t
                                    + 2 * np.pi * r.random_sample())
        out += osc(tab, f * t * drift + r.random_sample())
    return gain * out / 3.0


def pad_chord(buf, start, dur, notes, r, bright, attack=3.0, release=4.0, level=0.12,
              bass_gain=0.5):
    """Add a chord to a pad buffer at PAD_RATE. The first note is the bass:
    kept softer so the low end stays clear."""
    n = secs(dur + release, PAD_RATE)
    env = swell(n, attack, release, PAD_RATE)
    for i, m in enumerate(notes):
        gain = bass_gain if i == 0 else 1.0
        place(buf, secs(start, PAD_RATE), gain * level * env * pad_voice(midi_hz(m), n, r, bright))


def pad_buffer(n):
    return np.zeros(-(-n // PAD_DOWN))


def upsample_pads(pads, n):
    """Bring a PAD_RATE buffer to the full rate by zero-padding its spectrum."""
    size = len(pads) * PAD_DOWN
    spectrum = np.zeros(size // 2 + 1, dtype=complex)
    low = np.fft.rfft(pads)
    spectrum[:len(low)] = low
    return np.fft.irfft(spectrum, size)[:n] * PAD_DOWN


def drone(n, f0, r, level):
    """A soft sine drone with its octave, breathing slowly."""
    t = np.arange(n) / SR
    breath = smooth_random(n, 6.0, r, 0.6, 1.0)
    x = np.sin(2 * np.pi * f0 * t) + 0.35 * np.sin(2 * np.pi * 2 * f0 * t + 1.0)
    x += 0.15 * np.sin(2 * np.pi * 3.003 * f0 * t)
    return level * breath * x


def bell(f, dur=5.0):
    """A soft FM bell: carrier with an inharmonic modulator whose depth fades."""
    n = secs(dur)
    t = np.arange(n) / SR
    index = 1.6 * np.exp(-t / 0.6)
    mod = np.sin(2 * np.pi * 3.5 * f * t)
    x = np.sin(2 * np.pi * f * t + index * mod) * np.exp(-t / 1.5)
    x += 0.25 * np.sin(2 * np.pi * 2.76 * f * t) * np.exp(-t / 0.5)
    return x * (1 - np.exp(-t / 0.004)) * swell(n, 0.0, 0.5)


def pluck(f, dur=1.8):
    """A muted string: the higher harmonics die first."""
    n = secs(dur)
    t = np.arange(n) / SR
    x = np.zeros(n)
    for k in range(1, int(min(12, 4500 // f)) + 1):
        x += np.sin(2 * np.pi * k * f * t) / k ** 1.4 * np.exp(-t * (1.6 + 1.8 * (k - 1)))
    return x * (1 - np.exp(-t / 0.003)) * swell(n, 0.0, 0.3)


def bowed(f, dur, r):
    """A slow cello-like tone with late vibrato and a long swell."""
    n = secs(dur)
    t = np.arange(n) / SR
    vib_depth = 0.004 * np.clip(t / 1.5, 0, 1)
    freq = f * (1 + vib_depth * np.sin(2 * np.pi * 5.1 * t + r.random_sample() * 6))
    amp = lambda k: (1.0 / k) * np.exp(-k * f / 1400.0)
    tab = wavetable(f, amp, 5000)
    x = osc(tab, sweep_phase(freq))
    return x * swell(n, min(1.4, dur / 3), min(1.8, dur / 3))


def boom(dur=4.0, seed=0):
    r = rng(seed)
    n = secs(dur)
    t = np.arange(n) / SR
    body = filt(r.standard_normal(n), lowpass(120, 3))
    body /= np.std(body[:secs(1.0)])
    thump = np.sin(2 * np.pi * (48 * t - 3 * t * t)) * np.exp(-t / 0.4)
    return (0.6 * body * np.exp(-t / 1.2) + thump) * swell(n, 0.02, 1.0)


def master(mix, seed, peak=0.6, wet=0.45, rt60=4.0, pan=None):
    """Hall reverb, different on each side for width, fades, normalising."""
    n = len(mix)
    left = reverb(mix, reverb_ir(5.0, rt60, seed, damp_hz=2500), wet)
    right = reverb(mix, reverb_ir(5.0, rt60, seed + 1, damp_hz=2500), wet)
    if pan is not None:
        left += pan[0]
        right += pan[1]
    fade = swell(n, 3.0, 8.0)
    left *= fade
    right *= fade
    scale = peak / max(np.max(np.abs(left)), np.max(np.abs(right)))
    return left * scale, right * scale


def track_dormant():
    """D minor: a slow pad over a low D drone, i-VI-iv-v, with sparse
    glassy bells that ring out in the hall."""
    r = rng(101)
    chord_len = 9.0
    # bass, then the chord voiced in the fourth octave
    D = {'Dm': [38, 57, 62, 65], 'Bb': [34, 58, 62, 65], 'Gm': [43, 55, 58, 62],
         'Am': [45, 57, 60, 64], 'F': [41, 57, 60, 65], 'A': [45, 57, 61, 64]}
    prog = ['Dm', 'Bb', 'Gm', 'Am', 'Dm', 'Bb', 'Gm', 'A',
            'Gm', 'Dm', 'Bb', 'F', 'Gm', 'Bb', 'A', 'Dm']
    total = chord_len * len(prog) + 8.0
    n = secs(total)
    mix = np.zeros(n)
    mix += drone(n, midi_hz(38), r, 0.045)
    pads = pad_buffer(n)
    for i, name in enumerate(prog):
        bright = 800 + 600 * (0.5 - 0.5 * np.cos(2 * np.pi * i / 8))
        pad_chord(pads, i * chord_len, chord_len + 1.0, D[name], r, bright)
        # a faint, nearly pure layer an octave up gives the pad some air
        pad_chord(pads, i * chord_len, chord_len + 1.0, [m + 12 for m in D[name][1:]],
                  r, 250, attack=4.0, release=4.0, level=0.035, bass_gain=1.0)
    mix += upsample_pads(pads, n)
    bells_l = np.zeros(n)
    bells_r = np.zeros(n)
    scale = [62, 65, 67, 69, 72, 74, 77]
    ts = chord_len * 1.3
    while ts < total - 14:
        note = scale[r.randint(len(scale))]
        b = 0.07 * r.uniform(0.6, 1.0) * bell(midi_hz(note))
        p = r.uniform(0.2, 0.8)
        place(bells_l, secs(ts), b * (1 - p))
        place(bells_r, secs(ts), b * p)
        ts += r.uniform(2.5, 6.5)
    left, right = master(mix, 110, wet=0.45)
    bl = reverb(bells_l, reverb_ir(5.0, 4.5, 112, damp_hz=3500), 0.6)
    br = reverb(bells_r, reverb_ir(5.0, 4.5, 113, damp_hz=3500), 0.6)
    fade = swell(n, 3.0, 8.0)
    left = left + bl * fade * (0.6 / np.max(np.abs(left)))
    right = right + br * fade * (0.6 / np.max(np.abs(right)))
    peak = max(np.max(np.abs(left)), np.max(np.abs(right)))
    return left * 0.6 / peak, right * 0.6 / peak


def track_signal():
    """C minor at 72 beats a minute: a muted arpeggio with a slow echo over a
    dark pad and a faint low pulse, leaving and returning."""
    r = rng(201)
    beat = 60.0 / 72
    bar = 4 * beat
    chord_len = 2 * bar
    C = {'Cm': [36, 48, 51, 55], 'Ab': [32, 48, 51, 56], 'Fm': [29, 48, 53, 56],
         'G': [31, 47, 50, 55], 'Eb': [27, 46, 51, 55], 'Bb': [34, 46, 50, 53]}
    prog = ['Cm', 'Ab', 'Fm', 'G', 'Cm', 'Ab', 'Eb', 'G',
            'Fm', 'Ab', 'Cm', 'Bb', 'Fm', 'Ab', 'G', 'Cm', 'Cm']
    total = chord_len * len(prog) + 6.0
    n = secs(total)
    mix = np.zeros(n)
    pads = pad_buffer(n)
    for i, name in enumerate(prog):
        pad_chord(pads, i * chord_len, chord_len + 0.5, C[name], r, 420,
                  attack=2.0, release=3.0, level=0.10)
    mix += upsample_pads(pads, n)
    arp = np.zeros(n)
    pattern = [0, 1, 2, 3, 2, 1, 2, 3]
    for i, name in enumerate(prog):
        if i < 2 or 8 <= i < 10 or i == len(prog) - 1:
            continue  # the arpeggio enters late and rests in the middle
        tones = [m + 12 for m in C[name][1:]] + [C[name][1] + 24]
        for s in range(16):
            note = tones[pattern[s % 8]]
            vel = 0.8 if s % 4 == 0 else 0.55
            place(arp, secs(i * chord_len + s * beat / 2 + r.uniform(0, 0.008)),
                  vel * pluck(midi_hz(note)))
    d = secs(beat * 0.75)
    echo = arp.copy()
    for k in range(1, 4):
        echo[d * k:] += (0.45 ** k) * arp[:-d * k]
    arp = filt(echo, lowpass(2200, 2))
    pulse = np.zeros(n)
    for i in range(len(prog) - 1):
        for b in range(0, 8, 2):
            ts = i * chord_len + b * beat
            m = secs(0.6)
            t = np.arange(m) / SR
            hit = np.sin(2 * np.pi * (60 * t - 20 * t * t)) * np.exp(-t / 0.12)
            place(pulse, secs(ts), (1.0 if b % 4 == 0 else 0.6) * hit * swell(m, 0.004, 0.1))
    pulse *= smooth_random(n, 10.0, r, 0.3, 1.0)
    mix += 0.09 * arp / np.max(np.abs(arp)) * 3 + 0.10 * pulse
    return master(mix, 210, wet=0.4, rt60=3.5)


def track_fallout():
    """E Phrygian: wind over a low drone, a lone bowed line that rises and
    sinks back, and now and then a far-off boom."""
    r = rng(301)
    phrases = [
        (10.0, [(52, 6), (53, 4), (55, 5), (53, 7)]),
        (6.0, [(57, 5), (55, 4), (53, 4), (52, 8)]),
        (6.0, [(60, 6), (59, 4), (57, 4), (55, 4), (53, 8)]),
        (6.0, [(52, 5), (53, 3), (55, 4), (53, 4), (52, 10)]),
    ]
    total = 150.0
    n = secs(total)
    mix = np.zeros(n)

    noise = r.standard_normal(n)
    low_wind = filt(noise, bandpass(120, 600, 2))
    high_wind = filt(noise, bandpass(700, 1600, 3))
    low_wind /= np.std(low_wind)
    high_wind /= np.std(high_wind)
    mix += 0.05 * low_wind * smooth_random(n, 4.0, r, 0.2, 1.0)
    mix += 0.018 * high_wind * smooth_random(n, 2.5, r, 0.0, 1.0) ** 2

    mix += drone(n, midi_hz(40), r, 0.055)
    mix += drone(n, midi_hz(47), r, 0.03)

    ts = 14.0
    for rest, notes in phrases:
        ts += rest
        for m, d in notes:
            place(mix, secs(ts), 0.13 * bowed(midi_hz(m), d + 1.2, r))
            ts += d
    lower = [(22, 40, 22), (48, 36, 20), (70, 41, 26), (100, 40, 28)]
    for start, m, d in lower:
        place(mix, secs(start), 0.06 * bowed(midi_hz(m), d, r))

    for i, ts in enumerate([31.0, 78.0, 121.0]):
        place(mix, secs(ts), 0.12 * boom(4.0, 320 + i))
    return master(mix, 310, wet=0.5, rt60=5.0)


# ================================================================ main

def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'data')
    sound_dir = os.path.join(data, 'sound')
    music_dir = os.path.join(data, 'music')
    os.makedirs(sound_dir, exist_ok=True)
    os.makedirs(music_dir, exist_ok=True)

    effects = [('click.wav', make_click), ('underattack.wav', make_underattack),
               ('longalarm.wav', make_longalarm), ('war.wav', make_war),
               ('nuke_explosion.wav', make_nuke)]
    for name, make in effects:
        path = os.path.join(sound_dir, name)
        write_wav(path, make())
        print('wrote', path)

    tracks = [('dormant.ogg', track_dormant), ('signal.ogg', track_signal),
              ('fallout.ogg', track_fallout)]
    for name, make in tracks:
        path = os.path.join(music_dir, name)
        left, right = make()
        write_ogg(path, left, right)
        print('wrote', path)


if __name__ == '__main__':
    main()
