# morvane_test_display: makes the shared virtual X server of a test run safe for a
# program that opens windows (see TestDisplay.h). Every program made with
# morvane_add_test_program has it through the test main. A program with a main of its
# own (a fuzzer, a tool) links morvane_test_display and calls
# morvane::test::prepareTestDisplay() before it starts the framework.
#
# Included by the tests and by the fuzz targets, which are built without the tests.

if(TARGET morvane_test_display)
    return()
endif()

find_package(X11 REQUIRED)

add_library(morvane_test_display STATIC ${CMAKE_CURRENT_LIST_DIR}/TestDisplay.cpp)
target_include_directories(morvane_test_display PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(morvane_test_display PRIVATE X11::X11 morvane_warnings)
