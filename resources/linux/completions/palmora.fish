# fish completion for palmora
set -l commands ports identify backup restore update simulate verify recover backups doctor report show diff
complete -c palmora -f
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a ports -d 'list the serial ports'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a identify -d 'identify and grade the unit'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a backup -d 'back the configuration up into FILE'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a restore -d 'write the backup FILE into the unit'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a update -d 'back up, write the firmware, restore'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a simulate -d 'serve the simulated unit'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a verify -d 'compare the unit with FILE'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a recover -d 'finish an unfinished update'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a backups -d 'list the backup catalogue'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a doctor -d 'check this machine'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a report -d 'write a diagnostic report'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a show -d 'print the settings of a backup'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -a diff -d 'compare two backups'
# Backups are *.k4t9 files; a report may be any file.
complete -c palmora -n "__fish_seen_subcommand_from backup update restore verify show diff" -a '(__fish_complete_suffix .k4t9)'
complete -c palmora -n "__fish_seen_subcommand_from report" -F

set -l units identify backup restore update verify
complete -c palmora -n "__fish_seen_subcommand_from $units recover doctor report" -l port -x -a '(palmora ports 2>/dev/null | string split -f1 " ")' -d 'use the unit at this serial port'
complete -c palmora -n "__fish_seen_subcommand_from $units" -l all -d 'every qualifying unit'
complete -c palmora -n "__fish_seen_subcommand_from $units recover report" -l simulate -d 'use the built-in simulated unit'
complete -c palmora -n "__fish_seen_subcommand_from $units recover" -l wait -x -d 'seconds to wait for a unit'
complete -c palmora -n "__fish_seen_subcommand_from update" -l hex -r -a '(__fish_complete_suffix .hex)' -d 'Intel HEX image'
complete -c palmora -n "__fish_seen_subcommand_from update" -l clean-hex -d 'drop image records of FF bytes only'
complete -c palmora -n "__fish_seen_subcommand_from restore update recover" -l no-verify -d 'skip the read-back check'
complete -c palmora -n "__fish_seen_subcommand_from restore update" -l dry-run -d 'show what would change, write nothing'
complete -c palmora -n "__fish_seen_subcommand_from restore verify show" -l from-layout -x -d 'read FILE as this layout version'

complete -c palmora -l resources -x -a '(__fish_complete_directories)' -d 'product data directory'
complete -c palmora -l lang -x -a 'en de' -d 'language of the texts'
complete -c palmora -l json -d 'print one JSON object'
complete -c palmora -l log-level -x -a 'debug info warning error' -d 'log level'
complete -c palmora -l log-file -r -F -d 'log file'
complete -c palmora -s h -l help -d 'show the help'
complete -c palmora -n "not __fish_seen_subcommand_from $commands" -s V -l version -d 'show the version'
