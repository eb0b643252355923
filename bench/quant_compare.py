#!/usr/bin/env python3
"""Colour reduction beside its peers: the same 256x256 pictures reduced to 15 and 255
colours by trvconv (median cut), netpbm (pnmcolormap + pnmremap, median cut) and
ImageMagick (-colors N +dither), with the wall time of each and the mean squared error
of its result against the picture; and trvconv's palette mode (8 sub-palettes).

    python3 bench/quant_compare.py [BUILD_DIR] [RUNS]

BUILD_DIR holds bin/trvconv (default: build); RUNS is the number of timed runs (default 10).
Needs netpbm and ImageMagick (/usr/bin/convert). The pictures come from ImageMagick's
built-in images, so nothing is downloaded.
"""
import os
import subprocess
import sys
import tempfile
import time

CONVERT = "/usr/bin/convert"
PICTURES = [
    ("rose", ["rose:"]),
    ("plasma", ["-seed", "7", "-size", "256x256", "plasma:fractal"]),
    ("wizard", ["wizard:"]),
    ("granite", ["granite:"]),
]


def run(argv, stdout=None):
    subprocess.run(argv, check=True, stdout=stdout or subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def timed(runs, action):
    best = None
    total = 0.0
    for _ in range(runs):
        start = time.perf_counter()
        action()
        took = time.perf_counter() - start
        total += took
        best = took if best is None else min(best, took)
    return total / runs * 1000.0, best * 1000.0


def ppm_pixels(path):
    data = open(path, "rb").read()
    # P6 header: magic, width, height, maxval, one white-space byte
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    return data[pos + 1:]


def mse(a, b):
    assert len(a) == len(b) == 196608, (len(a), len(b))
    return sum((x - y) * (x - y) for x, y in zip(a, b)) / len(a)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    trvconv = os.path.join(build, "bin", "trvconv")
    if not os.access(trvconv, os.X_OK):
        sys.exit(f"{trvconv} not found: build first, or give the build directory")
    work = tempfile.mkdtemp(prefix="quant_compare.")
    print(f"{'picture':8} {'N':>4} {'tool':12} {'mean ms':>8} {'best ms':>8} {'MSE':>8}")
    for name, source in PICTURES:
        ppm = os.path.join(work, name + ".ppm")
        raw = os.path.join(work, name + ".rgb")
        run([CONVERT] + source + ["-resize", "256x256!", "-depth", "8", ppm])
        run([CONVERT, ppm, "-depth", "8", "rgb:" + raw])
        picture = open(raw, "rb").read()
        floor = mse(picture, bytes(v & 0xF8 for v in picture))
        for n in (15, 255):
            out = os.path.join(work, "out")
            rows = []

            def ours():
                run([trvconv, "-q", "-i", raw, "-o", out + ".rgb", "-p", str(n)])

            t = timed(runs, ours)
            rows.append(("trvconv", t, mse(picture, open(out + ".rgb", "rb").read())))

            def netpbm():
                with open(out + ".map", "wb") as f:
                    run(["pnmcolormap", str(n), ppm], stdout=f)
                with open(out + ".ppm", "wb") as f:
                    run(["pnmremap", "-mapfile=" + out + ".map", "-nofloyd", ppm], stdout=f)

            t = timed(runs, netpbm)
            rows.append(("netpbm", t, mse(picture, ppm_pixels(out + ".ppm"))))

            def magick():
                run([CONVERT, ppm, "+dither", "-colors", str(n), "-depth", "8", "rgb:" + out + ".im"])

            t = timed(runs, magick)
            rows.append(("imagemagick", t, mse(picture, open(out + ".im", "rb").read())))
            for tool, (mean_ms, best_ms), err in rows:
                print(f"{name:8} {n:>4} {tool:12} {mean_ms:8.1f} {best_ms:8.1f} {err:8.1f}")

        def palettes():
            run([trvconv, "-q", "-z1", "-i", raw, "-o", out + ".pal", "-p", "8"])

        mean_ms, best_ms = timed(runs, palettes)
        err = mse(picture, open(out + ".pal", "rb").read()[:196608])
        print(f"{name:8} {'8x15':>4} {'trvconv -z1':12} {mean_ms:8.1f} {best_ms:8.1f} {err:8.1f}")
        print(f"{name:8} {'':>4} {'(5-bit floor)':12} {'':>8} {'':>8} {floor:8.1f}")
    subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
