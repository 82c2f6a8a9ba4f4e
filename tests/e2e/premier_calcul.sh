#!/usr/bin/env bash
# The installed program, started under a real X server, used as a user would:
#   premier_calcul.sh CMAKE BUILD_DIR      (run by ctest through xvfb-run)
#
# It must show its main window within 5 s; the first example is then typed
# with the keyboard (region "1 Nord de la France", "Chaussée en béton,
# asphaltée", 2000 m², slope 1 %) and computed with Enter; the program quits
# with Esc, and its save question is answered "Sauvegarder".
#
# What is checked, and how, without any hook in the program:
# - Enter computed: the three result fields are blank (one flat colour in a
#   screenshot) until Enter, and hold text after it. The inputs start empty,
#   so no silent calculation can fill them before.
# - What they show: with the provider "0 - Inconnu", the Envoyer button copies
#   the quote message to the clipboard; that message quotes the three result
#   fields as they stand, 0,070 / 69,90 / 13,98 in French, and the models.
#   The clipboard is read with xclip while the program's notice is open.
# - The typed inputs: Esc asks whether to save; "Sauvegarder" writes them to
#   the settings file, which is read back.
set -euo pipefail
. "$(dirname "$0")/commun.sh"

installer "$1" "$2"

# No region, no surface kind, and empty surface and slope: nothing can be
# computed until the user has typed everything. The client and the e-mail
# address are there because the send button asks for them.
REGLAGES=$DOSSIER/vexomar.ini
ecrire_reglages "$REGLAGES" <<'FIN'
[Paramétrage]
Effectué=Oui
[SMTP]
0 - Inconnu=
[Personnalisation]
Région=-1
Coefficient=-1
Surface=
Pente=
Client=Entreprise Dupont
Affaire=Parking nord
Mail=dupont@exemple.fr
SMTP=0
[Mail]
Adresse=devis@vexomar.test
FIN

etape "démarrage de $PROGRAMME"
debut=$SECONDS
lancer "$REGLAGES"
FENETRE=$(attendre_fenetre 5 'Vexomar - Calcul de dimensionnement')
etape "fenêtre principale $FENETRE affichée en $((SECONDS - debut)) s au plus"

# The three result fields, in pixels of the client area: the panel at
# 11520, 2520 twips, the fields at 2400 and 570 / 1200 / 1800 inside it,
# 855 × 375 twips; a pixel in from each edge.
champ_x=$(px $((11520 + 2400)))
champ_l=$(($(px 855) - 2))
champ_h=$(($(px 375) - 2))
champs_y=("$(px $((2520 + 570)))" "$(px $((2520 + 1200)))" "$(px $((2520 + 1800)))")
champs_vides() {
    local image=$1 y
    for y in "${champs_y[@]}"; do
        [ "$(couleurs_zone "$image" $((champ_x + 1)) $((y + 1)) "$champ_l" "$champ_h")" = 1 ] || return 1
    done
}
champs_remplis() {
    local image=$1 y
    for y in "${champs_y[@]}"; do
        [ "$(couleurs_zone "$image" $((champ_x + 1)) $((y + 1)) "$champ_l" "$champ_h")" -gt 1 ] || return 1
    done
}

focus "$FENETRE"
# The focus starts in the region list, the first control of the tab order.
# A letter or digit chooses the first entry that starts with it, as in any
# list; Tab goes on to the next control.
etape "saisie : région, surface de ruissellement, surface, pente"
touches 1 Tab c Tab
taper 2000
touches Tab
taper 1

sleep 0.3
capture "$FENETRE" "$DOSSIER/avant.png"
champs_vides "$DOSSIER/avant.png" || echec "les champs du résultat ne sont pas vides avant Entrée (voir $DOSSIER/avant.png)"

etape "Entrée : calcul"
touches Return
# The result panel blinks for about 0.8 s, then the fields are written.
fin=$((SECONDS + 5))
until capture "$FENETRE" "$DOSSIER/apres.png" && champs_remplis "$DOSSIER/apres.png"; do
    [ "$SECONDS" -lt "$fin" ] || echec "les champs du résultat restent vides après Entrée (voir $DOSSIER/apres.png)"
    sleep 0.2
done
etape "résultats affichés"

# The send button, imgEnv: 2400, 5640 twips, 960 × 960; clicked at its centre.
etape "clic sur Envoyer (fournisseur 0 - Inconnu : presse-papiers)"
clic "$FENETRE" "$(px $((2400 + 480)))" "$(px $((5640 + 480)))"
AVIS=$(attendre_fenetre 5 '^Envoi du message$')
xclip -o -selection clipboard -t UTF8_STRING | tr -d '\r' >"$DOSSIER/presse-papiers.txt" \
    || echec "le presse-papiers ne se lit pas"
etape "message du presse-papiers :"
sed 's/^/    | /' "$DOSSIER/presse-papiers.txt"

attendu() {
    grep -qxF -- "$1" "$DOSSIER/presse-papiers.txt" || echec "le message n'a pas la ligne « $1 »"
}
attendu "Région : 1 Nord de la France"
attendu "Surface de ruissellement : Chaussée en béton, asphaltée"
attendu "Coefficient : 0,70 à 0,95. Retenu : 0,70"
attendu "Surface de la zone à traiter : 2000 m²"
attendu "Pente de la zone à traiter : 1 %"
attendu "QP : Débit de pointe : 0,070 m3/s"
attendu "QP : Débit : 69,90 l/s (traitement total)"
attendu "20% QP : Débit : 13,98 l/s (traitement avec by-pass)."
attendu "           Traitement total :"
attendu "                        - sh70"
attendu "           Traitement avec By-Pass :"
attendu "                        - sh15b"

etape "Entrée : l'avis se ferme"
focus "$AVIS"
touches Return
attendre_disparition 5 "$AVIS"

etape "Échap : la question de sauvegarde"
focus "$FENETRE"
touches Escape
QUESTION=$(attendre_fenetre 5 '^Quitter$')
focus "$QUESTION"
# The focus is on the first button, "Sauvegarder".
touches Return
attendre_fin 10
etape "programme terminé"

verifie() {
    local v
    v=$(lire_reglage "$REGLAGES" Personnalisation "$1")
    [ "$v" = "$2" ] || echec "réglage $1 = « $v », attendu « $2 »"
}
verifie Région 0
verifie Coefficient 0
verifie Surface 2000
verifie Pente 1
verifie Client "Entreprise Dupont"
verifie SMTP 0
etape "réglages sauvegardés comme saisis : réussi"
