#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb), then ends the display.
# - The server picks a free display number itself (-displayfd): displays started at the same
#   moment on one machine, by other runs of the tests or anything else, never race for one.
# - Only clients with this run's cookie connect; the server listens on no TCP port.
# - The server never resets: by default it does so whenever its last client leaves, and a client
#   that connects meanwhile (the next test, on a loaded machine) has its connection cut.
# - The command runs in a session of its own, with no input (and, as any command started in the
#   background by a script, deaf to Ctrl-C: this script hears it). When this script ends early
#   (a signal, Ctrl-C), the command's whole process group gets SIGTERM, which it is given a few
#   seconds to obey before SIGKILL, and then the server. Should the script itself be killed outright, the
#   system sends SIGTERM to the server and to the command, not to the command's own children.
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
  # A second Ctrl-C or signal while this waits must not cut the cleaning short.
  trap - EXIT
  trap '' HUP INT TERM
  if [ -n "$commande" ]; then
    # The process too: it may not have made its session yet.
    kill -TERM -- "-$commande" "$commande" 2>/dev/null
    for _ in $(seq 100); do
      kill -0 -- "-$commande" 2>/dev/null || kill -0 "$commande" 2>/dev/null || break
      sleep 0.1
    done
    # What does not obey would go on holding what it took (the lock of the tests' port).
    kill -KILL -- "-$commande" "$commande" 2>/dev/null
  fi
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

# The server writes its number, then a line end, into a pipe it inherits; this script holds the
# pipe open both ways, so that opening it blocks nothing.
mkfifo "$dossier/numero"
exec {numero_fd}<>"$dossier/numero"
setpriv --pdeathsig TERM -- Xvfb -displayfd "$numero_fd" -auth "$dossier/auth" -nolisten tcp \
  -noreset -screen 0 "$ecran" >"$dossier/journal" 2>&1 &
serveur=$!
numero=
# Once it accepts clients (up to 60 s on a loaded machine), unless it ends first. A read that
# times out keeps what came before the line end.
for _ in $(seq 60); do
  morceau=
  if read -r -t 1 -u "$numero_fd" morceau; then
    numero+=$morceau
    break
  fi
  numero+=$morceau
  kill -0 "$serveur" 2>/dev/null || { numero=; break; }
done
exec {numero_fd}<&-
if ! [[ $numero =~ ^[0-9]+$ ]]; then
  echo "tools/xvfb.sh: the virtual display did not start" >&2
  cat "$dossier/journal" >&2
  exit 1
fi

# In the background, so that a signal to this script is handled at once, not after the command;
# in a session of its own, so that its whole group can be ended.
DISPLAY=":$numero" XAUTHORITY="$dossier/auth" setsid setpriv --pdeathsig TERM -- "$@" &
commande=$!
code=0
wait "$commande" || code=$?
commande=
exit "$code"
