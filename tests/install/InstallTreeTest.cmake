# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWITH_GUI=0|1 -P InstallTreeTest.cmake
string(RANDOM LENGTH 8 suffix)
set(root /tmp/palmora-install-test-${suffix})
set(prefix /opt/palmora)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root}/home ${root}/work)

set(ENV{DESTDIR} ${root}/dest)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
unset(ENV{DESTDIR})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()

set(tree ${root}/dest${prefix})
set(expected
  bin/palmora
  share/palmora-tool/layout_v001.json share/palmora-tool/palmora_firmware.hex
  share/palmora-tool/en.lproj/language.qm share/palmora-tool/de.lproj/language.qm
  lib/udev/rules.d/60-palmora.rules
  share/applications/com.quellbrink.PalmoraConfig.desktop
  share/metainfo/com.quellbrink.PalmoraConfig.metainfo.xml
  share/icons/hicolor/scalable/apps/palmora-config.svg
  share/icons/hicolor/48x48/apps/palmora-config.png share/icons/hicolor/256x256/apps/palmora-config.png
  share/man/man1/palmora.1.gz share/man/man1/palmora-config.1.gz
  share/bash-completion/completions/palmora share/zsh/site-functions/_palmora
  share/fish/vendor_completions.d/palmora.fish
  share/doc/palmora-tool/LICENSE share/doc/palmora-tool/LICENSE.FontAwesome-OFL share/doc/palmora-tool/copyright)
if(WITH_GUI)
  list(APPEND expected bin/palmora-config)
endif()
foreach(f ${expected})
  if(NOT EXISTS ${tree}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()

# The installed program alone: no PALMORA_RESOURCES, a private home, run from an unrelated folder.
set(env env -i PATH=/usr/bin:/bin HOME=${root}/home LANG=C.UTF-8)
macro(run_installed)
  execute_process(COMMAND ${env} ${tree}/bin/palmora ${ARGN} WORKING_DIRECTORY ${root}/work
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "palmora ${ARGN} ended with ${rc}: ${out} ${err}")
  endif()
endmacro()
run_installed(--simulate --json identify)
if(NOT out MATCHES "\"status\":\"Valid\"")
  message(FATAL_ERROR "identify on the installed palmora said: ${out}")
endif()
run_installed(--simulate --lang de backup ${root}/work/unit.k4t9)
if(NOT EXISTS ${root}/work/unit.k4t9 OR NOT err MATCHES "Datensicherung")
  message(FATAL_ERROR "backup on the installed palmora wrote no file or no German state text: ${err}")
endif()
if(NOT EXISTS ${root}/home/.local/state/palmora-tool/palmora.log)
  message(FATAL_ERROR "the installed palmora kept no log")
endif()
if(WITH_GUI)
  execute_process(COMMAND ${env} ${tree}/bin/palmora-config --version RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 30)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "0\\.")
    message(FATAL_ERROR "palmora-config --version without a display: ${rc} ${out} ${err}")
  endif()
endif()
file(REMOVE_RECURSE ${root})
