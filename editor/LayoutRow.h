#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tarrowind
{
/** One child of the main component's layout, as data: where it lies in base
    coordinates, the colours set on it, for a plain label its font, text and
    justification, for a control whatever else it is given (a button's icon, a knob's
    centre tick), and whether it starts visible. The main component keeps its whole
    layout as one list of these and adds them with one loop, so the list reads like the
    layout table it was written from. Message thread. */
struct LayoutRow
{
    /** A colour ID and the colour the layout sets for it on the child. */
    using ColourAssignment = std::pair<int, juce::Colour>;

    /** What the layout sets on a juce::Label besides its colours. */
    struct LabelText
    {
        juce::Font font;
        juce::String text;
        juce::Justification justification;
    };

    enum class Start
    {
        visible,
        hidden
    };

    /** What a row sets on its child besides bounds, colours and texts. */
    using SetUp = std::function<void()>;

    /** A child that draws itself from its colours (a control, a value label), with what
        else setUp gives it, if anything. */
    LayoutRow (juce::Component& child, juce::Rectangle<int> bounds, std::vector<ColourAssignment> colours, Start start,
               SetUp setUp = {});

    /** A plain label, whose font, text and justification the layout sets too. */
    LayoutRow (juce::Label& label, juce::Rectangle<int> bounds, std::vector<ColourAssignment> colours,
               const juce::Font& font, juce::String text, juce::Justification justification, Start start);

    /** Configures the child (bounds, colours, texts, then the set-up) and adds it to
        parent in front of the children added before it, made visible first when it
        starts visible, hidden otherwise. Texts are set without notification. */
    void addTo (juce::Component& parent) const;

    juce::Component& child;
    juce::Rectangle<int> bounds;
    std::vector<ColourAssignment> colours;
    std::optional<LabelText> labelText;
    Start start;
    SetUp setUp;
};
} // namespace tarrowind
