/*
 * Checks the plug-in as a host meets it: its description, its parameter list, the channel layouts
 * it takes and whether it still processes in them. Two tables hold the expectations; the parameter
 * test compares one with the host's list by position, and the layout tests walk the other. Each
 * test loads its own instance, so nothing carries over from one test to the next. The audio tests
 * choose a layout, prepare, fill a buffer with a tone and process it, in that order.
 */
#include "tests/support/AudioChecks.h"
#include "tests/support/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Set = juce::AudioChannelSet;
using morvane::test::allFinite;
using morvane::test::HostedPlugin;

// One expected parameter. A row's place in the table is also its index in the host's list, so
// moving a row changes what is tested.
struct HostParameterRow
{
    // Goes only into the hash behind the host's numeric ID; the text lookup uses the displayed
    // name, which can differ, as "RateNumerator" and "Rate N" do.
    const char* stringId;
    const char* name;
    // A normalised position from 0 to 1, not a value in the parameter's own units: Rate D's 0.2 is
    // 3/15, shown as "4".
    float defaultValue;
    const char* defaultText;
};

// What a host lists, in host order, before the framework's bypass.
const HostParameterRow hostParameterRows[] = {
    { "Range",           "Range",     0.5f,          "3.0 ms" },
    { "Feedback",        "Feedback",  0.875f,        "+ 75.0 %" },
    { "Frequency",       "Frequency", 0.64620088f,   "+ 0.50 Hz" },
    { "RateNumerator",   "Rate N",    23.0f / 31.0f, "+8" },
    { "RateDenominator", "Rate D",    0.2f,          "4" },
    { "Sync",            "Sync",      0.0f,          "Off" },
    { "Stereo",          "Stereo",    0.5f,          "0.0 %" },
    { "Level",           "Level",     0.70710677f,   "50.0 %" },
    { "Mix",             "Mix",       1.0f,          "100.0 %" },
};

struct LayoutRow
{
    const char* label;
    Set input, output;
    bool accepted;
};

// Channel counts alone do not decide: two discrete channels are as many as stereo but a different
// set, so they are refused. Stereo to mono is refused although each side appears in an accepted
// row.
const LayoutRow layoutRows[] = {
    { "mono to mono",             Set::mono(),                  Set::mono(),                  true },
    { "mono to stereo",           Set::mono(),                  Set::stereo(),                true },
    { "stereo to stereo",         Set::stereo(),                Set::stereo(),                true },
    { "stereo to mono",           Set::stereo(),                Set::mono(),                  false },
    { "three channels",           Set::createLCR(),             Set::createLCR(),             false },
    { "stereo to three channels", Set::stereo(),                Set::createLCR(),             false },
    { "quadraphonic",             Set::quadraphonic(),          Set::quadraphonic(),          false },
    { "5.1",                      Set::create5point1(),         Set::create5point1(),         false },
    { "two discrete channels",    Set::discreteChannels (2),    Set::discreteChannels (2),    false },
    { "stereo to two discrete",   Set::stereo(),                Set::discreteChannels (2),    false },
};

// A few seconds' worth of a decaying tone in every channel: enough to fill the delay
// lines and let feedback build up.
void fillWithTone (juce::AudioBuffer<float>& buffer, double sampleRate)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto t = (double) i / sampleRate;
            // The decay takes the peak from 0.5 at the start to about 0.025 after one second and
            // 0.0012 after two.
            buffer.setSample (channel, i, (float) (0.5 * std::exp (-3.0 * t) * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * t)));
        }
}

} // namespace

TEST (HostIdentity, DescribesTheProductAsAScannerSeesIt)
{
    HostedPlugin plugin;
    const auto description = plugin.instance().getPluginDescription();

    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.name, "Morvane v2");
    EXPECT_EQ (description.manufacturerName, "Tarrowind");
    EXPECT_EQ (description.version, "2.1.0");
    EXPECT_EQ (description.category, "Fx|Modulation");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    EXPECT_EQ (plugin.instance().getName(), "Morvane v2");
    EXPECT_FALSE (plugin.instance().acceptsMidi());
    EXPECT_FALSE (plugin.instance().producesMidi());
    // Zero tells the host that it has no delay to compensate on other tracks.
    EXPECT_EQ (plugin.instance().getLatencySamples(), 0);
}

TEST (HostIdentity, ListsTheNineParametersThenTheFrameworkBypass)
{
    HostedPlugin plugin;
    const auto& parameters = plugin.parameters();
    constexpr int ownParameters = (int) std::size (hostParameterRows);
    // A wrong count ends the test here, because the loop below indexes the host's list by table
    // row.
    ASSERT_EQ (parameters.size(), ownParameters + 1);

    for (int index = 0; index < ownParameters; ++index)
    {
        const auto& row = hostParameterRows[index];
        SCOPED_TRACE (row.name);
        auto& parameter = plugin.parameter (index);

        // The large limit keeps a name from being cut short before it is compared.
        EXPECT_EQ (parameter.getName (1024), row.name);
        EXPECT_NEAR (parameter.getDefaultValue(), row.defaultValue, 1.0e-6f);
        // A fresh instance has to start at its defaults, not merely report them.
        EXPECT_NEAR (parameter.getValue(), row.defaultValue, 1.0e-6f);
        EXPECT_EQ (plugin.parameterText (row.name), row.defaultText);
        EXPECT_TRUE (parameter.isAutomatable());

        // Sessions store automation under these numbers: they follow from the string
        // IDs alone, so renaming an ID would orphan every saved lane.
        const auto expectedNumericId = (juce::uint32) juce::String (row.stringId).hashCode() & 0x7fffffffu;
        // The host reports the ID as decimal text. The mask keeps the low 31 bits, so a hash of
        // 0x80000001 would become "1" and no ID comes out negative.
        EXPECT_EQ (parameter.getParameterID(), juce::String (expectedNumericId));
    }

    auto* bypass = plugin.instance().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    // Being last puts the bypass at index 9, which leaves the plug-in's own parameters at 0 to 8.
    EXPECT_EQ (bypass, parameters.getLast());
    EXPECT_EQ (bypass->getValue(), 0.0f);
}

TEST (HostIdentity, ShowsTheFrameworkTextsOfTheSyncSwitch)
{
    HostedPlugin plugin;
    EXPECT_EQ (plugin.parameterText ("Sync", 0.0f), "Off");
    EXPECT_EQ (plugin.parameterText ("Sync", 1.0f), "On");
    // Counts the positions, not the gaps between them, so off and on make two.
    EXPECT_EQ (plugin.parameter ("Sync").getNumSteps(), 2);
}

TEST (HostIdentity, AcceptsExactlyTheThreeMonoAndStereoLayouts)
{
    // One instance takes all the rows in turn, so an accepted layout must not change the answer to
    // a later request.
    HostedPlugin plugin;

    for (const auto& row : layoutRows)
    {
        SCOPED_TRACE (row.label);
        EXPECT_EQ (plugin.setLayout (row.input, row.output), row.accepted);
    }
}

// VST3 lets a host switch any bus off, and the framework's wrapper always agrees: it
// keeps the processor on the last layout the processor accepted, feeds it silence for
// a switched-off input and drops a switched-off output. The plug-in must not notice.
TEST (HostIdentity, KeepsProcessingWhenTheHostSwitchesABusOff)
{
    const struct
    {
        const char* label;
        Set input, output;
    } switchedOff[] = {
        { "input switched off",  Set::disabled(), Set::stereo() },
        { "output switched off", Set::stereo(),   Set::disabled() },
    };

    HostedPlugin plugin;

    for (const auto& row : switchedOff)
    {
        SCOPED_TRACE (row.label);
        plugin.setLayout (row.input, row.output);
        plugin.prepare (44100.0, 256);

        // Two channels whichever bus is off. One second is not a whole number of blocks: 172
        // blocks of 256 leave 68 samples.
        juce::AudioBuffer<float> audio (2, 44100);
        fillWithTone (audio, 44100.0);
        plugin.processInBlocks (audio, 256);
        // Only finiteness is asked for, since a switched-off output is dropped and a switched-off
        // input brings silence.
        EXPECT_TRUE (allFinite (audio));
    }
}

TEST (HostIdentity, ProcessesFiniteAudioInEveryAcceptedLayout)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    HostedPlugin plugin;

    for (const auto& row : layoutRows)
    {
        if (! row.accepted)
            continue;

        SCOPED_TRACE (row.label);
        // Ends the test on a refusal, as the channel counts used below would no longer match the
        // instance.
        ASSERT_TRUE (plugin.setLayout (row.input, row.output));
        plugin.prepare (sampleRate, blockSize);

        // Input and output share one buffer, so it needs the wider side: mono to stereo takes two
        // channels.
        const auto channels = juce::jmax (row.input.size(), row.output.size());
        juce::AudioBuffer<float> audio (channels, (int) sampleRate * 2);
        fillWithTone (audio, sampleRate);

        // Channels beyond the input start silent. For mono to stereo this clears channel 1, so
        // sound found there later must come from the plug-in and not from the test tone.
        for (int channel = row.input.size(); channel < channels; ++channel)
            audio.clear (channel, 0, audio.getNumSamples());

        plugin.processInBlocks (audio, blockSize);

        EXPECT_TRUE (allFinite (audio));

        // The tone itself has an RMS level of about 0.1 over these two seconds, so the limit lies
        // some 40 dB below it and catches only a practically silent channel.
        for (int channel = 0; channel < row.output.size(); ++channel)
            EXPECT_GT (audio.getRMSLevel (channel, 0, audio.getNumSamples()), 1.0e-3f) << "silent output channel " << channel;
    }
}

TEST (HostIdentity, KeepsWorkingAfterARefusedLayout)
{
    HostedPlugin plugin;
    ASSERT_TRUE (plugin.setLayout (Set::mono(), Set::stereo()));
    ASSERT_FALSE (plugin.setLayout (Set::create5point1(), Set::create5point1()));

    // Mono in and stereo out differs from both the refused layout and a plain stereo one, so
    // falling back to either would show.
    const auto kept = plugin.instance().getBusesLayout();
    EXPECT_EQ (kept.getMainInputChannelSet(), Set::mono());
    EXPECT_EQ (kept.getMainOutputChannelSet(), Set::stereo());

    plugin.prepare (44100.0, 256);
    juce::AudioBuffer<float> audio (2, 256);
    fillWithTone (audio, 44100.0);
    plugin.process (audio);
    EXPECT_TRUE (allFinite (audio));
}
