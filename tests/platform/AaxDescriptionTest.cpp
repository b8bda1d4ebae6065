/*
 * Checks the plug-in description that describeCollection() builds as plain data: the components
 * with their IDs, the effect that holds them and the collection around it. The expected values are
 * literals, because hosts and saved sessions depend on them. Further tests pass in a host's
 * supported formats and try the helpers that pack codes and versions into integers.
 */
#include "platform/AaxDescription.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using morvane::aax::StemFormat;

struct ComponentRow
{
    StemFormat input, output;
    // In the table below, the two IDs of a layout differ in their second byte, 0x63 for native and
    // 0x79 for AudioSuite. The last two bytes follow input and output, with 0x62 for mono and 0x63
    // for stereo.
    juce::int32 nativeId, audioSuiteId;
};

// The offered layouts, in the order the host lists them. The IDs are what sessions
// and the host's plug-in database refer to, so they must never change.
const ComponentRow expectedComponents[] = {
    { StemFormat::mono,   StemFormat::mono,   0x6a636262, 0x6a796262 },
    { StemFormat::mono,   StemFormat::stereo, 0x6a636263, 0x6a796263 },
    { StemFormat::stereo, StemFormat::stereo, 0x6a636363, 0x6a796363 },
};
} // namespace

TEST (AaxDescription, OffersOneComponentPerAcceptedLayoutInTheFrameworksOrder)
{
    const auto collection = morvane::aax::describeCollection();
    const auto& components = collection.effect.components;
    // Stops the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ (components.size(), std::size (expectedComponents));

    for (size_t i = 0; i < components.size(); ++i)
    {
        SCOPED_TRACE (i);
        const auto& component = components[i];
        const auto& expected = expectedComponents[i];

        EXPECT_EQ (component.inputStemFormat, expected.input);
        EXPECT_EQ (component.outputStemFormat, expected.output);
        EXPECT_EQ (component.nativePlugInId, expected.nativeId);
        EXPECT_EQ (component.audioSuitePlugInId, expected.audioSuiteId);
        EXPECT_EQ (component.manufacturerId, 0x54525744u);  // 'TRWD'
        EXPECT_EQ (component.productId, 0x6d727632u);       // 'mrv2'
        EXPECT_TRUE (component.canBypass);
        EXPECT_TRUE (component.supportsMultiMono);
        EXPECT_FALSE (component.hasSideChainInput);
        EXPECT_EQ (component.auxiliaryOutputStems, 0);
    }

    for (const auto& component : components)
        EXPECT_FALSE (component.inputStemFormat == StemFormat::stereo && component.outputStemFormat == StemFormat::mono);
}

TEST (AaxDescription, GivesEveryComponentIdsOfItsOwnOnEveryRun)
{
    // A set drops duplicates, so it reaches two entries per component, six for three layouts, only
    // if no ID occurs twice.
    std::set<juce::int32> ids;
    const auto first = morvane::aax::describeCollection();

    for (const auto& component : first.effect.components)
    {
        ids.insert (component.nativePlugInId);
        ids.insert (component.audioSuitePlugInId);
    }

    EXPECT_EQ (ids.size(), 2 * first.effect.components.size());

    // A second description must repeat the IDs. Numbers drawn from a running counter would pass
    // the check above and fail here.
    const auto second = morvane::aax::describeCollection();
    ASSERT_EQ (second.effect.components.size(), first.effect.components.size());

    for (size_t i = 0; i < first.effect.components.size(); ++i)
    {
        EXPECT_EQ (second.effect.components[i].nativePlugInId, first.effect.components[i].nativePlugInId);
        EXPECT_EQ (second.effect.components[i].audioSuitePlugInId, first.effect.components[i].audioSuitePlugInId);
    }
}

TEST (AaxDescription, NamesTheEffectOnceAndFilesItUnderModulation)
{
    const auto effect = morvane::aax::describeCollection().effect;

    EXPECT_EQ (effect.names, juce::StringArray { "Morvane v2" });
    EXPECT_EQ (effect.category, 32u);
    EXPECT_FALSE (effect.hasMidiInputNode);
    EXPECT_FALSE (effect.hasMidiOutputNode);
    EXPECT_EQ (effect.meterTaps, 0);
}

TEST (AaxDescription, DescribesTheCollection)
{
    const auto collection = morvane::aax::describeCollection();

    EXPECT_EQ (collection.effectIdentifier, "com.tarrowind.morvane2");
    EXPECT_EQ (collection.manufacturerName, "Tarrowind");
    EXPECT_EQ (collection.packageNames, (juce::StringArray { "Morvane v2", "Morvane v2" }));
    // One byte per part of 2.1.0: 2 * 65536 + 1 * 256 + 0 = 131328. The next line states the same
    // number in decimal.
    EXPECT_EQ (collection.packageVersion, 0x20100u);
    EXPECT_EQ (collection.packageVersion, 131328u);
}

TEST (AaxDescription, LeavesOutFormatsTheHostDoesNotSupport)
{
    // Both sides of a layout must be supported: mono to stereo drops out because of its input,
    // which leaves one of the three.
    const auto stereoOnlyHost = [] (StemFormat format) { return format == StemFormat::stereo; };
    const auto components = morvane::aax::describeCollection (stereoOnlyHost).effect.components;

    ASSERT_EQ (components.size(), 1u);
    EXPECT_EQ (components[0].inputStemFormat, StemFormat::stereo);
    EXPECT_EQ (components[0].outputStemFormat, StemFormat::stereo);
    // The ID belongs to the layout and not to its place in the list: the component is now first
    // but keeps the ID of the third row.
    EXPECT_EQ (components[0].nativePlugInId, expectedComponents[2].nativeId);
}

TEST (AaxDescription, PacksCodesAndVersions)
{
    // The first character takes the highest byte: T is 0x54, R 0x52, W 0x57 and D 0x44.
    EXPECT_EQ (morvane::aax::fourCharCode ("TRWD"), 0x54525744u);
    EXPECT_EQ (morvane::aax::fourCharCode ("mrv2"), 0x6d727632u);
    EXPECT_EQ (morvane::aax::versionNumber ("2.1.0"), 0x20100u);
    // The parts are read as decimal numbers of more than one digit: 10, 20 and 30 become 0x0a,
    // 0x14 and 0x1e.
    EXPECT_EQ (morvane::aax::versionNumber ("10.20.30"), 0xa141eu);
}
