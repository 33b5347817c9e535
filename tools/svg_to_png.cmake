# One build step: draws an SVG as a PNG.
#   cmake -DRSVG_CONVERT=<program> -DSVG=<in.svg> -DPNG=<out.png> -P svg_to_png.cmake
# The picture is drawn beside its place and moved there only when whole, so a failed step
# never leaves a picture that looks up to date.
get_filename_component(folder "${PNG}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${RSVG_CONVERT}" --output "${PNG}.tmp" "${SVG}"
  RESULT_VARIABLE result ERROR_VARIABLE details OUTPUT_QUIET)
if(NOT result EQUAL 0)
  file(REMOVE "${PNG}.tmp")
  string(STRIP "${details}" details)
  message(FATAL_ERROR "cannot draw ${SVG}: ${details}")
endif()
file(RENAME "${PNG}.tmp" "${PNG}")
