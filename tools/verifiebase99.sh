#!/usr/bin/env bash
# Checks that the committed 9x9 position base (resources/src/base99) is what its journal says.
#   tools/verifiebase99.sh GENERATOR fusion
#       the committed journal merged again gives the four tables, the manifest and the labels'
#       evidence (LABELS.txt) byte for byte; each label follows from its games in the journal
#       by the labelling rule, counted here again on its own; and the tables hold exactly the
#       positions LABELS.txt labels, each with its result.
#   tools/verifiebase99.sh GENERATOR echantillon [GAMES]
#       the list and the journal agree with themselves (each position's key is that of its moves,
#       each game names its position); and GAMES games of the journal (2 by default: the shortest
#       game GNU Go chose its first reply in, and the shortest one whose first reply was imposed)
#       are played again (GNU Go, /usr/games/gnugo, plays the same game from the same seed) and
#       give their journal lines back, moves and margin.
set -euo pipefail
gen=$1
etape=$2
src="$(cd "$(dirname "$0")/.." && pwd)/resources/src/base99"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The labelling rule, counted again from the journal apart from the generator: per position,
# its labelling games (numbers below 100) with a game played again (same margin, same length)
# counted once; a win when at least 6 different games are in, the side that moved won so many
# of them that a fair coin would reach it at most 2% of the time, and their mean margin (each
# held within 30) is 2 or more, refused when the
# position's last move is one of the first two moves of the game and on the first or second
# line; a loss the same way; 0 otherwise; and a label of journal/known.txt in place of the
# games'. Prints "index result" for each position with games or a known label.
regle() {
  cat "$src"/journal/gnugo-*.txt | awk '$4 < 100 { print $1, $4, $5, $6 }' | sort -n -k1,1 -k2,2 |
    awk -v listes="$src/journal/positions.txt" '
      BEGIN {
        while ((getline l < listes) > 0) {
          if (l ~ /^#/) continue
          n = split(l, c, " ")
          coups[c[1]] = n - 3
          split(c[n], p, ",")
          lx = p[1] < 10 - p[1] ? p[1] : 10 - p[1]
          ly = p[2] < 10 - p[2] ? p[2] : 10 - p[2]
          bord[c[1]] = (n - 3 <= 2 && (lx <= 2 || ly <= 2))
        }
      }
      # The fewest wins of n that a fair coin reaches at most 2% of the time.
      function requis(n,    w, queue, c) {
        queue = 0
        for (w = n; w >= 0; w--) {
          c = 1
          for (j = 1; j <= w; j++) c = c * (n - j + 1) / j
          queue += c / 2 ^ n
          if (queue > 0.02) return w + 1
        }
        return 0
      }
      function sortie() {
        if (!commence) return
        r = 0
        q = requis(d)
        if (d >= 6 && gagnes >= q && somme / d >= 2) r = bord[i] ? 0 : 10
        else if (d >= 6 && perdus >= q && somme / d <= -2) r = -1
        print i, r
      }
      !commence || $1 != i { sortie(); commence = 1; i = $1; d = 0; gagnes = 0; perdus = 0; somme = 0; delete vus }
      {
        if (($3 " " $4) in vus) next
        vus[$3 " " $4] = 1
        d++
        if ($3 > 0) gagnes++; else perdus++
        m = $3 > 30 ? 30 : ($3 < -30 ? -30 : $3)
        somme += m
      }
      END { sortie() }' |
    awk -v connues="$src/journal/known.txt" '
      BEGIN { while ((getline l < connues) > 0) if (l !~ /^#/ && split(l, c, " ") >= 2) k[c[1]] = c[2] }
      { if ($1 in k) { print $1, k[$1]; delete k[$1] } else print }
      END { for (i in k) print i, k[i] }' | sort -n -k1,1
}

# The keys of one table, one a line, and their results, from the little-endian bytes.
table() {
  paste -d' ' <(od -An -v -t d4 -w4 "$src/BASE99$1CLE" | tr -d ' ') \
              <(od -An -v -t d4 -w4 "$src/BASE99$1RESULT" | tr -d ' ')
}

case $etape in
  fusion)
    "$gen" fusion "$src/journal" "$work/tables" 2>/dev/null
    for t in BASE99NOIRCLE BASE99NOIRRESULT BASE99BLANCCLE BASE99BLANCRESULT MANIFEST.txt LABELS.txt; do
      cmp "$work/tables/$t" "$src/$t"
    done
    regle >"$work/regle"
    grep -v '^#' "$src/LABELS.txt" | awk -F'|' '{ split($1, a, " "); split($3, r, " "); print a[1], r[1] }' \
      >"$work/labels"
    [ -s "$work/regle" ]
    diff "$work/regle" "$work/labels"
    for couleur in NOIR BLANC; do
      c=$([ $couleur = NOIR ] && echo 1 || echo 0)
      grep -v '^#' "$src/LABELS.txt" |
        awk -F'|' -v c=$c '{ split($1, a, " "); split($3, r, " "); if (a[2] == c && r[1] != 0) print a[3], r[1] }' |
        sort -n >"$work/attendu-$couleur"
      table $couleur | diff - "$work/attendu-$couleur"
    done
    echo "base99: the committed journal gives the committed tables, by the labelling rule"
    ;;
  echantillon)
    combien=${3:-2}
    "$gen" verifie "$src/journal"
    # The shortest free game and the shortest imposed one (games numbered 3..99), with moves.
    cat "$src"/journal/gnugo-*.txt | awk 'NF > 6' | sort -n -k6,6 -k1,1 -k4,4 >"$work/jeux"
    {
      awk -v n=$(((combien + 1) / 2)) '$4 < 3 && c++ < n' "$work/jeux"
      awk -v n=$((combien / 2)) '$4 >= 3 && $4 < 100 && c++ < n' "$work/jeux"
    } >"$work/attendu"
    [ "$(wc -l <"$work/attendu")" -eq "$combien" ]
    while read -r index couleur cle numero reste; do
      "$gen" rejoue "$src/journal" "$index" "$numero"
    done <"$work/attendu" >"$work/rejoues"
    diff "$work/rejoues" "$work/attendu"
    echo "base99: the list and the journal agree; $combien games of the journal are played again as committed"
    ;;
  *)
    echo "usage: $0 GENERATOR fusion|echantillon [GAMES]" >&2
    exit 2
    ;;
esac
