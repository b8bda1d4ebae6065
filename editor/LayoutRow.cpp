#include "editor/LayoutRow.h"

namespace tarrowind
{
LayoutRow::LayoutRow (juce::Component& c, juce::Rectangle<int> b, std::vector<ColourAssignment> cs, Start s, SetUp u)
    : child (c), bounds (b), colours (std::move (cs)), start (s), setUp (std::move (u))
{
}

LayoutRow::LayoutRow (juce::Label& label, juce::Rectangle<int> b, std::vector<ColourAssignment> cs,
                      const juce::Font& font, juce::String text, juce::Justification justification, Start s)
    : LayoutRow (label, b, std::move (cs), s)
{
    labelText = LabelText { &label, font, std::move (text), justification };
}

void LayoutRow::addTo (juce::Component& parent) const
{
    child.setBounds (bounds);

    for (const auto& [colourId, colour] : colours)
        child.setColour (colourId, colour);

    if (labelText)
    {
        labelText->label->setFont (labelText->font);
        labelText->label->setText (labelText->text, juce::dontSendNotification);
        labelText->label->setJustificationType (labelText->justification);
    }

    if (setUp)
        setUp();

    child.setVisible (start == Start::visible);
    parent.addChildComponent (child, -1);
}
} // namespace tarrowind
