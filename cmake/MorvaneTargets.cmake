# Shared build pieces: the JUCE modules compiled into static libraries for everything
# but the plug-in itself (tests, benchmarks, tools), and the settings that every JUCE
# consumer of this project uses.

find_package(PkgConfig REQUIRED)
pkg_check_modules(MORVANE_SYSTEM_IMAGE_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg zlib)

# The framework's configuration of the shipped plug-in. Debian's JUCE ships without its
# bundled codecs and image libraries.
set(MORVANE_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0)

# The project's own warning level, applied to the project's own targets.
add_library(morvane_warnings INTERFACE)
target_link_libraries(morvane_warnings INTERFACE juce::juce_recommended_warning_flags)

# Compiles the given JUCE modules once into a static library, with the plug-in's
# configuration and any extra definitions after EXTRA_DEFINITIONS. A program links one
# of these libraries and never two: the framework's headers must read the same
# configuration in every source file of a program.
function(morvane_add_juce_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "MODULES;EXTRA_DEFINITIONS")
    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${arg_MODULES}
        PUBLIC juce::juce_recommended_config_flags PkgConfig::MORVANE_SYSTEM_IMAGE_LIBS)
    target_compile_definitions(${name}
        PUBLIC ${MORVANE_JUCE_DEFINITIONS} ${arg_EXTRA_DEFINITIONS}
        INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_include_directories(${name}
        INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
endfunction()

# The framework as the plug-in is built with it, for the processor, its parameters and
# presets (morvane_core) and everything that tests or measures them, so that the tests
# run the code users get. juce_dsp is there only for the benchmark's reference chorus:
# the plug-in does not use it, and no other module reads whether it is present.
morvane_add_juce_library(morvane_juce
    MODULES juce::juce_audio_utils juce::juce_audio_processors juce::juce_dsp)

# The framework once more for the programs that load the built VST3 bundle the way a
# DAW does (the tests' hosting fixtures, the plug-in-level tests, the render tool).
# Nothing of the plug-in's own code is compiled against it.
morvane_add_juce_library(morvane_juce_hosting
    MODULES juce::juce_audio_utils juce::juce_audio_processors
    EXTRA_DEFINITIONS
        # JUCE's VST3 and LV2 hosts (juce::VST3PluginFormat, juce::LV2PluginFormat); the
        # plug-in itself hosts nothing.
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1)

# The processor, its parameters, the presets and the editor that the processor
# creates: compiled into the plug-in and, as morvane_core, into everything that tests
# or measures it.
set(MORVANE_CORE_SOURCES
    ${CMAKE_SOURCE_DIR}/engine/ParameterSet.cpp
    ${CMAKE_SOURCE_DIR}/engine/PluginProcessor.cpp
    ${CMAKE_SOURCE_DIR}/engine/BlockProcessing.cpp
    ${CMAKE_SOURCE_DIR}/presets/PresetManager.cpp
    ${CMAKE_SOURCE_DIR}/presets/PresetFormats.cpp
    ${CMAKE_SOURCE_DIR}/presets/RegularFileReader.cpp
    ${CMAKE_SOURCE_DIR}/presets/PluginSettings.cpp
    ${CMAKE_SOURCE_DIR}/editor/DeferredCall.cpp
    ${CMAKE_SOURCE_DIR}/editor/EditorLook.cpp
    ${CMAKE_SOURCE_DIR}/editor/FlatButtonColours.cpp
    ${CMAKE_SOURCE_DIR}/editor/LayoutRow.cpp
    ${CMAKE_SOURCE_DIR}/editor/ParameterBinding.cpp
    ${CMAKE_SOURCE_DIR}/editor/PluginEditor.cpp
    ${CMAKE_SOURCE_DIR}/editor/PresetController.cpp
    ${CMAKE_SOURCE_DIR}/editor/Tarrowind_Canvas.cpp
    ${CMAKE_SOURCE_DIR}/editor/Tarrowind_DotSwitch.cpp
    ${CMAKE_SOURCE_DIR}/editor/Tarrowind_Editor.cpp
    ${CMAKE_SOURCE_DIR}/editor/Tarrowind_Knob.cpp
    ${CMAKE_SOURCE_DIR}/editor/Tarrowind_Label.cpp
    ${CMAKE_SOURCE_DIR}/editor/Tarrowind_ParameterAttachment.cpp
    ${CMAKE_SOURCE_DIR}/editor/Tarrowind_RatioKnob.cpp
    ${CMAKE_SOURCE_DIR}/editor/Tarrowind_ShapeButton.cpp
    ${CMAKE_SOURCE_DIR}/editor/Tarrowind_TextButton.cpp)

set(MORVANE_CORE_DEFINITIONS
    MORVANE_PRESET_BASE_FOLDER="${MORVANE_PRESET_BASE_FOLDER}")
