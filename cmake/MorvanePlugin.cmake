# The plug-in: one identity, built as VST3, LV2 and Standalone here, and as AAX
# where an AAX SDK is given. The version is the project's; the maker and plug-in names
# are held to engine/ProductConstants.h by a test (tests/engine/ReleaseIdentityTest.cpp).

set(morvane_formats VST3 LV2 Standalone)
if(MORVANE_AAX_SDK_PATH)
    juce_set_aax_sdk_path("${MORVANE_AAX_SDK_PATH}")
    list(APPEND morvane_formats AAX)
endif()

set(MORVANE_LV2_URI "https://tarrowind.com/plugins/morvane2")

juce_add_plugin(TarrowindMorvane2
    PRODUCT_NAME "TarrowindMorvane2"
    VERSION ${PROJECT_VERSION}
    COMPANY_NAME "Tarrowind"
    COMPANY_WEBSITE "https://tarrowind.com"
    BUNDLE_ID "com.tarrowind.morvane2"
    PLUGIN_NAME "Morvane v2"
    DESCRIPTION "Morvane v2"
    PLUGIN_MANUFACTURER_CODE TRWD
    PLUGIN_CODE mrv2
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Modulation
    AAX_IDENTIFIER com.tarrowind.morvane2
    AAX_CATEGORY ePlugInCategory_Modulation
    LV2URI "${MORVANE_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE
    FORMATS ${morvane_formats})

target_sources(TarrowindMorvane2 PRIVATE ${MORVANE_CORE_SOURCES})
target_include_directories(TarrowindMorvane2 PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(TarrowindMorvane2
    PUBLIC ${MORVANE_JUCE_DEFINITIONS}
    PRIVATE ${MORVANE_CORE_DEFINITIONS}
            # Debian's JUCE defines the LV2 URI from the product name before the
            # generated settings are read; without this the manifest and the binary
            # name different plug-ins.
            JucePlugin_LV2URI="${MORVANE_LV2_URI}")
target_link_libraries(TarrowindMorvane2
    PRIVATE morvane_dsp
            morvane_resources
            juce::juce_audio_utils
            PkgConfig::MORVANE_SYSTEM_IMAGE_LIBS
    PUBLIC juce::juce_recommended_config_flags)

# The project's warning level for its own sources only: the JUCE modules compiled
# into this target are the framework's business.
get_target_property(morvane_warning_flags juce_recommended_warning_flags INTERFACE_COMPILE_OPTIONS)
set_source_files_properties(${MORVANE_CORE_SOURCES} TARGET_DIRECTORY TarrowindMorvane2
    PROPERTIES COMPILE_OPTIONS "${morvane_warning_flags}")

# Where the install step puts the plug-ins and the factory preset for this user.
set(MORVANE_VST3_INSTALL_DIR "$ENV{HOME}/.vst3" CACHE PATH "Folder the VST3 bundle is installed into")
set(MORVANE_LV2_INSTALL_DIR "$ENV{HOME}/.lv2" CACHE PATH "Folder the LV2 bundle is installed into")
string(REGEX REPLACE "^~" "$ENV{HOME}" morvane_expanded_preset_base "${MORVANE_PRESET_BASE_FOLDER}")
set(MORVANE_PRESET_INSTALL_DIR "${morvane_expanded_preset_base}Tarrowind/Morvane v2/Presets" CACHE PATH
    "Preset folder the factory presets are installed into")

get_target_property(morvane_artefacts TarrowindMorvane2 ARCHIVE_OUTPUT_DIRECTORY)
install(DIRECTORY "${morvane_artefacts}/VST3/TarrowindMorvane2.vst3" DESTINATION "${MORVANE_VST3_INSTALL_DIR}"
        USE_SOURCE_PERMISSIONS)
install(DIRECTORY "${morvane_artefacts}/LV2/TarrowindMorvane2.lv2" DESTINATION "${MORVANE_LV2_INSTALL_DIR}"
        USE_SOURCE_PERMISSIONS)
install(FILES "${CMAKE_SOURCE_DIR}/presets/factory/Default.sv" DESTINATION "${MORVANE_PRESET_INSTALL_DIR}/Factory")

# After the LV2 wrapper has written the bundle's description, file the plug-in in the
# LV2 modulator class, as the VST3 is filed under Fx|Modulation.
add_custom_command(TARGET TarrowindMorvane2_LV2 POST_BUILD
    COMMAND "${CMAKE_COMMAND}"
            "-Dttl_file=$<TARGET_FILE_DIR:TarrowindMorvane2_LV2>/dsp.ttl"
            "-Dplugin_uri=${MORVANE_LV2_URI}"
            "-Dplugin_class=lv2:ModulatorPlugin"
            -P "${CMAKE_SOURCE_DIR}/cmake/PatchLv2Description.cmake"
    VERBATIM)
