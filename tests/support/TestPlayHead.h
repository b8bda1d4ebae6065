#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <optional>

namespace morvane::test
{
/** What a test's transport reports to the plug-in. Every field that is left empty is
    reported as unknown. */
struct Transport
{
    bool isPlaying = false;
    std::optional<double> bpm {};
    std::optional<juce::int64> timeInSamples {};
    std::optional<double> ppqPosition {};
    std::optional<double> ppqPositionOfLastBarStart {};
};

/** A host's play head that reports what the test sets, block by block, or no position
    at all (as a host whose play head knows nothing), which is where it starts.

    It may be set on one thread while another processes; none of its calls allocates,
    so it can be driven from an audio thread too. */
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    /** Reports this transport from the next block on. */
    void set (const Transport& newTransport)
    {
        const juce::SpinLock::ScopedLockType lock (mutex);
        transport = newTransport;
    }

    /** The same for a host that reports every field: playing (or stopped) at bpm, the
        block starting at the given sample and quarter note, the bar at barStart. */
    void set (bool playing, double bpm, juce::int64 timeInSamples, double ppq, double barStart = 0.0)
    {
        set (Transport { playing, bpm, timeInSamples, ppq, barStart });
    }

    /** Changes some fields of what is reported; with no position reported, starts from
        a stopped transport that reports nothing else. */
    void change (const std::function<void (Transport&)>& edit)
    {
        auto changed = get().value_or (Transport {});
        edit (changed);
        set (changed);
    }

    /** Reports no position at all from the next block on. */
    void reportNoPosition()
    {
        const juce::SpinLock::ScopedLockType lock (mutex);
        transport.reset();
    }

    /** What is reported; empty when no position is. */
    std::optional<Transport> get() const
    {
        const juce::SpinLock::ScopedLockType lock (mutex);
        return transport;
    }

    /** Moves a playing transport on by a block, as a playing DAW does: timeInSamples by
        the samples and ppqPosition by the beats at the transport's tempo, each only
        when it is set. */
    void advance (int numSamples, double sampleRate)
    {
        const juce::SpinLock::ScopedLockType lock (mutex);

        if (! transport || ! transport->isPlaying)
            return;

        if (transport->timeInSamples)
            *transport->timeInSamples += numSamples;

        if (transport->ppqPosition && transport->bpm)
            *transport->ppqPosition += static_cast<double> (numSamples) / sampleRate * *transport->bpm / 60.0;
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        const auto now = get();
        if (! now)
            return {};

        PositionInfo info;
        info.setIsPlaying (now->isPlaying);

        if (now->bpm)
            info.setBpm (*now->bpm);

        if (now->timeInSamples)
            info.setTimeInSamples (*now->timeInSamples);

        if (now->ppqPosition)
            info.setPpqPosition (*now->ppqPosition);

        if (now->ppqPositionOfLastBarStart)
            info.setPpqPositionOfLastBarStart (*now->ppqPositionOfLastBarStart);

        return info;
    }

private:
    mutable juce::SpinLock mutex;
    std::optional<Transport> transport;
};
} // namespace morvane::test
