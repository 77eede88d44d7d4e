#!/usr/bin/env bash
# Checks that the committed 9x9 position base (resources/src/base99) is what its commands make.
#   tools/verifiebase99.sh GENERATOR fusion
#       the committed journal merged again gives the four tables and the manifest byte for byte;
#   tools/verifiebase99.sh GENERATOR echantillon [LIMIT]
#       the first positions are enumerated again and match the committed list, and their
#       labelling games are played again (GNU Go, /usr/games/gnugo) and match the committed
#       journal line for line. The enumeration follows the engine's own moves: when its play
#       changes, this check fails until the list is made again.
set -euo pipefail
gen=$1
etape=$2
src="$(cd "$(dirname "$0")/.." && pwd)/resources/src/base99"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $etape in
  fusion)
    "$gen" fusion "$src/journal" "$work/tables" 2>/dev/null
    for t in BASE99NOIRCLE BASE99NOIRRESULT BASE99BLANCCLE BASE99BLANCRESULT MANIFEST.txt; do
      cmp "$work/tables/$t" "$src/$t"
    done
    echo "base99: the merge of the committed journal gives the committed tables"
    ;;
  echantillon)
    limite=${3:-2}
    # The enumeration goes depth by depth: a shallower one is the start of the committed list.
    "$gen" enumere "$work" --profondeur 2 --largeur 3 2>/dev/null
    lignes=$(wc -l <"$work/positions.txt")
    head -n "$lignes" "$src/journal/positions.txt" | cmp - "$work/positions.txt"
    "$gen" etiquette "$work" --part 1/1 --limit "$limite" 2>/dev/null
    cat "$src"/journal/gnugo-*.txt | awk -v l="$limite" '$1 < l' | sort -n -k1,1 -k4,4 >"$work/attendu"
    [ -s "$work/attendu" ]
    sort -n -k1,1 -k4,4 "$work/gnugo-1.txt" | cmp - "$work/attendu"
    echo "base99: the first $limite positions are labelled as committed"
    ;;
  *)
    echo "usage: $0 GENERATOR fusion|echantillon [LIMIT]" >&2
    exit 2
    ;;
esac
