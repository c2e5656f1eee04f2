#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh and has lintian check it with every
# tag shown, the pedantic ones too. An error or a warning fails, and so do the notes on
# the compiler's .comment left in the programs and, when the build is HARDENED (1), on
# hardening; other information is shown. Without lintian the test is skipped (exit 77);
# scripts/ensure-deps.sh installs it.
# Usage: lintian_test.sh BUILD_DIR VERSION HARDENED
set -euo pipefail
build=$1 version=$2 hardened=$3
command -v lintian >/dev/null || { echo "lintian is not installed: skipped (scripts/ensure-deps.sh installs it)"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
here=$(dirname "$0")
JOBS=2 "$here/../../scripts/package.sh" "$build" "$out" >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
deb=$out/korvante_${version}_$(dpkg --print-architecture).deb

# lintian warns on stderr when it runs as root, as the tests may.
report=$(lintian -EvIL +pedantic --fail-on none "$deb" 2>"$out/stderr") ||
  { cat "$out/stderr" >&2; exit 1; }
notes='binary-has-unneeded-section'
((hardened)) && notes+='|hardening-'
faults=$(grep -E "^[EW]: |^I: [^ ]+ ($notes)" <<<"$report" || true)
if [[ -n $faults ]]; then
  echo "lintian finds in $(basename "$deb"):"$'\n'"$faults" >&2
  exit 1
fi
((hardened)) || echo "Not a hardened build (a sanitizer or debug build): its hardening is not judged."
echo "lintian accepts $(basename "$deb")${report:+; it notes:}"
[[ -z $report ]] || echo "$report"
