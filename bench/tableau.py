#!/usr/bin/env python3
"""Runs every benchmark of bench/ on a build and prints one table:
figure | measured | target | PASS/FAIL.

  - bench_sizing: calculations per second of the sizing engine;
  - bench_calc_cli.py: vexomar-calc over a CSV against a Python script;
  - bench_mascotte, bench_reglages, bench_fiche (Google Benchmark): the
    mascot's region, settings-file reads, the printed sheet;
  - rendus_svg: the SVG pictures rendered up to the first frame;
  - demarrage.py: start-up against a bare window, peak memory, processes and
    connections of the start-up, on the offscreen platform and under Xvfb.

Google Benchmark figures are the median of their repetitions. The status is 0
when every figure was measured (whatever its verdict; --strict: only when
every figure passes), 2 when a benchmark could not run.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))


class Tableau:
    def __init__(self):
        self.lignes = []

    def ajouter(self, figure, mesure, cible, verdict):
        if isinstance(verdict, bool):
            verdict = "PASS" if verdict else "FAIL"
        self.lignes.append((figure, mesure, cible, verdict))

    def afficher(self):
        titres = ("figure", "measured", "target", "PASS/FAIL")
        largeurs = [max(len(l[i]) for l in self.lignes + [titres]) for i in range(4)]
        print()
        print(" | ".join(t.ljust(w) for t, w in zip(titres, largeurs)).rstrip())
        print("-+-".join("-" * w for w in largeurs))
        for ligne in self.lignes:
            print(" | ".join(c.ljust(w) for c, w in zip(ligne, largeurs)).rstrip())

    def echecs(self):
        return [l for l in self.lignes if l[3] == "FAIL"]


def titre(texte):
    print("\n==== %s" % texte, flush=True)


def google_benchmark(binaire, repetitions):
    """Runs a Google Benchmark executable; {name: median aggregate row}."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        sortie = f.name
    try:
        subprocess.run([binaire, "--benchmark_repetitions=%d" % repetitions,
                        "--benchmark_report_aggregates_only=true",
                        "--benchmark_out=" + sortie, "--benchmark_out_format=json"],
                       check=True)
        with open(sortie) as f:
            donnees = json.load(f)
    finally:
        os.unlink(sortie)
    resultats = {}
    for b in donnees["benchmarks"]:
        if b.get("error_occurred"):
            raise RuntimeError("%s: %s" % (b["name"], b.get("error_message")))
        if b.get("aggregate_name") == "median" or (repetitions == 1 and b.get("run_type") == "iteration"):
            resultats[b.get("run_name", b["name"])] = b
    return resultats


def en_unite(b, unite):
    facteurs = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return b["real_time"] * facteurs[b["time_unit"]] / facteurs[unite]


def temps(tableau, b, figure, unite, limite, symbole="<"):
    valeur = en_unite(b, unite)
    tableau.ajouter(figure, "%.1f %s" % (valeur, unite), "%s %g %s" % (symbole, limite, unite),
                    valeur < limite)


def info(tableau, figure, mesure):
    tableau.ajouter(figure, mesure, "-", "info")


def principal():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder (with bin/)")
    parser.add_argument("--tours", type=int, default=15, help="start-up runs of each program")
    parser.add_argument("--scenarios", type=int, default=5)
    parser.add_argument("--repetitions", type=int, default=5,
                        help="repetitions of each Google Benchmark")
    parser.add_argument("--rows", type=int, default=1_000_000, help="rows for bench_calc_cli.py")
    parser.add_argument("--plateformes", default="offscreen,xcb")
    parser.add_argument("--strict", action="store_true", help="fail when a figure fails")
    args = parser.parse_args()
    binaires = os.path.join(os.path.abspath(args.build), "bin")
    tableau = Tableau()
    charge_debut = os.getloadavg()

    titre("bench_sizing")
    r = google_benchmark(os.path.join(binaires, "bench_sizing"), args.repetitions)
    for nom, b in r.items():
        par_seconde = b.get("items_per_second", 0.0)
        # The target is the pure calculation plus the model selection; the
        # texts and lists are what the window adds, measured for information.
        if nom == "BM_CalculerEtModeles":
            tableau.ajouter("sizing: calculation plus model selection, one core",
                            "%.2f M/s" % (par_seconde / 1e6), ">= 5 M/s", par_seconde >= 5e6)
        else:
            info(tableau, "sizing: %s" % nom, "%.2f M/s" % (par_seconde / 1e6))

    titre("bench_calc_cli.py")
    p = subprocess.run([sys.executable, os.path.join(ICI, "bench_calc_cli.py"), "--calc",
                        os.path.join(binaires, "vexomar-calc"), "--rows", str(args.rows)],
                       stdout=subprocess.PIPE, text=True)
    print(p.stdout, end="")
    debit = re.search(r"vexomar-calc:\s+[\d.]+ s, (\d+) rows/s", p.stdout)
    rapport = re.search(r"ratio:\s+([\d.]+)x", p.stdout)
    pareil = re.search(r"same output:\s+(\S+)", p.stdout)
    if not (debit and rapport and pareil):
        raise RuntimeError("bench_calc_cli.py gave no figures")
    tableau.ajouter("vexomar-calc: rows per second (%d rows)" % args.rows,
                    "%.2f M/s" % (int(debit.group(1)) / 1e6), ">= 1 M/s", int(debit.group(1)) >= 1e6)
    tableau.ajouter("vexomar-calc: speed against the Python script", "%sx" % rapport.group(1),
                    ">= 5x", float(rapport.group(1)) >= 5)
    tableau.ajouter("vexomar-calc: same output as the Python script", pareil.group(1), "yes",
                    pareil.group(1) == "yes")

    titre("bench_mascotte")
    r = google_benchmark(os.path.join(binaires, "bench_mascotte"), args.repetitions)
    for nom, texte in (("BM_CreerRegion_Mascotte", "mascot picture"),
                       ("BM_CreerRegion_PixmapDuLabel", "label's pixmap")):
        temps(tableau, r[nom], "CreerRegion 185 x 243, %s (%d rectangles)"
              % (texte, r[nom].get("rectangles", 0)), "us", 1000)

    titre("bench_reglages")
    r = google_benchmark(os.path.join(binaires, "bench_reglages"), args.repetitions)
    temps(tableau, r["BM_LireUneCle_500Cles"], "settings: one key read, 500-key file (last key)",
          "us", 100)
    info(tableau, "settings: one key read, 500-key file (first section)",
         "%.1f us" % en_unite(r["BM_LireUneCle_PremiereSection"], "us"))
    temps(tableau, r["BM_VerifierParametrage"], "VerifierParametrage, 26 providers", "us", 2000)
    info(tableau, "VerifierParametrage, first start (writes the 26 providers)",
         "%.1f ms" % en_unite(r["BM_VerifierParametrage_PremierDemarrage"], "ms"))

    titre("bench_fiche")
    r = google_benchmark(os.path.join(binaires, "bench_fiche"), args.repetitions)
    temps(tableau, r["BM_ImprimerFicheEnPdf"], "calculation sheet printed to PDF", "ms", 300)

    titre("rendus_svg")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    p = subprocess.run([os.path.join(binaires, "rendus_svg")], stdout=subprocess.PIPE, text=True,
                       env=env)
    print(p.stdout, end="")
    valeurs = dict(re.findall(r"^([a-z-]+) (\d+)$", p.stdout, re.M))
    if "rendus-doubles" not in valeurs:
        raise RuntimeError("rendus_svg gave no figures")
    tableau.ajouter("start-up: SVG pictures rendered twice at one size",
                    "%s of %s renders" % (valeurs["rendus-doubles"], valeurs["rendus"]), "0",
                    valeurs["rendus-doubles"] == "0")
    info(tableau, "start-up: SVG files parsed more than once",
         "%s extra parses of %s" % (valeurs["analyses-doubles"], valeurs["analyses"]))
    info(tableau, "start-up: SVG renders left (the build renders the first frame's pictures)",
         valeurs["rendus"])
    info(tableau, "start-up: time in SVG parsing and rendering",
         "%.1f ms" % (int(valeurs["temps-svg-us"]) / 1000))

    titre("demarrage.py")
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        sortie = f.name
    try:
        p = subprocess.run([sys.executable, os.path.join(ICI, "demarrage.py"), "--bin", binaires,
                            "--tours", str(args.tours), "--scenarios", str(args.scenarios),
                            "--plateformes", args.plateformes, "--json", sortie])
        if p.returncode not in (0, 1):
            raise RuntimeError("demarrage.py failed")
        with open(sortie) as f:
            demarrage = json.load(f)
    finally:
        os.unlink(sortie)
    ajouter_demarrage(tableau, demarrage)

    charge_fin = os.getloadavg()
    tableau.afficher()
    print("\nload average: %.2f %.2f %.2f at the start, %.2f %.2f %.2f at the end"
          % (tuple(charge_debut) + tuple(charge_fin)))
    echecs = tableau.echecs()
    print("%d figures, %d FAIL" % (sum(1 for l in tableau.lignes if l[3] != "info"), len(echecs)))
    return 1 if (args.strict and echecs) else 0


def ajouter_demarrage(tableau, demarrage):
    sys.path.insert(0, ICI)
    import demarrage as d  # the same thresholds as the harness itself

    for plateforme, res in demarrage["plateformes"].items():
        dem = res["demarrage"]
        nue = d.mediane(dem["nue"]["ms"])
        normal = d.mediane(dem["normal"]["ms"])
        n = len(dem["normal"]["ms"])
        tableau.ajouter("[%s] start-up to first frame, median of %d: vexomar / bare" % (plateforme, n),
                        "%.0f / %.0f ms = %.2fx" % (normal, nue, normal / nue),
                        "<= %.1fx" % d.RATIO_MAX, normal / nue <= d.RATIO_MAX)
        for p, texte in (("premier", "first start, no settings file"),
                         ("saisies", "with saved inputs")):
            m = d.mediane(dem[p]["ms"])
            info(tableau, "[%s] start-up, %s" % (plateforme, texte), "%.0f ms = %.2fx" % (m, m / nue))
        nue_mo = d.mo(d.mediane(dem["nue"]["kio"]))
        for texte, kio in (("after start-up", dem["normal"]["kio"]),
                           ("after calculation, sheet, message box", res["scenario"]["kio"])):
            ecart = d.mo(d.mediane(kio)) - nue_mo
            tableau.ajouter("[%s] peak memory %s" % (plateforme, texte),
                            "%.1f MB = bare %.1f + %.1f" % (d.mo(d.mediane(kio)), nue_mo, ecart),
                            "<= bare + %.0f MB" % d.MEMOIRE_MAX_MO, ecart <= d.MEMOIRE_MAX_MO)
        impression = d.mediane(res["scenario"]["impression_ms"])
        tableau.ajouter("[%s] first sheet to PDF inside vexomar" % plateforme,
                        "%.0f ms" % impression, "< 300 ms", impression < 300)
        t = res["trace"]
        if "erreur" in t:
            tableau.ajouter("[%s] processes/connections before first frame" % plateforme,
                            t["erreur"], "none beyond the bare window", "FAIL")
        else:
            tableau.ajouter("[%s] processes/connections before first frame" % plateforme,
                            ", ".join(t["ajouts"]) or "none beyond the bare window's",
                            "none beyond the bare window", t["ok"])


if __name__ == "__main__":
    try:
        sys.exit(principal())
    except (RuntimeError, subprocess.CalledProcessError, KeyError) as e:
        print("tableau.py: %s" % e, file=sys.stderr)
        sys.exit(2)
