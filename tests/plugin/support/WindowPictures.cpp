/*
 * Has the X server keep the component's window in off-screen storage from construction on, and
 * copies that storage into an image for each picture. The redirection lasts only as long as the
 * connection held here, so taking a picture relies on the constructor having set it up. Counting
 * windows needs neither: it walks the window tree from the root over a brief connection of its
 * own.
 */
#include "tests/plugin/support/WindowPictures.h"

#include "tests/plugin/support/OwnDisplayConnection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

#include <unistd.h>

namespace morvane::test
{
namespace
{
bool belongsToThisProcess (Display* display, Window window, Atom pidAtom)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;

    // Xlib hands back 32-bit property items as unsigned long, even where that has 64 bits, hence
    // the cast. A window without the property still gives Success, but with a count of 0.
    const auto found = XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                                           &remaining, &data) == Success
                       && data != nullptr && count == 1
                       && *reinterpret_cast<unsigned long*> (data) == static_cast<unsigned long> (getpid());
    if (data != nullptr)
        XFree (data);
    return found;
}

int countOwnWindowsBelow (Display* display, Window window, Atom pidAtom)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int numChildren = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
        return 0;

    int count = 0;
    // The search goes on below a match, so a marked window holding one marked child adds two. The
    // starting window itself is not tested.
    for (unsigned int i = 0; i < numChildren; ++i)
        count += (belongsToThisProcess (display, children[i], pidAtom) ? 1 : 0)
                 + countOwnWindowsBelow (display, children[i], pidAtom);

    if (children != nullptr)
        XFree (children);

    return count;
}

} // namespace

WindowPictures::WindowPictures (juce::Component& c) : component (c), connection (std::make_unique<OwnDisplayConnection>())
{
    int eventBase = 0, errorBase = 0;
    if (connection->display != nullptr && windowOf (component) != 0
        && XCompositeQueryExtension (connection->display, &eventBase, &errorBase))
    {
        XCompositeRedirectWindow (connection->display, windowOf (component), CompositeRedirectAutomatic);
        // Waiting here puts the redirection in force before the framework, on its own connection,
        // goes on to show the window.
        XSync (connection->display, False);
    }
}

WindowPictures::~WindowPictures() = default;

juce::Image WindowPictures::take()
{
    auto* display = connection->display;
    const auto window = windowOf (component);
    if (display == nullptr || window == 0)
        return {};

    // The server gives a window new storage when it is mapped or resized, so the pixmap is named
    // afresh for each picture.
    const auto pixmap = XCompositeNameWindowPixmap (display, window);
    const auto width = component.getWidth();
    const auto height = component.getHeight();
    auto* pixels = XGetImage (display, pixmap, 0, 0, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);
    XFreePixmap (display, pixmap);

    if (pixels == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, width, height, false);
    // The top byte of a raw pixel may be 0; taken as alpha, it would make 0x00336699 transparent
    // and so black once premultiplied.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) XGetPixel (pixels, x, y)).withAlpha ((juce::uint8) 0xff));

    XDestroyImage (pixels);
    return image;
}

int WindowPictures::countWindowsOfThisProcess()
{
    const OwnDisplayConnection connection;
    auto* display = connection.display;
    if (display == nullptr)
        return 0;

    return countOwnWindowsBelow (display, DefaultRootWindow (display), XInternAtom (display, "_NET_WM_PID", False));
}
} // namespace morvane::test
