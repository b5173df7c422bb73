# Desktop integration of the Kinloom program: its menu entry, its icon, its
# manual page and the file types it opens, installed by `cmake --install`.
# Included from the top-level CMakeLists.txt.
if(KINLOOM_BUILD_GUI)
  include(GNUInstallDirs)
  install(FILES "${CMAKE_CURRENT_LIST_DIR}/kinloom.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${CMAKE_CURRENT_LIST_DIR}/kinloom.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  install(FILES "${CMAKE_SOURCE_DIR}/docs/man/kinloom.1"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${CMAKE_CURRENT_LIST_DIR}/kinloom-mime.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages"
          RENAME kinloom.xml)
  # Refresh the desktop's caches when installing into a live system (not
  # into a staging folder for a package).
  install(CODE "
    if(NOT DEFINED ENV{DESTDIR} OR \"\$ENV{DESTDIR}\" STREQUAL \"\")
      find_program(KINLOOM_UPDATE_MIME update-mime-database)
      find_program(KINLOOM_UPDATE_DESKTOP update-desktop-database)
      if(KINLOOM_UPDATE_MIME)
        execute_process(COMMAND \"\${KINLOOM_UPDATE_MIME}\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\"
                        OUTPUT_QUIET ERROR_QUIET)
      endif()
      if(KINLOOM_UPDATE_DESKTOP)
        execute_process(COMMAND \"\${KINLOOM_UPDATE_DESKTOP}\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
                        OUTPUT_QUIET ERROR_QUIET)
      endif()
    endif()")
endif()
