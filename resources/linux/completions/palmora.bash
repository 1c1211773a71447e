# bash completion for palmora
_palmora() {
    local cur prev words cword
    _init_completion -s || return
    local commands="ports identify backup restore update simulate verify recover backups doctor report"
    local options="--port --simulate --resources --hex --clean-hex --lang --json --log-level --log-file --wait
        --no-verify --from-layout --help -h --version -V"
    case $prev in
        --port)
            COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}"))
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
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    local word command=""
    for word in "${words[@]:1:cword-1}"; do
        [[ " $commands " == *" $word "* ]] && command=$word && break
    done
    case $command in
        "") COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
        backup | update | report) _filedir ;;
        restore | verify) _filedir k4t9 ;;
    esac
}
complete -F _palmora palmora
