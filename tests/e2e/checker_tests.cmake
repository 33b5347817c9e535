# The stage checker on every step graph (tests/e2e/SCENE/steps.yaml and bonus_steps.yaml):
# the file's own order and 4 random ones, and 8 seeded monkeys of 300 events each followed
# by the solve; the audit on every scene of the build list, on Option and on the ending,
# all-clear and gallery scenes (loaded by name), in each language.
# With WL_CHECKS_ONCE (the sanitizer build): the file's own order and one monkey per graph,
# the seeds taking turns, and the audit of Option, Home and the first stage, which go
# through all of the audit's code, each in one language.
set(CHECKER_RUN ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy $<TARGET_FILE:whiskerlock> --headless --seed 1)
set(CHECKER_ORDERS 5)
set(CHECKER_SEEDS 8)
if(WL_CHECKS_ONCE)
  set(CHECKER_ORDERS 1)
endif()
file(GLOB STEP_GRAPHS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*/steps.yaml
     ${CMAKE_SOURCE_DIR}/tests/e2e/*/bonus_steps.yaml)
set(seed_turn 0)
foreach(graph ${STEP_GRAPHS})
  get_filename_component(dir ${graph} DIRECTORY)
  get_filename_component(scene ${dir} NAME)
  get_filename_component(kind ${graph} NAME_WE)
  set(name ${scene}.${kind})
  add_test(NAME solve.${name} COMMAND ${CHECKER_RUN} --solve ${graph} --orders ${CHECKER_ORDERS})
  if(WL_CHECKS_ONCE)
    math(EXPR seeds "${seed_turn} % ${CHECKER_SEEDS} + 1")
    math(EXPR seed_turn "${seed_turn} + 1")
  else()
    set(seeds)
    foreach(seed RANGE 1 ${CHECKER_SEEDS})
      list(APPEND seeds ${seed})
    endforeach()
  endif()
  foreach(seed ${seeds})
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
list(APPEND AUDIT_SCENES Ending AllClear CGGallery)
if(WL_CHECKS_ONCE)
  list(SUBLIST AUDIT_SCENES 0 3 AUDIT_SCENES)
endif()
foreach(scene ${AUDIT_SCENES})
  wl_check_languages(langs)
  foreach(lang ${langs})
    wl_language_code(${lang} code)
    add_test(NAME audit.${scene}.${lang} COMMAND ${CHECKER_RUN} --lang ${code} --audit ${scene})
  endforeach()
endforeach()
# A language written another way than the table's code still has its hints measured.
add_test(NAME audit_measures_the_hints_of_a_language_written_otherwise COMMAND ${CHECKER_RUN} --lang zh_TW --audit Stage01)
set_tests_properties(audit_measures_the_hints_of_a_language_written_otherwise PROPERTIES
  PASS_REGULAR_EXPRESSION "hint text [^\n]*zh-Hant: label")

# Broken copies the checker must refuse, each with a message naming the file and the thing.
# --assets names one folder that holds everything: the broken scenes over the built pictures.
set(CHECKER_FIXTURES ${CMAKE_SOURCE_DIR}/tests/fixtures/checker)
set(CHECKER_ASSETS ${E2E_WORK}/checker-assets)
add_test(NAME checker_refuses.assets
  COMMAND sh -c "rm -rf \"$0\" && mkdir -p \"$0\" && cp -r \"$1\"/. \"$2\"/. \"$0\"/"
          ${CHECKER_ASSETS} ${WL_GENERATED_DIR} ${CHECKER_FIXTURES}/assets)
set_tests_properties(checker_refuses.assets PROPERTIES FIXTURES_SETUP checker_assets)
set(BROKEN_AUDIT --headless --seed 1 --lang en --audit Stage01 --assets ${CHECKER_ASSETS}
    --steps-dir ${CHECKER_FIXTURES}/steps)
function(wl_checker_refuses name expect)
  string(REPLACE ";" "|" args "${ARGN}")
  add_test(NAME checker_refuses.${name}
    COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
            ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:whiskerlock> "-DARGS=${args}" "-DEXPECT=${expect}"
            -P ${CMAKE_SOURCE_DIR}/tests/e2e/expect_failure.cmake)
  set_tests_properties(checker_refuses.${name} PROPERTIES FIXTURES_REQUIRED checker_assets)
endfunction()
wl_checker_refuses(done_cannot_hold
  "impossible_steps\\.yaml:7: step 'cushion': {has_item: MATCH} does not hold"
  --headless --seed 1 --solve ${CHECKER_FIXTURES}/impossible_steps.yaml)
wl_checker_refuses(hint_missing_in_korean
  "FAIL +hint Language/ko/Text/HintStage01 checkpoint 2 +ko: no record" ${BROKEN_AUDIT})
wl_checker_refuses(target_of_5_mm
  "FAIL +Scenes/Stage01\\.yaml: target /Room/Main/Speck +5\\.[0-9] x 5\\.[0-9] mm: under 9 mm" ${BROKEN_AUDIT})
wl_checker_refuses(view_without_way_back
  "FAIL +Scenes/Stage01\\.yaml: way back /Room/Closeup +no visible target" ${BROKEN_AUDIT})
wl_checker_refuses(text_too_long
  "FAIL +Scenes/Stage01\\.yaml: text /Room/Main/Label +[^\n]*btn_st01_reset[^\n]*the text overflows" ${BROKEN_AUDIT})
wl_checker_refuses(target_drawn_over_the_one_hit
  "FAIL +Scenes/Stage01\\.yaml: overlap /Room/Main/Over +drawn on top, but a tap there hits /Room/Main/Under" ${BROKEN_AUDIT})
wl_checker_refuses(monkey_dead_end_shrunk_to_a_script
  "shrunk from 20 to 0 events [^\n]*: [^\n]*monkey_Stage01_1\\.yaml"
  --headless --seed 1 --monkey 1 --events 20 --then-solve ${CHECKER_FIXTURES}/impossible_steps.yaml
  --screenshot-dir ${E2E_WORK}/monkey/impossible)

# A bonus stage, chosen in its name popup by a tap on the button that calls
# StartOmakeStage: a little stage with one over the game's own data, entered directly
# and from the home screen, solved and played by a monkey (who goes home and back in).
set(BONUS_ASSETS ${E2E_WORK}/bonus-assets)
set(BONUS_STEPS ${CHECKER_FIXTURES}/bonus_steps)
set(CHECKER_BONUS_SEEDS 3)
if(WL_CHECKS_ONCE)
  set(CHECKER_BONUS_SEEDS 1)
endif()
add_test(NAME checker_bonus.assets
  COMMAND sh -c "rm -rf \"$0\" && mkdir -p \"$0\" && cp -r \"$1\"/. \"$2\"/. \"$3\"/. \"$0\"/"
          ${BONUS_ASSETS} ${CMAKE_SOURCE_DIR}/assets ${WL_GENERATED_DIR} ${CHECKER_FIXTURES}/bonus_assets)
set_tests_properties(checker_bonus.assets PROPERTIES FIXTURES_SETUP bonus_assets)
foreach(kind bonus_steps bonus_home_steps bonus_trip_steps)
  add_test(NAME checker_bonus.solve.${kind}
    COMMAND ${CHECKER_RUN} --assets ${BONUS_ASSETS} --solve ${BONUS_STEPS}/${kind}.yaml --orders 2)
  set_tests_properties(checker_bonus.solve.${kind} PROPERTIES FIXTURES_REQUIRED bonus_assets)
  foreach(seed RANGE 1 ${CHECKER_BONUS_SEEDS})
    add_test(NAME checker_bonus.monkey.${kind}.${seed}
      COMMAND ${CHECKER_RUN} --assets ${BONUS_ASSETS} --monkey ${seed} --events 120 --then-solve ${BONUS_STEPS}/${kind}.yaml
              --screenshot-dir ${E2E_WORK}/monkey/bonus.${kind}.${seed})
    set_tests_properties(checker_bonus.monkey.${kind}.${seed} PROPERTIES FIXTURES_REQUIRED bonus_assets)
  endforeach()
endforeach()
wl_checker_refuses(bonus_before_the_ending
  "bonus_before_ending_steps\\.yaml: the stage name popup of Stage02 does not offer the bonus stage: a fresh save has not seen the ending"
  --headless --seed 1 --assets ${BONUS_ASSETS} --solve ${CHECKER_FIXTURES}/bonus_before_ending_steps.yaml)
set_tests_properties(checker_refuses.bonus_before_the_ending PROPERTIES FIXTURES_REQUIRED "checker_assets;bonus_assets")
