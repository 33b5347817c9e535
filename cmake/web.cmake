# The web build (preset "web", made by scripts/web.sh): the game as WebAssembly in a page,
# with its data in one package, against the libraries scripts/web_deps.sh built.
# Exceptions are on, so a bad data file is an error message, not an abort. emcc's own SDL
# (its SDL 1 headers and JavaScript SDL functions) stays out: the SDL2 built from Debian's
# source is the one.
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0)

# The SDL libraries built for the web install CMake packages, no pkg-config files; one
# target stands for them under the desktop's name. SDL_image decodes PNG with its stb
# backend here, yet its package file asks for libpng: an empty stand-in answers.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
add_library(PkgConfig::SDL2_LIBS INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_LIBS INTERFACE SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static
                      SDL2_ttf::SDL2_ttf-static)

set(WL_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(WL_WEB_FONT_COLLECTION /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc CACHE FILEPATH
    "The Noto Sans CJK collection the web fonts are cut from (Debian: fonts-noto-cjk)")
# Debian's Python, which has fontTools (python3-fonttools), whatever else is first on PATH.
find_program(WL_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(WL_OGGENC oggenc REQUIRED)  # Debian: vorbis-tools
find_program(WL_PNGQUANT pngquant REQUIRED)  # Debian: pngquant

# The page (index.html with index.js, index.wasm and index.data) for `target`.
function(wl_web_page target)
  set(data ${CMAKE_BINARY_DIR}/data)
  set(stamp ${CMAKE_BINARY_DIR}/data.stamp)
  # The pictures one by one, so that only a changed one is cut again, side by side. The
  # half-size set stays out: a phone's screen has the pixels for the full one, and a small
  # window falls back to it.
  set(pictures_dir ${CMAKE_BINARY_DIR}/pictures)
  file(GLOB_RECURSE pictures RELATIVE ${WL_GENERATED_DIR} CONFIGURE_DEPENDS ${WL_GENERATED_DIR}/*.png)
  list(FILTER pictures EXCLUDE REGEX "@half\\.png$")
  set(cut_pictures)
  foreach(picture ${pictures})
    add_custom_command(OUTPUT ${pictures_dir}/${picture}
      COMMAND ${CMAKE_COMMAND} -DPNGQUANT=${WL_PNGQUANT} -DPICTURE=${WL_GENERATED_DIR}/${picture}
              -DOUT=${pictures_dir}/${picture} -P ${CMAKE_SOURCE_DIR}/cmake/web_picture.cmake
      DEPENDS ${WL_GENERATED_DIR}/${picture} ${CMAKE_SOURCE_DIR}/cmake/web_picture.cmake
      VERBATIM)
    list(APPEND cut_pictures ${pictures_dir}/${picture})
  endforeach()
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${WL_GENERATED_DIR}/*)
  list(FILTER inputs EXCLUDE REGEX "\\.png$")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_ASSETS=${CMAKE_SOURCE_DIR}/assets -DGENERATED_ASSETS=${WL_GENERATED_DIR}
            -DPICTURES=${pictures_dir} -DDATA=${data} -DPYTHON=${WL_WEB_PYTHON}
            -DFONT_SUBSET=${WL_WEB_DIR}/font_subset.py -DFONT_COLLECTION=${WL_WEB_FONT_COLLECTION}
            -DOGGENC=${WL_OGGENC} -P ${CMAKE_SOURCE_DIR}/cmake/web_data.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${inputs} ${cut_pictures} ${WL_WEB_DIR}/font_subset.py ${WL_WEB_FONT_COLLECTION}
            ${CMAKE_SOURCE_DIR}/cmake/web_data.cmake ${CMAKE_SOURCE_DIR}/cmake/shipped_data.cmake
    COMMENT "Gathering the web build's data and cutting its fonts"
    VERBATIM)
  add_custom_target(web_data DEPENDS ${stamp})
  add_dependencies(${target} web_data)

  set(page_inputs ${stamp} ${WL_WEB_DIR}/shell.html ${WL_WEB_DIR}/pre.js ${WL_WEB_DIR}/sdl_library_functions.json)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html LINK_DEPENDS "${page_inputs}")
  target_link_options(${target} PRIVATE
    --shell-file ${WL_WEB_DIR}/shell.html
    # Debian's emscripten has no HTML minifier.
    -sMINIFY_HTML=0
    --pre-js ${WL_WEB_DIR}/pre.js
    --preload-file ${data}@/share/whiskerlock
    -lidbfs.js -sFORCE_FILESYSTEM=1
    # The page and, for the scripted playthroughs, node.
    -sENVIRONMENT=web,node -lnodefs.js
    # JavaScript functions SDL's own web code calls, which emcc only brings when asked (read
    # from a file: their names start with a $ that no build tool passes on intact).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WL_WEB_DIR}/sdl_library_functions.json
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXPORTED_RUNTIME_METHODS=FS)
endfunction()
