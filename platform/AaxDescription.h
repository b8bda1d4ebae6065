#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <vector>

/** What an AAX host is told when it asks the library to describe itself.

    Where no AAX SDK is at hand, this builds the same description from the same inputs
    that the framework's AAX wrapper uses: the plug-in's build configuration (the values
    given to juce_add_plugin, passed in by the build) and a processor made with
    createPluginFilter and deleted again.
*/
namespace morvane::aax
{
/** The stem formats of the framework's AAX list, in the framework's order. */
enum class StemFormat
{
    mono,
    stereo,
    lcr,
    lcrs,
    quad,
    surround50,
    surround51,
    surround60,
    surround61,
    surround70Sdds,
    surround71Sdds,
    surround70Dts,
    surround71Dts,
    surround702,
    surround712,
    ambisonics1,
    ambisonics2,
    ambisonics3
};

/** Every stem format, in the order components are offered. */
const std::array<StemFormat, 18>& allStemFormats();

/** The channel layout a stem format stands for. */
juce::AudioChannelSet channelSetOf (StemFormat format);

/** One way of inserting the effect: a pair of main input and output stem formats. */
struct ComponentDescription
{
    StemFormat inputStemFormat;
    StemFormat outputStemFormat;
    juce::uint32 manufacturerId;
    juce::uint32 productId;
    bool canBypass;
    bool supportsMultiMono;
    juce::int32 nativePlugInId;
    juce::int32 audioSuitePlugInId;
    bool hasSideChainInput;
    int auxiliaryOutputStems;
};

/** The effect: its names, category, MIDI nodes, meters and components. */
struct EffectDescription
{
    juce::StringArray names;
    juce::uint32 category;
    bool hasMidiInputNode;
    bool hasMidiOutputNode;
    int meterTaps;
    std::vector<ComponentDescription> components;
};

/** The plug-in collection that the library hands to the host. */
struct CollectionDescription
{
    juce::String effectIdentifier;
    juce::String manufacturerName;
    juce::StringArray packageNames;
    juce::uint32 packageVersion;
    EffectDescription effect;
};

/** Tells whether the host supports a stem format. */
using HostStemSupport = std::function<bool (StemFormat)>;

/** Describes the plug-in as the framework's AAX wrapper would.

    Makes a processor with createPluginFilter, reads its names, buses, accepted layouts
    and plug-in IDs, and deletes it again. Needs the framework initialised (a
    juce::ScopedJuceInitialiser_GUI on the calling thread).

    @param hostSupports  the host's stem formats; empty for a host that supports all
*/
CollectionDescription describeCollection (const HostStemSupport& hostSupports = {});

/** A four-character code as a 32-bit number, the first character in the most
    significant byte ("TRWD" is 0x54525744). */
juce::uint32 fourCharCode (const juce::String& code);

/** A "major.minor.patch" version as a number: major in bits 16 and up, minor in bits
    8 to 15, patch in bits 0 to 7 ("2.1.0" is 0x20100). */
juce::uint32 versionNumber (const juce::String& version);
} // namespace morvane::aax
