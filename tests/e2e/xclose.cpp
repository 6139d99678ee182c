// Asks a window to close the way a window manager's close button does: a WM_DELETE_WINDOW message.
// Usage: zuno_xclose <window id>  (the display comes from $DISPLAY)
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <window id>\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "cannot open display\n");
        return 1;
    }
    XEvent ev = {};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    ev.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, ev.xclient.window, False, NoEventMask, &ev);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
