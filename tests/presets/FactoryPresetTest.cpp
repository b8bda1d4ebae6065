#include "PresetTestSupport.h"
#include "tests/support/Bytes.h"

namespace morvane::test
{
namespace
{
juce::File committedDefaultPreset() { return juce::File (MORVANE_FACTORY_DEFAULT_PRESET); }
} // namespace

// The installed factory default is exactly what saving a fresh instance writes, so a
// regenerated file can be compared byte for byte.
TEST (FactoryPreset, IsAFreshInstanceSavedByteForByte)
{
    TarrowindTemplateAudioProcessor processor;
    const juce::TemporaryFile saved (".sv");
    processor.getPresetManager().savePreset (saved.getFile());

    EXPECT_EQ (bytesOf (saved.getFile()), bytesOf (committedDefaultPreset()));
}

TEST (FactoryPreset, LoadingItBringsBackEveryDefault)
{
    TarrowindTemplateAudioProcessor fresh, changed;
    for (auto* parameter : changed.getParameters())
        parameter->setValueNotifyingHost (0.9f);

    changed.getPresetManager().loadPreset (committedDefaultPreset());

    EXPECT_EQ (allValues (changed), allValues (fresh));
    EXPECT_EQ (changed.getPresetManager().getCurrentPreset(), committedDefaultPreset().getFullPathName());
}
} // namespace morvane::test
