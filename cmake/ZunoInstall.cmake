# Installation in the layout of a Debian game: the launchers in games/, the programs beside
# each other in lib/games/zuno, the data in share/games/zuno/data, a desktop entry and its icon.
# The launchers start the game in a directory of the player's own (see dist/zuno-launcher.sh.in).
set(ZUNO_INSTALL_BINDIR games)
set(ZUNO_INSTALL_LIBEXECDIR lib/games/zuno)
set(ZUNO_INSTALL_DATADIR share/games/zuno)
# From ZUNO_INSTALL_BINDIR back to the prefix, so that an installed tree can be moved.
set(ZUNO_BIN_TO_PREFIX ..)

foreach(ZUNO_PROGRAM zuno zuno-console)
  if(TARGET ${ZUNO_PROGRAM})
    install(TARGETS ${ZUNO_PROGRAM} RUNTIME DESTINATION ${ZUNO_INSTALL_LIBEXECDIR})
    configure_file(${PROJECT_SOURCE_DIR}/dist/zuno-launcher.sh.in
      ${PROJECT_BINARY_DIR}/launchers/${ZUNO_PROGRAM} @ONLY)
    install(PROGRAMS ${PROJECT_BINARY_DIR}/launchers/${ZUNO_PROGRAM} DESTINATION ${ZUNO_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${ZUNO_INSTALL_DATADIR}/data)
install(FILES ${PROJECT_SOURCE_DIR}/data/zuno-icon.png
  DESTINATION share/icons/hicolor/128x128/apps RENAME zuno.png)

# The desktop entry names the launcher by its full path, known only at install time.
install(CODE "
  set(ZUNO_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${ZUNO_INSTALL_BINDIR}/zuno\")
  configure_file(\"${PROJECT_SOURCE_DIR}/dist/zuno.desktop.in\" \"${PROJECT_BINARY_DIR}/desktop/zuno.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE
    FILES \"${PROJECT_BINARY_DIR}/desktop/zuno.desktop\")
")
