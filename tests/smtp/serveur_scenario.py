"""A scripted SMTP server on 127.0.0.1 for the session's tests.

    python3 serveur_scenario.py SCENARIO JOURNAL

Listens on a free port and prints it on the first line of its output. Every
line the client sends and every piece the server writes goes to JOURNAL as a
JSON line, in the order they happen: {"c": line}, {"s": piece}, and
{"fin": "client"} when the client hangs up. Bytes are read as Latin-1.

A scenario gives, for the greeting and for each command, the pieces to write:
bytes are written as one piece each, PAUSE waits before the next one (so the
client receives them as separate arrivals), FERMER hangs up and SILENCE leaves
the client waiting.
"""

import asyncio
import json
import sys

PAUSE = "pause"
FERMER = "fermer"
SILENCE = "silence"

DEFAUT = {
    "salut": [b"220 serveur de test pret\r\n"],
    "HELO": [b"250 bonjour\r\n"],
    "MAIL": [b"250 expediteur OK\r\n"],
    "RCPT": [b"250 destinataire OK\r\n"],
    "DATA": [b"354 envoyez le message\r\n"],
    "FIN": [b"250 message accepte\r\n"],
    "QUIT": [b"221 au revoir\r\n", FERMER],
}

SCENARIOS = {
    "normal": {},
    # The greeting cut inside a line and over its lines, in three arrivals.
    "salut_coupe": {
        "salut": [b"220-serveur", PAUSE, b" de test\r\n220-deuxieme ligne\r\n", PAUSE,
                  b"220 pret\r\n"],
    },
    # Multi-line replies: one in three arrivals, one in a single arrival.
    "multiligne": {
        "HELO": [b"250-bonjour\r\n", PAUSE, b"250-8BITMIME\r\n", PAUSE, b"250 HELP\r\n"],
        "MAIL": [b"250-expediteur\r\n250 OK\r\n"],
    },
    "helo_502": {"HELO": [b"502 commande non disponible\r\n"]},
    "rcpt_550": {"RCPT": [b"550 destinataire inconnu\r\n"]},
    # Refuses HELO and hangs up at once.
    "helo_502_ferme": {"HELO": [b"502 commande non disponible\r\n", FERMER]},
    "silence": {"salut": [SILENCE]},
    "silence_data": {"FIN": [SILENCE]},
    "silence_quit": {"QUIT": [SILENCE]},
    "quit_ferme": {"QUIT": [FERMER]},
    # A positive reply to the message that is not "250".
    "fin_354": {"FIN": [b"354 encore\r\n"]},
    # Refuses QUIT after taking the message.
    "quit_500": {"QUIT": [b"500 commande inconnue\r\n"]},
    # Hangs up once two lines of the message have come.
    "coupure_data": {"couper_apres": 2},
    "coupure_salut": {"salut": [FERMER]},
}


class Journal:
    def __init__(self, chemin):
        self.f = open(chemin, "a", encoding="utf-8")

    def ecrire(self, cle, valeur):
        self.f.write(json.dumps({cle: valeur}) + "\n")
        self.f.flush()


async def main():
    nom, chemin = sys.argv[1], sys.argv[2]
    scenario = dict(DEFAUT)
    scenario.update(SCENARIOS[nom])
    journal = Journal(chemin)

    async def client(lecteur, ecrivain):
        lignes = asyncio.Queue()

        async def lire():
            while True:
                ligne = await lecteur.readline()
                if not ligne:
                    journal.ecrire("fin", "client")
                    await lignes.put(None)
                    return
                journal.ecrire("c", ligne.decode("latin-1"))
                await lignes.put(ligne)

        lecture = asyncio.create_task(lire())

        async def repondre(pieces):
            for piece in pieces:
                if piece == PAUSE:
                    await asyncio.sleep(0.3)
                elif piece == FERMER:
                    journal.ecrire("s", "<fermer>")
                    ecrivain.close()
                    return False
                elif piece == SILENCE:
                    await asyncio.Event().wait()
                else:
                    journal.ecrire("s", piece.decode("latin-1"))
                    ecrivain.write(piece)
                    await ecrivain.drain()
            return True

        if not await repondre(scenario["salut"]):
            return
        dans_data = False
        lignes_data = 0
        while True:
            ligne = await lignes.get()
            if ligne is None:
                return
            if dans_data:
                lignes_data += 1
                if lignes_data == scenario.get("couper_apres", -1):
                    journal.ecrire("s", "<fermer>")
                    ecrivain.close()
                    return
                if ligne == b".\r\n":
                    dans_data = False
                    if not await repondre(scenario["FIN"]):
                        return
                continue
            verbe = ligne[:4].decode("latin-1").upper()
            if verbe == "DATA":
                dans_data = True
            if not await repondre(scenario.get(verbe, [b"500 commande inconnue\r\n"])):
                return

    serveur = await asyncio.start_server(client, "127.0.0.1", 0)
    print(serveur.sockets[0].getsockname()[1], flush=True)
    async with serveur:
        await serveur.serve_forever()


asyncio.run(main())
