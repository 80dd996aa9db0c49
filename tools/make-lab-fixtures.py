#!/usr/bin/env python3
"""Writes the small fixtures of tests/data/raw, xrdml, rasx, gsas and uxd (keyword layout) from
the formats' documented layouts. Run from the repository's root; the files are committed."""
import struct, zipfile

def pad(b, n):
    return b + b"\0" * (n - len(b))

def text(s, n):
    return pad(s.encode("latin-1"), n)

# Bruker RAW v1: two ranges, the second announced by the first and led by "RAW ".
def raw1():
    out = b"RAW "
    for i, (start, step, counts, more) in enumerate([(2.0, 0.5, [10, 20, 30], 1),
                                                      (10.0, 0.25, [5, 6, 7, 8], 0)]):
        h = bytearray(152)
        struct.pack_into("<IffI", h, 0, len(counts), 1.0, step, 0)
        struct.pack_into("<f", h, 20, start)
        h[36:68] = text("kaolinite v1", 32)
        struct.pack_into("<ff", h, 68, 1.5406, 1.54439)
        struct.pack_into("<I", h, 148, more)
        if i == 1:
            out += b"RAW "
        out += bytes(h) + struct.pack("<%df" % len(counts), *counts)
    return out

# v2: Co, two ranges with headers of 60 bytes (as the instruments write them).
def raw2():
    h = bytearray(256)
    h[0:4] = b"RAW2"
    struct.pack_into("<H", h, 4, 2)
    h[8:40] = text("illite v2", 32)
    h[186:190] = b"  Co"
    struct.pack_into("<fff", h, 190, 1.78897, 1.79285, 0.5)
    out = bytes(h)
    for start, step, counts in [(4.0, 0.02, [100, 200, 150]), (20.0, 0.05, [1, 2])]:
        r = bytearray(60)
        struct.pack_into("<HH", r, 0, 60, len(counts))
        struct.pack_into("<fff", r, 8, 2.0, step, start)
        out += bytes(r) + struct.pack("<%df" % len(counts), *counts)
    return out

# v3: a monochromated Cu beam (Kα2 ratio 0), two ranges, the first with an extra header.
def raw3():
    h = bytearray(712)
    h[0:8] = b"RAW1.01\0"
    struct.pack_into("<II", h, 8, 1, 2)
    h[326:386] = text("smectite v3", 60)
    h[608:612] = b"Cu\0\0"
    struct.pack_into("<5d", h, 616, 1.54184, 1.5406, 1.54439, 1.39222, 0.0)
    out = bytes(h)
    for start, step, counts, extra in [(3.0, 0.01, [7, 8, 9, 10.5], 40), (30.0, 0.1, [3, 2], 0)]:
        r = bytearray(304)
        struct.pack_into("<II", r, 0, 304, len(counts))
        struct.pack_into("<d", r, 16, start)
        struct.pack_into("<d", r, 176, step)
        struct.pack_into("<I", r, 252, 4)
        struct.pack_into("<I", r, 256, extra)
        out += bytes(r) + b"\x55" * extra + struct.pack("<%df" % len(counts), *counts)
    return out

# v4: text records, the tube (Mo), two ranges of 8-byte steps (count, then something else).
def raw4():
    b = bytearray(61)
    b[:8] = b"RAW4.00\0"
    out = bytes(b)
    for key, val in [("USER", ""), ("SAMPLEID", "chlorite v4")]:
        v = val.encode()
        out += struct.pack("<III", 10, 36 + len(v), 0) + text(key, 24) + v
    t = bytearray(136)
    struct.pack_into("<II", t, 0, 30, 136)
    struct.pack_into("<5d", t, 72, 0.71073, 0.7093, 0.71359, 0.63229, 0.5)
    t[116:118] = b"Mo"
    out += bytes(t)
    for start, step, counts in [(5.0, 0.02, [40, 50, 60]), (25.0, 0.04, [9, 8])]:
        r = bytearray(160)
        struct.pack_into("<II", r, 0, 0, len(counts))
        struct.pack_into("<ddI", r, 72, start, step, len(counts))
        struct.pack_into("<II", r, 136, 8, 12)
        out += bytes(r) + b"\x66" * 12
        for c in counts:
            out += struct.pack("<ff", c, -1.0)
    return out

for name, data in [("v1.raw", raw1()), ("v2.raw", raw2()), ("v3_alpha1.raw", raw3()),
                   ("v4.raw", raw4())]:
    open("tests/data/raw/" + name, "wb").write(data)

xrdml_head = '''<?xml version="1.0" encoding="UTF-8"?>
<xrdMeasurements xmlns="http://www.xrdml.com/XRDMeasurement/%s" status="Completed">
  <sample type="To be analyzed"><id>S-17</id><name>%s</name></sample>
'''
def measurement(ratio, scans, anode="Cu"):
    s = '''  <xrdMeasurement measurementType="Scan" status="Completed">
    <usedWavelength intended="K-Alpha 1">
      <kAlpha1 unit="Angstrom">1.5405980</kAlpha1>
      <kAlpha2 unit="Angstrom">1.5444260</kAlpha2>
      <ratioKAlpha2KAlpha1>%s</ratioKAlpha2KAlpha1>
    </usedWavelength>
    <incidentBeamPath><xRayTube id="1" name="tube"><anodeMaterial>%s</anodeMaterial></xRayTube></incidentBeamPath>
''' % (ratio, anode)
    return s + "".join(scans) + "  </xrdMeasurement>\n"

def scan(positions, data, extra=""):
    return '''    <scan appendNumber="0" mode="Continuous" scanAxis="Gonio" status="Completed">
      <dataPoints>
%s%s%s      </dataPoints>
    </scan>
''' % (positions, extra, data)

two_theta = lambda a, b: '        <positions axis="2Theta" unit="deg"><startPosition>%s</startPosition><endPosition>%s</endPosition></positions>\n' % (a, b)
omega = '        <positions axis="Omega" unit="deg"><startPosition>1.0</startPosition><endPosition>2.0</endPosition></positions>\n'
# 2.x: counts, two scans, an attenuator in the beam for the peak of the first.
open("tests/data/xrdml/two_scans_attenuated.xrdml", "w").write(
    xrdml_head % ("2.1", "IMt-1 illite") + measurement("0.5000", [
        scan(two_theta("5.00", "5.08") + omega,
             '        <counts unit="counts">10 20 1877 30 5</counts>\n',
             '        <commonCountingTime unit="seconds">1.0</commonCountingTime>\n'
             '        <beamAttenuationFactors>1 1 188 1 1</beamAttenuationFactors>\n'),
        scan(two_theta("30.0", "30.5"),
             '        <counts unit="counts">1 2 3</counts>\n')]) + "</xrdMeasurements>\n")
# 1.x: intensities in counts per second over a common counting time, angles listed, Kα1 alone.
open("tests/data/xrdml/listed_cps_alpha1.xrdml", "w").write(
    xrdml_head % ("1.5", "") + measurement("0.0000", [
        scan('        <positions axis="2Theta" unit="deg"><listPositions>10.00 10.02 10.04 10.06</listPositions></positions>\n',
             '        <intensities unit="cps">1.5 2.5 100.25 3</intensities>\n',
             '        <commonCountingTime unit="seconds">2.0</commonCountingTime>\n')]) +
    "</xrdMeasurements>\n")
# An omega rocking curve only: no 2θ scan.
open("tests/data/xrdml/omega_only.xrdml", "w").write(
    xrdml_head % ("2.1", "rocking") + measurement("0.5", [
        scan(omega + '        <positions axis="2Theta" unit="deg"><commonPosition>30</commonPosition></positions>\n',
             '        <counts unit="counts">1 2 3</counts>\n')]) + "</xrdMeasurements>\n")

# RASX: two profiles of one folder, the second through the attenuator; Kα1 alone.
conditions = '''\ufeff<?xml version="1.0" encoding="utf-8"?>
<MeasurementConditions>
  <GeneralInformation><SampleName>%s</SampleName></GeneralInformation>
  <HWConfigurations><XrayGenerator><TargetName>Cu</TargetName><WaveType>Ka1</WaveType>
    <WavelengthKalpha1>1.540593</WavelengthKalpha1><WavelengthKalpha2>1.544414</WavelengthKalpha2>
  </XrayGenerator></HWConfigurations>
  <ScanInformation><AxisName>%s</AxisName><Start>%s</Start><Stop>%s</Stop><Step>%s</Step>
    <Speed>1.0</Speed><IntensityUnit>counts</IntensityUnit></ScanInformation>
</MeasurementConditions>
'''
with zipfile.ZipFile("tests/data/rasx/two_profiles.rasx", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("root.xml", '<?xml version="1.0" encoding="utf-8"?><Root Version="1.1.0.0"/>')
    z.writestr("Data0/Profile0.txt", "\ufeff2.0000\t12.5\t1\n2.0200\t14.25\t1\n2.0400\t13\t1\n")
    z.writestr("Data0/MesurementConditions0.xml",
               conditions % ("vermiculite", "TwoThetaTheta", "2.0000", "2.0400", "0.0200"))
    z.writestr("Data0/Profile1.txt", "40.00\t5\t1\n40.05\t1877\t188\n40.10\t7\t1\n")
    z.writestr("Data0/MesurementConditions1.xml",
               conditions % ("vermiculite", "TwoTheta", "40.00", "40.10", "0.05"))
    # A scan of another axis is no range.
    z.writestr("Data0/Profile2.txt", "0.0\t5\t1\n0.5\t6\t1\n")
    z.writestr("Data0/MesurementConditions2.xml",
               conditions % ("vermiculite", "Phi", "0", "0.5", "0.5"))

# GSAS: STD, ESD, FXYE (with a wavelength comment), FXY, and a time-of-flight bank.
std = ("kaolinite KGa-1 in STD\n"
       "Instrument parameter file: lab.prm\n"
       "BANK 1 12 2 CONST 200.00 2.00 0 0 STD\n"
       + "".join("%2s%6d" % ("", c) for c in range(100, 110)) + "\n"
       + "%2s%6d%2s%6d" % ("", 110, " 2", 111) + "\n")
open("tests/data/gsas/std.gsa", "w").write(std)
esd = ("illite ESD\n"
       "BANK 1 6 2 CONST 400.0 5.0 0 0 ESD\n"
       + "".join("%8.1f%8.1f" % (c, c ** 0.5) for c in [10.5, 11.5, 12.5, 13.5, 14.5]) + "\n"
       + "%8.1f%8.1f" % (15.5, 3.9) + "\n")
open("tests/data/gsas/esd.gsas", "w").write(esd)
fxye = ("LaB6 synchrotron\n"
        "# Wavelength (A) = 0.413300\n"
        "BANK 1 4 4 CONST 50.0 1.0 0 0 FXYE\n"
        "   50.000    0.27    0.05\n   51.000   96.70    1.00\n   52.000    0.556   0.07\n   53.000    1.25    0.10\n")
open("tests/data/gsas/centidegrees.fxye", "w").write(fxye)
fxy = ("quartz FXY, two banks\n"
       "BANK 1 3 3 CONST 1000 10 0 0 FXY\n1000 5\n1010 6\n1020 7\n"
       "BANK 2 2 2 CONST 2000 20 0 0 FXY\n2000 1\n2020 2\n")
open("tests/data/gsas/two_banks.fxy", "w").write(fxy)
open("tests/data/gsas/time_of_flight.gsa", "w").write(
    "neutron TOF\nBANK 1 3 3 RALF 32000 32 32000 0.0005 FXYE\n1000 1 1\n1001 2 1\n1002 3 1\n")

# UXD in the keyword layout: _COUNTS of two ranges, the second in counts per second.
open("tests/data/uxd/keyword_counts.uxd", "w", newline="").write(
    "; converted\r\n_FILEVERSION=2\r\n_SAMPLE='beidellite SBId-1'\r\n_WL1=1.788970\r\n"
    "_WL2=1.792850\r\n_WLRATIO=0.500000\r\n_ANODE='Co'\r\n; (Data for Range number 1)\r\n"
    "_DRIVE='COUPLED'\r\n_STEPTIME=1.0\r\n_STEPSIZE=0.020000\r\n_START=2.000000\r\n_COUNTS\r\n"
    "     100      110      120      130\r\n     140      150\r\n"
    "; (Data for Range number 2)\r\n_DRIVE='COUPLED'\r\n_STEPTIME=2.0\r\n_STEPSIZE=0.500000\r\n_START=20.000000\r\n"
    "_CPS\r\n  1.5  2.25  3\r\n")
