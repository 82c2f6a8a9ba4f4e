#!/usr/bin/env python3
"""Start-up time and peak memory of vexomar against a bare Qt window.

Each run starts the program with posix_spawn and the hook
VEXOMAR_MESURE=premier-affichage: the program writes the monotonic time of its
first drawn frame and quits. Start-up = that time minus the time taken just
before the spawn. Peak memory = ru_maxrss of the child, from wait4.

Programs, each run with a fresh copy of its settings file in its own folder:
  nue       bench's fenetre_nue, an empty window of the main window's size
  normal    vexomar with a settings file written by a first start (the usual case)
  premier   vexomar without a settings file (the first start)
  saisies   vexomar with saved inputs, whose start-up calculation succeeds

On the offscreen platform and under an Xvfb this script starts itself. The
runs of the four programs are interleaved so that a change of load on the
machine touches them alike. Then the scenario hook (a calculation, the sheet
printed to PDF, a message box) gives the peak memory after use, and strace
lists the processes started and the connections opened up to the first frame.

Targets: median start-up of vexomar <= 1.3 x the bare window's; peak memory
<= the bare window's + 25 MB, after start-up and after the scenario.
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RATIO_MAX = 1.3
MEMOIRE_MAX_MO = 25.0  # MB of 1,000,000 bytes

# A user's saved inputs, in the settings file's own encoding (Windows-1252):
# region 1, "Parking", 2000 m², slope 1 %, which the start-up computes.
SAISIES = (b"[Personnalisation]\r\nR\xe9gion=0\r\nCoefficient=0\r\nSurface=2000\r\n"
           b"Pente=1\r\nClient=Garage Martin\r\nAffaire=Extension du parking\r\n"
           b"Mail=j.martin@exemple.fr\r\nSMTP=0\r\n")


class Echec(Exception):
    pass


def lancer(argv, env, dossier, delai=120.0):
    """Runs one program; returns (t0 ns, {word: [values]}, status, maxrss KiB)."""
    lecture, ecriture = os.pipe()
    erreurs = os.path.join(dossier, "stderr.txt")
    actions = [
        (os.POSIX_SPAWN_DUP2, ecriture, 1),
        (os.POSIX_SPAWN_OPEN, 2, erreurs, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
    ]
    t0 = time.monotonic_ns()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
    os.close(ecriture)
    lignes = {}
    tampon = b""
    fin = time.monotonic() + delai
    try:
        while True:
            reste = fin - time.monotonic()
            if reste <= 0:
                raise Echec("%s: no answer after %.0f s" % (argv[0], delai))
            pret, _, _ = select.select([lecture], [], [], reste)
            if not pret:
                continue
            bloc = os.read(lecture, 4096)
            if not bloc:
                break
            tampon += bloc
        for ligne in tampon.decode("utf-8", "replace").splitlines():
            mots = ligne.split()
            if len(mots) == 2 and re.fullmatch(r"-?\d+", mots[1]):
                lignes.setdefault(mots[0], []).append(int(mots[1]))
    except BaseException:
        os.kill(pid, signal.SIGKILL)
        raise
    finally:
        os.close(lecture)
        _, statut, usage = os.wait4(pid, 0)
    code = os.waitstatus_to_exitcode(statut)
    if code != 0:
        with open(erreurs, errors="replace") as f:
            raise Echec("%s ended with status %d:\n%s" % (argv[0], code, f.read()[-2000:]))
    return t0, lignes, usage.ru_maxrss


class Xvfb:
    """An X server of our own; its display number comes back through -displayfd."""

    def __init__(self):
        self.processus = None
        self.display = None

    def __enter__(self):
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            raise Echec("Xvfb is not installed (Debian package xvfb)")
        lecture, ecriture = os.pipe()
        self.processus = subprocess.Popen(
            [xvfb, "-displayfd", str(ecriture), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[ecriture], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(ecriture)
        numero = b""
        fin = time.monotonic() + 15
        while not numero.endswith(b"\n") and time.monotonic() < fin:
            pret, _, _ = select.select([lecture], [], [], 1.0)
            if pret:
                bloc = os.read(lecture, 64)
                if not bloc:
                    break
                numero += bloc
        os.close(lecture)
        if not numero.strip().isdigit():
            self.__exit__(None, None, None)
            raise Echec("Xvfb did not start")
        self.display = ":" + numero.strip().decode()
        return self

    def __exit__(self, *exc):
        if self.processus and self.processus.poll() is None:
            self.processus.terminate()
            try:
                self.processus.wait(10)
            except subprocess.TimeoutExpired:
                self.processus.kill()
                self.processus.wait()


def environnement(base, plateforme, display, runtime):
    env = {k: v for k, v in base.items()
           if not k.startswith("QT_") and k not in ("VEXOMAR_INI", "VEXOMAR_MESURE",
                                                     "DISPLAY", "WAYLAND_DISPLAY")}
    env["QT_QPA_PLATFORM"] = plateforme
    env["XDG_RUNTIME_DIR"] = runtime
    if display:
        env["DISPLAY"] = display
    return env


class Banc:
    def __init__(self, binaires, racine):
        self.vexomar = os.path.join(binaires, "vexomar")
        self.nue = os.path.join(binaires, "fenetre_nue")
        for p in (self.vexomar, self.nue):
            if not os.access(p, os.X_OK):
                raise Echec("%s is missing: build the benchmarks first" % p)
        self.racine = racine
        self.compteur = 0
        self.runtime = os.path.join(racine, "run")
        os.mkdir(self.runtime, 0o700)
        self.reference = None
        self.reference_saisies = None

    def dossier(self):
        self.compteur += 1
        d = os.path.join(self.racine, "r%04d" % self.compteur)
        os.mkdir(d)
        return d

    def executer(self, programme, env, mesure="premier-affichage", prefixe=()):
        """One run in a folder of its own; returns (start-up ms, lines, maxrss KiB)."""
        d = self.dossier()
        ini = os.path.join(d, "vexomar.ini")
        if programme == "normal":
            shutil.copyfile(self.reference, ini)
        elif programme == "saisies":
            shutil.copyfile(self.reference_saisies, ini)
        env = dict(env, VEXOMAR_INI=ini, VEXOMAR_MESURE=mesure)
        binaire = self.nue if programme == "nue" else self.vexomar
        t0, lignes, maxrss = lancer(list(prefixe) + [binaire], env, d)
        if "premier-affichage" not in lignes:
            raise Echec("%s gave no first frame" % programme)
        demarrage = (lignes["premier-affichage"][0] - t0) / 1e6
        shutil.rmtree(d, ignore_errors=True)
        return demarrage, lignes, maxrss, t0

    def preparer(self, env):
        """The settings file a first start writes, and a copy with saved inputs."""
        d = os.path.join(self.racine, "reference")
        os.mkdir(d)
        ini = os.path.join(d, "vexomar.ini")
        lancer([self.vexomar], dict(env, VEXOMAR_INI=ini, VEXOMAR_MESURE="premier-affichage"), d)
        with open(ini, "rb") as f:
            contenu = f.read()
        if "Effectu".encode() not in contenu:
            raise Echec("the first start wrote no provider list")
        self.reference = ini
        self.reference_saisies = os.path.join(d, "saisies.ini")
        with open(self.reference_saisies, "wb") as f:
            f.write(contenu + SAISIES)


PROGRAMMES = ["nue", "normal", "premier", "saisies"]


def mesurer_demarrages(banc, env, tours):
    resultats = {p: {"ms": [], "kio": []} for p in PROGRAMMES}
    for p in PROGRAMMES:  # caches of the system warmed, not counted
        banc.executer(p, env)
    for tour in range(tours):
        ordre = PROGRAMMES[tour % len(PROGRAMMES):] + PROGRAMMES[:tour % len(PROGRAMMES)]
        for p in ordre:
            ms, _, kio, _ = banc.executer(p, env)
            resultats[p]["ms"].append(ms)
            resultats[p]["kio"].append(kio)
    return resultats


def mesurer_scenario(banc, env, tours):
    res = {"kio": [], "calcul_ms": [], "impression_ms": [], "message_ms": [], "octets_pdf": [],
           "pics_kio": {}}
    for _ in range(tours):
        _, lignes, kio, _ = banc.executer("normal", env, mesure="scenario")
        for mot in ("calcul", "impression", "message", "octets-pdf"):
            if mot not in lignes:
                raise Echec("the scenario did not report '%s'" % mot)
        debut = lignes["premier-affichage"][0]
        res["kio"].append(kio)
        res["calcul_ms"].append((lignes["calcul"][0] - debut) / 1e6)
        res["impression_ms"].append((lignes["impression"][0] - lignes["calcul"][0]) / 1e6)
        res["message_ms"].append((lignes["message"][0] - lignes["impression"][0]) / 1e6)
        res["octets_pdf"].append(lignes["octets-pdf"][0])
        for mot, valeurs in lignes.items():
            if mot.startswith("pic-"):
                res["pics_kio"].setdefault(mot[4:], []).append(valeurs[0])
    if min(res["octets_pdf"]) <= 0:
        raise Echec("the scenario printed an empty PDF file")
    return res


def tracer_un(banc, env, programme):
    """execve, connect and socket calls of one start-up, by strace -f."""
    journal = os.path.join(banc.racine, "strace-%s-%d.txt" % (programme, banc.compteur))
    banc.executer(programme, env, prefixe=(shutil.which("strace"), "-f", "-qq", "-e",
                                             "trace=execve,connect,socket", "-o", journal))
    appels = []
    with open(journal, errors="replace") as f:
        for ligne in f:
            m = re.search(r'execve\("([^"]*)"', ligne)
            if m:
                appels.append("execve " + m.group(1))
                continue
            m = re.search(r"connect\(\d+, \{sa_family=(\w+)(?:, sun_path=([^,}]*))?", ligne)
            if m:
                appels.append(("connect %s %s" % (m.group(1), m.group(2) or "")).strip())
                continue
            m = re.search(r"socket\((\w+)", ligne)
            if m:
                appels.append("socket " + m.group(1))
    # The first execve is strace starting the program itself.
    return appels[1:]


def tracer(banc, env):
    """What vexomar starts or connects to up to its first frame, beyond what
    the bare window does there: the toolkit's own calls (the X server, a
    D-Bus session bus it looks for) are the same in both."""
    if not shutil.which("strace"):
        return {"erreur": "strace is not installed (Debian package strace)"}
    nue = tracer_un(banc, env, "nue")
    vexomar = tracer_un(banc, env, "normal")
    reste = list(nue)
    ajouts = []
    for appel in vexomar:
        if appel in reste:
            reste.remove(appel)
        else:
            ajouts.append(appel)
    return {"nue": nue, "vexomar": vexomar, "ajouts": ajouts, "ok": not ajouts}


def mediane(valeurs):
    return statistics.median(valeurs) if valeurs else float("nan")


def mo(kio):
    return kio * 1024 / 1e6


def principal():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", required=True, help="the build's bin folder")
    parser.add_argument("--tours", type=int, default=15, help="runs of each program (>= 10)")
    parser.add_argument("--scenarios", type=int, default=5, help="runs of the scenario")
    parser.add_argument("--plateformes", default="offscreen,xcb")
    parser.add_argument("--json", help="write the figures there")
    args = parser.parse_args()
    if args.tours < 10:
        parser.error("at least 10 runs")

    racine = tempfile.mkdtemp(prefix="vexomar-demarrage-")
    sortie = {"plateformes": {}, "charge": os.getloadavg()}
    try:
        banc = Banc(args.bin, racine)
        for plateforme in args.plateformes.split(","):
            if plateforme == "xcb":
                with Xvfb() as x:
                    env = environnement(os.environ, "xcb", x.display, banc.runtime)
                    sortie["plateformes"]["xcb"] = mesurer_plateforme(banc, env, args)
            else:
                env = environnement(os.environ, plateforme, None, banc.runtime)
                sortie["plateformes"][plateforme] = mesurer_plateforme(banc, env, args)
    finally:
        shutil.rmtree(racine, ignore_errors=True)
    sortie["charge_fin"] = os.getloadavg()

    ok = afficher(sortie)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(sortie, f, indent=1)
    return 0 if ok else 1


def mesurer_plateforme(banc, env, args):
    if banc.reference is None:
        banc.preparer(env)
    print("%s: %d runs of each program..." % (env["QT_QPA_PLATFORM"], args.tours),
          file=sys.stderr, flush=True)
    res = {"demarrage": mesurer_demarrages(banc, env, args.tours)}
    res["scenario"] = mesurer_scenario(banc, env, args.scenarios)
    res["trace"] = tracer(banc, env)
    return res


def afficher(sortie):
    ok = True
    print("load average at start %.2f %.2f %.2f, at end %.2f %.2f %.2f"
          % (tuple(sortie["charge"]) + tuple(sortie["charge_fin"])))
    for plateforme, res in sortie["plateformes"].items():
        d = res["demarrage"]
        nue = mediane(d["nue"]["ms"])
        print("\n[%s] start-up to the first frame, median of %d runs (min-max):"
              % (plateforme, len(d["nue"]["ms"])))
        for p in PROGRAMMES:
            ms = d[p]["ms"]
            print("  %-8s %8.1f ms  (%.1f-%.1f)  x%.2f   peak %6.1f MB"
                  % (p, mediane(ms), min(ms), max(ms), mediane(ms) / nue, mo(mediane(d[p]["kio"]))))
        rapport = mediane(d["normal"]["ms"]) / nue
        bon = rapport <= RATIO_MAX
        ok &= bon
        print("  vexomar / bare window: %.2f (target <= %.1f): %s"
              % (rapport, RATIO_MAX, "PASS" if bon else "FAIL"))
        s = res["scenario"]
        ecart_demarrage = mo(mediane(d["normal"]["kio"])) - mo(mediane(d["nue"]["kio"]))
        ecart_scenario = mo(mediane(s["kio"])) - mo(mediane(d["nue"]["kio"]))
        for nom, ecart in (("after start-up", ecart_demarrage), ("after the scenario", ecart_scenario)):
            bon = ecart <= MEMOIRE_MAX_MO
            ok &= bon
            print("  peak memory %s: bare + %.1f MB (target <= + %.0f MB): %s"
                  % (nom, ecart, MEMOIRE_MAX_MO, "PASS" if bon else "FAIL"))
        print("  scenario: calculation %.0f ms (with its 800 ms blink), sheet to PDF %.0f ms "
              "(first print of the run, %d bytes), message box %.0f ms"
              % (mediane(s["calcul_ms"]), mediane(s["impression_ms"]),
                 int(mediane(s["octets_pdf"])), mediane(s["message_ms"])))
        print("  scenario peak memory once each step is over: "
              + ", ".join("%s %.1f MB" % (etape, mo(mediane(v))) for etape, v in s["pics_kio"].items()))
        t = res["trace"]
        if "erreur" in t:
            print("  strace: " + t["erreur"])
            ok = False
        else:
            def resume(appels):
                vus = {}
                for a in appels:
                    vus[a] = vus.get(a, 0) + 1
                return ", ".join("%s%s" % (a, " x%d" % n if n > 1 else "")
                                 for a, n in vus.items()) or "none"
            print("  strace up to the first frame, bare window: %s" % resume(t["nue"]))
            print("  strace up to the first frame, vexomar beyond that: %s: %s"
                  % (resume(t["ajouts"]), "PASS" if t["ok"] else "FAIL"))
            ok &= t["ok"]
    return ok


if __name__ == "__main__":
    try:
        sys.exit(principal())
    except Echec as e:
        print("demarrage.py: %s" % e, file=sys.stderr)
        sys.exit(2)
