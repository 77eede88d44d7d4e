#!/usr/bin/env bash
# Two copies of the game executable play a whole game of Atari Go 5x5 over loopback, on a
# display of their own (Xvfb), driven as two people drive them:
#  1. copy A creates the game (its settings ask for a network game of Atari Go 5x5, created),
#     copy B joins 127.0.0.1; both memos say they are connected (B's also that port 2201 is
#     A's, and the game A sent);
#  2. the moves are clicked on the board of the side to move: black (A) at (2, 1), white (B)
#     in the corner (1, 1), black (A) at (1, 2), which captures it. Each click is seen to
#     reach the other copy: its view comes alive as the other side's avatar walks;
#  3. both copies name the same winner, "Black wins" (a side names one only once the last
#     move is on its board).
# Texts are read from the clipboard: Ctrl+C copies a message box, and the memo's text is
# selected and copied with Ctrl+A, Ctrl+C.
# Usage: deuxcopies.sh <tessaro3d executable> <clipboard reader> <tessaro_reseau_prive>
set -euo pipefail

# A display of its own, wide enough for both windows side by side; then port 2201 of its own
# (tests/common/reseauprive.cpp). The display starts first, outside: an X server started in a
# network of its own cannot see the servers outside it, and would take their socket files.
if [ "${1:-}" != --ecran-propre ]; then
  exec "$(dirname "$0")/../../tools/xvfb.sh" 2000x800x24 "$3" "$0" --ecran-propre "$@"
fi
shift
executable=$1
lecteur=$2
dossier=$(mktemp -d)
pids=()
nettoie() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$dossier"
}
trap nettoie EXIT

echec() {
  echo "FAILED: $*" >&2
  exit 1
}

# A copy in a folder of its own, with its settings file: English, network, Atari Go 5x5.
prepare() { # folder create(1|0)
  mkdir -p "$1"
  cp "$executable" "$1/tessaro3d"
  printf '%s\r\n' "[CONFIGURATION]" "Game=1" "Size=5" "Begin=1" "Opponnent=1" "Level=1" \
    "Komi=5.5" "Rule=0" "Handicap=0" "NetWorkCreate=$2" "HostCreate=127.0.0.1" \
    "HostJoin=127.0.0.1" "Crosscut=0" "CrosscutType=0" "OneColor=0" "[GENERAL]" \
    "Language=1" >"$1/Tessaro3D.ini"
}

vivant() { kill -0 "$1" 2>/dev/null || echec "copy $2 ended"; }

# Waits (up to 120 s) for a visible top-level window of the process whose title matches.
attend_fenetre() { # pid regex name
  local id
  for _ in $(seq 1200); do
    id=$(xdotool search --all --onlyvisible --maxdepth 1 --pid "$1" --name "$2" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    vivant "$1" "$3"
    sleep 0.1
  done
  echec "copy $3 shows no window \"$2\""
}

# Starts a copy, confirms its new-game dialog and places its main window: sets pid and
# fenetre.
demarre() { # folder x name
  (cd "$1" && exec ./tessaro3d >sortie.log 2>&1) &
  pid=$!
  pids+=("$pid")
  local dialogue
  dialogue=$(attend_fenetre "$pid" "^New Game$" "$3")
  xdotool windowfocus --sync "$dialogue" key Return
  fenetre=$(attend_fenetre "$pid" "^Tessaro3D .*FPS" "$3")
  xdotool windowsize --sync "$fenetre" 1000 750
  xdotool windowmove --sync "$fenetre" "$2" 0
}

# The text copied to the clipboard.
presse_papiers() { "$lecteur"; }

# The memo of the copy's network frame: clicked, all selected and copied.
memo() { # window
  xdotool windowfocus --sync "$1"
  xdotool mousemove --window "$1" --sync 850 120 click 1
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  presse_papiers
}

# Waits (up to 60 s) until the memo holds the line.
attend_memo() { # window line name
  local texte=""
  for _ in $(seq 60); do
    texte=$(memo "$1")
    if grep -qxF "$2" <<<"$(tr -d '\r' <<<"$texte")"; then return 0; fi
    sleep 1
  done
  echec "the memo of copy $3 does not say \"$2\"; it holds: $texte"
}

# The frames drawn in the last second, from the title "Tessaro3D <fps> FPS ".
images() { xdotool getwindowname "$1" | sed -n 's/^Tessaro3D \([0-9.]*\) FPS.*/\1/p'; }

# Waits (up to 60 s) until the view draws (an avatar walks), or until it has rested for two
# title updates in a row.
attend_mouvement() { # window name
  for _ in $(seq 120); do
    [ "$(images "$1")" != "0.00" ] && return 0
    sleep 0.5
  done
  echec "the view of copy $2 never moved"
}
attend_repos() { # window name
  local calme=0
  for _ in $(seq 240); do
    if [ "$(images "$1")" = "0.00" ]; then calme=$((calme + 1)); else calme=0; fi
    [ "$calme" -ge 5 ] && return 0
    sleep 0.5
  done
  echec "the avatars of copy $2 never rest"
}

# Window pixels of the board points used, in a 1000 x 750 window: the tool bar is 36 pixels
# high, and the 5x5 board seen by the default camera in the 1000 x 714 view below it.
declare -A pixel=([2,1]="424 501" [1,1]="347 501" [1,2]="353 445")
clique() { # window x y
  local px py
  read -r px py <<<"${pixel[$2,$3]}"
  xdotool mousemove --window "$1" --sync "$px" "$py" click 1
}

# The copy's message box: its text, copied (again, up to 60 s, until the clipboard holds a
# text: a busy copy can take its time); then closed.
lis_boite() { # pid name
  local boite texte=""
  boite=$(attend_fenetre "$1" "^Tessaro3D$" "$2")
  "$lecteur" --vide
  for _ in $(seq 120); do
    xdotool windowfocus --sync "$boite"
    xdotool key --clearmodifiers ctrl+c
    sleep 0.5
    texte=$(presse_papiers)
    [ -n "$texte" ] && break
  done
  xdotool windowfocus --sync "$boite" key Return
  echo "$texte"
}

prepare "$dossier/a" 1
prepare "$dossier/b" 0

# ---- 1. A creates, B joins ----
demarre "$dossier/a" 0 A
pidA=$pid fenA=$fenetre
attend_memo "$fenA" "Waiting an opponent" A
demarre "$dossier/b" 1000 B
pidB=$pid fenB=$fenetre
attend_memo "$fenA" "Connected with127.0.0.1" A
attend_memo "$fenB" "Connected" B
attend_memo "$fenB" "Tessaro3D is already running as server" B
attend_memo "$fenB" "AtariGo 5x5" B
attend_repos "$fenA" A
attend_repos "$fenB" B

# ---- 2. the moves, each seen on the other side ----
clique "$fenA" 2 1
attend_mouvement "$fenB" B
attend_repos "$fenA" A
attend_repos "$fenB" B
clique "$fenB" 1 1
attend_mouvement "$fenA" A
attend_repos "$fenA" A
attend_repos "$fenB" B
clique "$fenA" 1 2

# ---- 3. both name the winner ----
texteA=$(lis_boite "$pidA" A)
texteB=$(lis_boite "$pidB" B)
grep -q "^Black wins" <<<"$(tr -d '\r' <<<"$texteA")" || echec "copy A says: $texteA"
grep -q "^Black wins" <<<"$(tr -d '\r' <<<"$texteB")" || echec "copy B says: $texteB"
vivant "$pidA" A
vivant "$pidB" B
echo "two copies played a game of Atari Go over loopback; both say: Black wins"
