# One picture for the web download: PICTURE cut to at most 256 colours by pngquant when it
# keeps a quality of 90 of 100 (flat art with soft edges does, at half the bytes or less),
# else copied as it is. Written to OUT.
get_filename_component(folder ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${PNGQUANT} --quality=90-100 --strip --skip-if-larger --force --output ${OUT} ${PICTURE}
                RESULT_VARIABLE result)
# 98: the result would be larger; 99: the quality would be lower.
if(result EQUAL 98 OR result EQUAL 99)
  file(COPY ${PICTURE} DESTINATION ${folder})
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "pngquant failed on ${PICTURE} (${result})")
endif()
