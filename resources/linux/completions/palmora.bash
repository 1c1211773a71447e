# bash completion for palmora
_palmora() {
    local cur prev words cword split
    _init_completion -s || return
    local commands="ports identify backup restore update simulate verify recover backups doctor report show diff"
    local general="--json --lang --resources --log-level --log-file --help -h"
    case $prev in
        --port)
            # The serial ports as palmora itself lists them.
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(palmora ports 2>/dev/null | cut -d' ' -f1)" -- "$cur"))
            return ;;
        --resources)
            _filedir -d
            return ;;
        --hex)
            _filedir '@(hex|HEX)'
            return ;;
        --log-file)
            _filedir
            return ;;
        --log-level)
            COMPREPLY=($(compgen -W "debug info warning error" -- "$cur"))
            return ;;
        --lang)
            COMPREPLY=($(compgen -W "en de" -- "$cur"))
            return ;;
        --wait | --from-layout)
            return ;;
    esac
    $split && return
    local word command=""
    for word in "${words[@]:1:cword-1}"; do
        [[ " $commands " == *" $word "* ]] && command=$word && break
    done
    local units="--port --all --simulate --wait"
    local own=""
    case $command in
        identify | backup) own="$units" ;;
        restore) own="$units --no-verify --from-layout --dry-run" ;;
        update) own="$units --hex --clean-hex --no-verify --dry-run" ;;
        verify) own="$units --from-layout" ;;
        recover) own="--port --simulate --wait --no-verify" ;;
        doctor) own="--port" ;;
        report) own="--port --simulate" ;;
        show) own="--from-layout" ;;
        "") own="--version -V" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$own $general" -- "$cur"))
        return
    fi
    case $command in
        "") COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
        backup | update | restore | verify | show | diff) _filedir k4t9 ;;
        report) _filedir ;;
    esac
}
complete -F _palmora palmora
