# `cmake --install build --prefix P`: the program in P/bin, its data (the asset sources the
# game reads and the built pictures and sounds, merged into one tree) in P/share/whiskerlock,
# where the program looks first, and the desktop entry, icons, AppStream metainfo and man page.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/shipped_data.cmake)

set(WL_DIST ${CMAKE_SOURCE_DIR}/dist)
set(WL_DIST_OUT ${CMAKE_BINARY_DIR}/dist)

install(TARGETS whiskerlock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/whiskerlock
        ${WL_SOURCE_DATA_FILTER})
install(DIRECTORY ${WL_GENERATED_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/whiskerlock
        ${WL_GENERATED_DATA_FILTER})

configure_file(${WL_DIST}/whiskerlock.metainfo.xml ${WL_DIST_OUT}/whiskerlock.metainfo.xml @ONLY)
configure_file(${WL_DIST}/whiskerlock.6 ${WL_DIST_OUT}/whiskerlock.6 @ONLY)
install(FILES ${WL_DIST}/whiskerlock.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WL_DIST_OUT}/whiskerlock.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${WL_DIST_OUT}/whiskerlock.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${WL_DIST}/whiskerlock.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Also found here: a build without the asset tools (the sanitizer one) still draws the icons.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icons)
foreach(size 16 32 48 64 128 256 512)
  set(png ${WL_DIST_OUT}/icons/${size}x${size}/whiskerlock.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WL_DIST_OUT}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${WL_DIST}/whiskerlock.svg
    DEPENDS ${WL_DIST}/whiskerlock.svg
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})
