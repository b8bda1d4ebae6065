#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarrowind
{
/** A flat button that draws one line of text and nothing else: no background, border or
    focus mark.

    The text is its own (setDisplayText), drawn centred in the title font and cut with an
    ellipsis when it is too wide; the framework's button text stays "Text" and never
    shows. It fires at the press, and draws in buttonUpColourId, or in buttonDownColourId
    while a mouse button is held on it; it is not dimmed when disabled. Message thread
    only.
*/
class Tarrowind_TextButton : public juce::TextButton,
                             public juce::Button::Listener
{
public:
    /** Light grey at rest, grey while pressed, and no text. */
    Tarrowind_TextButton();
    ~Tarrowind_TextButton() override;

    /** Shows the text and repaints, also when it is the text shown already. */
    void setDisplayText (juce::String newText);

    /** The text last set. */
    const juce::String& getDisplayText() const noexcept { return displayText; }

    void paint (juce::Graphics& g) override;

    /** Repaints this button, whichever button clicked; only where a user registers it. */
    void buttonClicked (juce::Button* button) override;

private:
    juce::String displayText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarrowind_TextButton)
};
} // namespace tarrowind
