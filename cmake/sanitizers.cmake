# The sanitizer build (scripts/sanitize.sh makes it in build-sanitize/): everything we
# compile checks addresses and undefined behaviour, and the first finding ends the program.
# With clang the code is also instrumented for the fuzzers in fuzz/.
option(WL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The sanitizer build leaves out the asset tools and uses the pictures and sounds the
# main build made.
option(WL_BUILD_TOOLS "Build the asset tools and the assets they make" ON)
set(WL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated CACHE PATH "Where the generated assets are")
# The main build runs every playthrough in every language and every step graph in all its
# orders and monkey seeds; the sanitizer build, ten times slower per frame, runs each once
# (tests/CMakeLists.txt says what that means).
option(WL_CHECKS_ONCE "Each playthrough, step graph and audit once, the unit tests in a few processes" ${WL_SANITIZE})

set(WL_FUZZ OFF)
if(WL_SANITIZE)
  set(WL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${WL_SANITIZER_FLAGS})
  add_link_options(${WL_SANITIZER_FLAGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(WL_FUZZ ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
