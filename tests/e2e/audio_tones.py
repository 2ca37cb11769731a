#!/usr/bin/env python3
"""Lists the tones in a raw recording of the speaker (signed 16-bit, mono):
one line per stretch of sound, "start_ms length_ms hz", where a stretch ends at
the first 5 ms of silence."""
import array
import sys

RATE = 48000
GAP = RATE * 5 // 1000


def tones(samples):
    found, start, last = [], None, None
    for i, v in enumerate(samples):
        if v == 0:
            if start is not None and i - last > GAP:
                found.append((start, last))
                start = None
            continue
        if start is None:
            start = i
        last = i
    if start is not None:
        found.append((start, last))
    return found


def frequency(samples):
    flips = [i for i in range(1, len(samples)) if (samples[i - 1] > 0) != (samples[i] > 0)]
    if len(flips) < 3:
        return 0.0
    return (len(flips) - 1) / 2 / ((flips[-1] - flips[0]) / RATE)


def main():
    samples = array.array("h")
    with open(sys.argv[1], "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder == "big":
        samples.byteswap()
    for first, last in tones(samples):
        print(f"{first * 1000 / RATE:.2f} {(last - first + 1) * 1000 / RATE:.2f} "
              f"{frequency(samples[first:last + 1]):.1f}")


if __name__ == "__main__":
    main()
