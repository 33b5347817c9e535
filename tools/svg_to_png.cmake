# One build step: draws an SVG as a PNG, at its own size or scaled by ZOOM (0.5: the
# half-size set small windows use).
#   cmake -DRSVG_CONVERT=<program> -DSVG=<in.svg> -DPNG=<out.png> [-DZOOM=0.5] -P svg_to_png.cmake
# The picture is drawn beside its place and moved there only when whole, so a failed step
# never leaves a picture that looks up to date.
get_filename_component(folder "${PNG}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
if(NOT DEFINED ZOOM)
  set(ZOOM 1)
endif()
execute_process(COMMAND "${RSVG_CONVERT}" --zoom "${ZOOM}" --output "${PNG}.tmp" "${SVG}"
  RESULT_VARIABLE result ERROR_VARIABLE details OUTPUT_QUIET)
if(NOT result EQUAL 0)
  file(REMOVE "${PNG}.tmp")
  string(STRIP "${details}" details)
  message(FATAL_ERROR "cannot draw ${SVG}: ${details}")
endif()
file(RENAME "${PNG}.tmp" "${PNG}")
