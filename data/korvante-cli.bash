# bash completion for korvante-cli: its commands, each command's options, and file names
# where an option or an argument takes a path.

_korvante_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands="refs check-templates convert"
    local command="" word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD - 1}"; do
        case " $commands " in *" $word "*) command=$word; break ;; esac
    done

    local options
    case $command in
        "") options="-h --help --version" ;;
        refs | check-templates) options="-h --help" ;;
        convert)
            options="-h --help --files-from -t --templates --threshold --label -o -i -j -r --check -z --null --diff -q --split"
            case $prev in
                -t | --templates | --files-from | -o)
                    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                    return ;;
                --threshold | --label | -j) return ;;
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
