# Runs GAME with ARGS (separated by '|') and passes when it fails with output matching EXPECT:
# the checker's own tests on deliberately broken copies.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${GAME} ${args} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "passed on broken data:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "the failure does not say '${EXPECT}':\n${out}${err}")
endif()
message(STATUS "reported as expected")
