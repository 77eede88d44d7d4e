#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb), then ends the display.
# - The server picks a free display number itself (-displayfd): displays started at the same
#   moment on one machine, by other runs of the tests or anything else, never race for one.
# - Only clients with this run's cookie connect; the server listens on no TCP port.
# - The server ends with the command, and with this script however it ends: on a failure, on a
#   signal, and, when the script itself is killed outright, through the signal the system sends
#   it when its parent dies.
# Usage: tools/xvfb.sh <width>x<height>x<depth> <command> [arguments]
# The command's exit code is this script's.
set -euo pipefail

ecran=$1
shift
dossier=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-xvfb.XXXXXX")
serveur=
commande=
fin() {
  local code=$?
  set +e
  trap - EXIT HUP INT TERM
  [ -n "$commande" ] && kill "$commande" 2>/dev/null
  if [ -n "$serveur" ]; then
    kill "$serveur" 2>/dev/null
    wait "$serveur" 2>/dev/null
  fi
  rm -rf "$dossier"
  exit "$code"
}
trap fin EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# An authority entry that holds for any display number (family "wild", no address, no number):
# written before the server has chosen its number.
{
  printf '\377\377\000\000\000\000\000\022MIT-MAGIC-COOKIE-1\000\020'
  head -c 16 /dev/urandom
} >"$dossier/auth"

mkfifo "$dossier/numero"
setpriv --pdeathsig TERM -- Xvfb -displayfd 3 -auth "$dossier/auth" -nolisten tcp \
  -screen 0 "$ecran" 3>"$dossier/numero" 2>"$dossier/journal" &
serveur=$!
numero=
# The server writes its number once it accepts clients (up to 60 s on a loaded machine).
read -r -t 60 numero <"$dossier/numero" || true
if [ -z "$numero" ]; then
  echo "tools/xvfb.sh: the virtual display did not start" >&2
  cat "$dossier/journal" >&2
  exit 1
fi

# In the background, so that a signal to this script is handled at once, not after the command.
DISPLAY=":$numero" XAUTHORITY="$dossier/auth" "$@" &
commande=$!
code=0
wait "$commande" || code=$?
commande=
exit "$code"
