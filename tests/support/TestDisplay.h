#pragma once

namespace morvane::test
{
/** Makes the virtual X server that a test run shares safe for this program's windows.

    The framework prepares Xlib only for a standalone application, never for a program
    that just links it, such as a test or a host loading a plug-in. Without that, many
    programs opening windows side by side on one server fail at random: Xlib's default
    handler ends the program on any protocol error, for example when a window of
    another program vanishes while the framework walks the window tree. This installs
    a handler that reports such errors and carries on, turns on Xlib's thread support
    for the framework's display locks, and registers the window-manager names that a
    server without a window manager lacks.

    Call it first thing in main, before the framework connects to the display. The test
    main does; a program with a main of its own links morvane_test_display (see
    TestDisplay.cmake). Calling it again does nothing. Without a display it only
    installs the handler.
*/
void prepareTestDisplay();
} // namespace morvane::test
