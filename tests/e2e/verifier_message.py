"""Checks the quote request that the local SMTP server received.

    verifier_message.py RECU.JSON DATE [DATE...]

RECU.JSON is what enregistreur.Enregistreur wrote (the HELO domain, the
envelope, and the data as Latin-1 text, one character per byte); DATE is a
dd/mm/yyyy the message may carry (the day the test started, and the day it
ended when it ran over midnight).

The message must be the quote template filled with the inputs the test
typed, with its accented letters sent as HTML entities and the other
characters as single Windows-1252 bytes; read as a mail client reads it, it
must give back the template in plain text.
"""

import email
import html
import json
import sys

CLIENT = "Société Étienne Müller"
AFFAIRE = "Station « Côté gare »"
MAIL = "etienne@exemple.fr"
DESTINATAIRE = "devis@vexomar.test"


def corps_attendu(date):
    """The message body as the wire carries it: entities in place."""
    return [
        "",
        "",
        "Bonjour,",
        "",
        "Vous trouverez ci-dessous notre demande de devis concernant un "
        "s&eacute;parateur hydrocarbures dont les caract&eacute;ristiques "
        "sont les suivantes :",
        "",
        "Calcul de dimensionnement r&eacute;alis&eacute; le " + date,
        "",
        "Client : Soci&eacute;t&eacute; &Eacute;tienne M&uuml;ller",
        "Affaire : Station « C&ocirc;t&eacute; gare »",
        "Mail : " + MAIL,
        "R&eacute;gion : 1 Nord de la France",
        "Surface de ruissellement : Chauss&eacute;e en b&eacute;ton, asphalt&eacute;e",
        "Coefficient : 0,70 &agrave; 0,95. Retenu : 0,70",
        "Surface de la zone &agrave; traiter : 2000 m²",
        "Pente de la zone &agrave; traiter : 1 %",
        "",
        "R&eacute;sultat du calcul : ",
        "QP : D&eacute;bit de pointe : 0,070 m3/s",
        "QP : D&eacute;bit : 69,90 l/s (traitement total)",
        "20% QP : D&eacute;bit : 13,98 l/s (traitement avec by-pass).",
        "",
        "S&eacute;parateurs hydrocarbures correspondants au calcul :",
        "           Traitement total :",
        "                        - sh70",
        "",
        "           Traitement avec By-Pass :",
        "                        - sh15b",
        "",
        "",
        "Cordialement,",
    ]


def main():
    chemin, dates = sys.argv[1], sys.argv[2:]
    with open(chemin, encoding="utf-8") as f:
        recu = json.load(f)
    fautes = []

    def attendu(quoi, obtenu, voulu):
        if obtenu != voulu:
            fautes.append(f"{quoi}: {obtenu!r}, attendu {voulu!r}")

    attendu("HELO", recu["helo"], "exemple.fr")
    attendu("MAIL FROM", recu["mail_from"], MAIL)
    attendu("RCPT TO", recu["rcpt_tos"], [DESTINATAIRE])

    # Latin-1 text, one character per byte: the bytes themselves.
    octets = recu["data"].encode("latin-1")
    # Every line ends in CR LF: no bare LF, no bare CR.
    sans_crlf = octets.replace(b"\r\n", b"")
    if b"\n" in sans_crlf or b"\r" in sans_crlf:
        fautes.append("a line of the data does not end in CR LF")
    # One byte per character, in Windows-1252: the superscript two of " m²"
    # is the byte B2, the guillemets AB and BB.
    for octet, nom in ((b" m\xb2", "m²"), (b"\xab C&ocirc;", "«"), (b"\xbb", "»")):
        if octet not in octets:
            fautes.append(f"{nom} is not the single Windows-1252 byte {octet!r}")
    texte = octets.decode("cp1252")
    lignes = texte.split("\r\n")

    attendu("header 1", lignes[0], "Subject: Demande de devis")
    attendu("header 2", lignes[1], f'From: "{CLIENT}" <{MAIL}>')
    attendu("header 3", lignes[2], f'To: "Vexomar" <{DESTINATAIRE}>')
    corps = lignes[3:]
    # Whatever follows "Cordialement," is the message's closing empty lines.
    while corps and corps[-1] == "":
        corps.pop()
    date = next((d for d in dates if corps_attendu(d) == corps), dates[0])
    voulu = corps_attendu(date)
    if corps != voulu:
        for n in range(max(len(corps), len(voulu))):
            a = corps[n] if n < len(corps) else "<absent>"
            b = voulu[n] if n < len(voulu) else "<absent>"
            if a != b:
                fautes.append(f"body line {n + 1}: {a!r}, attendu {b!r}")

    # As a mail client shows it: three headers, then the template in plain
    # text once the entities are read.
    message = email.message_from_string(texte.replace("\r\n", "\n"))
    attendu("Subject", message["Subject"], "Demande de devis")
    attendu("headers", list(message.keys()), ["Subject", "From", "To"])
    lu = html.unescape(message.get_payload()).rstrip("\n").split("\n")
    clair = [html.unescape(l) for l in voulu[1:]]
    attendu("body as displayed", lu, clair)
    if "Client : " + CLIENT not in lu or "Affaire : " + AFFAIRE not in lu:
        fautes.append("the client or the project does not read back whole")

    if fautes:
        print("Le message reçu ne va pas :")
        for f in fautes:
            print("  " + f)
        print("Données reçues :")
        print(texte)
        return 1
    print("message reçu conforme (" + str(len(corps)) + " lignes de corps)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
