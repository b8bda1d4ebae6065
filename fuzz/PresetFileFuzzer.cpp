// Loads arbitrary bytes as a preset file from a real folder, as stepping through a
// folder of foreign or damaged files does. Whatever the file holds, the processor must
// keep sane parameters; a file it refuses may at most raise the warning box.

#include "FuzzSupport.h"
#include "tests/support/MessageDispatch.h"

#include <cstdio>

namespace
{
// The warning box is JUCE's own alert window, which needs a display (run the fuzzer
// under xvfb-run). Each one is deleted again at once; the framework's bookkeeping of
// closed boxes is cleared now and then, which takes the message loop.
void closeWarnings()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    while (modal.getNumModalComponents() > 0)
        delete modal.getModalComponent (0);

    static int inputs = 0;
    if (++inputs % 256 == 0)
        morvane::test::dispatchMessagesFor (5);
}

juce::File presetFile()
{
    static const juce::TemporaryFile file (".sv");
    return file.getFile();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    morvane::fuzz::startJuce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Written with the C library: the framework's file streams sync every file to disk,
    // which would take most of the fuzzer's time.
    const auto file = presetFile();
    auto* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb");
    if (out == nullptr || std::fwrite (data, 1, size, out) != size || std::fclose (out) != 0)
        __builtin_trap();

    TarrowindTemplateAudioProcessor processor;
    processor.getPresetManager().loadPreset (file);
    morvane::fuzz::requireSaneParameters (processor);

    closeWarnings();
    return 0;
}
