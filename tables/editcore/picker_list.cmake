# The record picker's list control, which needs no build of the table
# library: the editor core links it, and so does the project manager, which
# is configured before tables/ and so includes this file by its path.
if(NOT TARGET editcore_picker_list AND TARGET kelvo_ui)
  add_library(editcore_picker_list STATIC ${CMAKE_CURRENT_LIST_DIR}/picker_list.cpp)
  target_link_libraries(editcore_picker_list PUBLIC kelvo_ui)
endif()
