#!/usr/bin/env python3
"""Writes the synthetic clay diffractograms in data/samples/.

Each pattern is a sum of pseudo-Voigt peaks on a background a + b / sin(theta), with Poisson
counting noise from a seeded generator, so running this again gives the same bytes.
Usage: tools/make_samples.py [OUTPUT_FOLDER]   (default: data/samples beside this script's folder)
"""

import math
import os
import random
import sys

# ---- parameters ------------------------------------------------------------------------------

WAVELENGTH = 1.5418  # Cu K-alpha, weighted mean, angstrom
START = 2.0  # degrees 2-theta of point 0
STEP = 0.02  # degrees 2-theta
POINTS = 1901  # 2 ... 40 degrees
SEED = 20240611

# Background a + b / sin(theta): about 1500 counts at 2 degrees, 170 at 40 degrees.
BACKGROUND_A = 100.0
BACKGROUND_B = 25.0

# Peaks: (d spacing in angstrom, full width at half maximum in degrees 2-theta, height in
# counts above background, Lorentzian fraction of the pseudo-Voigt).
QUARTZ = [(4.26, 0.12, 380, 0.5), (3.343, 0.12, 1900, 0.5)]
ILLITE = [(10.0, 0.38, 900, 0.6), (5.00, 0.32, 280, 0.6), (3.33, 0.28, 650, 0.6)]
KAOLINITE = [(7.16, 0.30, 1100, 0.5), (3.58, 0.30, 800, 0.5)]
CHLORITE = [(14.2, 0.30, 850, 0.5), (7.10, 0.30, 1300, 0.5),
            (4.72, 0.30, 450, 0.5), (3.54, 0.30, 850, 0.5)]
# Mixed-layer illite-smectite: the 001 moves from about 14 A (air-dried) to 17 A (glycolated)
# and is broad; the 002/003 of the glycolated state sits near 5.6 A.
IS_GLYCOLATED = [(17.0, 1.10, 2500, 0.6), (8.60, 1.00, 160, 0.6), (5.60, 0.80, 240, 0.6)]
IS_AIR_DRIED = [(14.0, 1.60, 1800, 0.6), (4.95, 1.20, 120, 0.6)]

SAMPLES = [
    # (file name, sample name written in the header, peaks, seed offset)
    ("illite-smectite_EG.uxd", "Illite-smectite <0.2 um, glycolated",
     IS_GLYCOLATED + ILLITE + KAOLINITE + QUARTZ, 1),
    ("illite-smectite_air.uxd", "Illite-smectite <0.2 um, air-dried",
     IS_AIR_DRIED + ILLITE + KAOLINITE + QUARTZ, 2),
    ("kaolinite-chlorite.udf", "Kaolinite-chlorite <2 um, air-dried",
     CHLORITE + KAOLINITE + [(d, w, h // 2, e) for d, w, h, e in ILLITE] + QUARTZ, 3),
    ("illite-kaolinite.ex$", "Illite-kaolinite <2 um, glycolated",
     [(d, w * 0.8, h * 1.6, e) for d, w, h, e in ILLITE] + KAOLINITE + QUARTZ, 4),
]

# ---- the pattern -----------------------------------------------------------------------------


def two_theta(d):
    return 2.0 * math.degrees(math.asin(WAVELENGTH / (2.0 * d)))


def pseudo_voigt(x, centre, fwhm, eta):
    t = (x - centre) / fwhm
    lorentz = 1.0 / (1.0 + 4.0 * t * t)
    gauss = math.exp(-4.0 * math.log(2.0) * t * t)
    return eta * lorentz + (1.0 - eta) * gauss


def poisson(lam, rng):
    """Exact Poisson variate: multiplication for small means, transformed rejection (PTRS) above."""
    if lam < 10.0:
        limit, k, p = math.exp(-lam), 0, rng.random()
        while p > limit:
            k += 1
            p *= rng.random()
        return k
    slam, loglam = math.sqrt(lam), math.log(lam)
    b = 0.931 + 2.53 * slam
    a = -0.059 + 0.02483 * b
    inv_alpha = 1.1239 + 1.1328 / (b - 3.4)
    vr = 0.9277 - 3.6224 / (b - 2.0)
    while True:
        u = rng.random() - 0.5
        v = rng.random()
        us = 0.5 - abs(u)
        k = math.floor((2.0 * a / us + b) * u + lam + 0.43)
        if us >= 0.07 and v <= vr:
            return k
        if k < 0 or (us < 0.013 and v > us):
            continue
        if (math.log(v) + math.log(inv_alpha) - math.log(a / (us * us) + b)
                <= -lam + k * loglam - math.lgamma(k + 1)):
            return k


def angle(i):
    return START + i * STEP


def make_counts(peaks, seed):
    rng = random.Random(seed)
    centres = [(two_theta(d), w, h, e) for d, w, h, e in peaks]
    counts = []
    for i in range(POINTS):
        x = angle(i)
        mean = BACKGROUND_A + BACKGROUND_B / math.sin(math.radians(x / 2.0))
        mean += sum(h * pseudo_voigt(x, c, w, e) for c, w, h, e in centres)
        counts.append(poisson(mean, rng))
    return counts


# ---- the file formats ------------------------------------------------------------------------


def stop_angle():
    return angle(POINTS - 1)


def uxd_text(name, counts):
    # Header numbers are read from fixed lines: name 3, anode 12, step 16, start 19; data from 31.
    header = [
        "; Synthetic clay diffractogram written by tools/make_samples.py",
        "_FILEVERSION=1",
        "_SAMPLE='%s'" % name,
        "_SITE='Dorvane samples'",
        "_DATE='2024-06-11'",
        "_TIME='12:00:00'",
        "_OPERATOR='synthetic'",
        "_DIVERGENCE=1.0",
        "_ANTISCATTER=1.0",
        "_RECEIVING=0.2",
        "_GONIOMETER_RADIUS=185.0",
        "_ANODE=Cu",
        "_WL1=%.4f" % WAVELENGTH,
        "_KV=40",
        "_MA=30",
        "_STEPSIZE=%.3f" % STEP,
        "_STEPTIME=1.0",
        "_STEPMODE=C",
        "_START=%.3f" % START,
        "_STOP=%.3f" % stop_angle(),
        "_STEPCOUNT=%d" % len(counts),
        "_2THETA=%.3f" % START,
        "_THETA=%.3f" % (START / 2.0),
        "_DRIVE='COUPLED'",
        "_TEMPERATURE=25",
        "_HUMIDITY=40",
        "; Counts in fields of 8 characters, 8 fields a line",
        ";",
        "; Intensity",
        "_COUNTS",
    ]
    assert len(header) == 30
    rows = ["".join("%8d" % c for c in counts[i:i + 8]) for i in range(0, len(counts), 8)]
    return header + rows


def udf_text(name, counts):
    # Name line 1, anode line 6, start line 16, step line 17; data from line 21.
    header = [
        "SampleIdent,%s,/" % name,
        "Title1,Synthetic clay diffractogram,/",
        "Title2,written by tools/make_samples.py,/",
        "DiffrType,synthetic,/",
        "DiffrNumber,1,/",
        "Anode,Cu,/",
        "LabdaAlpha1,%.4f,/" % WAVELENGTH,
        "LabdaAlpha2,%.4f,/" % WAVELENGTH,
        "RatioAlpha21,0.500,/",
        "DivergenceSlit,1.0,/",
        "ReceivingSlit,0.2,/",
        "MonochromatorUsed,NO,/",
        "GeneratorVoltage,40,/",
        "TubeCurrent,30,/",
        "FileDateTime,2024-06-11 12:00,/",
        "DataAngleRange,%9.4f,%9.4f,/" % (START, stop_angle()),
        "ScanStepSize,%9.4f,/" % STEP,
        "ScanType,CONTINUOUS,/",
        "ScanStepTime,1.00,/",
        "RawScan",
    ]
    assert len(header) == 20
    rows = [",".join("%8d" % c for c in counts[i:i + 8]) for i in range(0, len(counts), 8)]
    rows[-1] += ",/"
    return header + rows


def ex_dollar_text(name, counts):
    # Two lines skipped, start and step each on its own line, one line skipped, then the list.
    header = [
        "%s (synthetic, tools/make_samples.py)" % name,
        "Cu %.2f - %.2f deg" % (START, stop_angle()),
        "%10.3f" % START,
        "%10.3f" % STEP,
        "%10d" % len(counts),
    ]
    rows = ["".join("%7d" % c for c in counts[i:i + 10]) for i in range(0, len(counts), 10)]
    return header + rows


WRITERS = {".uxd": uxd_text, ".udf": udf_text, ".ex$": ex_dollar_text}


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "samples")
    os.makedirs(out, exist_ok=True)
    for file_name, sample_name, peaks, seed_offset in SAMPLES:
        counts = make_counts(peaks, SEED + seed_offset)
        ext = file_name[file_name.rindex("."):]
        path = os.path.join(out, file_name)
        write_lines(path, WRITERS[ext](sample_name, counts))
        print("%-26s %4d points, max %5d counts, %6d bytes"
              % (file_name, len(counts), max(counts), os.path.getsize(path)))


if __name__ == "__main__":
    main()
