#!/usr/bin/env bash
# Fails when a message box, a question or a modal dialog can wait for the user
# while a write transaction is open.
#
# A transaction is open from its declaration (`Transaction tx(db);`, or the
# `emplace` of a `std::optional<Transaction>`) to the end of the block that
# declares it. A `commit()` or `rollback()` of it closes it from there to the
# end of the block the call stands in: for good in the declaring block, and
# only inside that branch in a nested one (an if, a loop).
# A call of the message service (ShowInfo, ShowWarning, ShowError, AskYesNo,
# AskYesNoCancel, AskFreeText, Messages().show/ask...), of QMessageBox,
# QInputDialog or QFileDialog, of RunModal, or exec() of a dialog declared in
# the file (TForm..., T...Form/Dlg/Dialog, Q...Dialog) in that stretch is
# reported.
# A call that provably runs elsewhere (a functor handed on, run after the
# commit) says so with the marker
#     // no transaction open here
# on its line.
#
#   scripts/check-transactions.sh [ROOT]      checks ROOT (default: this repository)
#   scripts/check-transactions.sh --self-test checks the script on its fixtures
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
marker='no transaction open here'

# The source files to look at, relative to the root; tests, scripts and build
# folders are left out (tests hold transactions open on purpose).
source_files() {
  (cd "$1" && find . \( -name .git -o -name 'build*' -o -name scripts -o -name tests -o -name testsupport \) -prune \
       -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort)
}

# Lists "file:line: text" for each call that may wait while a transaction is open.
scan() {
  local root=$1
  shift
  (cd "$root" && awk -v marker="$marker" '
    # The code of one line with comments, strings and character literals
    # blanked out; block comments and raw strings may run over lines.
    function code(t,   out, k, c, n, rest, p) {
      out = ""
      n = length(t)
      for (k = 1; k <= n; k++) {
        c = substr(t, k, 1)
        if (blk) { if (c == "*" && substr(t, k + 1, 1) == "/") { blk = 0; k++ } out = out " "; continue }
        if (raw != "") {
          if (substr(t, k, length(raw)) == raw) { k += length(raw) - 1; raw = "" }
          out = out " "; continue
        }
        if (str) { if (c == "\\") { k++; out = out " " } else if (c == "\"") { str = 0 } out = out " "; continue }
        if (chr) { if (c == "\\") { k++; out = out " " } else if (c == "\047") { chr = 0 } out = out " "; continue }
        if (c == "/" && substr(t, k + 1, 1) == "/") break
        if (c == "/" && substr(t, k + 1, 1) == "*") { blk = 1; k++; out = out "  "; continue }
        if (c == "R" && substr(t, k + 1, 1) == "\"" && (k == 1 || substr(t, k - 1, 1) !~ /[A-Za-z0-9_]/)) {
          rest = substr(t, k + 2)
          p = index(rest, "(")
          if (p > 0) { raw = ")" substr(rest, 1, p - 1) "\""; k += p + 1; out = out " "; continue }
        }
        if (c == "\"") { str = 1; out = out " "; continue }
        if (c == "\047" && !(k > 1 && substr(t, k - 1, 1) ~ /[0-9A-Fa-f]/ && substr(t, k + 1, 1) ~ /[0-9A-Fa-f]/)) { chr = 1; out = out " "; continue }
        out = out c
      }
      # An unclosed ordinary string does not run on to the next line.
      str = 0; chr = 0
      return out
    }
    function report(line, text) {
      gsub(/^[[:space:]]+|[[:space:]]+$/, "", text)
      printf "%s:%d: %s\n", FILENAME, line, text
    }
    FNR == 1 { depth = 0; ntx = 0; blk = 0; raw = ""; delete optional; delete dialog }
    {
      t = code($0)
      # Declarations and the calls that open, close or wait, in the order of the line.
      rest = t
      col = 0
      while (rest != "") {
        c = substr(rest, 1, 1)
        if (c == "{") { depth++; rest = substr(rest, 2); continue }
        if (c == "}") {
          depth--
          while (ntx > 0 && txdepth[ntx] > depth) ntx--
          # Leaving the block of a conditional commit or rollback: open again.
          for (i = 1; i <= ntx; i++) if (!txopen[i] && txclosed[i] > depth && txclosed[i] > txdepth[i]) txopen[i] = 1
          rest = substr(rest, 2)
          continue
        }
        if (match(rest, /^optional[[:space:]]*<[[:space:]]*Transaction[[:space:]]*>[[:space:]]+[A-Za-z_][A-Za-z0-9_]*/)) {
          w = substr(rest, 1, RLENGTH); sub(/^.*>[[:space:]]+/, "", w)
          optional[w] = depth
          rest = substr(rest, RLENGTH + 1); continue
        }
        if (match(rest, /^Transaction[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({]/)) {
          w = substr(rest, 1, RLENGTH); sub(/^Transaction[[:space:]]+/, "", w); sub(/[[:space:]]*[({]$/, "", w)
          ntx++; txname[ntx] = w; txdepth[ntx] = depth; txopen[ntx] = 1; txclosed[ntx] = 0
          rest = substr(rest, RLENGTH); continue
        }
        if (match(rest, /^[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(\.|->)[[:space:]]*(emplace|commit|rollback|reset)[[:space:]]*\(/)) {
          w = substr(rest, 1, RLENGTH)
          name = w; sub(/[[:space:]]*(\.|->).*$/, "", name)
          op = w; sub(/^.*(\.|->)[[:space:]]*/, "", op); sub(/[[:space:]]*\($/, "", op)
          if (op == "emplace" && (name in optional)) {
            ntx++; txname[ntx] = name; txdepth[ntx] = optional[name]; txopen[ntx] = 1; txclosed[ntx] = 0
          } else if (op != "emplace") {
            for (i = ntx; i >= 1; i--) if (txname[i] == name) {
              # Closed for the rest of the block the call stands in; for good
              # when that is the block of the declaration.
              txopen[i] = 0
              txclosed[i] = (op == "reset") ? txdepth[i] : depth
              break
            }
          }
          rest = substr(rest, RLENGTH); continue
        }
        # A dialog of our own or of Qt declared here: its exec() waits for the user.
        if (match(rest, /^(TForm[A-Za-z0-9_]*|T[A-Z][A-Za-z0-9_]*(Form|Dlg|Dialog)[A-Za-z0-9_]*|Q[A-Za-z]*Dialog|QMessageBox)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({;]/)) {
          w = substr(rest, 1, RLENGTH); sub(/^[A-Za-z0-9_]+[[:space:]]+/, "", w); sub(/[[:space:]]*[({;]$/, "", w)
          dialog[w] = 1
          rest = substr(rest, RLENGTH); continue
        }
        if (match(rest, /^[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(\.|->)[[:space:]]*exec[[:space:]]*\(/)) {
          name = substr(rest, 1, RLENGTH); sub(/[[:space:]]*(\.|->).*$/, "", name)
          if ((name in dialog) && !index($0, marker)) {
            for (i = 1; i <= ntx; i++) if (txopen[i]) { report(FNR, $0); break }
          }
          rest = substr(rest, RLENGTH + 1); continue
        }
        if (match(rest, /^(ShowInfo|ShowWarning|ShowError|AskYesNo|AskYesNoCancel|AskFreeText|RunModal)[[:space:]]*\(/) ||
            match(rest, /^Messages[[:space:]]*\([[:space:]]*\)[[:space:]]*\.[[:space:]]*(show|askText|askSaveFile|askOpenFile)[[:space:]]*\(/) ||
            match(rest, /^(QMessageBox|QInputDialog|QFileDialog)[[:space:]]*::[[:space:]]*[a-z][A-Za-z]*[[:space:]]*\(/)) {
          if (!index($0, marker)) {
            for (i = 1; i <= ntx; i++) if (txopen[i]) { report(FNR, $0); break }
          }
          rest = substr(rest, RLENGTH + 1); continue
        }
        # Skip to the start of the next word or brace.
        if (match(rest, /^[A-Za-z_][A-Za-z0-9_]*/)) { rest = substr(rest, RLENGTH + 1); continue }
        rest = substr(rest, 2)
      }
    }
  ' "$@")
}

check() {
  local root=$1
  local files out
  mapfile -t files < <(source_files "$root")
  [ "${#files[@]}" -gt 0 ] || { echo "check-transactions: no sources under $root" >&2; return 2; }
  out=$(scan "$root" "${files[@]}")
  if [ -n "$out" ]; then
    echo "These calls can wait for the user while a write transaction is open:"
    echo "$out"
    echo "Roll the transaction back (end its block) before asking, and start it again after the"
    echo "answer; or ask before it opens. A call that provably runs elsewhere takes the comment"
    echo "'// $marker'."
    echo "$(echo "$out" | wc -l) call(s) inside a transaction."
    return 1
  fi
  echo "check-transactions: ${#files[@]} source files, no message inside a transaction."
}

self_test() {
  local fixtures=$here/tests/check-transactions out rc=0 expected
  if out=$(check "$fixtures/fail"); then
    echo "self-test: the failing sample passed"; rc=1
  fi
  expected=$(cat "$fixtures/fail/expected.txt")
  if [ "$(echo "$out" | grep -E '^[^ ]+:[0-9]+: ')" != "$expected" ]; then
    echo "self-test: the failing sample lists"
    echo "$out"
    echo "instead of"
    echo "$expected"
    rc=1
  fi
  if ! out=$(check "$fixtures/pass"); then
    echo "self-test: the passing sample failed:"
    echo "$out"
    rc=1
  fi
  [ "$rc" -eq 0 ] && echo "check-transactions self-test passed."
  return "$rc"
}

if [ "${1:-}" = "--self-test" ]; then
  self_test
else
  check "${1:-$(cd "$here/.." && pwd)}"
fi
