# Builds test programs with ThreadSanitizer in a build folder of their own and runs one
# program's concurrency tests there (for the presets: host threads saving and restoring
# the state while the message thread steps presets and an audio thread processes blocks;
# for the editor: host automation from several threads while the editor is open).
#
#   cmake -DSOURCE_DIR=<repository> -DBINARY_DIR=<build folder> -DTARGETS=<program,...>
#         -DPROGRAM=<program below BINARY_DIR> -DFILTER=<GoogleTest filter>
#         [-DSTEP=build|run] -P ThreadSanitizer.cmake
#
# Without STEP it builds and then runs; the build step needs only TARGETS, the run step
# only PROGRAM and FILTER. The first build compiles the framework once more with the
# sanitizer; later ones only what changed.

foreach(required SOURCE_DIR BINARY_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "ThreadSanitizer.cmake needs -D${required}=...")
    endif()
endforeach()

if(NOT DEFINED STEP OR STEP STREQUAL "build")
    set(flags "-fsanitize=thread")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}"
                -DCMAKE_BUILD_TYPE=RelWithDebInfo
                "-DCMAKE_C_FLAGS=${flags}" "-DCMAKE_CXX_FLAGS=${flags}"
                "-DCMAKE_EXE_LINKER_FLAGS=${flags}" "-DCMAKE_SHARED_LINKER_FLAGS=${flags}"
                -DMORVANE_BUILD_PLUGIN=OFF -DMORVANE_BUILD_BENCHMARKS=OFF -DMORVANE_BUILD_FUZZERS=OFF
                -DMORVANE_TSAN_TESTS=OFF
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Configuring the ThreadSanitizer build failed")
    endif()

    cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
    string(REPLACE "," ";" targets "${TARGETS}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target ${targets} --parallel ${cores}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Building the test programs with ThreadSanitizer failed")
    endif()
endif()

if(NOT DEFINED STEP OR STEP STREQUAL "run")
    # Any report fails the run. The suppressions file is empty on purpose (it says why).
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env
                "TSAN_OPTIONS=halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=${CMAKE_CURRENT_LIST_DIR}/ThreadSanitizer.supp"
                "${BINARY_DIR}/${PROGRAM}" "--gtest_filter=${FILTER}"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The concurrency test failed under ThreadSanitizer (${result})")
    endif()
endif()
