# Shared build pieces: the JUCE modules compiled once into a static library for
# everything but the plug-in itself (tests, benchmarks, tools), and the settings
# that every JUCE consumer of this project uses.

find_package(PkgConfig REQUIRED)
pkg_check_modules(MORVANE_SYSTEM_IMAGE_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg zlib)

# Debian's JUCE ships without its bundled codecs and image libraries.
set(MORVANE_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0)

set(MORVANE_JUCE_MODULES
    juce::juce_audio_utils
    juce::juce_audio_processors
    juce::juce_dsp)

# The project's own warning level, applied to the project's own targets.
add_library(morvane_warnings INTERFACE)
target_link_libraries(morvane_warnings INTERFACE juce::juce_recommended_warning_flags)

# JUCE modules compiled once, with the hosting support the tests and tools need to
# load the built VST3 and LV2 the way a DAW would.
add_library(morvane_juce STATIC)
target_link_libraries(morvane_juce
    PRIVATE ${MORVANE_JUCE_MODULES}
    PUBLIC juce::juce_recommended_config_flags PkgConfig::MORVANE_SYSTEM_IMAGE_LIBS)
target_compile_definitions(morvane_juce
    PUBLIC ${MORVANE_JUCE_DEFINITIONS}
           JUCE_PLUGINHOST_VST3=1
           JUCE_PLUGINHOST_LV2=1
           JUCE_MODAL_LOOPS_PERMITTED=1
    INTERFACE $<TARGET_PROPERTY:morvane_juce,COMPILE_DEFINITIONS>)
target_include_directories(morvane_juce
    INTERFACE $<TARGET_PROPERTY:morvane_juce,INCLUDE_DIRECTORIES>)

# The processor, its parameters and the presets: compiled into the plug-in and,
# as morvane_core, into everything that tests or measures it.
set(MORVANE_CORE_SOURCES
    ${CMAKE_SOURCE_DIR}/engine/ParameterSet.cpp
    ${CMAKE_SOURCE_DIR}/engine/PluginProcessor.cpp
    ${CMAKE_SOURCE_DIR}/engine/BlockProcessing.cpp
    ${CMAKE_SOURCE_DIR}/presets/PresetManager.cpp
    ${CMAKE_SOURCE_DIR}/presets/PresetFormats.cpp
    ${CMAKE_SOURCE_DIR}/presets/RegularFileReader.cpp
    ${CMAKE_SOURCE_DIR}/presets/PluginSettings.cpp)

set(MORVANE_CORE_DEFINITIONS
    MORVANE_PRESET_BASE_FOLDER="${MORVANE_PRESET_BASE_FOLDER}")
