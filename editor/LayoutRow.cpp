/*
 * Holds one child's layout as data and applies it when the row is added to a parent. The child is
 * held by reference, not owned, so it must outlive the row's use.
 */
#include "editor/LayoutRow.h"

namespace tarrowind
{
LayoutRow::LayoutRow (juce::Component& rowChild, juce::Rectangle<int> childBounds,
                      std::vector<ColourAssignment> childColours, Start startState, SetUp childSetUp)
    : child (rowChild),
      bounds (childBounds),
      colours (std::move (childColours)),
      start (startState),
      setUp (std::move (childSetUp))
{
}

LayoutRow::LayoutRow (juce::Label& label, juce::Rectangle<int> childBounds, std::vector<ColourAssignment> childColours,
                      const juce::Font& font, juce::String text, juce::Justification justification, Start startState)
    : LayoutRow (label, childBounds, std::move (childColours), startState)
{
    // Filled only here, so its presence marks the child as a label, which the cast in addTo relies
    // on.
    labelText = LabelText { font, std::move (text), justification };
}

void LayoutRow::addTo (juce::Component& parent) const
{
    child.setBounds (bounds);

    for (const auto& [colourId, colour] : colours)
        child.setColour (colourId, colour);

    if (labelText)
    {
        // Only the label constructor gives a row its texts.
        auto& label = static_cast<juce::Label&> (child);
        label.setFont (labelText->font);
        label.setText (labelText->text, juce::dontSendNotification);
        label.setJustificationType (labelText->justification);
    }

    // Comes after the bounds, colours and texts, so a set-up can build on them or override them.
    if (setUp)
        setUp();

    // Adding the child leaves its visibility alone, so the state is settled beforehand.
    child.setVisible (start == Start::visible);
    parent.addChildComponent (child, -1);
}
} // namespace tarrowind
