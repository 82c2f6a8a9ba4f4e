#!/usr/bin/env bash
# A quote request sent by the installed program to a local SMTP server:
#   devis_smtp.sh CMAKE BUILD_DIR      (run by ctest through xvfb-run)
#
# The settings file names a provider whose host is 127.0.0.1:<free port>,
# where aiosmtpd listens with a handler that stores what it receives. The
# sizing inputs are typed, Envoyer is clicked, and the delivered message is
# checked by verifier_message.py: envelope, the three headers, the body with
# its HTML entities, " m²" and the guillemets as single Windows-1252 bytes.
# The success box is dismissed with Enter, and the program quits with Esc,
# answered "Quitter": nothing is saved.
#
# The send button first asks whether the computer is on line when a
# provider is chosen; a machine with no network interface up at all is told
# so by the program, and the test is then skipped (status 77).
set -euo pipefail
. "$(dirname "$0")/commun.sh"
ICI=$(cd "$(dirname "$0")" && pwd)

# The distribution's Python: that is where python3-aiosmtpd goes, whatever
# Python comes first on the PATH.
PYTHON=/usr/bin/python3
"$PYTHON" -c 'import aiosmtpd' 2>/dev/null || echec "aiosmtpd manque pour $PYTHON (paquet python3-aiosmtpd)"

installer "$1" "$2"

PORT=$("$PYTHON" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
etape "aiosmtpd sur 127.0.0.1:$PORT"
# The recording handler is the one the SMTP tests use.
PYTHONPATH=$ICI/../smtp "$PYTHON" -m aiosmtpd -n -l "127.0.0.1:$PORT" \
    -c enregistreur.Enregistreur "$DOSSIER/recu.json" >"$DOSSIER/aiosmtpd.log" 2>&1 &
PID_SERVEUR=$!
nettoyer_plus() {
    kill "$PID_SERVEUR" 2>/dev/null || true
    wait "$PID_SERVEUR" 2>/dev/null || true
}
fin=$((SECONDS + 10))
until "$PYTHON" -c "import socket; socket.create_connection(('127.0.0.1', $PORT), 0.2).close()" 2>/dev/null; do
    kill -0 "$PID_SERVEUR" 2>/dev/null || { cat "$DOSSIER/aiosmtpd.log" >&2; echec "aiosmtpd s'est arrêté"; }
    [ "$SECONDS" -lt "$fin" ] || echec "aiosmtpd n'écoute pas après 10 s"
    sleep 0.2
done

# Two providers: "0 - Inconnu" and ours, second in the sorted list. The
# client and the project, with their accents and guillemets, come from the
# file: xdotool types characters that the keyboard map lacks by remapping a
# key for each, and under load some of them are lost on the way.
REGLAGES=$DOSSIER/vexomar.ini
ecrire_reglages "$REGLAGES" <<FIN
[Paramétrage]
Effectué=Oui
[SMTP]
0 - Inconnu=
Essai local=127.0.0.1:$PORT
[Personnalisation]
Région=-1
Coefficient=-1
Surface=
Pente=
Client=Société Étienne Müller
Affaire=Station « Côté gare »
Mail=etienne@exemple.fr
SMTP=1
[Mail]
Adresse=devis@vexomar.test
FIN
cp "$REGLAGES" "$DOSSIER/reglages-avant.ini"

DATE_DEBUT=$(date +%d/%m/%Y)
etape "démarrage de $PROGRAMME"
lancer "$REGLAGES"
FENETRE=$(attendre_fenetre 5 'Vexomar - Calcul de dimensionnement')
focus "$FENETRE"

etape "saisie : région, surface de ruissellement, surface, pente"
touches 1 Tab c Tab
taper 2000
touches Tab
taper 1
touches Return
# The blink of the result panel (0.8 s) holds events back meanwhile.
sleep 1.2

# The send button, imgEnv: 2400, 5640 twips, 960 × 960; clicked at its centre.
etape "clic sur Envoyer"
clic "$FENETRE" "$(px $((2400 + 480)))" "$(px $((5640 + 480)))"

# The outcome is a box: success, failure ("Avis", no title), or the program
# finding the machine off line.
fin=$((SECONDS + 20))
BOITE=
while [ -z "$BOITE" ]; do
    for titre in '^Envoi termin' '^Avis$' '^Connexion impossible$'; do
        id=$(xdotool search --onlyvisible --name "$titre" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            BOITE=$id
            TITRE=$titre
            break
        fi
    done
    [ -n "$BOITE" ] || [ "$SECONDS" -lt "$fin" ] || echec "aucune réponse de l'envoi après 20 s"
    [ -n "$BOITE" ] || sleep 0.2
done
case $TITRE in
'^Connexion impossible$')
    echo "Le programme dit cette machine hors ligne (aucune interface réseau active) : essai sauté."
    exit 77
    ;;
'^Avis$')
    cat "$DOSSIER/aiosmtpd.log" >&2
    echec "l'envoi a échoué : une boîte « Avis » est ouverte"
    ;;
esac
etape "« Envoi terminé » affiché"

[ -f "$DOSSIER/recu.json" ] || echec "le serveur n'a rien reçu"
"$PYTHON" "$ICI/verifier_message.py" "$DOSSIER/recu.json" "$DATE_DEBUT" "$(date +%d/%m/%Y)" \
    || echec "message reçu non conforme"

etape "Entrée : la boîte se ferme"
focus "$BOITE"
touches Return
attendre_disparition 5 "$BOITE"

etape "Échap, réponse « Quitter »"
focus "$FENETRE"
touches Escape
QUESTION=$(attendre_fenetre 5 '^Quitter$')
focus "$QUESTION"
# The buttons from left to right: Quitter, Annuler, Sauvegarder; the focus
# is on Sauvegarder, two steps back goes to Quitter.
touches shift+Tab shift+Tab Return
attendre_fin 10
cmp -s "$REGLAGES" "$DOSSIER/reglages-avant.ini" || echec "« Quitter » a modifié le fichier de réglages"
etape "programme terminé sans sauvegarde : réussi"
