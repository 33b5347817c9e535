# The web build's data folder, laid out like an installed game's share/whiskerlock (see
# install.cmake): the asset sources the game reads, the built pictures and sounds, and a
# Fonts/ folder with one cut-down font per face. Made smaller for the download: no
# half-size pictures (a phone's screen has the pixels for the full ones, and a small
# window falls back to them), and the effects as Ogg Vorbis like the music (SDL_mixer
# decodes them once when loaded, so they still start at once).
file(REMOVE_RECURSE ${DATA})
file(COPY ${SOURCE_ASSETS}/ DESTINATION ${DATA}
     PATTERN "*.svg" EXCLUDE PATTERN "*.sfx.yaml" EXCLUDE REGEX "/assets/Text$" EXCLUDE)
file(COPY ${GENERATED_ASSETS}/ DESTINATION ${DATA} PATTERN "*.list" EXCLUDE PATTERN "*@half.png" EXCLUDE)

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
