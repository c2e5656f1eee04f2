#!/usr/bin/env bash
# scripts/debian-changelog.sh turns every release of a CHANGELOG.md into an entry of a
# Debian changelog that dpkg reads back, and refuses text it would otherwise drop.
# Usage: debian_changelog_test.sh DEBIAN_CHANGELOG_SCRIPT
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
maintainer="Ann Example <ann@example.org>"

faults=0
fault() { echo "$*" >&2; faults=$((faults + 1)); }

cat >CHANGELOG.md <<'EOF'
# Changelog

Text before the first release is the file's own.

## 1.1 (2027-03-01)

- `convert` reads standard input
  when no file is named.
- A second change.

## 1.0 (2026-12-23)

- The first release.
EOF
expected="pkg (1.1) unstable; urgency=medium

  * convert reads standard input
    when no file is named.
  * A second change.

 -- $maintainer  Mon, 01 Mar 2027 00:00:00 +0000

pkg (1.0) unstable; urgency=medium

  * The first release.

 -- $maintainer  Wed, 23 Dec 2026 00:00:00 +0000"
"$script" CHANGELOG.md pkg "$maintainer" changelog || fault "a well-formed CHANGELOG.md was refused"
[[ $(<changelog) == "$expected" ]] || fault "made:"$'\n'"$(<changelog)"$'\n'"expected:"$'\n'"$expected"
versions=$(dpkg-parsechangelog -l changelog --format rfc822 --all -S Version | grep . | tr '\n' ' ')
[[ $versions == "1.1 1.0 " ]] || fault "dpkg-parsechangelog reads the versions $versions"

# A paragraph inside a release would be lost: it is refused, naming its line.
printf '## 1.0 (2026-12-23)\n\n- A change.\n\nA paragraph.\n' >paragraph.md
if "$script" paragraph.md pkg "$maintainer" changelog 2>error; then
  fault "a paragraph inside a release was accepted"
else
  grep -q '^paragraph.md:5: ' error || fault "the refusal does not name line 5: $(<error)"
fi
printf '# Changelog\n\n- A change without a release.\n' >unreleased.md
"$script" unreleased.md pkg "$maintainer" changelog 2>/dev/null && fault "a file without a release was accepted"

((faults == 0)) || exit 1
echo "CHANGELOG.md becomes a Debian changelog of two entries that dpkg reads back"
