# The stage checker on every step graph (tests/e2e/SCENE/steps.yaml and bonus_steps.yaml):
# the file's own order and 4 random ones, and 8 seeded monkeys of 300 events each followed
# by the solve; the audit on every scene of the build list and on Option, in each language.
set(CHECKER_RUN ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy $<TARGET_FILE:whiskerlock> --headless --seed 1)
file(GLOB STEP_GRAPHS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*/steps.yaml
     ${CMAKE_SOURCE_DIR}/tests/e2e/*/bonus_steps.yaml)
foreach(graph ${STEP_GRAPHS})
  get_filename_component(dir ${graph} DIRECTORY)
  get_filename_component(scene ${dir} NAME)
  get_filename_component(kind ${graph} NAME_WE)
  set(name ${scene}.${kind})
  add_test(NAME solve.${name} COMMAND ${CHECKER_RUN} --solve ${graph} --orders 5)
  foreach(seed RANGE 1 8)
    add_test(NAME monkey.${name}.${seed}
      COMMAND ${CHECKER_RUN} --monkey ${seed} --events 300 --then-solve ${graph}
              --screenshot-dir ${E2E_WORK}/monkey/${name}.${seed})
  endforeach()
endforeach()


file(STRINGS ${CMAKE_SOURCE_DIR}/assets/Scenes/build_list.yaml build_list_lines REGEX "^ *- ")
set(AUDIT_SCENES Option)
foreach(line ${build_list_lines})
  string(REGEX REPLACE "^ *- *([A-Za-z0-9_]+).*" "\\1" scene "${line}")
  list(APPEND AUDIT_SCENES ${scene})
endforeach()
foreach(scene ${AUDIT_SCENES})
  foreach(lang code IN ZIP_LISTS WL_LANGUAGES WL_LANGUAGE_CODES)
    add_test(NAME audit.${scene}.${lang} COMMAND ${CHECKER_RUN} --lang ${code} --audit ${scene})
  endforeach()
endforeach()
