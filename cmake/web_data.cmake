# The web build's data folder, laid out like an installed game's share/whiskerlock (see
# install.cmake): the asset sources the game reads, the built sounds, the pictures as
# cut for the web (PICTURES, by web_picture.cmake), and a Fonts/ folder with one cut-down
# font per face. The effects become Ogg Vorbis like the music, for the download's size
# (SDL_mixer decodes them once when loaded, so they still start at once).
include(${CMAKE_CURRENT_LIST_DIR}/shipped_data.cmake)
file(REMOVE_RECURSE ${DATA})
file(COPY ${SOURCE_ASSETS}/ DESTINATION ${DATA} ${WL_SOURCE_DATA_FILTER})
file(COPY ${GENERATED_ASSETS}/ DESTINATION ${DATA} ${WL_GENERATED_DATA_FILTER} PATTERN "*.png" EXCLUDE)
# Only the pictures the build still makes: one renamed or removed since leaves its cut
# copy behind.
file(GLOB_RECURSE cut_pictures RELATIVE ${PICTURES} ${PICTURES}/*.png)
foreach(picture ${cut_pictures})
  if(EXISTS ${GENERATED_ASSETS}/${picture})
    get_filename_component(folder ${DATA}/${picture} DIRECTORY)
    file(COPY ${PICTURES}/${picture} DESTINATION ${folder})
  endif()
endforeach()

file(GLOB_RECURSE effects ${DATA}/*.wav)
foreach(wav ${effects})
  string(REGEX REPLACE "\\.wav$" ".ogg" ogg ${wav})
  execute_process(COMMAND ${OGGENC} --quiet --quality 5 --output ${ogg} ${wav} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "encoding ${wav} failed")
  endif()
  file(REMOVE ${wav})
endforeach()
execute_process(COMMAND ${PYTHON} ${FONT_SUBSET} ${FONT_COLLECTION} ${SOURCE_ASSETS} ${DATA}/Fonts
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cutting the web fonts failed")
endif()
