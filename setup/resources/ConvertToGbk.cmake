# cmake -DOUTPUT=<file> -DINPUTS=<file;...> -P ConvertToGbk.cmake
# Joins UTF-8 texts, with a line break between two files where the first has none at
# its end, and converts them to GBK with iconv. A character that GBK cannot hold
# fails the build.
cmake_minimum_required(VERSION 3.25)
set(joined "")
foreach(input IN LISTS INPUTS)
  file(READ ${input} text)
  string(LENGTH "${joined}" length)
  if(length GREATER 0 AND NOT joined MATCHES "\n$")
    string(APPEND joined "\n")
  endif()
  string(APPEND joined "${text}")
endforeach()
file(WRITE ${OUTPUT}.utf8 "${joined}")
execute_process(COMMAND iconv -f UTF-8 -t GBK INPUT_FILE ${OUTPUT}.utf8 OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE result)
file(REMOVE ${OUTPUT}.utf8)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "iconv could not convert ${INPUTS} to GBK")
endif()
