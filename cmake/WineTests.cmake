# Windows test executables and how CTest runs them under Wine: the x86_64 build
# under 64-bit Wine, the i686 build (the product) under 32-bit Wine through qemu.
#
# Add a test executable in one line (after googletest is added, see tests/):
#
#   qelvo_add_test(<name> SOURCES <file>... [LIBS <library>...] [ARGS <argument>...]
#                  [USES <target>...] [GUI] [LOCKS <resource>...] [OWN_MAIN]
#                  [TIMEOUT <seconds>])
#
#   Builds <name>.exe from SOURCES, linked with LIBS and GoogleTest (with its
#   main unless OWN_MAIN), and registers the CTest test <name>, run as
#   "<name>.exe ARGS..." under Wine. Sources may include shared helpers by their
#   path below tests/ ("files/ScratchFolder.h").
#   USES: executables the test starts (QelvoSetup, helpers): built before it.
#   GUI: the test uses the display; no two such tests run at once.
#   LOCKS: further CTest resource locks, for tests that must not overlap for
#   another reason (say both use C:\kovrz or HKCR\.jqz of the shared prefix).
#   TIMEOUT: default 120 s (on i686, whose code runs emulated, times
#   QELVO_I686_TIME_FACTOR); a test that takes longer is ended and its output so
#   far is printed.
#
# A case that cannot run on this machine calls GTEST_SKIP with its reason (where CI
# runs, with CI set, it fails instead). The test then counts as skipped, not passed,
# and test.sh's closing tally names each skipped case: keep such cases in a test of
# their own, so that a skip there hides no other case.
#
# Every test executable also gets support/CrashEndsTheTest.cpp: a test that crashes
# says where and ends at once instead of waiting for its time limit.
#
# Every test run boots one fresh Wine prefix and one virtual X display (the
# fixture tests wine.start and wine.stop, which CTest adds to any selection of
# tests). Prefix, logs and the Xvfb's pid live in <build>/wine-session. Tests
# run in parallel in that one prefix: each works in folders and registry keys
# of its own, or takes a LOCK.
#
# Finding built executables: every executable of the build (QelvoSetup.exe, the
# tests, any helper .exe) is written to <build>/bin, and a test gets that
# folder as a Windows path in the environment variable QELVO_BIN_DIR
# (Z:\...\bin, no trailing backslash). It also has DISPLAY, WINEPREFIX and the
# other WINE* variables of the session, so it may start programs itself.
#
# Tests are registered for both builds. A test that must know which one it is
# (a 32-bit program writes HKLM\Software keys under Wow6432Node) asks at run time.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(QELVO_WINE_SESSION_DIR ${CMAKE_BINARY_DIR}/wine-session)
set(QELVO_WINE_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine)
cmake_path(NORMAL_PATH QELVO_WINE_SCRIPTS)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${QELVO_WINE_SCRIPTS}/run-test.sh ${QELVO_WINE_SESSION_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QELVO_WINE_ARCH x86_64)
  set(QELVO_TIME_FACTOR 1)
else()
  set(QELVO_WINE_ARCH i686)
  # 32-bit code runs under qemu here: the same test takes a few times as long.
  set(QELVO_TIME_FACTOR 3)
endif()

# The session every test needs, added once by the first test.
function(_qelvo_add_wine_session)
  get_property(added GLOBAL PROPERTY QELVO_WINE_SESSION_ADDED)
  if(added)
    return()
  endif()
  set_property(GLOBAL PROPERTY QELVO_WINE_SESSION_ADDED TRUE)
  add_test(NAME wine.start
    COMMAND ${QELVO_WINE_SCRIPTS}/start-session.sh ${QELVO_WINE_SESSION_DIR} ${QELVO_WINE_ARCH})
  add_test(NAME wine.stop COMMAND ${QELVO_WINE_SCRIPTS}/stop-session.sh ${QELVO_WINE_SESSION_DIR})
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP qelvo_wine TIMEOUT 180)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP qelvo_wine TIMEOUT 60)
endfunction()

function(qelvo_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GUI;OWN_MAIN" "TIMEOUT" "SOURCES;LIBS;ARGS;USES;LOCKS")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "qelvo_add_test(${name}): unknown arguments '${arg_UNPARSED_ARGUMENTS}' or no SOURCES")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()

  add_executable(${name} ${arg_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/CrashEndsTheTest.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(arg_USES)
    add_dependencies(${name} ${arg_USES})
  endif()
  if(arg_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${arg_LIBS} gtest)
  else()
    target_link_libraries(${name} PRIVATE ${arg_LIBS} gtest_main)
  endif()

  math(EXPR arg_TIMEOUT "${arg_TIMEOUT} * ${QELVO_TIME_FACTOR}")
  _qelvo_add_wine_session()
  add_test(NAME ${name} COMMAND ${name} ${arg_ARGS})
  # CTest's own limit is a last resort behind run-test.sh's, which still prints the output.
  math(EXPR hard_limit "${arg_TIMEOUT} + 30")
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED qelvo_wine
    TIMEOUT ${hard_limit}
    # The longest tests first: the display lock makes the GUI tests run one by one.
    COST ${arg_TIMEOUT}
    # run-test.sh's code for a test that skipped cases.
    SKIP_RETURN_CODE 77
    ENVIRONMENT "QELVO_TEST_TIMEOUT=${arg_TIMEOUT};QELVO_TEST_NAME=${name}")
  if(arg_GUI)
    list(APPEND arg_LOCKS qelvo_display)
    set_tests_properties(${name} PROPERTIES LABELS gui)
  endif()
  if(arg_LOCKS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${arg_LOCKS}")
  endif()
endfunction()
