# Bash completion for vemo: its commands and their actions, options and their values, and the
# parameter names after get and set.
# All are read from vemo's own help, so they follow the program installed.
_vemo() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local vemo=${COMP_WORDS[0]} help
    help=$("$vemo" --help 2>/dev/null) || return
    # Options shown with a value in the help ("--port PORT") take the next word.
    local valued
    valued=$(sed -n 's/^  \(--[a-z-]*\) [A-Z].*/\1/p' <<<"$help")
    if [[ " $valued " == *[[:space:]]"$prev"[[:space:]]* ]]; then
        case $prev in
            --base-dir) COMPREPLY=($(compgen -d -- "$cur")) ;;
            --port) COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}")) ;;
            --simulate | --model)
                COMPREPLY=($(compgen -W "$(grep -o '0x[0-9a-f][0-9a-f]' <<<"$help" | sort -u)" \
                    -- "$cur"))
                ;;
            --lang)
                COMPREPLY=($(compgen -W "$(grep -A1 -- '--lang' <<<"$help" |
                    grep -o '\b[A-Z][A-Z]\b')" -- "$cur"))
                ;;
            *) COMPREPLY=($(compgen -f -- "$cur")) ;;
        esac
        return
    fi
    local command="" word i
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ " $valued " == *[[:space:]]"$word"[[:space:]]* ]]; then
            ((i++))
        elif [[ $word != -* ]]; then
            command=$word
            break
        fi
    done
    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$(grep -o -- '--[a-z-]*' <<<"$help" | sort -u)" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$(sed -n '/^Commands/,/^$/s/^  \([a-z]*\) .*/\1/p' <<<"$help")" \
                -- "$cur"))
        fi
        return
    fi
    local usage
    usage=$("$vemo" "$command" --help 2>/dev/null)
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(grep -o -- '--[a-z-]*' <<<"$usage$help" | sort -u)" -- "$cur"))
        return
    fi
    # A command's actions, as the help lists them ("iq show|save|load"), right after it.
    local actions
    actions=$(sed -n "s/^  $command \([a-z][a-z|]*\) .*/\1/p" <<<"$help" | tr '|' ' ')
    if [[ -n $actions && $prev == "$command" ]]; then
        COMPREPLY=($(compgen -W "$actions" -- "$cur"))
        return
    fi
    local names
    names=$(sed -n '/^  Parameters:/,/^$/s/^    //p' <<<"$usage" | tr -d ',')
    case $command in
        get) COMPREPLY=($(compgen -W "$names" -- "$cur")) ;;
        set)
            compopt -o nospace 2>/dev/null
            COMPREPLY=($(compgen -W "$names" -S = -- "$cur"))
            ;;
        *) COMPREPLY=($(compgen -f -- "$cur")) ;;
    esac
}
complete -F _vemo vemo
