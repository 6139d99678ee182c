#!/usr/bin/python3
"""Check the shipped sound effects and music tracks with sox.

Each effect must be a WAV the mixer loads without resampling, last as long as
its use needs, stay below clipping and carry sound where sound belongs; the two
effects that the game repeats until stopped must loop without a click. Every
entry of the music directory is a playlist entry, so each must be an Ogg
Vorbis track of at least a minute with no silent stretch.

With --reproduce it instead reruns tools/make_sounds.py and compares its
output byte for byte with DATA_DIR.

Usage: check_sounds.py [--reproduce] DATA_DIR
"""

import filecmp
import math
import os
import re
import subprocess
import sys
import tempfile

CLIP = 0.99

# name, shortest and longest length (s), RMS floor of the whole file,
# seconds from the start that must hold sound in every half-second window,
# whether the game repeats it until stopped
EFFECTS = [
    ('click.wav', 0.02, 0.25, 0.02, 0.0, False),
    ('underattack.wav', 1.5, 6.0, 0.08, 3.0, False),
    ('longalarm.wav', 4.0, 20.0, 0.08, None, True),
    ('war.wav', 5.0, 20.0, 0.08, None, True),
    ('nuke_explosion.wav', 3.0, 10.0, 0.06, 3.0, False),
]
WINDOW = 0.5
WINDOW_FLOOR = 0.01

MUSIC_MIN_TRACKS = 3
MUSIC_MIN_LEN = 60.0
MUSIC_MAX_LEN = 600.0
MUSIC_MAX_BYTES = 2 * 1024 * 1024
MUSIC_RMS_FLOOR = 0.03
MUSIC_WINDOW = 10.0
MUSIC_WINDOW_FLOOR = 0.01

# a loop's first and last samples must both be near zero, and the step
# between them (the seam) no larger than a quiet sample-to-sample step
LOOP_EDGE = 0.01

failures = []


def fail(name, text):
    failures.append('%s: %s' % (name, text))


def sox_info(path, flag):
    out = subprocess.run(['sox', '--i', flag, path], capture_output=True, text=True)
    return out.stdout.strip() if out.returncode == 0 else None


def stats(path, start=None, length=None):
    """Overall peak and RMS (linear, full scale 1.0) of a file or a slice."""
    cmd = ['sox', path, '-n']
    if start is not None:
        cmd += ['trim', '%.3f' % start, '%.3f' % length]
    cmd += ['stats']
    out = subprocess.run(cmd, capture_output=True, text=True).stderr
    values = {}
    for key in ('Min level', 'Max level', 'RMS lev dB'):
        m = re.search(r'^%s\s+(\S+)' % re.escape(key), out, re.M)
        values[key] = float(m.group(1)) if m else None
    if None in values.values():
        return None
    peak = max(abs(values['Min level']), abs(values['Max level']))
    rms_db = values['RMS lev dB']
    rms = 0.0 if rms_db == -math.inf else 10 ** (rms_db / 20)
    return peak, rms


def edge_samples(path):
    """First and last sample of a mono file."""
    def one(extra):
        out = subprocess.run(['sox', path, '-t', 'dat', '-'] + extra,
                             capture_output=True, text=True).stdout
        rows = [l.split() for l in out.splitlines() if l and not l.startswith(';')]
        return float(rows[0][1]) if rows else None
    return one(['trim', '0', '1s']), one(['trim', '-1s'])


def check_windows(name, path, start, end, size, floor):
    t = start
    while t + size <= end + 1e-9:
        s = stats(path, t, size)
        if s is None or s[1] < floor:
            fail(name, 'near-silent window at %.1f-%.1f s (RMS %.4f < %.3f)'
                 % (t, t + size, 0 if s is None else s[1], floor))
            return
        t += size


def check_effect(sound_dir, name, min_len, max_len, rms_floor, active, loop):
    path = os.path.join(sound_dir, name)
    if not os.path.isfile(path):
        fail(name, 'missing')
        return
    if sox_info(path, '-t') != 'wav':
        fail(name, 'not a WAV file')
        return
    if sox_info(path, '-e') != 'Signed Integer PCM' or sox_info(path, '-b') != '16':
        fail(name, 'not 16-bit PCM')
    if sox_info(path, '-r') != '44100':
        fail(name, 'not at the mixer rate of 44100 Hz')
    length = float(sox_info(path, '-D') or 0)
    if not min_len <= length <= max_len:
        fail(name, 'length %.3f s outside %.2f-%.2f s' % (length, min_len, max_len))
    s = stats(path)
    if s is None:
        fail(name, 'sox cannot read it')
        return
    peak, rms = s
    if peak >= CLIP:
        fail(name, 'peak %.4f clips' % peak)
    if rms < rms_floor:
        fail(name, 'RMS %.4f below %.3f' % (rms, rms_floor))
    end = length if active is None else min(active, length)
    if end >= WINDOW:
        check_windows(name, path, 0.0, end, WINDOW, WINDOW_FLOOR)
    if loop:
        if sox_info(path, '-c') != '1':
            fail(name, 'loop check expects mono')
            return
        first, last = edge_samples(path)
        if first is None or last is None:
            fail(name, 'cannot read samples')
        elif abs(first) > LOOP_EDGE or abs(last) > LOOP_EDGE or abs(first - last) > LOOP_EDGE:
            fail(name, 'loop seam clicks: first %.5f, last %.5f' % (first, last))


def check_music(music_dir):
    if not os.path.isdir(music_dir):
        fail('music', 'directory missing')
        return
    # the game takes every entry not starting with '.' as a track
    entries = sorted(e for e in os.listdir(music_dir) if not e.startswith('.'))
    if len(entries) < MUSIC_MIN_TRACKS:
        fail('music', '%d tracks, want at least %d' % (len(entries), MUSIC_MIN_TRACKS))
    for name in entries:
        path = os.path.join(music_dir, name)
        if sox_info(path, '-e') != 'Vorbis':
            fail(name, 'not an Ogg Vorbis track')
            continue
        if os.path.getsize(path) > MUSIC_MAX_BYTES:
            fail(name, 'larger than %d bytes' % MUSIC_MAX_BYTES)
        length = float(sox_info(path, '-D') or 0)
        if not MUSIC_MIN_LEN <= length <= MUSIC_MAX_LEN:
            fail(name, 'length %.1f s outside %.0f-%.0f s' % (length, MUSIC_MIN_LEN, MUSIC_MAX_LEN))
        s = stats(path)
        if s is None:
            fail(name, 'sox cannot read it')
            continue
        peak, rms = s
        if peak >= CLIP:
            fail(name, 'peak %.4f clips' % peak)
        if rms < MUSIC_RMS_FLOOR:
            fail(name, 'RMS %.4f below %.3f' % (rms, MUSIC_RMS_FLOOR))
        # leave the fade-in and fade-out out of the silence check
        check_windows(name, path, 5.0, length - 10.0, MUSIC_WINDOW, MUSIC_WINDOW_FLOOR)


def check_reproduced(data):
    """The generator, run again, must write exactly the committed files:
    nothing edited by hand, nothing left behind by an older script."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    script = os.path.join(root, 'tools', 'make_sounds.py')
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(['/usr/bin/python3', script, out], check=True, stdout=subprocess.DEVNULL)
        for sub in ('sound', 'music'):
            made = sorted(os.listdir(os.path.join(out, sub)))
            shipped = sorted(e for e in os.listdir(os.path.join(data, sub))
                             if not e.startswith('.'))
            if made != shipped:
                fail(sub, 'script makes %s, data holds %s' % (made, shipped))
            for name in set(made) & set(shipped):
                if not filecmp.cmp(os.path.join(out, sub, name),
                                   os.path.join(data, sub, name), shallow=False):
                    fail(name, 'differs from what tools/make_sounds.py makes')


def main():
    args = sys.argv[1:]
    reproduce = args[:1] == ['--reproduce']
    if reproduce:
        args = args[1:]
    if len(args) != 1:
        print(__doc__.strip().splitlines()[-1])
        return 2
    data = args[0]
    if reproduce:
        check_reproduced(data)
    else:
        for effect in EFFECTS:
            check_effect(os.path.join(data, 'sound'), *effect)
        check_music(os.path.join(data, 'music'))
    for f in failures:
        print('FAIL', f)
    if not failures:
        print('sounds and music OK')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
