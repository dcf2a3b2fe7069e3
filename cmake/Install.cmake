# `cmake --install` lays the game out as a Linux desktop game: the program in bin/, its resources in
# share/ember-glass-puzzles/ (the program looks there when no data folder sits beside it), the
# desktop entry, the AppStream metadata, the icons and the licences.
set(EG_APP_ID org.emberglass.EmberGlassPuzzles)
set(EG_DIST ${PROJECT_SOURCE_DIR}/dist)

install(TARGETS ember-glass RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The pictures' sources stay behind: the game reads the rasterised ones.
install(DIRECTORY ${EG_DATAFOLDER}/ DESTINATION ${EG_INSTALL_DATA_DIR} PATTERN "*.svg" EXCLUDE)
install(FILES ${EG_DIST}/${EG_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${EG_DIST}/${EG_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon, scalable and at the usual fixed sizes.
install(FILES ${EG_DIST}/${EG_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(EG_RSVG rsvg-convert REQUIRED)
set(_icons)
foreach(_size 48 64 128 256)
  set(_png ${CMAKE_BINARY_DIR}/icons/${_size}/${EG_APP_ID}.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${_size}
    COMMAND ${EG_RSVG} -w ${_size} -h ${_size} ${EG_DIST}/${EG_APP_ID}.svg -o ${_png}
    DEPENDS ${EG_DIST}/${EG_APP_ID}.svg VERBATIM)
  list(APPEND _icons ${_png})
  install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_target(eg_icons ALL DEPENDS ${_icons})

# The game's own terms and those of what it bundles: the DejaVu fonts it ships and the General MIDI
# sound font its music is rendered with.
set(EG_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${EG_PACKAGE})
install(FILES ${EG_DIST}/copyright DESTINATION ${EG_DOC_DIR})
install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION ${EG_DOC_DIR} RENAME copyright.dejavu-fonts)
install(FILES /usr/share/doc/fluid-soundfont-gm/copyright DESTINATION ${EG_DOC_DIR}
        RENAME copyright.fluid-soundfont)
