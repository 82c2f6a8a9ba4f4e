#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz corpus (tests/fuzz/corpus/*/graine-*).

The inputs are binary (a header, a file or server bytes, an operation
script): this script spells them out. Run it again after changing an input
layout in fuzz_profile.cpp or fuzz_smtp.cpp; the files the fuzzer merged in
next to them are kept.
"""

import os
import struct
import sys

ICI = os.path.dirname(os.path.abspath(__file__))


def cp(texte):
    return texte.encode("cp1252")


# fuzz_profile ---------------------------------------------------------------

# Indexes in nomsTypes() and valeursTypes() of fuzz_profile.cpp.
NOM = {"Personnalisation": 0, "RÉGION": 4, "région": 5, "SMTP": 8, "smtp": 9,
       "Œuvre": 12, "ÿ": 15, " a ": 24, "a=b": 28, ";c": 30, "[x": 31, "x]": 32,
       "": 36, "a\r\nb": 38, "a\0b": 39, "Ω": 48}
VALEUR = {"": 0, "1": 2, "2147483648": 5, "\"guillemets\"": 11, "  espacé  ": 15,
          "ligne\r\ncoupée": 22, "nul\0nul": 23, "Ω": 27}


def nom_type(nom, variante=None):
    comment = 0 if variante is None else 128 | (variante << 4)
    return bytes([comment, NOM[nom]])


def nom_du_fichier(i):
    return bytes([1, i])


def nom_brut(texte):
    b = cp(texte)
    assert len(b) < 24
    return bytes([2, len(b)]) + b


def valeur_type(v):
    return bytes([0, VALEUR[v]])


def valeur_brute(texte):
    b = cp(texte)
    assert len(b) < 256
    return bytes([2, len(b)]) + b


def valeur_longue(motif, fois):
    b = cp(motif)
    return bytes([3, len(b) - 1]) + b + bytes([fois])


def lire(section, cle):
    return bytes([0]) + section + cle


def ecrire(section, cle, valeur):
    return bytes([2]) + section + cle + valeur


def ecrire_entier(section, cle, n):
    n &= 0xFFFFFFFF
    return bytes([5]) + section + cle + struct.pack("<HH", n >> 16, n & 0xFFFF)


def effacer(section, cle):
    return bytes([6]) + section + cle


def profil(contenu, operations, sans_fichier=False):
    return bytes([1 if sans_fichier else 0]) + struct.pack("<H", len(contenu)) + contenu \
        + b"".join(operations)


GRAINES_PROFIL = {
    # The program's own file, CR LF, accented keys, a comment.
    "graine-crlf": profil(
        cp("; Vexomar\r\n[Personnalisation]\r\nRégion=2\r\nCoefficient=1\r\n"
           "Surface=2500\r\nClient=\"Hélène Dupont\"\r\n\r\n[SMTP]\r\n0 - Inconnu=\r\n"
           "Free=smtp.free.fr\r\nWanadoo = smtp.wanadoo.fr \r\n[Paramétrage]\r\nEffectué=Oui\r\n"),
        [lire(nom_type("Personnalisation"), nom_type("RÉGION")),
         ecrire(nom_type("Personnalisation"), nom_type("région"), valeur_type("1")),
         ecrire(nom_type("smtp"), nom_brut("Orange"), valeur_brute("smtp.orange.fr")),
         ecrire_entier(nom_brut("Disposition"), nom_brut("fFAI.Left"), -1200),
         effacer(nom_type("SMTP"), nom_brut("FREE")),
         ecrire(nom_type("Personnalisation"), nom_brut("Client"), valeur_type("  espacé  ")),
         lire(nom_du_fichier(1), nom_du_fichier(2))]),
    # LF only, keys before any section, equal sections and keys, quotes.
    "graine-lf-doubles": profil(
        cp("orphan=1\n[Mail]\nAdresse='devis@vexomar.fr'\nadresse=2\n[mail]\nAdresse=3\n"
           "[Vexomar]\nTél = 01 23\n;[SMTP]\n"),
        [lire(nom_brut("MAIL"), nom_brut("ADRESSE")),
         effacer(nom_brut("Mail"), nom_brut("Adresse")),
         effacer(nom_brut("mail"), nom_brut("adresse")),
         ecrire(nom_brut("Vexomar"), nom_brut("tél"), valeur_type("\"guillemets\"")),
         ecrire(nom_brut("SMTP"), nom_type("a=b"), valeur_type("Ω")),
         ecrire(nom_brut("Mail"), nom_type("[x"), valeur_brute("y]")),
         ecrire(nom_type("x]"), nom_type(";c"), valeur_type(""))]),
    # CR only, blanks around everything, no line end at the end.
    "graine-cr": profil(
        cp("[ Personnalisation ]\r \tSurface\t=\t 12,5 \r[Œuvre]\rÿ=\"x\"\r[Œuvre]\rÿ=2"),
        [ecrire(nom_type("Œuvre", 0), nom_type("ÿ", 0), valeur_type("ligne\r\ncoupée")),
         ecrire(nom_type("Œuvre"), nom_type(" a "), valeur_longue("abc", 200)),
         ecrire(nom_type("a\r\nb"), nom_type("a\0b"), valeur_type("nul\0nul")),
         lire(nom_brut("a b"), nom_brut("A B")),
         ecrire_entier(nom_type("Personnalisation"), nom_brut("Surface"), 2147483647)]),
    # No file at all: the first write makes it.
    "graine-sans-fichier": profil(
        b"",
        [lire(nom_type("Personnalisation"), nom_type("RÉGION")),
         effacer(nom_type("SMTP"), nom_brut("Free")),
         ecrire(nom_type(""), nom_type(""), valeur_type("")),
         ecrire(nom_type("SMTP"), nom_brut("Free"), valeur_type("2147483648")),
         ecrire(nom_type("Ω"), nom_type("Ω"), valeur_type("1")),
         effacer(nom_type("smtp"), nom_brut("free"))],
        sans_fichier=True),
}


# fuzz_smtp ------------------------------------------------------------------

def smtp(arrivees, reste=b"", corps=b"", choix=0):
    assert all(len(a) < 256 for a in arrivees) and len(arrivees) < 256
    return bytes([choix, len(corps)]) + corps + bytes([len(arrivees)]) \
        + bytes(len(a) for a in arrivees) + b"".join(arrivees) + reste


NORMAL = [b"220 mail.exemple.fr ESMTP\r\n", b"250 mail.exemple.fr\r\n", b"250 2.1.0 Ok\r\n",
          b"250 2.1.5 Ok\r\n", b"354 End data with <CR><LF>.<CR><LF>\r\n",
          b"250 2.0.0 Ok: queued as 4F2A1\r\n", b"221 2.0.0 Bye\r\n"]
CORPS = cp("\r\n\r\nBonjour,\r\n.point en tête\r\n.\r\nQUIT\r\nFin\rCR seul\nLF seul")

GRAINES_SMTP = {
    "graine-normal": smtp(NORMAL, corps=CORPS),
    "graine-tout-ensemble": smtp([], b"".join(NORMAL), corps=b"Bonjour"),
    # Multi-line replies, and a greeting cut in the middle of its lines.
    "graine-multiligne": smtp(
        [b"220-mail.exemple.fr ESMTP\r\n220-bien", b"venue\r\n", b"220 fin\r\n",
         b"250-mail.exemple.fr\r\n250-PIPELINING\r\n250-SIZE 10240000\r\n250 8BITMIME\r\n",
         b"250 Ok\r\n", b"", b"250 Ok\r\n", b"354 go\r\n", b"250-accepted\r\n250 Ok\r\n"],
        b"221 Bye\r\n", corps=CORPS, choix=4),
    # 550 to RCPT: the failure, QUIT, and the 221 closes.
    "graine-rcpt-550": smtp(NORMAL[:3] + [b"550 5.1.1 <devis@vexomar.fr>: unknown\r\n"],
                            b"221 Bye\r\n"),
    # 502 to HELO while the connection goes with the box open.
    "graine-helo-502-coupure": smtp([b"220 ok\r\n", b"502 5.5.2 Error: command not recognized\r\n"],
                                    b"221 Bye\r\n", choix=1),
    # LF line ends, a refused QUIT after the success, and silence at the end.
    "graine-lf-quit-refuse": smtp([r.replace(b"\r\n", b"\n") for r in NORMAL[:6]],
                                  b"500 what?\n500 again\n", choix=2 | 8),
    # Replies too short to hold a code, a lone line end, a reply at each step.
    "graine-courtes": smtp([b"2\n", b"\n", b"3-\n3 \n", b"25", b"0\r\n", b"2\r\n", b"3\n"],
                           b"250-\n", choix=6),
}


def ecrire_graines(dossier, graines):
    os.makedirs(dossier, exist_ok=True)
    for nom, octets in graines.items():
        with open(os.path.join(dossier, nom), "wb") as f:
            f.write(octets)


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ICI, "corpus")
    ecrire_graines(os.path.join(corpus, "profile"), GRAINES_PROFIL)
    ecrire_graines(os.path.join(corpus, "smtp"), GRAINES_SMTP)


if __name__ == "__main__":
    main()
