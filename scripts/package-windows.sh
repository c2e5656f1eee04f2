#!/usr/bin/env bash
# Makes the Windows release archive korvante-cli-<version>-windows-x86_64.zip in
# build-windows/ (building first when needed) and prints its path. It holds
# korvante-cli.exe, which runs alone, the licence when the project has one, and the
# manual as text with Windows line ends (korvante-cli.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh groff-base
scripts/build-windows.sh >&2
version=$(sed -n 's/^set(KORVANTE_VERSION \(.*\))$/\1/p' cmake/Korvante.cmake)
name=korvante-cli-$version-windows-x86_64
stage=build-windows/$name
rm -rf "$stage" "$stage.zip"
mkdir -p "$stage"
cp build-windows/korvante-cli.exe "$stage/"
x86_64-w64-mingw32-strip "$stage/korvante-cli.exe"
for licence in LICENSE LICENSE.txt COPYING; do
  [ -f "$licence" ] && cp "$licence" "$stage/$(basename "$licence" .txt).txt"
done
# The manual page as plain text: no overstrikes, no escape sequences, CR LF line ends.
sed "s/@PROJECT_VERSION@/$version/g" data/korvante-cli.1.in |
  groff -man -Tascii -P-cbou 2>/dev/null | sed 's/$/\r/' > "$stage/korvante-cli.txt"
[ -s "$stage/korvante-cli.txt" ] || { echo "error: the manual came out empty" >&2; exit 1; }
(cd build-windows && cmake -E tar cf "$name.zip" --format=zip "$name")
echo "build-windows/$name.zip"
