#include "tests/support/TestDisplay.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <initializer_list>

namespace
{
// A protocol error about another program's window (it went away between the query and
// the answer) says nothing about this program. It is reported, so that a test that
// fails afterwards shows it, and the program carries on; the failed request just
// returns nothing.
//
// A lost connection is left to Xlib's own I/O error handling, which ends the program:
// Xlib exits as soon as any I/O handler returns, and without its display the program
// could not go on anyway.
int reportAndContinue (Display* display, XErrorEvent* error)
{
    char text[128] = {};
    XGetErrorText (display, error->error_code, text, sizeof (text));
    std::fprintf (stderr, "Ignored X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
                  error->minor_code, error->resourceid);
    return 0;
}

// JUCE 7.0.5 sets and reads window-manager properties (WM_PROTOCOLS, WM_STATE) without
// checking that their names exist. An X server without a window manager has never
// been told those names, so the first alert window would fail with BadAtom. Interning
// the names that a window manager would have interned avoids that. The connection
// stays open for the whole run: an X server that loses its last client resets and
// forgets every name.
Display* registerWindowManagerNames()
{
    auto* display = XOpenDisplay (nullptr);
    if (display != nullptr)
        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                                  "_NET_WM_PING" })
            XInternAtom (display, name, False);
    return display;
}
} // namespace

namespace morvane::test
{
void prepareTestDisplay()
{
    static const Display* const windowManagerNames = []
    {
        // Before any other Xlib call of the program, as Xlib requires.
        XInitThreads();
        XSetErrorHandler (reportAndContinue);
        return registerWindowManagerNames();
    }();

    static_cast<void> (windowManagerNames);
}
} // namespace morvane::test
