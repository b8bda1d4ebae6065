/*
 * Opens plug-in editors for tests along the path a host takes, finds their controls and compares
 * what they show. An opened editor comes back in an owner whose deleter tells the processor before
 * it deletes, so a test must not delete it itself. The lookups go by type, bounds, icon or text
 * and throw when nothing matches, so a check built on them stops instead of going on without a
 * control. The comparison builds a second main component for the same processor and runs the
 * message loop until the two agree or the loop gives up.
 */
#include "tests/editor/support/PluginEditorTestSupport.h"

#include "tests/editor/support/ImageInk.h"
#include "tests/support/UserSettingsFile.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace morvane::test
{
// Settings go before and after each test, so a test does not start from what an earlier one, or a
// run that was cut short, left on disk.
PluginEditorTest::PluginEditorTest() { userSettingsRoot().deleteRecursively(); }
PluginEditorTest::~PluginEditorTest() { userSettingsRoot().deleteRecursively(); }

void EditorCloser::operator() (TarrowindTemplateAudioProcessorEditor* editor) const
{
    // unique_ptr does not call its deleter for a null pointer, so this matters only when the
    // closer is called directly.
    if (editor == nullptr)
        return;

    editor->processor.editorBeingDeleted (editor);
    delete editor;
}

OpenEditor PluginEditorTest::openEditor()
{
    return openEditorOf (processor);
}

OpenEditor PluginEditorTest::openEditorOf (TarrowindTemplateAudioProcessor& owner)
{
    // The processor must have no open editor here: createEditorIfNeeded returns the active one if
    // there is one, and two owners would then delete the same object.
    auto* editor = owner.createEditorIfNeeded();
    if (auto* ours = dynamic_cast<TarrowindTemplateAudioProcessorEditor*> (editor))
        return OpenEditor (ours);

    if (editor != nullptr)
    {
        // An editor of another type cannot go into an OpenEditor, so it is closed here in the same
        // order; otherwise it would leak and stay the processor's active editor.
        owner.editorBeingDeleted (editor);
        delete editor;
    }
    throw std::logic_error ("createEditor made another kind of editor");
}

tarrowind::Tarrowind_Editor& PluginEditorTest::mainComponentOf (TarrowindTemplateAudioProcessorEditor& editor)
{
    // An editor without children ends at the throw too, since getChildComponent gives null and the
    // cast keeps it null.
    if (auto* main = dynamic_cast<tarrowind::Tarrowind_Editor*> (editor.getChildComponent (0)))
        return *main;

    throw std::logic_error ("The editor holds no main component");
}

juce::Label& labelWithText (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == text)
            return *label;

    throw std::out_of_range ("No label reads " + text.toStdString());
}

namespace
{
// Bounds relative to the main component. Each place is shared by two controls, one from each set,
// so a search needs the type as well as the bounds.
const juce::Rectangle<int> frequencyKnobPlace { 164, 212, 62, 62 };
const juce::Rectangle<int> frequencyValuePlace { 164, 287, 62, 20 };

/** The child of parent of type T at these bounds that passes the check. */
template <typename T>
juce::Component& childAt (juce::Component& parent, juce::Rectangle<int> bounds, bool (*check) (T&) = nullptr)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*> (child); typed != nullptr && child->getBounds() == bounds
                                                    && (check == nullptr || check (*typed)))
            return *child;

    throw std::out_of_range ("No child of that kind at " + bounds.toString().toStdString());
}

// Used to find the tempo label: the Frequency value label is a Tarrowind_Label at the same bounds,
// and this keeps the search from taking it instead.
bool isPlainLabel (juce::Label& label) { return dynamic_cast<tarrowind::Tarrowind_Label*> (&label) == nullptr; }
} // namespace

tarrowind::Tarrowind_ShapeButton& cornerButtonOf (tarrowind::Tarrowind_Editor& mainComponent, int icon)
{
    for (auto* child : mainComponent.getChildren())
        if (auto* button = dynamic_cast<tarrowind::Tarrowind_ShapeButton*> (child); button != nullptr && button->getShape() == icon)
            return *button;

    throw std::out_of_range ("No corner button with icon " + std::to_string (icon));
}

SharedPlaceControls sharedPlaceControlsOf (tarrowind::Tarrowind_Editor& mainComponent)
{
    // The order must follow the struct's members. All six are plain component references, so two
    // swapped entries would still compile.
    return { childAt<tarrowind::Tarrowind_Knob> (mainComponent, frequencyKnobPlace),
             labelWithText (mainComponent, "Frequency"),
             childAt<tarrowind::Tarrowind_Label> (mainComponent, frequencyValuePlace),
             childAt<tarrowind::Tarrowind_RatioKnob> (mainComponent, frequencyKnobPlace),
             labelWithText (mainComponent, "Rate"),
             childAt<juce::Label> (mainComponent, frequencyValuePlace, isPlainLabel) };
}

bool showsSyncedRateControls (tarrowind::Tarrowind_Editor& mainComponent)
{
    const auto controls = sharedPlaceControlsOf (mainComponent);
    // One label stands for its set and the other controls are measured against it, so a mixed
    // state fails the test instead of passing as either mode.
    const auto rateShown = controls.rateNameLabel.isVisible();

    for (auto* c : controls.syncedRateSet())
        EXPECT_EQ (c->isVisible(), rateShown) << "the tempo-fraction controls are shown or hidden together";
    for (auto* c : controls.frequencySet())
        EXPECT_NE (c->isVisible(), rateShown) << "the Frequency controls are shown exactly when the others are not";
    return rateShown;
}

namespace
{
/** A main component of its own, made now, so it took the parameters' current values
    when it was made. (A second plug-in editor is not what a host asks for: it gets the
    one that is open.) */
struct FreshMainComponent
{
    explicit FreshMainComponent (TarrowindTemplateAudioProcessor& processor) : main (processor, scaler) {}

    // The order of these members matters: the scaler takes the owner's address and main takes the
    // scaler, so each must be built before, and destroyed after, the one that uses it.
    juce::Component owner;
    EditorScaler scaler { &owner };
    tarrowind::Tarrowind_Editor main;
};
} // namespace

namespace
{
/** How each child of main differs from the same child of other, in its control set,
    its text or its drawing; empty when they show the same. */
std::vector<std::string> differencesBetween (tarrowind::Tarrowind_Editor& main, tarrowind::Tarrowind_Editor& other)
{
    std::vector<std::string> differences;
    for (int i = 0; i < main.getNumChildComponents(); ++i)
    {
        // Children are paired by index, so both components need the same number of them; the
        // caller asserts that first.
        auto& child = *main.getChildComponent (i);
        auto& otherChild = *other.getChildComponent (i);
        const auto where = "child " + std::to_string (i);

        if (child.isVisible() != otherChild.isVisible())
            differences.push_back (where + " is shown differently");
        if (! sameImage (snapshotOf (child), snapshotOf (otherChild)))
            differences.push_back (where + " draws differently");
        if (auto* label = dynamic_cast<juce::Label*> (&child);
            label != nullptr && label->getText() != dynamic_cast<juce::Label&> (otherChild).getText())
            differences.push_back (where + " reads " + label->getText().toStdString());
    }
    return differences;
}
} // namespace

void expectSameAsAFreshMainComponent (TarrowindTemplateAudioProcessor& processor, tarrowind::Tarrowind_Editor& main)
{
    FreshMainComponent fresh (processor);
    auto& freshMain = fresh.main;
    ASSERT_EQ (main.getNumChildComponents(), freshMain.getNumChildComponents());

    // The tempo label is written at the first tick of each editor's timer, and values
    // from other threads arrive at the next delivery: wait for both, within the loop's
    // bound.
    const auto tempoShown = [] (tarrowind::Tarrowind_Editor& m)
    { return dynamic_cast<juce::Label&> (sharedPlaceControlsOf (m).tempoLabel).getText().isNotEmpty(); };
    // The comparison is repeated on each check because either side may still change. The
    // expectations below repeat it once more, so that a timeout names the children that differ.
    runMessageLoopUntil ([&]
    { return tempoShown (main) && tempoShown (freshMain) && differencesBetween (main, freshMain).empty(); });

    EXPECT_TRUE (tempoShown (main) && tempoShown (freshMain));
    EXPECT_EQ (differencesBetween (main, freshMain), std::vector<std::string>());
}
} // namespace morvane::test
