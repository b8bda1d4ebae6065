#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's look, defined once: the palette, the controls' own colour IDs and the
    fonts made from the embedded typeface. */
namespace tarrowind
{
// The palette. The group colours tie each knob to its labels; grey, gainsboro and white
// are the framework's named colours.
inline const juce::Colour backgroundColour { 0xff2a2a2au };
inline const juce::Colour blueGroupColour { 0xff52b4ebu };
inline const juce::Colour yellowGroupColour { 0xffd9e360u };
inline const juce::Colour redGroupColour { 0xffe65758u };

/** The controls' own colour IDs, read with findColour when a control paints, so a parent
    can restyle an instance without touching the control's code. The second byte tells
    the control classes apart, the low byte the colours of one class. */
enum ColourIds
{
    buttonUpColourId    = 0x2000100, ///< a button's icon or text while no mouse button is down on it
    buttonDownColourId  = 0x2000101, ///< the same while a mouse button is down on it
    knobPointerColourId = 0x2000300, ///< the knob's pointer dot
    knobBodyColourId    = 0x2000301, ///< the knob's body and marks; everything the ratio knob draws
    canvasWaveColourId  = 0x2000400, ///< the display's three strokes
    switchDotColourId   = 0x2000801  ///< the switch's ring and dot
};

/** The embedded typeface at the framework's default height; only the source of the
    four fonts below. Each font is made on first use and then shared by every editor of
    the process. They are not globals made while the library loads: on Linux the
    framework reads the system's font configuration through its own string pool when a
    typeface is made, and that pool may not exist yet during static initialisation.
    Message thread. */
const juce::Font& embeddedTypeface();

const juce::Font& labelFont(); ///< 12 pt: the name labels under the controls
const juce::Font& valueFont(); ///< 10 pt: the value labels and the tempo
const juce::Font& titleFont(); ///< 13 pt: the title and the preset name
const juce::Font& ratioFont(); ///< 14 pt: the tempo fraction's digits
} // namespace tarrowind
