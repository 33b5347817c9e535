# How the program behaves as a desktop app, run as a player would start it.
if(NOT WL_BUILD_TESTS)
  return()
endif()

# Without a display the program must refuse SDL's invisible drivers, in one line that
# points to --headless, instead of running unseen at full speed.
foreach(driver offscreen dummy)
  add_test(NAME program.no_display_${driver}
    COMMAND sh -c "out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=$1 SDL_AUDIODRIVER=dummy \"$0\" --frames 1 2>&1) && exit 1; echo \"$out\" | grep -q -- 'use --headless$'"
            $<TARGET_FILE:whiskerlock> ${driver})
endforeach()

# Installed into a temporary prefix, the program plays stage 1 with the build tree out of reach.
add_test(NAME install.playthrough
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_playthrough.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
          ${CMAKE_SOURCE_DIR})
