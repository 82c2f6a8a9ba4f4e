#!/usr/bin/env python3
"""vexomar-calc over a generated CSV of many zones, against a plain Python
script doing the same computation with the same rounding, timed in the same
run. Prints rows per second of each and the ratio; the outputs must match
byte for byte. Targets: 1,000,000 rows/s and 5x the Python script."""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

REGIONS = [(1.43, 0.29, 1.2, 0.78), (1.601, 0.27, 1.14, 0.8), (1.296, 0.21, 1.14, 0.83),
           (2.069, 0.24, 1.17, 0.81), (1.324, 0.2, 1.14, 0.84)]
COEFFICIENTS = [7000, 7000, 7500, 500, 1300, 1500]  # ten-thousandths
MODEL_BOUNDS = [15000, 30000, 50000, 60000, 80000, 100000] + [b * 10000 for b in range(15, 101, 5)]
MODEL_NAMES = ["sh1-5"] + ["sh%d" % (b // 10000) for b in MODEL_BOUNDS[1:]]
MAX_RAW = 2**63 - 1
HEADER_OUT = "region;coefficient;surface;pente;qp;total;bypass;modele_total;modele_bypass;erreur\n"


def half_even_div(n, d):
    q, r = divmod(n, d)
    if 2 * r > d or (2 * r == d and q % 2 == 1):
        q += 1
    return q


def from_double(x):
    """Nearest ten-thousandth of the exact value of x, halves to even."""
    if x != x or x in (float("inf"), float("-inf")):
        return None
    n, d = x.as_integer_ratio()
    neg = n < 0
    m = half_even_div(abs(n) * 10000, d)
    if m > MAX_RAW:
        return None
    return -m if neg else m


def parse_decimal(text):
    """(negative, integer digits, fraction digits) or None, French locale."""
    t = text.strip()
    neg = False
    if t[:1] in ("-", "\u2212"):
        neg, t = True, t[1:]
    elif t[:1] == "+":
        t = t[1:]
    if "," in t:
        i, _, f = t.partition(",")
    else:
        i, f = t, ""
    if (not i and not f) or (i and not i.isdigit()) or (f and not f.isdigit()) \
            or not (i + f).isascii():
        return None
    return neg, i, f


def fixed_from_text(text):
    p = parse_decimal(text)
    if p is None:
        return "nan", 0
    neg, i, f = p
    raw = int(i or "0") * 10000 + int((f + "0000")[:4])
    rest = f[4:]
    if rest and (rest[0] > "5" or (rest[0] == "5" and (rest[1:].strip("0") or raw % 2 == 1))):
        raw += 1
    if raw > MAX_RAW:
        return "range", 0
    return "ok", -raw if neg else raw


def fmt(raw, decimals):
    div = 10 ** (4 - decimals)
    q, r = divmod(abs(raw), div)
    if 2 * r >= div:
        q += 1
    whole, frac = divmod(q, 10 ** decimals)
    sign = "-" if raw < 0 and q else ""
    return "%s%d,%0*d" % (sign, whole, decimals, frac)


def model(raw):
    if raw < 0:
        return None
    for bound, name in zip(MODEL_BOUNDS, MODEL_NAMES):
        if raw <= bound:
            return name
    return None


def index(text):
    try:
        return int(text.strip())
    except ValueError:
        return -1


def size_zone(region, coefficient, surface, pente):
    r, c = index(region), index(coefficient)
    if not 0 <= r < 5:
        return None, "Choisissez votre région !"
    if not 0 <= c < 6:
        return None, "Choisissez le coefficient de ruissellement"
    if surface == "":
        return None, "Indiquez la surface de la zone à traiter"
    if pente == "":
        return None, "Indiquez la pente de la zone à traiter"
    status, slope = fixed_from_text(pente)
    if status == "nan":
        return None, "La pente indiquée n'est pas un nombre valide"
    if status == "range":
        neg = pente.strip()[:1] in ("-", "\u2212")
        return None, ("La pente à traiter ne peut pas être négative" if neg
                      else "La pente à traiter ne peut pas être supérieur à 5 %")
    if (-1 if slope < 0 else 1) * half_even_div(abs(slope), 10000) > 5:
        return None, "La pente à traiter ne peut pas être supérieur à 5 %"
    if slope < 0:
        return None, "La pente à traiter ne peut pas être négative"
    p = parse_decimal(surface)
    if p is None:
        return None, "La surface indiquée n'est pas un nombre valide"
    neg, i, f = p
    metres = float(("-" if neg else "") + (i or "0") + ("." + f if f else ""))
    if metres < 0:
        return None, "La surface à traiter ne peut pas être négative"
    area = from_double(metres / 10000.0)
    if area is None:
        return None, "La surface indiquée est trop grande pour être calculée"
    if slope == 0:
        slope = 1000
    i_raw = half_even_div(slope, 100)
    k, a, b, cexp = REGIONS[r]
    t1 = k * (i_raw / 10000) ** a
    t2 = (COEFFICIENTS[c] / 10000) ** b * t1
    qp = from_double((area / 10000) ** cexp * t2)
    if qp is None or abs(qp) * 1000 > MAX_RAW:
        return None, "La surface indiquée est trop grande pour être calculée"
    return qp, ""


def python_calc(path, out_path):
    with open(path, encoding="utf-8-sig", newline="") as src, \
            open(out_path, "w", encoding="utf-8", newline="") as out:
        out.write(HEADER_OUT)
        header = True
        rows = []
        for line in src:
            line = line.rstrip("\r\n")
            if not line.strip():
                continue
            if header:
                header = False
                continue
            region, coefficient, surface, pente = line.split(";")
            qp, error = size_zone(region, coefficient, surface, pente)
            if qp is None:
                rows.append("%s;%s;%s;%s;;;;;;%s\n" % (region, coefficient, surface, pente, error))
            else:
                total, bypass = qp * 1000, qp * 200
                mt, mb = model(total), model(bypass)
                rows.append("%s;%s;%s;%s;%s;%s;%s;%s;%s;\n" % (
                    region, coefficient, surface, pente, fmt(qp, 3), fmt(total, 2), fmt(bypass, 2),
                    mt or "hors normes", (mb + "b") if mb else "hors normes"))
            if len(rows) >= 65536:
                out.write("".join(rows))
                rows.clear()
        out.write("".join(rows))


def generate(path, rows):
    rnd = random.Random(20261215)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("region;coefficient;surface;pente\n")
        lines = []
        for _ in range(rows):
            region = rnd.randint(0, 4)
            coefficient = rnd.randint(0, 5)
            surface = str(rnd.randint(0, 500000))
            pente = rnd.choice("0123456") if rnd.random() < 0.9 else rnd.choice(["2,5", ",", "0,5", ""])
            lines.append("%d;%d;%s;%s\n" % (region, coefficient, surface, pente))
        f.write("".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--calc", required=True, help="path of vexomar-calc")
    parser.add_argument("--rows", type=int, default=1_000_000)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "zones.csv")
        generate(src, args.rows)
        out_c = os.path.join(tmp, "calc.csv")
        out_py = os.path.join(tmp, "python.csv")
        env = dict(os.environ, LC_ALL="fr_FR.UTF-8", LANG="fr_FR.UTF-8")

        start = time.perf_counter()
        with open(out_c, "wb") as out:
            status = subprocess.run([args.calc, "--csv", src], stdout=out, env=env).returncode
        calc_seconds = time.perf_counter() - start
        if status not in (0, 1):
            sys.exit("vexomar-calc failed with status %d" % status)

        start = time.perf_counter()
        python_calc(src, out_py)
        python_seconds = time.perf_counter() - start

        with open(out_c, "rb") as a, open(out_py, "rb") as b:
            same = a.read() == b.read()

    calc_rate = args.rows / calc_seconds
    python_rate = args.rows / python_seconds
    ratio = calc_rate / python_rate
    print("rows:               %d" % args.rows)
    print("vexomar-calc:       %.2f s, %.0f rows/s" % (calc_seconds, calc_rate))
    print("python script:      %.2f s, %.0f rows/s" % (python_seconds, python_rate))
    print("ratio:              %.1fx" % ratio)
    print("same output:        %s" % ("yes" if same else "NO"))
    targets = calc_rate >= 1_000_000 and ratio >= 5
    print("targets (1,000,000 rows/s, 5x): %s" % ("met" if targets else "MISSED"))
    sys.exit(0 if same else 1)


if __name__ == "__main__":
    main()
