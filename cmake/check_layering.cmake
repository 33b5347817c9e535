# Fails the build when a file outside engine/backend/ includes SDL, or when the engine
# includes the game: the layering is checked, not remembered.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
  "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp"
  "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp")
set(problems "")
foreach(f ${sources})
  file(STRINGS "${SOURCE_DIR}/${f}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(NOT f MATCHES "^engine/backend/" AND line MATCHES "[<\"/]SDL")
      string(APPEND problems "  ${f}: ${line} (only engine/backend/ may include SDL)\n")
    endif()
    if(f MATCHES "^engine/" AND line MATCHES "[<\"]game/")
      string(APPEND problems "  ${f}: ${line} (the engine never includes the game)\n")
    endif()
    if(f MATCHES "^game/" AND line MATCHES "[<\"]engine/backend/")
      string(APPEND problems "  ${f}: ${line} (the game never includes a backend)\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "layering broken:\n${problems}")
endif()
