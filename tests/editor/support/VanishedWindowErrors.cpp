// The test programs share one X display and run at the same time. JUCE asks the server
// about windows of other programs (the window that has the keyboard focus, for one),
// and such a window may be destroyed between JUCE learning its id and asking about it.
// Outside a standalone application JUCE installs no X error handler of its own, and
// Xlib's default one ends the program for that BadWindow. This handler lets that one
// error pass and leaves every other error to the previous handler.

#include <X11/Xlib.h>

namespace
{
XErrorHandler previousHandler = nullptr;

int ignoreVanishedWindows (Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
        return 0;
    return previousHandler != nullptr ? previousHandler (display, error) : 0;
}

const bool installed = []
{
    previousHandler = XSetErrorHandler (ignoreVanishedWindows);
    return true;
}();
} // namespace
