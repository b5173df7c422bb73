# What `cmake --install` puts beside kinloom-cli: its manual page and its bash
# completion. Included from the top-level CMakeLists.txt.
include(GNUInstallDirs)
install(FILES "${CMAKE_SOURCE_DIR}/docs/man/kinloom-cli.1"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/kinloom-cli.bash-completion"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
        RENAME kinloom-cli)
