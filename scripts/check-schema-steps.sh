#!/usr/bin/env bash
# A database runs a module's schema step only when its number is above the
# module's version stored there, so a step numbered at or under a step that was
# already in the tree would never run on a database made before it. This check
# reads, from the history, the order in which each module's steps came in:
# every step must be numbered above every step of its module that came in
# before it. Steps of one number (a dialect's variant) may come in together,
# in one commit.
#
#   check-schema-steps.sh              checks the tree it sits in
#   check-schema-steps.sh --self-test  runs the check on a made-up history
set -euo pipefail

# The steps in the tree at this commit are taken as they are: databases have
# run them in the order they came in. Every step added after it is checked.
baseline=0885004fd556a9d00c4e7dc0aa07c66d10cddaff

check() {
    local root=$1 base=${2:-$baseline}
    cd "$root"
    if ! git rev-parse --git-dir >/dev/null 2>&1; then
        echo "check-schema-steps: no history here, nothing checked."
        return 0
    fi
    if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
        echo "check-schema-steps: the history does not reach the steps' baseline, nothing checked."
        return 0
    fi
    # Each module's highest step at the baseline, then each step added since,
    # in the order the commits came in; a step's module is its folder.
    local out
    out=$({
        git ls-tree -r --name-only "$base" | grep -E '/schema/(.*/)?[0-9]+_[^/]*\.sql$' | sed 's/^/= /'
        git log --reverse --topo-order --diff-filter=A --name-only --format='format:#' "$base..HEAD" |
            grep -E '^#$|/schema/(.*/)?[0-9]+_[^/]*\.sql$' || true
    } | awk '
        function step(path,    d, b) {
            d = path; sub(/\/[^\/]*$/, "", d); b = path; sub(/^.*\//, "", b)
            dir = d; num = b; sub(/_.*$/, "", num); num += 0
        }
        /^= / { step(substr($0, 3)); if (num > high[dir]) high[dir] = num; next }
        /^#$/ { for (d in came) if (came[d] > high[d]) high[d] = came[d]; delete came; next }
        {
            step($0)
            if (num <= high[dir])
                printf "%s is numbered %d, not above %d, a step already in: a database made earlier would never run it.\n", $0, num, high[dir]
            if (num > came[dir]) came[dir] = num
        }')
    if [ -n "$out" ]; then
        echo "$out"
        echo "check-schema-steps: renumber the steps above their module's highest."
        return 1
    fi
    echo "check-schema-steps: every step added since the baseline is numbered above its module's highest."
}

self_test() {
    local tmp
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' RETURN
    (
        cd "$tmp"
        git init -q .
        git config user.email check@tornaly.invalid
        git config user.name check
        mkdir -p mod/schema
        echo "SELECT 1;" >mod/schema/001_first.sql
        git add -A && git commit -qm one
        echo "SELECT 1;" >mod/schema/002_second.sql
        echo "SELECT 1;" >mod/schema/002_second.sqlite.sql
        git add -A && git commit -qm two
    )
    local first
    first=$(git -C "$tmp" rev-list --max-parents=0 HEAD)
    if ! (check "$tmp" "$first" >/dev/null); then
        echo "check-schema-steps self-test: steps in order were refused."
        return 1
    fi
    (
        cd "$tmp"
        echo "SELECT 1;" >mod/schema/002_late.sql
        git add -A && git commit -qm late
    )
    if (check "$tmp" "$first" >/dev/null); then
        echo "check-schema-steps self-test: a step numbered under one already in was let through."
        return 1
    fi
    echo "check-schema-steps self-test: passed."
}

if [ "${1:-}" = --self-test ]; then
    self_test
else
    check "$(cd "$(dirname "$0")/.." && pwd)"
fi
