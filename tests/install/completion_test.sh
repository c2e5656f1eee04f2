#!/usr/bin/env bash
# The bash completion offers exactly the commands and the options that korvante-cli's own
# --help lists, for the program and for each command.
# Usage: completion_test.sh COMPLETION_SCRIPT KORVANTE_CLI
set -euo pipefail
completion=$(realpath "$1") cli=$(realpath "$2")
# shellcheck source=/dev/null
source "$completion"

# Completes the words given, the last one being the word under the cursor.
complete_words() {
    COMP_WORDS=(korvante-cli "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _korvante_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

# The options of a --help text ("  -t,--templates TFILE  ..." gives -t and --templates)
# and its subcommands.
help_options() {
    "$cli" "$@" --help | sed -n '/^Options:/,/^$/p' | grep -E '^  -' | awk '{print $1}' | tr ',' '\n' | sort
}
help_commands() {
    "$cli" --help | sed -n '/^Subcommands:/,/^$/p' | grep -E '^  [a-z]' | awk '{print $1}' | sort
}

faults=0
expect_same() {  # what, expected, got
    if [[ $2 != "$3" ]]; then
        echo "$1: --help lists"$'\n'"$2"$'\n'"but the completion offers"$'\n'"$3" >&2
        faults=$((faults + 1))
    fi
}

expect_same "commands" "$(help_commands)" "$(complete_words "")"
expect_same "korvante-cli options" "$(help_options)" "$(complete_words -)"
for command in $(help_commands); do
    expect_same "$command options" "$(help_options "$command")" "$(complete_words "$command" -)"
done
commands=$(help_commands | wc -l)
((commands > 0)) || { echo "no commands read from korvante-cli --help" >&2; exit 1; }
# After an option that takes a file, the file names of the folder are offered, also
# after --option= (which bash splits into the option, "=" and the value).
cd "$(mktemp -d)"
touch labels.tpl
mkdir results
expect_same "file after -t" "labels.tpl" "$(complete_words convert -t la)"
expect_same "file after --templates=" "labels.tpl" "$(complete_words convert --templates = la)"
expect_same "folder after --output=" "results" "$(complete_words convert --output = re)"
expect_same "all after --files-from=" "labels.tpl"$'\n'"results" "$(complete_words convert --files-from =)"
expect_same "nothing after --threshold=" "" "$(complete_words convert --threshold = 3)"
rm -r "$PWD"

((faults == 0)) || exit 1
echo "The completion offers what --help lists for korvante-cli and its $commands commands"
