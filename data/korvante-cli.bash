# bash completion for korvante-cli: its commands, each command's options, and file names
# where an option or an argument takes a path, also after --option=.

_korvante_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    # bash splits --option=value into three words: the option, "=" and the value.
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    local commands="refs check-templates convert"
    local command="" word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD - 1}"; do
        case " $commands " in *" $word "*) command=$word; break ;; esac
    done

    local options
    case $command in
        "") options="-h --help --version" ;;
        check-templates) options="-h --help" ;;
        refs)
            options="-h --help --stdin-filename"
            [[ $prev == --stdin-filename ]] && return ;;
        convert)
            options="-h --help --files-from --stdin-filename -t --templates --threshold --label -o --output
                     -i --in-place -j --jobs -r --recursive --check -z --null --diff -q --quiet --verbose --split"
            case $prev in
                -t | --templates | --files-from | -o | --output)  # files, and folders on the way
                    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                    return ;;
                --threshold | --label | -j | --jobs | --stdin-filename) return ;;
            esac ;;
    esac

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    elif [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}
complete -o filenames -F _korvante_cli korvante-cli
