// Dropping files on the program's window the way a file manager does: the
// drag-and-drop protocol of X (XDND, version 5) spoken from a small window of
// our own, which owns the drag's selection and hands the files over as a
// text/uri-list when the program asks for them.
#include "XdndDrop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace e2e {
namespace {

// Atom numbers are assigned by each X server, so they are looked up anew on the connection in use
// rather than kept between calls. Passing False to XInternAtom creates a name the server does not
// know yet, so a missing name does not come back as None.
struct Atoms {
    Atom aware, enter, position, status, drop, finished, selection, actionCopy, uriList;
    explicit Atoms(Display* d)
        : aware(XInternAtom(d, "XdndAware", False)),
          enter(XInternAtom(d, "XdndEnter", False)),
          position(XInternAtom(d, "XdndPosition", False)),
          status(XInternAtom(d, "XdndStatus", False)),
          drop(XInternAtom(d, "XdndDrop", False)),
          finished(XInternAtom(d, "XdndFinished", False)),
          selection(XInternAtom(d, "XdndSelection", False)),
          actionCopy(XInternAtom(d, "XdndActionCopy", False)),
          uriList(XInternAtom(d, "text/uri-list", False)) {}
};

// Sends one XDND message as a client message of five 32-bit items, which Xlib takes as longs. With
// an empty event mask the server delivers it to the client that created the target window,
// whatever events that client selected. The flush matters because the caller may go on to wait for
// the answer.
void sendMessage(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = d;
    e.xclient.window = target;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d, target, False, NoEventMask, &e);
    XFlush(d);
}

// Answers selection requests with the list, until `done` holds or the time is up.
bool serveUntil(Display* d, const Atoms& atoms, const std::string& list,
                const std::function<bool(const XEvent&)>& done, std::chrono::milliseconds timeout) {
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        // XNextEvent blocks on an empty queue and would overrun the deadline, so it is called only
        // while XPending reports events.
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == SelectionRequest && e.xselectionrequest.selection == atoms.selection) {
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.display = d;
                reply.xselection.requestor = r.requestor;
                reply.xselection.selection = r.selection;
                reply.xselection.target = r.target;
                reply.xselection.time = r.time;
                // None tells the requestor that the conversion failed. It stays that way for any
                // target other than text/uri-list, so every request gets an answer and the
                // requestor is not left waiting.
                reply.xselection.property = None;
                if (r.target == atoms.uriList && r.property != None) {
                    // The data must be in the requestor's property before the SelectionNotify goes
                    // out, since that event is the signal to read it.
                    XChangeProperty(d, r.requestor, r.property, atoms.uriList, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
                    reply.xselection.property = r.property;
                }
                XSendEvent(d, r.requestor, False, NoEventMask, &reply);
                XFlush(d);
            }
            // Every event is shown to the predicate, selection requests included, after any
            // request has been answered.
            if (done(e)) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

// Runs the whole drag in order: check XdndAware, own the selection, enter, position, wait for the
// status, drop, wait for the finish. Each of the two waits lasts about 10 seconds at most, and the
// first failure decides the returned text.
std::string dropFiles(const std::string& display, unsigned long window, int rootX, int rootY,
                      const std::vector<std::string>& paths) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return "cannot open display " + display;
    const Atoms atoms(d);
    const Window target = static_cast<Window>(window);
    std::string why;

    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // A property that does not exist still returns Success, with zero items, so both conditions
    // are needed to detect a window that takes no drops.
    if (XGetWindowProperty(d, target, atoms.aware, 0, 1, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) != Success ||
        items == 0) {
        why = "the window does not take drops (no XdndAware)";
    }
    if (data) XFree(data);
    if (!why.empty()) {
        XCloseDisplay(d);
        return why;
    }

    const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // Ownership comes before the first message, because the target may ask for the list as soon as
    // it knows of the drag.
    XSetSelectionOwner(d, atoms.selection, source, CurrentTime);
    std::string list;
    for (const std::string& p : paths) list += "file://" + p + "\r\n";

    const long src = static_cast<long>(source);
    // The top byte of the second item carries protocol version 5. Its lowest bit stays clear,
    // which says that the offered types, here just one, are all in the message itself.
    sendMessage(d, target, atoms.enter, src, 5L << 24, static_cast<long>(atoms.uriList), 0, 0);
    // Root coordinates share one item, x in the upper 16 bits and y in the lower: (180, 120) is
    // sent as 180 * 65536 + 120 = 11796600.
    sendMessage(d, target, atoms.position, src, 0, (static_cast<long>(rootX) << 16) | rootY, CurrentTime,
                static_cast<long>(atoms.actionCopy));
    bool accepted = false;
    const bool answered = serveUntil(
        d, atoms, list,
        [&](const XEvent& e) {
            if (e.type != ClientMessage || e.xclient.message_type != atoms.status) return false;
            // Bit 0 of the status tells whether the target would take the drop. A refusal also
            // ends the wait, so it is reported apart from silence.
            accepted = (e.xclient.data.l[1] & 1) != 0;
            return true;
        },
        std::chrono::milliseconds(10000));
    if (!answered) {
        why = "no XdndStatus from the window";
    } else if (!accepted) {
        why = "the window refused the drop";
    } else {
        // The target may fetch the list only now, so the wait for XdndFinished has to go on
        // serving selection requests.
        sendMessage(d, target, atoms.drop, src, 0, CurrentTime, 0, 0);
        const bool finished = serveUntil(
            d, atoms, list,
            [&](const XEvent& e) { return e.type == ClientMessage && e.xclient.message_type == atoms.finished; },
            std::chrono::milliseconds(10000));
        if (!finished) why = "no XdndFinished from the window";
    }
    // The source window owns the selection, so it must outlive both waits.
    XDestroyWindow(d, source);
    XCloseDisplay(d);
    return why;
}

// Adds the window's origin to the point: with the window at (160, 90), the point (20, 30) becomes
// root position (180, 120). The window id is parsed as decimal text.
std::string dropFiles(MazeSession& session, const std::vector<std::string>& paths, int x, int y) {
    const WindowGeometry& g = session.lastGeometry();
    return dropFiles(session.display(), std::strtoul(session.windowId().c_str(), nullptr, 10), g.x + x, g.y + y,
                     paths);
}

}  // namespace e2e
