// JUCE 7.0.5 sets and reads window-manager properties (WM_PROTOCOLS, WM_STATE) without
// checking that their names exist. An X server without a window manager (the test
// suite's Xvfb) has never been told those names, so the first alert window ends the
// program with BadAtom. Interning the names a window manager would have interned,
// before JUCE connects, avoids that.

#include <X11/Xlib.h>

#include <initializer_list>

namespace
{
// The connection stays open for the whole run: an X server that loses its last client
// resets and forgets every name.
const Display* const windowManagerNames = []
{
    auto* display = XOpenDisplay (nullptr);
    if (display != nullptr)
        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                                  "_NET_WM_PING" })
            XInternAtom (display, name, False);
    return display;
}();
} // namespace
