# kelvo_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, registered case by case with CTest. Tests run
# with Qt offscreen and with the shared test environment of platform/testing
# (a fresh XDG_CONFIG_HOME and working folders per process). The home given
# here only guards what runs before main(), such as static objects of shared
# libraries: the real home is never reached.
function(kelvo_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} kelvo_testing_main GTest::gtest)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};HOME=${CMAKE_BINARY_DIR}/test-home;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/.config;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/.local/share;KELVO_SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots"
               TIMEOUT 300)
endfunction()
