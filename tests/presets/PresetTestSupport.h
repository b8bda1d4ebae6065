#pragma once

#include "engine/PluginProcessor.h"
#include "engine/ProductConstants.h"
#include "tests/support/MessageDispatch.h"
#include "tests/support/ParameterAccess.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace morvane::test
{
/** What the plug-in asked the look-and-feel to show in an alert window. */
struct RecordedAlert
{
    juce::String title;
    juce::String message;
    juce::StringArray buttons;
    juce::MessageBoxIconType icon;
    juce::Component* associatedComponent;
};

/** Becomes the default look-and-feel and records every alert window that JUCE asks it
    to make; the windows themselves are JUCE's own and open as usual. Closes them all
    when it goes away. */
class AlertRecorder : public juce::LookAndFeel_V4
{
public:
    AlertRecorder() { juce::LookAndFeel::setDefaultLookAndFeel (this); }

    ~AlertRecorder() override
    {
        closeAll();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType icon,
                                          int numButtons, juce::Component* associatedComponent) override
    {
        juce::StringArray buttons;
        for (const auto& text : { button1, button2, button3 })
            if (buttons.size() < numButtons)
                buttons.add (text);

        alerts.push_back ({ title, message, buttons, icon, associatedComponent });
        return LookAndFeel_V4::createAlertWindow (title, message, button1, button2, button3, icon, numButtons,
                                                  associatedComponent);
    }

    /** The alert windows currently open (modal). */
    static int openAlertCount() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

    void closeAll()
    {
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        for (int attempt = 0; attempt < 50 && openAlertCount() > 0; ++attempt)
            dispatchPendingMessages();
        dispatchPendingMessages();
    }

    std::vector<RecordedAlert> alerts;
};

/** Counts the change messages a broadcaster delivers on the message thread. */
class ChangeCounter : private juce::ChangeListener
{
public:
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }

    int count = 0;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }

    juce::ChangeBroadcaster& broadcaster;
};

/** A preset document of ours holding the given PARAM elements (id, value); a null value
    leaves the attribute out. */
inline juce::String presetDocument (std::initializer_list<std::pair<const char*, const char*>> params,
                                    const juce::String& rootTag = "Tarrowind",
                                    const juce::String& rootAttributes = "product=\"Morvane v2\" version=\"2.1.0\"")
{
    juce::String text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" << rootTag << " " << rootAttributes << ">\r\n  <Parameters>\r\n";
    for (const auto& [id, value] : params)
    {
        text << "    <PARAM id=\"" << id << "\"";
        if (value != nullptr)
            text << " value=\"" << value << "\"";
        text << "/>\r\n";
    }
    text << "  </Parameters>\r\n</" << rootTag << ">\r\n";
    return text;
}

inline juce::File presetRootFolder() { return juce::File (ProductConstants::presetRootFolder); }
inline juce::File factoryFolder() { return presetRootFolder().getChildFile ("Factory"); }

/** Writes text into a file below the preset tree, making the folders it needs. */
inline juce::File writePresetFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr));
    return file;
}

/** A processor on an empty preset tree below the isolated home folder. */
class PresetTreeTest : public testing::Test
{
protected:
    PresetTreeTest() { presetRootFolder().deleteRecursively(); }
    ~PresetTreeTest() override { presetRootFolder().deleteRecursively(); }

    TarrowindTemplateAudioProcessor processor;
    tarrowind::PresetManager& presets = processor.getPresetManager();
};
/** The processor's saved state, as the host would store it. */
inline juce::MemoryBlock stateOf (TarrowindTemplateAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace morvane::test
