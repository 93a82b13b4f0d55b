# Delay-loaded system DLLs.
#
#   qelvo_delay_import(<target> <dll>...)     e.g. qelvo_delay_import(platform_uikit gdiplus msimg32)
#
# Links <target> (PRIVATE; a static library passes it on to whatever links it) with a
# delay-load import library for each named DLL instead of the ordinary import
# library (-l<dll>). The DLL is then loaded at the first call of one of its
# functions, after the program has confined the DLL search to the system folder,
# and it does not appear among the executable's static imports. Only kernel32,
# user32, gdi32, advapi32, shell32, ole32, oleaut32, comdlg32, shlwapi, imm32, ws2_32,
# rpcrt4 and msvcrt may be imported statically: Windows takes those from the system
# folder whatever the search order (KnownDLLs). Everything else goes through here.
#
# The import library is made once, at configure time, from mingw's own import
# library: its exported functions go into a .def file, and dlltool -y turns that
# into a delay import library (__delayLoadHelper2 comes from libmingwex). Data that
# the ordinary library defines besides the imports (GUIDs) is not in it; link the
# ordinary library after this one should a target need such data.

function(_qelvo_delay_import_library dll out_var)
  set(library ${CMAKE_BINARY_DIR}/delayimp/lib${dll}_delay.a)
  set(${out_var} ${library} PARENT_SCOPE)
  if(EXISTS ${library})
    return()
  endif()

  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                  OUTPUT_VARIABLE triplet OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  find_program(QELVO_NM NAMES ${triplet}-nm REQUIRED)
  find_program(QELVO_DLLTOOL NAMES ${triplet}-dlltool REQUIRED)
  find_file(import_library lib${dll}.a PATHS /usr/${triplet}/lib NO_DEFAULT_PATH NO_CACHE REQUIRED)

  execute_process(COMMAND ${QELVO_NM} ${import_library}
                  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[0-9a-fA-F]+ T [^\n]+" exports "${symbols}")
  set(def "LIBRARY ${dll}.dll\nEXPORTS\n")
  foreach(line IN LISTS exports)
    string(REGEX REPLACE "^[0-9a-fA-F]+ T " "" name "${line}")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      # i686: stdcall names come as _Name@N; the .def takes Name@N and -k drops the @N in the DLL.
      string(REGEX REPLACE "^_" "" name "${name}")
    endif()
    string(APPEND def "${name}\n")
  endforeach()
  if(NOT exports)
    message(FATAL_ERROR "qelvo_delay_import: no functions found in ${import_library}")
  endif()

  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delayimp)
  set(def_file ${CMAKE_BINARY_DIR}/delayimp/${dll}.def)
  file(WRITE ${def_file} "${def}")
  set(kill_at)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(kill_at -k)
  endif()
  execute_process(COMMAND ${QELVO_DLLTOOL} ${kill_at} -d ${def_file} -y ${library} -D ${dll}.dll
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

function(qelvo_delay_import target)
  foreach(dll IN LISTS ARGN)
    _qelvo_delay_import_library(${dll} library)
    target_link_libraries(${target} PRIVATE ${library})
  endforeach()
endfunction()
