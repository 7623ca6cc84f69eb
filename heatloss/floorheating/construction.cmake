# The construction parameters of the floor-heating system: the dialog with the
# room, its circuits and the sheet of the four construction pages, and the
# pages' cross-section figures.
add_library(hyko_floorheating_construction STATIC
  ${CMAKE_CURRENT_LIST_DIR}/obrazky_soustavy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parametry_soustavy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typy_soustavy.cpp
)
target_link_libraries(hyko_floorheating_construction PUBLIC hyko_floorheating_core kelvo_grid kelvo_ui)

kelvo_test(floorheating_construction_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/podlahovka_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/typy_soustavy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/parametry_soustavy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/obrazky_soustavy_test.cpp
    ${PROJECT_SOURCE_DIR}/heatloss/core/tests/hyko_test_support.cpp
  LIBS hyko_floorheating_construction hyko_floorheating_core hyko_core kelvo_testing kelvo_testing_gui
)
target_include_directories(floorheating_construction_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/heatloss/core/tests ${CMAKE_CURRENT_LIST_DIR}/tests)
