#!/usr/bin/env bash
# Makes the README's pictures in docs/ from the real program, under Xvfb:
#   scripts/screenshots.sh [BUILD_DIR]        (default: build)
#
# The program runs in French with a settings file of its own holding the
# first example (region 1, concrete or asphalt road, 2000 m², slope 1 %), so
# the main window opens with its results shown. xdotool then clicks as a
# user would: the "?" of the result panel (the message box), the "Modifier"
# button (the provider window), and Imprimer, whose print dialog prints to a
# PDF file that pdftoppm turns into a picture. Each window is captured alone
# with ImageMagick's import. Needs what scripts/install-deps.sh installs.
set -euo pipefail
RACINE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$RACINE/build}" && pwd)

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$BUILD"
fi

# The same helpers as the end-to-end tests: windows found by title, focus
# without a window manager, clicks in twips.
. "$RACINE/tests/e2e/commun.sh"
PROGRAMME=$BUILD/bin/vexomar
[ -x "$PROGRAMME" ] || echec "$PROGRAMME manque : construisez d'abord (make test ou cmake --build)"
DOCS=$RACINE/docs
mkdir -p "$DOCS"

# The print dialog offers the user's home folder for the PDF file.
export HOME=$DOSSIER

# No "Paramétrage" flag: the program writes its default provider list, as on
# a first start, and the provider window shows it.
REGLAGES=$DOSSIER/vexomar.ini
ecrire_reglages "$REGLAGES" <<'FIN'
[Personnalisation]
Région=0
Coefficient=0
Surface=2000
Pente=1
Client=Entreprise Dupont
Affaire=Parking de la gare
Mail=dupont@exemple.fr
SMTP=0
FIN

# picture NAME WINDOW: the window alone, as docs/NAME.png.
picture() {
    capture "$2" "$DOCS/$1.png"
    etape "docs/$1.png : $(identify -format '%wx%h' "$DOCS/$1.png"), $(($(stat -c %s "$DOCS/$1.png") / 1024)) Ko"
}
# The pointer out of the way: the picture buttons change under it.
ecarter_pointeur() { xdotool mousemove 0 0; sleep 0.3; }

lancer "$REGLAGES"
FENETRE=$(attendre_fenetre 5 'Vexomar - Calcul de dimensionnement')
focus "$FENETRE"
ecarter_pointeur
picture fenetre-principale "$FENETRE"

# The "?" of the result panel: the panel at 11520, 2520 twips, the button at
# 0, 1130 inside it, 705 × 855.
clic "$FENETRE" "$(px $((11520 + 352)))" "$(px $((2520 + 1130 + 427)))"
BOITE=$(attendre_fenetre 5 '^Diff[^ ]*rence entre les traitements$')
ecarter_pointeur
picture boite-de-message "$BOITE"
focus "$BOITE"
touches Return
attendre_disparition 5 "$BOITE"

# "Modifier" (imgModif, 4080, 4800 twips, 1560 × 600): the provider window.
clic "$FENETRE" "$(px $((4080 + 780)))" "$(px $((4800 + 300)))"
FAI=$(attendre_fenetre 5 "Fournisseur d'Acc")
ecarter_pointeur
picture fenetre-fai "$FAI"
# Its "Fermer" button: 3360, 2760 twips, 1215 × 375.
clic "$FAI" "$(px $((3360 + 607)))" "$(px $((2760 + 187)))"
attendre_disparition 5 "$FAI"

# Imprimer (imgImpr, 120, 5640 twips, 960 × 960): the print dialog, in
# French, offers to print to a PDF file in the home folder; Enter prints.
focus "$FENETRE"
clic "$FENETRE" "$(px $((120 + 480)))" "$(px $((5640 + 480)))"
DIALOGUE=$(attendre_fenetre 5 '^Imprimer votre fiche de calcul$')
focus "$DIALOGUE"
touches Return
PDF="$HOME/Fiche de calcul.pdf"
fin=$((SECONDS + 10))
until [ -s "$PDF" ] && pdfinfo "$PDF" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$fin" ] || echec "pas de fiche imprimée dans $PDF"
    sleep 0.2
done
# A4 at 60 dpi: about 500 × 700 pixels, the whole sheet readable.
pdftoppm -png -r 60 -singlefile "$PDF" "$DOSSIER/fiche"
cp "$DOSSIER/fiche.png" "$DOCS/fiche-de-calcul.png"
etape "docs/fiche-de-calcul.png : $(identify -format '%wx%h' "$DOCS/fiche-de-calcul.png")"

# Nothing changed since the start: Esc ends the program without a question.
focus "$FENETRE"
touches Escape
attendre_fin 10
etape "terminé"
