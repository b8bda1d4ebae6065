#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/** The per-user setting that remembers the scale from one opening of the window to the
    next. */
inline const juce::String editorScaleSettingKey { "EditorScale" };

/** The window's magnification and the rules for changing it.

    The main component is laid out once at the base size; the plug-in editor magnifies it
    by `scale` and takes the base size times `scale` as its own size. All factors are
    single precision and so is the arithmetic on them, which is why a scale reached by
    stepping down from the maximum lies just below the decimal step and the window then
    loses a pixel. Message thread.
*/
struct EditorScaler
{
    /** The scale a window opens at when nothing usable is stored. */
    static constexpr float defaultScale = 1.0f;

    juce::Component* owner;  ///< the component whose size follows the scale; not owned
    int baseWidth = 498;     ///< width in pixels at scale 1
    int baseHeight = 330;    ///< height in pixels at scale 1
    float scale = defaultScale;
    float step = 0.2f;       ///< the change per corner-button click
    float minimum = 0.8f;
    float maximum = 2.0f;

    /** Clamps newScale to minimum..maximum (both inclusive), stores it and resizes the
        owner to the base size times the scale, each side cut toward zero. A value that
        is not a number stands for the default scale, so the size always follows from
        the scale. The owner is hidden while it is resized and shown again, on every
        call, also when the size stays. */
    void setScale (float newScale)
    {
        if (std::isnan (newScale))
            newScale = defaultScale;

        scale = newScale > maximum ? maximum : (newScale < minimum ? minimum : newScale);

        owner->setVisible (false);
        owner->setSize (static_cast<int> (static_cast<float> (baseWidth) * scale),
                        static_cast<int> (static_cast<float> (baseHeight) * scale));
        owner->setVisible (true);
    }
};
