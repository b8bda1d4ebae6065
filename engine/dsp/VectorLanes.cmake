# The code that runs recurrences side by side in vector lanes (the smoothers, the
# grouped voice renderers) is written with the GCC/Clang vector extensions; other
# compilers take the plain paths. The baseline renderer uses only what every x86-64
# has; the AVX2 one is compiled on its own, with AVX2 but never FMA, and chosen at
# run time.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_sources(morvane_dsp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GroupedVoicesBaseline.cpp)
    target_compile_definitions(morvane_dsp PRIVATE MORVANE_VECTOR_LANES=1 MORVANE_GROUPED_VOICES=1)

    if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64")
        target_sources(morvane_dsp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GroupedVoicesAvx2.cpp)
        set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/GroupedVoicesAvx2.cpp
            PROPERTIES COMPILE_OPTIONS "-mavx2;-mno-fma")
        target_compile_definitions(morvane_dsp PRIVATE MORVANE_GROUPED_VOICES_AVX2=1)
    endif()
endif()
