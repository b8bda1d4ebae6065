#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A host transport that the test sets block by block; an empty position stands for a
    host that reports nothing. */
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    /** Playing (or stopped) at bpm, the block starting at the given sample and quarter
        note, the current bar starting at barStart. */
    void set (bool playing, double bpm, juce::int64 timeInSamples, double ppq, double barStart = 0.0)
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setTimeInSamples (timeInSamples);
        info.setPpqPosition (ppq);
        info.setPpqPositionOfLastBarStart (barStart);
        position = info;
    }

    juce::Optional<PositionInfo> position;
};
