#!/usr/bin/env bash
# Builds the Debian package from the build folder with scripts/package.sh and checks its
# name, its file list, its declared dependencies (the Qt 6 libraries, the platform plugin
# and the SVG plugins, nothing of the build tools) and, when the build is HARDENED (1),
# the programs' stack protector.
# Usage: package_test.sh BUILD_DIR VERSION HARDENED
# Exits 77 (skipped) where dpkg or a tool that CPack's Debian generator runs is missing.
set -euo pipefail
build=$1 version=$2 hardened=$3
missing=()
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]} > 0)); then
  echo "skipped: ${missing[*]} not on PATH, so no Debian package can be built here"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
here=$(dirname "$0")
JOBS=2 "$here/../../scripts/package.sh" "$build" "$out" >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
deb=$out/korvante_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { echo "no $deb; made: $(ls "$out")" >&2; exit 1; }

faults=0
fault() { echo "$*" >&2; faults=$((faults + 1)); }

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected="./usr/bin/korvante
./usr/bin/korvante-cli
./usr/share/applications/org.korvante.Korvante.desktop
./usr/share/bash-completion/completions/korvante-cli
./usr/share/doc/korvante/changelog.gz
./usr/share/doc/korvante/copyright
./usr/share/icons/hicolor/scalable/apps/org.korvante.Korvante.svg
./usr/share/man/man1/korvante-cli.1.gz
./usr/share/man/man1/korvante.1.gz
./usr/share/metainfo/org.korvante.Korvante.metainfo.xml
./usr/share/mime/packages/org.korvante.Korvante.xml"
[[ $files == "$expected" ]] || fault "package files:"$'\n'"$files"$'\n'"expected:"$'\n'"$expected"

[[ $(dpkg-deb -f "$deb" Package) == korvante ]] || fault "Package: $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fault "Version: $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}' | sort)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libqt6svg6 libstdc++6 libc6; do
  grep -qxF "$needed" <<<"$names" || fault "Depends lacks $needed: $depends"
done
tools=$(grep -E -e '-dev$|^(cmake|make|g\+\+|gcc|clang|patch|appstream|desktop-file-utils|man-db)$' <<<"$names" || true)
[[ -z $tools ]] || fault "Depends names build or test tools ($tools): $depends"

# lintian checks the other hardening flags (lintian_test.sh); the stack protector shows as
# the programs' call of __stack_chk_fail.
dpkg-deb -x "$deb" "$out/root"
((hardened)) && for program in korvante korvante-cli; do
  [[ $(readelf --dyn-syms -W "$out/root/usr/bin/$program") == *" __stack_chk_fail@"* ]] ||
    fault "$program is built without the stack protector"
done

((faults == 0)) || exit 1
echo "$(basename "$deb"): $(wc -l <<<"$files") files; Depends: $depends"
