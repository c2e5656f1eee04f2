#!/usr/bin/env bash
# Writes CHANGELOG.md as the Debian changelog of the package into OUTPUT: each heading
# "## VERSION (YYYY-MM-DD)" starts an entry, its "- " items become "  * " items with
# their continuation lines under them, and the entry ends with the maintainer and the
# date. Backquotes are dropped; anything else in a release is refused, so that nothing
# of the file is lost on the way.
# Usage: debian-changelog.sh CHANGELOG.md PACKAGE MAINTAINER OUTPUT
set -euo pipefail
markdown=$1 package=$2 maintainer=$3
exec >"$4"

heading='^## ([^ ]+) \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$'
trailer=''
number=0
while IFS= read -r line || [[ -n $line ]]; do
  number=$((number + 1))
  line=${line//\`/}
  if [[ $line =~ $heading ]]; then
    [[ -z $trailer ]] || printf '\n%s\n\n' "$trailer"
    printf '%s (%s) unstable; urgency=medium\n\n' "$package" "${BASH_REMATCH[1]}"
    trailer=" -- $maintainer  $(LC_ALL=C date -u -R -d "${BASH_REMATCH[2]}")"
  elif [[ -z $trailer || -z $line ]]; then
    continue  # the title and the text before the first release; blank lines
  elif [[ $line == "- "* ]]; then
    printf '  * %s\n' "${line#- }"
  elif [[ $line == "  "[!\ ]* ]]; then
    printf '    %s\n' "${line#  }"
  else
    echo "$markdown:$number: neither a release heading, a '- ' item nor its continuation" >&2
    exit 1
  fi
done <"$markdown"
[[ -n $trailer ]] || { echo "$markdown: no release heading '## VERSION (YYYY-MM-DD)'" >&2; exit 1; }
printf '\n%s\n' "$trailer"
