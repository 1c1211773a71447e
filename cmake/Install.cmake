# Install layout and the Debian package.
#   bin/palmora, bin/palmora-config
#   share/palmora-tool/           product data and compiled translations (found from bin/ at run time)
#   lib/udev/rules.d/             the unit's udev rule
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1
#   bash, zsh and fish completions, share/doc/palmora-tool (licences)
include(GNUInstallDirs)

set(PALMORA_LINUX_DIR ${CMAKE_SOURCE_DIR}/resources/linux)
set(PALMORA_APP_ID com.quellbrink.PalmoraConfig)

install(TARGETS palmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET palmora-config)
  install(TARGETS palmora-config RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PALMORA_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/palmora-tool)

# udev reads lib/udev/rules.d below /usr (or /); other prefixes still get the file to copy.
install(FILES ${CMAKE_SOURCE_DIR}/resources/udev/60-palmora.rules DESTINATION lib/udev/rules.d)

install(FILES ${PALMORA_LINUX_DIR}/${PALMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PALMORA_LINUX_DIR}/${PALMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PALMORA_LINUX_DIR}/icons/palmora-config.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PALMORA_LINUX_DIR}/icons/palmora-config-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME palmora-config.png)
endforeach()

# Manual pages and the changelog go in compressed, as Debian wants them.
find_program(PALMORA_GZIP gzip REQUIRED)
set(PALMORA_COMPRESSED)
foreach(page palmora.1 palmora-config.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${PALMORA_GZIP} -9nc ${PALMORA_LINUX_DIR}/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
    DEPENDS ${PALMORA_LINUX_DIR}/${page})
  list(APPEND PALMORA_COMPRESSED ${CMAKE_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/changelog.gz
  COMMAND ${PALMORA_GZIP} -9nc ${PALMORA_LINUX_DIR}/changelog > ${CMAKE_BINARY_DIR}/man/changelog.gz
  DEPENDS ${PALMORA_LINUX_DIR}/changelog)
list(APPEND PALMORA_COMPRESSED ${CMAKE_BINARY_DIR}/man/changelog.gz)
add_custom_target(palmora_install_files ALL DEPENDS ${PALMORA_COMPRESSED})

install(FILES ${PALMORA_LINUX_DIR}/completions/palmora.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME palmora)
# Debian's zsh looks in vendor-completions below /usr, other prefixes' zsh in site-functions. The
# prefix is known only when installing (CPack installs into /usr), so the folder is chosen then.
install(CODE "if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(PALMORA_ZSH_FOLDER vendor-completions)
  else()
    set(PALMORA_ZSH_FOLDER site-functions)
  endif()")
install(FILES ${PALMORA_LINUX_DIR}/completions/_palmora
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/\${PALMORA_ZSH_FOLDER})
install(FILES ${PALMORA_LINUX_DIR}/completions/palmora.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

set(PALMORA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/palmora-tool)
install(FILES ${PALMORA_LINUX_DIR}/copyright ${CMAKE_SOURCE_DIR}/LICENSE ${PALMORA_LINUX_DIR}/LICENSE.FontAwesome-OFL
        DESTINATION ${PALMORA_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/man/changelog.gz DESTINATION ${PALMORA_DOC_DIR})

# cpack -G DEB in the build folder makes the package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME palmora-tool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "palmora-tool developers <palmora-tool@quellbrink.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maintenance tool for the Palmora home-automation unit")
# CPack puts the summary first; this is the long description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Backs up, restores and updates the firmware of a Palmora unit plugged in\nby USB: the wizard palmora-config and the command line palmora, with a\nmachine check (palmora doctor) and a udev rule for the unit's converter.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://palmora-tool.quellbrink.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-font-awesome, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev")
# The doctor's fixes name lsusb.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "usbutils")
# The postinst applies the udev rule to a unit that is already plugged in.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PALMORA_LINUX_DIR}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
