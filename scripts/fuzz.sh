#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, runs them side by side for a while, and
# merges what they found into the committed corpus (tests/fuzz/corpus/*):
# only inputs that reach code the corpus did not reach yet go in, so it stays
# small. A broken invariant or a sanitizer report leaves its input in
# $BUILD_FUZZ/fuzz-artefacts/<target>/ and makes the script fail.
#
#   bash scripts/fuzz.sh [SECONDS]
#
# SECONDS (or FUZZ_SECONDS): how long each target runs, 600 unless told.
# BUILD_FUZZ: the build folder, build-fuzz unless told.
# FUZZ_TARGETS: which targets, "fuzz_profile fuzz_smtp" unless told.
# Needs clang and libclang-rt-14-dev (libFuzzer's runtime).
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
cd "$racine"
secondes=${1:-${FUZZ_SECONDS:-600}}
build=${BUILD_FUZZ:-build-fuzz}
cibles=${FUZZ_TARGETS:-fuzz_profile fuzz_smtp}

case $secondes in
    '' | *[!0-9]*) echo "fuzz.sh: the duration is a number of seconds, not '$secondes'" >&2; exit 2 ;;
esac
if ! command -v clang++ > /dev/null; then
    echo "fuzz.sh: clang++ is missing (apt-get install clang libclang-rt-14-dev)" >&2
    exit 2
fi

mkdir -p "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVEXOMAR_FUZZ=ON > "$build/configure.log" 2>&1 \
    || { cat "$build/configure.log" >&2; exit 1; }
# shellcheck disable=SC2086
cmake --build "$build" --parallel 2 --target $cibles

# The corpus folder of a target: fuzz_profile -> corpus/profile.
corpus_de() {
    echo "$racine/tests/fuzz/corpus/${1#fuzz_}"
}

lancer() {
    local cible=$1
    local travail="$build/fuzz-travail/$cible"
    local artefacts="$build/fuzz-artefacts/$cible"
    mkdir -p "$travail" "$artefacts"
    # New inputs go to a scratch folder first; the committed corpus only
    # takes the merge below.
    "$build/bin/$cible" -max_total_time="$secondes" -max_len=4096 -timeout=25 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artefacts/" \
        "$travail" "$(corpus_de "$cible")" > "$build/$cible.log" 2>&1
}

declare -A pids
for cible in $cibles; do
    echo "fuzz.sh: $cible for $secondes s, log in $build/$cible.log"
    lancer "$cible" &
    pids[$cible]=$!
done

echec=0
for cible in $cibles; do
    if ! wait "${pids[$cible]}"; then
        echo "fuzz.sh: $cible stopped on a finding:" >&2
        grep -E 'broken:|ERROR:|SUMMARY:|Test unit written' "$build/$cible.log" >&2 || tail -30 "$build/$cible.log" >&2
        echec=1
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$build/$cible.log" || true
    corpus=$(corpus_de "$cible")
    avant=$(find "$corpus" -type f | wc -l)
    "$build/bin/$cible" -merge=1 -max_len=4096 -timeout=25 "$corpus" "$build/fuzz-travail/$cible" \
        > "$build/$cible.merge.log" 2>&1
    apres=$(find "$corpus" -type f | wc -l)
    echo "fuzz.sh: $cible corpus $avant -> $apres inputs"
done
exit $echec
