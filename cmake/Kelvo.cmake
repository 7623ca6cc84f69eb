# Review pictures of the windows the tests show: off unless a folder is named
# here or in KELVO_SCREENSHOTS of the shell that runs ctest, so that a plain
# test run changes nothing outside its temporary folders.
set(KELVO_SCREENSHOTS "" CACHE PATH "Folder for the tests' review pictures (empty: none)")

# kelvo_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, registered case by case with CTest. Tests run
# with Qt offscreen and with the shared test environment of platform/testing
# (a fresh XDG_CONFIG_HOME and working folders per process). The home given
# here only guards what runs before main(), such as static objects of shared
# libraries: the real home is never reached.
#
# The environment is not handed to gtest_discover_tests: it writes each list
# item of PROPERTIES as an argument of its own, so a list-valued ENVIRONMENT
# falls apart into property/value pairs and only its first variable arrives.
# A ctest include file run after the discovered tests' file sets it instead,
# on the list of names that file leaves in <name>_TESTS.
function(kelvo_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} kelvo_testing_main GTest::gtest)
  kelvo_register_tests(${name})
  # Programs that show windows run once more on a real X server (scripts/x-tests.sh).
  if("kelvo_testing_gui" IN_LIST A_LIBS)
    set_property(GLOBAL APPEND PROPERTY KELVO_GUI_TESTS ${name})
  endif()
endfunction()

# kelvo_register_tests(<target> [PREFIX <text>]): the CTest side of kelvo_test.
function(kelvo_register_tests name)
  cmake_parse_arguments(A "" "PREFIX" "" ${ARGN})
  gtest_discover_tests(${name} TEST_PREFIX "${A_PREFIX}" DISCOVERY_TIMEOUT 120 TEST_LIST ${name}_TESTS)
  set(env
    "KELVO_CTEST=1"
    "QT_QPA_PLATFORM=offscreen"
    "KELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "HOME=${CMAKE_BINARY_DIR}/test-home"
    "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/.config"
    "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/.local/share")
  if(KELVO_SCREENSHOTS)
    list(APPEND env "KELVO_SCREENSHOTS=${KELVO_SCREENSHOTS}")
  endif()
  set(props "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${props}"
    "if(DEFINED ${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${env}\" TIMEOUT 300)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${props}")
endfunction()
