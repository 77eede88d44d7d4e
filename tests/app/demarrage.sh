#!/usr/bin/env bash
# The game executable started as a person starts it, on the display of the tests (Xvfb):
#  1. a first run whose new-game dialog is cancelled ends with code 0 and leaves the settings
#     file with its defaults beside the executable;
#  2. a run whose dialog is confirmed shows the board; Quit ends it with code 0.
# Neither run may leave a memory checker report: the checker is in the game but switched off.
# The executable is copied into a folder of its own, so that its settings file and report are
# this test's alone. Usage: demarrage.sh <tessaro3d executable>
set -euo pipefail

# A display of its own: the windows of tests running beside it must not take its keys and clicks.
if [ "${1:-}" != --ecran-propre ]; then
  exec "$(dirname "$0")/../../tools/xvfb.sh" 1280x1024x24 "$0" --ecran-propre "$@"
fi
shift
executable=$1
dossier=$(mktemp -d)
pid=
nettoie() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$dossier"
}
trap nettoie EXIT
cp "$executable" "$dossier/tessaro3d"
cd "$dossier"

echec() { echo "FAILED: $*" >&2; exit 1; }

# Waits (up to 120 s) for a visible window whose title matches; prints its id.
attend_fenetre() {
  local id
  for _ in $(seq 1200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || echec "the game ended before the window \"$1\" appeared"
    sleep 0.1
  done
  echec "no window \"$1\" appeared"
}

# Waits (up to 120 s) for the game to end; its exit code must be 0.
attend_fin() {
  for _ in $(seq 1200); do
    if ! kill -0 "$pid" 2>/dev/null; then
      local code=0
      wait "$pid" || code=$?
      pid=
      [ "$code" -eq 0 ] || echec "$1: the game ended with code $code"
      return 0
    fi
    sleep 0.1
  done
  echec "$1: the game did not end"
}

pas_de_rapport() {
  [ ! -e tessaro3d_MemoryChecker.log ] || echec "$1: a memory checker report was written"
}

# ---- 1. first run, dialog cancelled ----
./tessaro3d & pid=$!
dialogue=$(attend_fenetre "^New Game$")
xdotool windowfocus --sync "$dialogue" key Escape
attend_fin "cancelled first dialog"
[ -f Tessaro3D.ini ] || echec "no settings file"
cles=$(grep -c '=' Tessaro3D.ini)
[ "$cles" -eq 15 ] || echec "the settings file holds $cles values instead of 15"
grep -qx 'Size=9' Tessaro3D.ini || echec "the settings file does not hold the default size"
pas_de_rapport "cancelled first dialog"

# ---- 2. dialog confirmed: the board, then Quit ----
./tessaro3d & pid=$!
dialogue=$(attend_fenetre "^New Game$")
xdotool windowfocus --sync "$dialogue" key Return
fenetre=$(attend_fenetre "^Tessaro3D")
# The caption shows the frame rate once a second: the board is being drawn (up to 120 s).
for _ in $(seq 1200); do
  xdotool getwindowname "$fenetre" | grep -q "FPS" && break
  sleep 0.1
done
xdotool getwindowname "$fenetre" | grep -q "FPS" || echec "the board is not drawn"
# Quit is the last button of the tool bar; at rest after a new game of Go it stands at the
# 9th place (New, Load, Save, Pass, Fit, Help, About, language, Quit, with three separators).
# While the avatars walk to their corners only Quit shows, elsewhere: click until the walk ends.
# The window goes before the process has ended (its exit takes a while on a loaded machine or
# under the sanitizers): once it is gone, the click fails and the wait for the end follows.
for _ in $(seq 120); do
  xdotool mousemove --window "$fenetre" --sync 286 18 click 1 2>/dev/null || break
  sleep 1
  kill -0 "$pid" 2>/dev/null || break
done
attend_fin "Quit"
pas_de_rapport "Quit"
echo "the game starts, shows its board and ends cleanly"
