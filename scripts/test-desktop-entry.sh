#!/usr/bin/env bash
# Installs the desktop entry into a temporary XDG data folder (never the
# user's own) and checks what lands there: the entry, valid as a desktop
# entry, naming the icon that was installed beside it, and an Exec line that
# starts the program built in this tree.
#   scripts/test-desktop-entry.sh [PROGRAM]   PROGRAM: the built program (the test passes it)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
program=${1:-$root/build/app/tornaly}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

XDG_DATA_HOME="$tmp/data" HOME="$tmp/home" bash "$here/install-desktop-entry.sh" >/dev/null
[ -d "$tmp/home" ] && [ -n "$(ls -A "$tmp/home")" ] && fail "wrote into the home folder: $(ls -A "$tmp/home")"
entry="$tmp/data/applications/tornaly.desktop"
icon="$tmp/data/icons/hicolor/128x128/apps/tornaly.png"
[ -f "$entry" ] || fail "no entry at $entry"
[ -f "$icon" ] || fail "no icon at $icon"
cmp -s "$icon" "$root/core/startup/icons/tornaly.png" || fail "the icon is not the program's"
[ -e "$entry.tmp" ] && fail "a half-written entry was left behind"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
fi

field() { sed -n "s/^$1=//p" "$entry"; }
[ "$(head -n 1 "$entry")" = "[Desktop Entry]" ] || fail "the entry does not start with [Desktop Entry]"
[ "$(field Type)" = "Application" ] || fail "Type is not Application"
[ "$(field Name)" = "Tornaly" ] || fail "Name is not Tornaly"
[ "$(field Icon)" = "tornaly" ] || fail "Icon does not name the installed icon"
# Exec: the program, quoted as a desktop entry quotes an argument.
exec_line=$(field Exec)
case $exec_line in
  \"*\") exec_program=${exec_line:1:${#exec_line}-2} ;;
  *) exec_program=${exec_line%% *} ;;
esac
[ "$exec_program" = "$root/build/app/tornaly" ] || fail "Exec runs $exec_program, not $root/build/app/tornaly"
[ "$(field TryExec)" = "$exec_program" ] || fail "TryExec differs from Exec"
if [ -e "$program" ]; then
  [ "$(realpath "$exec_program")" = "$(realpath "$program")" ] || fail "Exec runs $exec_program, the build made $program"
  [ -x "$exec_program" ] || fail "$exec_program is not executable"
fi

# Run again: the entry is refreshed in place, not added twice.
XDG_DATA_HOME="$tmp/data" HOME="$tmp/home" bash "$here/install-desktop-entry.sh" >/dev/null
[ "$(find "$tmp/data/applications" -name '*.desktop' | wc -l)" -eq 1 ] || fail "a second run added another entry"
echo "desktop entry: ok"
