# cmake -DOUTPUT=<file> -DINPUTS=<file;...> -P ConvertToGbk.cmake
# Joins UTF-8 texts, with a line break between two files where the first has none at
# its end, and converts them to GBK with iconv. A character that GBK cannot hold
# fails the build. Every byte is kept as it is, carriage returns included: the files
# never pass through a CMake string (file(READ) would drop each CR).
cmake_minimum_required(VERSION 3.25)

function(fail message)
  file(REMOVE ${OUTPUT} ${pieces})
  message(FATAL_ERROR "${message}")
endfunction()

set(pieces)
set(line_break ${OUTPUT}.break)
file(WRITE ${line_break} "\n")
list(APPEND pieces ${line_break})

set(parts)
set(previous_ends_in_line_break TRUE)
list(LENGTH INPUTS count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET INPUTS ${index} input)
  file(SIZE ${input} size)
  if(size EQUAL 0)
    continue()
  endif()
  if(NOT previous_ends_in_line_break)
    list(APPEND parts ${line_break})
  endif()
  set(piece ${OUTPUT}.${index})
  list(APPEND pieces ${piece})
  execute_process(COMMAND iconv -f UTF-8 -t GBK INPUT_FILE ${input} OUTPUT_FILE ${piece}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    fail("iconv could not convert ${input} to GBK")
  endif()
  list(APPEND parts ${piece})
  math(EXPR last_byte "${size} - 1")
  file(READ ${input} end OFFSET ${last_byte} LIMIT 1 HEX)
  if(end STREQUAL "0a")
    set(previous_ends_in_line_break TRUE)
  else()
    set(previous_ends_in_line_break FALSE)
  endif()
endforeach()

# `cmake -E cat` copies bytes unchanged.
if(NOT parts)
  file(WRITE ${OUTPUT} "")
  file(REMOVE ${pieces})
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("could not join ${INPUTS}")
endif()
file(REMOVE ${pieces})
