/*
 * Turns a point in a component's window into synthetic X events for the deepest window under it.
 * Clicking and hovering look that window up anew, build the event in its coordinates, send it over
 * a connection apart from the framework's and wait for the server. The query makes the same
 * look-up but only reads the window's attributes. Without a display or a window, the answer is
 * false and nothing is sent.
 */
#include "tests/plugin/support/WindowPointer.h"

#include "tests/plugin/support/OwnDisplayConnection.h"

namespace morvane::test
{
namespace
{
struct Target
{
    Window window = None;
    juce::Point<int> position; // in the window's coordinates
    int depth = 0;             // how many windows below the starting one
};

/** The deepest mapped window below window that holds the point. */
Target deepestWindowAt (Display* display, Window window, juce::Point<int> position)
{
    Target target { window, position, 0 };
    Window child = None;
    // Translating from the window to itself leaves the point as it is; the call is made for the
    // child it reports under the point.
    XTranslateCoordinates (display, window, window, position.x, position.y, &target.position.x, &target.position.y, &child);

    // Each pass goes one level down: a point at (50, 40) over a borderless child placed at (10,
    // 20) becomes (40, 20) at depth 1. The loop ends when no mapped child holds the point.
    while (child != None)
    {
        Window next = None;
        juce::Point<int> inChild;
        XTranslateCoordinates (display, target.window, child, target.position.x, target.position.y, &inChild.x, &inChild.y,
                               &next);
        target = { child, inChild, target.depth + 1 };
        child = next;
    }

    return target;
}

/** The fields that the server fills in alike for button and motion events. */
template <typename PointerEvent>
void fillIn (PointerEvent& event, Display* display, const Target& target, int type, unsigned int state)
{
    const auto root = DefaultRootWindow (display);
    Window unused = None;
    XTranslateCoordinates (display, target.window, root, target.position.x, target.position.y, &event.x_root,
                           &event.y_root, &unused);

    event.type = type;
    event.display = display;
    event.window = target.window;
    event.root = root;
    event.subwindow = None;
    event.time = CurrentTime;
    event.x = target.position.x;
    event.y = target.position.y;
    event.state = state;
    event.same_screen = True;
}

XEvent pointerEvent (Display* display, const Target& target, int type, unsigned int state)
{
    XEvent event {};
    if (type == MotionNotify)
    {
        fillIn (event.xmotion, display, target, type, state);
        event.xmotion.is_hint = NotifyNormal;
    }
    else
    {
        fillIn (event.xbutton, display, target, type, state);
        event.xbutton.button = Button1;
    }
    return event;
}

bool send (Display* display, const Target& target, int type, long mask, unsigned int state)
{
    auto event = pointerEvent (display, target, type, state);
    const auto propagate = True;
    // A nonzero result means the event could be encoded for sending, not that a window took it.
    return XSendEvent (display, target.window, propagate, mask, &event) != 0;
}
} // namespace

WindowPointer::WindowPointer (juce::Component& c) : component (c), connection (std::make_unique<OwnDisplayConnection>()) {}

WindowPointer::~WindowPointer() = default;

bool WindowPointer::innerWindowTakesClicksAt (juce::Point<int> position) const
{
    const auto window = windowOf (component);
    if (connection->display == nullptr || window == None)
        return false;

    const auto target = deepestWindowAt (connection->display, window, position);
    XWindowAttributes attributes {};
    // Depth 0 is the component's own window. The mask joins what all clients have selected on the
    // window, so a selection made over another connection counts too.
    return target.depth > 0 && XGetWindowAttributes (connection->display, target.window, &attributes) != 0
           && (attributes.all_event_masks & ButtonPressMask) != 0;
}

bool WindowPointer::click (juce::Point<int> position)
{
    const auto window = windowOf (component);
    if (connection->display == nullptr || window == None)
        return false;

    // Looked up once, so that press and release go to the same window.
    const auto target = deepestWindowAt (connection->display, window, position);
    // The state tells which buttons were down just before the event: none at the press, the left
    // one at the release.
    const auto sent = send (connection->display, target, ButtonPress, ButtonPressMask, 0)
                      && send (connection->display, target, ButtonRelease, ButtonReleaseMask, Button1Mask);
    // Sends what is queued and waits until the server has handled it; the receiver still has to
    // run its own event loop before it reacts.
    XSync (connection->display, False);
    return sent;
}

bool WindowPointer::hover (juce::Point<int> position)
{
    const auto window = windowOf (component);
    if (connection->display == nullptr || window == None)
        return false;

    const auto sent = send (connection->display, deepestWindowAt (connection->display, window, position), MotionNotify,
                            PointerMotionMask, 0);
    XSync (connection->display, False);
    return sent;
}
} // namespace morvane::test
