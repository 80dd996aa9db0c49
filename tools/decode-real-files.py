#!/usr/bin/env python3
"""Decodes the real files of DORVANE_REAL_FILES (see its SOURCES.md) without Dorvane's readers:
text columns and headers split by hand, XML searched with regular expressions, binary headers
read at the offsets the format's layout gives. Prints the rows of tests/core/test_real_files.cpp's
table of intensities: points, first, last, greatest (and where), sum. Run it again when a file
is added; the test compares what the readers make of each file with these figures."""
import os, re, struct, sys, zipfile

folder = os.environ.get("DORVANE_REAL_FILES") or sys.argv[1]


def columns(text, skip=lambda line: False, col=1, factor_col=None):
    values = []
    for line in text.splitlines():
        s = line.strip()
        if not s or skip(s):
            continue
        parts = re.split(r"[\s,;]+", s)
        try:
            nums = [float(p) for p in parts if p]
        except ValueError:
            continue
        if len(nums) > col:
            v = nums[col]
            if factor_col is not None and len(nums) > factor_col:
                v *= nums[factor_col]
            values.append(v)
    return values


def xrdml(text):
    m = re.search(r"<(intensities|counts)[^>]*>([^<]*)<", text)
    values = [float(v) for v in m.group(2).split()]
    a = re.search(r"<beamAttenuationFactors[^>]*>([^<]*)<", text)
    if a:
        f = [float(v) for v in a.group(1).split()]
        values = [v * x for v, x in zip(values, f)]
    return values


def raw(b):
    def f32s(at, n, stride=4):
        return [struct.unpack_from("<f", b, at + i * stride)[0] for i in range(n)]
    if b[:4] == b"RAW ":
        n = struct.unpack_from("<I", b, 4)[0]
        return f32s(156, n)
    if b[:4] == b"RAW2":
        hl, n = struct.unpack_from("<HH", b, 256)
        return f32s(256 + hl, n)
    if b[:7] == b"RAW1.01":
        hl, n = struct.unpack_from("<II", b, 712)
        sup = struct.unpack_from("<I", b, 712 + 256)[0]
        return f32s(712 + hl + sup, n)
    if b[:7] == b"RAW4.00":
        at = 61
        while True:
            kind, length = struct.unpack_from("<II", b, at)
            if kind in (0, 160):
                break
            at += length
        n = struct.unpack_from("<I", b, at + 88)[0]
        stride, extra = struct.unpack_from("<II", b, at + 136)
        return f32s(at + 160 + extra, n, stride)


def rasx(path):
    z = zipfile.ZipFile(path)
    text = z.read("Data0/Profile0.txt").decode("utf-8-sig")
    return columns(text, factor_col=2)


def ras(text):
    # The first scan: the lines between *RAS_INT_START and *RAS_INT_END, times the attenuator.
    block = text.split("*RAS_INT_START")[1].split("*RAS_INT_END")[0]
    return columns(block, factor_col=2)


def uxd(text):
    if "_2THETACOUNTS" in text:
        return columns(text.split("_2THETACOUNTS")[1], skip=lambda s: s[0] in "_;")
    # _COUNTS: every number of the lines under it.
    return [float(v) for v in text.split("_COUNTS")[1].split()]


def values_of(name):
    path = os.path.join(folder, name)
    b = open(path, "rb").read()
    low = name.lower()
    if low.endswith(".raw"):
        return raw(b)
    if low.endswith(".xrdml"):
        return xrdml(b.decode("utf-8"))
    if low.endswith(".rasx"):
        return rasx(path)
    if low.endswith(".ras"):
        return ras(b.decode("latin-1"))
    if low.endswith(".uxd"):
        return uxd(b.decode("latin-1"))
    if low.endswith(".brml"):
        z = zipfile.ZipFile(path)
        xml = z.read([n for n in z.namelist() if re.match(r"Experiment\d+/RawData\d+\.xml", n)][0])
        return [float(d.split(",")[-1]) for d in re.findall(r"<Datum>([^<]*)</Datum>", xml.decode("utf-8"))]
    text = b.decode("latin-1")
    return columns(text, skip=lambda s: s[0] in "#!/*" or s[0].isalpha())


names = sorted(n for n in os.listdir(folder) if n != "SOURCES.md" and "stoe" not in n)
for name in names:
    v = values_of(name)
    top = max(range(len(v)), key=lambda i: v[i])
    print('    {"%s", %d, %r, %r, %r, %d, %.10g},' % (name, len(v), v[0], v[-1], v[top], top, sum(v)))
