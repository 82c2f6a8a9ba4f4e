# Shared by the end-to-end scripts: sourced, never run on its own.
#
# Each script runs under xvfb-run (a real X server, no window manager), with
# the program installed by `cmake --install` into a folder of its own, and
# drives it with xdotool as a user would: keys and clicks, nothing else.
# No window manager means no title bars: a window's X geometry is its client
# area, and keyboard focus is given with `xdotool windowfocus`.

set -euo pipefail

# The scripts print what they do, so that a failure in CI tells its story.
etape() { printf '[%5.1fs] %s\n' "$(awk -v d="$SECONDS" 'BEGIN{print d}')" "$*"; }
echec() {
    printf 'ECHEC : %s\n' "$*" >&2
    if [ -n "${DOSSIER:-}" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$DOSSIER/ecran-echec.png" 2>/dev/null || true
        printf "(écran au moment de l'échec : %s)\n" "$DOSSIER/ecran-echec.png" >&2
        # Kept for a look after the run: the cleanup below leaves it alone.
        GARDER=1
    fi
    exit 1
}

for outil in xdotool xclip import convert iconv; do
    command -v "$outil" >/dev/null || echec "$outil manque : lancez scripts/install-deps.sh"
done
[ -n "${DISPLAY:-}" ] || echec "pas de serveur X : ce script se lance sous xvfb-run"

DOSSIER=$(mktemp -d "${TMPDIR:-/tmp}/vexomar-e2e.XXXXXX")
GARDER=${VEXOMAR_E2E_GARDER:-0}
PID_PROGRAMME=
nettoyer() {
    local statut=$?
    if [ -n "$PID_PROGRAMME" ] && kill -0 "$PID_PROGRAMME" 2>/dev/null; then
        kill "$PID_PROGRAMME" 2>/dev/null || true
        wait "$PID_PROGRAMME" 2>/dev/null || true
    fi
    if declare -F nettoyer_plus >/dev/null; then nettoyer_plus; fi
    if [ "$GARDER" = 1 ] || [ "$statut" -ne 0 ]; then
        echo "dossier de l'essai gardé : $DOSSIER"
    else
        rm -rf "$DOSSIER"
    fi
}
trap nettoyer EXIT

# installer CMAKE BUILD_DIR: the build installed as a user would install it;
# sets PROGRAMME to the installed bin/vexomar.
installer() {
    local cmake=$1 build=$2
    etape "cmake --install $build --prefix $DOSSIER/usr"
    "$cmake" --install "$build" --prefix "$DOSSIER/usr" >"$DOSSIER/install.log" 2>&1 \
        || { cat "$DOSSIER/install.log" >&2; echec "cmake --install a échoué"; }
    PROGRAMME=$DOSSIER/usr/bin/vexomar
    [ -x "$PROGRAMME" ] || echec "$PROGRAMME n'a pas été installé"
}

# ecrire_reglages FICHIER: the settings file from standard input, written as
# the program writes it (Windows-1252, CR LF) from UTF-8 lines.
ecrire_reglages() {
    iconv -f UTF-8 -t CP1252 | sed 's/$/\r/' >"$1"
}

# lire_reglage FICHIER SECTION CLE: a value of the settings file, in UTF-8.
lire_reglage() {
    iconv -f CP1252 -t UTF-8 "$1" | tr -d '\r' | awk -v s="[$2]" -v k="$3" '
        /^\[/ { dans = (tolower($0) == tolower(s)); next }
        dans && index($0, "=") {
            cle = substr($0, 1, index($0, "=") - 1)
            if (tolower(cle) == tolower(k)) { print substr($0, index($0, "=") + 1); exit }
        }'
}

# lancer REGLAGES: starts the installed program in French with that settings
# file; its output goes to programme.log.
lancer() {
    LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8 LANGUAGE=fr "$PROGRAMME" --settings "$1" \
        >"$DOSSIER/programme.log" 2>&1 &
    PID_PROGRAMME=$!
}

# attendre_fenetre SECONDES MOTIF: the id of the visible window whose title
# matches MOTIF, waited for at most SECONDES.
attendre_fenetre() {
    local delai=$1 motif=$2 id
    id=$(timeout "$delai" xdotool search --sync --onlyvisible --name "$motif" 2>/dev/null | head -n 1) \
        || echec "aucune fenêtre « $motif » après ${delai} s"
    [ -n "$id" ] || echec "aucune fenêtre « $motif » après ${delai} s"
    echo "$id"
}

# attendre_disparition SECONDES ID: waits until the window is unmapped.
attendre_disparition() {
    local delai=$1 id=$2 fin=$((SECONDS + $1))
    while xdotool getwindowname "$id" >/dev/null 2>&1 \
        && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; do
        [ "$SECONDS" -lt "$fin" ] || echec "la fenêtre $id est encore là après ${delai} s"
        sleep 0.1
    done
}

# focus ID: X keyboard focus to the window (no window manager to do it), and
# wait until the server reports it.
focus() {
    local id=$1 essai
    for essai in 1 2 3 4 5 6 7 8 9 10; do
        xdotool windowfocus "$id" 2>/dev/null || true
        if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]; then
            sleep 0.2 # Qt handles its FocusIn before the first key
            return 0
        fi
        sleep 0.1
    done
    echec "la fenêtre $id ne prend pas le focus"
}

# touches KEY...: keys to the focused window, a little apart as typed by hand.
touches() { xdotool key --delay 80 "$@"; }
taper() { xdotool type --delay 80 -- "$1"; }

# clic ID X Y: a left click at (X, Y) pixels of the window's client area.
clic() {
    xdotool mousemove --window "$1" --sync "$2" "$3" 2>/dev/null || xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.2
    xdotool click 1
}

# Twips to pixels, as the program converts them: 15 twips per pixel.
px() { echo $(($1 / 15)); }

# capture ID FICHIER: the window alone, as a PNG.
capture() {
    import -window "$1" "$2"
}

# couleurs_zone FICHIER X Y L H: how many colours the rectangle holds.
couleurs_zone() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -format '%k' info:
}

# attendre_fin SECONDES: waits for the program to end; fails if it does not.
attendre_fin() {
    local fin=$((SECONDS + $1))
    while kill -0 "$PID_PROGRAMME" 2>/dev/null; do
        [ "$SECONDS" -lt "$fin" ] || echec "le programme tourne encore après $1 s"
        sleep 0.1
    done
    local statut=0
    wait "$PID_PROGRAMME" || statut=$?
    PID_PROGRAMME=
    [ "$statut" -eq 0 ] || { cat "$DOSSIER/programme.log" >&2; echec "le programme a fini avec le statut $statut"; }
}
