/*
 * Builds the description of the plug-in for an AAX host from build-time macros and a temporary
 * processor. describeCollection creates that processor and hands it to describeEffect, which pairs
 * every input stem format with every output one, drops the pairs that the host or the processor
 * refuses, and turns each of the rest into a component. The layout that passed the processor's
 * check is the same one the component's IDs are derived from, so the two cannot disagree.
 */
#include "platform/AaxDescription.h"

#include <memory>

#if ! (defined (MORVANE_AAX_MANUFACTURER_NAME) && defined (MORVANE_AAX_PLUGIN_NAME) && defined (MORVANE_AAX_DESCRIPTION) \
       && defined (MORVANE_AAX_VERSION) && defined (MORVANE_AAX_IDENTIFIER) && defined (MORVANE_AAX_MANUFACTURER_CODE)   \
       && defined (MORVANE_AAX_PRODUCT_CODE) && defined (MORVANE_AAX_CATEGORY) && defined (MORVANE_AAX_BYPASS_DISABLED)   \
       && defined (MORVANE_AAX_MULTI_MONO_DISABLED) && defined (MORVANE_AAX_WANTS_MIDI_INPUT)                            \
       && defined (MORVANE_AAX_PRODUCES_MIDI_OUTPUT) && defined (MORVANE_AAX_IS_SYNTH) && defined (MORVANE_AAX_IS_MIDI_EFFECT))
 #error "The plug-in's identity must be passed in by the build"
#endif

namespace morvane::aax
{
namespace
{
// The framework groups its parameter categories by kind in the upper 16 bits; kind 2
// is the meters, each of which the host gets as a meter tap.
bool isMeter (const juce::AudioProcessorParameter& parameter)
{
    // The shift drops the kind's subtype, so input, output and gain reduction meters all match.
    return (static_cast<int> (parameter.getCategory()) >> 16) == 2;
}

int countMeters (const juce::AudioProcessor& processor)
{
    int meters = 0;

    for (const auto* parameter : processor.getParameters())
        if (isMeter (*parameter))
            ++meters;

    return meters;
}

// Only the main buses are chosen by the host; every other bus stays switched off.
juce::AudioProcessor::BusesLayout mainOnlyLayout (const juce::AudioProcessor& processor,
                                                  const juce::AudioChannelSet& input,
                                                  const juce::AudioChannelSet& output)
{
    // Starting from the current layout keeps the number of buses, which the processor's support
    // check compares with its own; only the channel sets change.
    auto layout = processor.getBusesLayout();

    for (auto& bus : layout.inputBuses)
        bus = juce::AudioChannelSet::disabled();

    for (auto& bus : layout.outputBuses)
        bus = juce::AudioChannelSet::disabled();

    // A processor without inputs, such as a generator, has no main input bus to set. The outputs
    // get the same guard below.
    if (! layout.inputBuses.isEmpty())
        layout.inputBuses.getReference (0) = input;

    if (! layout.outputBuses.isEmpty())
        layout.outputBuses.getReference (0) = output;

    return layout;
}

// Counts from bus 1 because bus 0 is the main output.
int countEnabledAuxiliaryOutputs (const juce::AudioProcessor::BusesLayout& layout)
{
    int enabled = 0;

    for (int bus = 1; bus < layout.outputBuses.size(); ++bus)
        if (! layout.outputBuses.getReference (bus).isDisabled())
            ++enabled;

    return enabled;
}

ComponentDescription describeComponent (const juce::AudioProcessor& processor,
                                        StemFormat input,
                                        StemFormat output,
                                        const juce::AudioProcessor::BusesLayout& layout)
{
    const auto& inputSet = layout.getMainInputChannelSet();
    const auto& outputSet = layout.getMainOutputChannelSet();

    // The values are positional, so their order must follow the fields of ComponentDescription.
    // The build macros say what is disabled while the description says what is allowed, hence the
    // negations. The two IDs differ in the last argument: false asks for the real-time ID, true
    // for the AudioSuite one.
    return { input,
             output,
             fourCharCode (MORVANE_AAX_MANUFACTURER_CODE),
             fourCharCode (MORVANE_AAX_PRODUCT_CODE),
             ! MORVANE_AAX_BYPASS_DISABLED,
             ! MORVANE_AAX_MULTI_MONO_DISABLED,
             processor.getAAXPluginIDForMainBusConfig (inputSet, outputSet, false),
             processor.getAAXPluginIDForMainBusConfig (inputSet, outputSet, true),
             layout.getChannelSet (true, 1) == juce::AudioChannelSet::mono(),
             countEnabledAuxiliaryOutputs (layout) };
}

EffectDescription describeEffect (const juce::AudioProcessor& processor, const HostStemSupport& hostSupports)
{
    EffectDescription effect;

    effect.names = processor.getAlternateDisplayNames();
    // Inserted in front before duplicates are removed: the first occurrence survives, so this name
    // stays first even if the processor lists it again. The comparison is case-sensitive.
    effect.names.insert (0, MORVANE_AAX_DESCRIPTION);
    effect.names.removeDuplicates (false);

    effect.category = (juce::uint32) MORVANE_AAX_CATEGORY;
    effect.hasMidiInputNode = MORVANE_AAX_WANTS_MIDI_INPUT || MORVANE_AAX_IS_MIDI_EFFECT;
    // A synth gets an output node even when it produces no MIDI, whereas the input node above
    // depends on the MIDI flags alone.
    effect.hasMidiOutputNode = MORVANE_AAX_PRODUCES_MIDI_OUTPUT || MORVANE_AAX_IS_SYNTH || MORVANE_AAX_IS_MIDI_EFFECT;
    effect.meterTaps = countMeters (processor);

    // An empty hostSupports means no restriction: every format passes.
    const auto supported = [&hostSupports] (StemFormat format) { return ! hostSupports || hostSupports (format); };

    // Tries 18 x 18 = 324 pairs, unequal ones such as mono to stereo included. Components end up
    // ordered by input format, then by output format, as allStemFormats lists them.
    for (const auto input : allStemFormats())
        for (const auto output : allStemFormats())
        {
            if (! (supported (input) && supported (output)))
                continue;

            const auto layout = mainOnlyLayout (processor, channelSetOf (input), channelSetOf (output));

            // The processor has the last word, judging the whole layout with its auxiliary buses
            // off.
            if (processor.checkBusesLayoutSupported (layout))
                effect.components.push_back (describeComponent (processor, input, output, layout));
        }

    return effect;
}
} // namespace

// The list fixes which formats are tried and in what order. A new format needs an entry here, a
// larger array size in the signature, and a case in channelSetOf.
const std::array<StemFormat, 18>& allStemFormats()
{
    static const std::array<StemFormat, 18> formats {
        StemFormat::mono,           StemFormat::stereo,         StemFormat::lcr,           StemFormat::lcrs,
        StemFormat::quad,           StemFormat::surround50,     StemFormat::surround51,    StemFormat::surround60,
        StemFormat::surround61,     StemFormat::surround70Sdds, StemFormat::surround71Sdds, StemFormat::surround70Dts,
        StemFormat::surround71Dts,  StemFormat::surround702,    StemFormat::surround712,   StemFormat::ambisonics1,
        StemFormat::ambisonics2,    StemFormat::ambisonics3
    };

    return formats;
}

juce::AudioChannelSet channelSetOf (StemFormat format)
{
    using Set = juce::AudioChannelSet;

    // There is no default case, so a compiler can warn when an enumerator is left out.
    switch (format)
    {
        case StemFormat::mono:           return Set::mono();
        case StemFormat::stereo:         return Set::stereo();
        case StemFormat::lcr:            return Set::createLCR();
        case StemFormat::lcrs:           return Set::createLCRS();
        case StemFormat::quad:           return Set::quadraphonic();
        case StemFormat::surround50:     return Set::create5point0();
        case StemFormat::surround51:     return Set::create5point1();
        case StemFormat::surround60:     return Set::create6point0();
        case StemFormat::surround61:     return Set::create6point1();
        case StemFormat::surround70Sdds: return Set::create7point0SDDS();
        case StemFormat::surround71Sdds: return Set::create7point1SDDS();
        // JUCE's plain 7.0 and 7.1 sets are the DTS arrangements; the SDDS ones have factories of
        // their own.
        case StemFormat::surround70Dts:  return Set::create7point0();
        case StemFormat::surround71Dts:  return Set::create7point1();
        case StemFormat::surround702:    return Set::create7point0point2();
        case StemFormat::surround712:    return Set::create7point1point2();
        case StemFormat::ambisonics1:    return Set::ambisonic (1);
        case StemFormat::ambisonics2:    return Set::ambisonic (2);
        case StemFormat::ambisonics3:    return Set::ambisonic (3);
    }

    // Reached only with a value outside the enumeration: debug builds assert, release builds get a
    // disabled set.
    jassertfalse;
    return Set::disabled();
}

CollectionDescription describeCollection (const HostStemSupport& hostSupports)
{
    // The framework makes its describing processor as an AAX one; so does this.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    // The wrapper type is picked up during construction, so it must be set before this call. It is
    // reset straight afterwards so that processors created later on are not taken for AAX ones.
    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    return { MORVANE_AAX_IDENTIFIER,
             MORVANE_AAX_MANUFACTURER_NAME,
             juce::StringArray { MORVANE_AAX_DESCRIPTION, MORVANE_AAX_PLUGIN_NAME },
             versionNumber (MORVANE_AAX_VERSION),
             describeEffect (*processor, hostSupports) };
}

// Packs four characters into one integer with the first in the highest byte: "abcd" gives
// 0x61626364. The code must have exactly four characters, as the loop length is fixed.
juce::uint32 fourCharCode (const juce::String& code)
{
    jassert (code.length() == 4);

    juce::uint32 packed = 0;

    for (int i = 0; i < 4; ++i)
        packed = (packed << 8) | (juce::uint32) (juce::uint8) code[i];

    return packed;
}

// Packs major, minor and patch as 0xMMmmpp: "1.2.3" gives 0x010203. A part that is absent reads as
// zero, so "2.1" gives 0x020100.
juce::uint32 versionNumber (const juce::String& version)
{
    const auto parts = juce::StringArray::fromTokens (version, ".", {});
    const auto part = [&parts] (int index) { return (juce::uint32) parts[index].getIntValue(); };

    // The masks keep minor and patch within their own bytes, so neither can spill into the part
    // above it.
    return (part (0) << 16) | ((part (1) & 0xff) << 8) | (part (2) & 0xff);
}
} // namespace morvane::aax
