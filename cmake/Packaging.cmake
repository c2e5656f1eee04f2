# The Debian package, built by CPack (scripts/package.sh): korvante_<version>_<arch>.deb
# installing below /usr. dpkg-shlibdeps finds the libraries the programs link (Qt 6, the
# C++ library); the Qt platform plugin and the SVG plugins that draw the window icon are
# loaded at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvante)
set(CPACK_PACKAGE_VENDOR "Korvante")
set(CPACK_PACKAGE_CONTACT "Korvante maintainers <maintainers@korvante.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert Natural sources from numeric line references to labels")
# Each line of the description is shown indented by one blank, within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Korvante loads a numbered Natural source, lists each statement that other
lines refer to by its line number, and writes a label in front of the
statement and in place of every reference to it. The package holds the
window, korvante, and the command line, korvante-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Stripping (the package's, or cmake --install --strip) also drops the compiler's notes
# in .comment, as Debian's own packaging does; this runs after the programs' install
# rules, which come first.
foreach(program korvante korvante-cli)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
endforeach()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
include(CPack)
