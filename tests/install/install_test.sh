#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR below a prefix of its own and checks that
# every file is where it belongs, that the installed programs run, that the desktop entry
# and the AppStream metadata pass their validators, that the desktop finds Natural sources
# by the installed MIME type and offers Korvante for them, and that the manual pages
# render.
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
prefix=/opt/korvante-test
DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
root=$dest$prefix
id=org.korvante.Korvante

faults=0
fault() { echo "$*" >&2; faults=$((faults + 1)); }

expected="bin/korvante
bin/korvante-cli
share/applications/$id.desktop
share/bash-completion/completions/korvante-cli
share/doc/korvante/changelog.gz
share/doc/korvante/copyright
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/korvante-cli.1.gz
share/man/man1/korvante.1.gz
share/metainfo/$id.metainfo.xml
share/mime/packages/$id.xml"
installed=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
[[ $installed == "$expected" ]] || fault "installed files:"$'\n'"$installed"$'\n'"expected:"$'\n'"$expected"
[[ -z $(find "$dest" -mindepth 1 -maxdepth 1 ! -name opt) ]] || fault "files outside the prefix: $(ls "$dest")"

[[ $("$root/bin/korvante-cli" --version) == "korvante-cli $version" ]] || fault "installed korvante-cli --version"
[[ $("$root/bin/korvante" --version) == "korvante $version" ]] || fault "installed korvante --version"

desktop-file-validate "$root/share/applications/$id.desktop" || fault "desktop-file-validate"
grep -qx 'Exec=korvante %f' "$root/share/applications/$id.desktop" || fault "the desktop entry's Exec"
grep -qx 'Categories=Development;' "$root/share/applications/$id.desktop" || fault "the desktop entry's Categories"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fault "appstreamcli validate: $(appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml")"
# The Natural source type: well-formed, the one the desktop entry names, and found by the
# desktop's own look-up (GIO) once the databases are built as the package's triggers
# build them: by each extension in either case, by the first line of a file of another
# name, with Korvante as the application for it.
mime=$root/share/mime/packages/$id.xml
xmllint --noout "$mime" || fault "xmllint: $mime is not well-formed"
type=$(xmllint --xpath 'string(//*[local-name()="mime-type"]/@type)' "$mime")
[[ $type == text/x-natural ]] || fault "the MIME type is '$type'"
grep -qx "MimeType=$type;" "$root/share/applications/$id.desktop" || fault "the desktop entry's MimeType"
grep -q "<mediatype>$type</mediatype>" "$root/share/metainfo/$id.metainfo.xml" || fault "the metainfo's mediatype"
xdg=$dest/xdg
mkdir -p "$xdg/mime/packages" "$dest/home" "$dest/samples"
cp "$mime" "$xdg/mime/packages/" && cp -r "$root/share/applications" "$xdg/"
update-mime-database "$xdg/mime" >/dev/null 2>&1 && update-desktop-database "$xdg/applications"
desktop_gio() { PATH=$root/bin:$PATH XDG_DATA_HOME=$dest/home XDG_DATA_DIRS=$xdg gio "$@"; }
content_type() { desktop_gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
samples=()
for extension in NSP NSN NSS NSH NSC NSM; do samples+=("PGM.$extension" "pgm.${extension,,}"); done
for name in "${samples[@]}" NUMBERED; do printf '0010 WRITE "X"\r\n0020 END\r\n' >"$dest/samples/$name"; done
printf 'A note\r\n' >"$dest/samples/NOTE"
for name in "${samples[@]}" NUMBERED; do
  [[ $(content_type "$dest/samples/$name") == "$type" ]] || fault "$name is not known as $type: $(content_type "$dest/samples/$name")"
done
[[ $(content_type "$dest/samples/NOTE") != "$type" ]] || fault "a plain note is taken for $type"
grep -qE "^Default application for .+: $id\.desktop$" <<<"$(desktop_gio mime "$type")" ||
  fault "GIO offers no Korvante for $type: $(desktop_gio mime "$type")"

# The changelog is Debian's, its newest entry the version built; its date is the date
# of the metainfo's release and of the manual pages.
changelog=$(zcat "$root/share/doc/korvante/changelog.gz")
[[ $(dpkg-parsechangelog -l - -S Version <<<"$changelog") == "$version" ]] ||
  fault "changelog.gz: the newest entry is not $version: $(head -1 <<<"$changelog")"
released=$(date -u -d "$(dpkg-parsechangelog -l - -S Date <<<"$changelog")" +%F)
grep -q "<release version=\"$version\" date=\"$released\"/>" "$root/share/metainfo/$id.metainfo.xml" ||
  fault "the metainfo's release is not $version of $released"
grep -q "<project_license>Apache-2.0</project_license>" "$root/share/metainfo/$id.metainfo.xml" ||
  fault "the metainfo's project_license"
copyright=$root/share/doc/korvante/copyright
[[ $(head -1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
  fault "the copyright file is not machine-readable: $(head -1 "$copyright")"
grep -qx "License: Apache-2.0" "$copyright" || fault "the copyright file names no Apache-2.0 licence"

for page in korvante korvante-cli; do
  file=$root/share/man/man1/$page.1.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fault "man -l $page.1.gz warns: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null)
  [[ $text == *"Korvante $version"* && $text == *KORVANTE.INI* && $text == *"EXIT STATUS"* ]] ||
    fault "man -l $page.1.gz does not show the version, KORVANTE.INI and the exit status"
  [[ $(zcat "$file" | head -1) == ".TH "*" 1 \"$released\" "* ]] || fault "$page.1.gz is not dated $released"
done
# The manual of korvante-cli describes every command and starts an item with every
# option that the --help of the program and of each command shows.
cli_manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/share/man/man1/korvante-cli.1.gz" 2>/dev/null)
commands=$("$root/bin/korvante-cli" --help | sed -n '/^Subcommands:/,/^$/p' | grep -E '^  [a-z]' | awk '{print $1}')
[[ -n $commands ]] || fault "no commands read from korvante-cli --help"
for command in "" $commands; do
  [[ -z $command ]] || grep -qE "^ {7}$command( |$)" <<<"$cli_manual" || fault "korvante-cli(1) does not describe $command"
  for option in $("$root/bin/korvante-cli" ${command:+"$command"} --help | sed -n '/^Options:/,/^$/p' |
                  grep -E '^  -' | awk '{print $1}' | tr ',' ' '); do
    grep -qE -- "^ {7}(-[-a-z]+( [A-Z=]+)?, )*$option( |,|$)" <<<"$cli_manual" ||
      fault "korvante-cli(1) has no item for $option${command:+ of $command}"
  done
done

((faults == 0)) || exit 1
echo "Installed into DESTDIR below $prefix: $(wc -l <<<"$installed") files, validated and rendered"
