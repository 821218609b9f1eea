/*
 * Starts an Xvfb server on a display it picks itself, connects to it, and stands in for the window
 * manager and the hand. It finds top-level windows by title, asks them to close, fakes keys,
 * clicks and drags through XTEST, and copies a window's pixels. Programs are forked with a
 * filtered environment and their output sent to a log, and a pipe reports an exec that failed. A
 * reaped child's wait status is kept in status_, so later running(), waitForExit() and stop()
 * calls never wait on it twice. The waits poll every few milliseconds until a deadline made by
 * deadlineAfter.
 */
#include "desktop_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The test's own environment, which testEnvironment filters.
extern char** environ;

namespace jx::test {

namespace {

using Clock = std::chrono::steady_clock;

// The poll interval of the waits below.
void pause(int milliseconds = 25) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Converts the double-based Seconds to clock ticks: Seconds(0.5) gives now plus 500 ms.
Clock::time_point deadlineAfter(Seconds limit) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
}

// A window may go between listing it and asking about it: such errors are no test's concern.
int ignoreXErrors(Display*, XErrorEvent*) {
    // Returning 0 lets the program go on where Xlib's default handler would end it; the
    // VirtualDisplay constructor installs this for the whole process.
    return 0;
}

} // namespace

// ---- Scratch folder ------------------------------------------------------------------------

ScratchFolder::ScratchFolder(const std::string& stem) {
    // The error_code overload keeps a missing temporary folder from throwing; path_ then stays
    // empty.
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / (stem + "-XXXXXX")).string();
    // mkdtemp fills in the six Xs in place and makes the folder with mode 0700; on failure path_
    // stays empty.
    if (!error && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // A folder that was never made has nothing to remove.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::folder(const std::string& name) const {
    const std::string made = path_ + "/" + name;
    std::error_code ignored;
    // Errors are ignored and the path is returned anyway; chmod restricts only the last folder,
    // not those made on the way.
    std::filesystem::create_directories(made, ignored);
    ::chmod(made.c_str(), 0700);
    return made;
}

// ---- Child process -------------------------------------------------------------------------

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, const std::string& logFile,
                           int keepFd) {
    // execvpe takes null-terminated arrays of char*; the strings belong to argv and environment,
    // which outlive the exec.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    // With O_CLOEXEC the originals close at exec, and only the dup2 copies on 0, 1 and 2 survive
    // in the child.
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int output = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Closed by a successful exec; otherwise the child writes why it failed.
    int execFailed[2] = {-1, -1};
    // Any setup failure leaves pid_ at -1: started() is false and the destructor's stop() does
    // nothing.
    if (input < 0 || output < 0 || ::pipe2(execFailed, O_CLOEXEC) != 0) {
        for (const int fd : {input, output, execFailed[0], execFailed[1]})
            if (fd >= 0) ::close(fd);
        return;
    }
    // Taken before the fork so that the child can tell whether its parent ended before prctl took
    // effect.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A test ended by force must not leave its X server or program running.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that is already gone would never send the death signal, so the child gives up
        // with 127.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(input, 0);
        ::dup2(output, 1);
        ::dup2(output, 2);
        // dup2 of a descriptor onto itself does nothing, so a keepFd that is already 3 only has
        // its close-on-exec flag cleared; any other is copied to 3 without that flag.
        if (keepFd == 3)
            ::fcntl(3, F_SETFD, 0);
        else if (keepFd >= 0)
            ::dup2(keepFd, 3);
        ::execvpe(args[0], args.data(), env.data());
        // Reached only when exec failed; errno goes through the write end, which stayed open.
        const int error = errno;
        (void)!::write(execFailed[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(input);
    ::close(output);
    ::close(execFailed[1]);
    // A failed fork (pid < 0) leaves pid_ at -1.
    if (pid > 0) {
        int error = 0;
        ssize_t got = 0;
        do {
            // Blocks until every write end closes. A successful exec closes the child's copy and
            // read returns 0; a failed one first writes its errno. The parent closed its own write
            // end above, or this read would never end.
            got = ::read(execFailed[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        pid_ = pid;
        // pid_ is set before this so that waitForExit can reap the failed child; -1 then makes
        // started() false.
        if (got > 0) {
            // It never ran: reaped at once, and started() says so.
            waitForExit(Seconds(5));
            pid_ = -1;
        }
    }
    ::close(execFailed[0]);
}

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::running() {
    // Once status_ holds a value the child is reaped and its pid is not asked about again.
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    // done == 0 means it still runs.
    if (done == pid_) status_ = status;
    // Any error but an interruption (ECHILD, say) is stored as -1 so the process counts as ended.
    if (done < 0 && errno != EINTR) status_ = -1;
    return !status_;
}

std::optional<int> ChildProcess::waitForExit(Seconds limit) {
    const auto deadline = deadlineAfter(limit);
    // With Seconds(0) running() is asked once; a child that still runs at the deadline gives
    // nullopt.
    while (running() && Clock::now() < deadline)
        pause();
    return status_;
}

void ChildProcess::stop() {
    // Neither a process never started nor one already reaped gets a signal.
    if (!running()) return;
    ::kill(pid_, SIGTERM);
    // Five seconds for SIGTERM; after that SIGKILL, which cannot be caught, and a blocking waitpid
    // reaps it.
    if (waitForExit(Seconds(5))) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) status_ = status;
}

std::string describeWaitStatus(int status) {
    // A child that called exit(3) gives "exit code 3".
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    // Anything else, such as the -1 stored by running(), is shown as the raw number.
    return "wait status " + std::to_string(status);
}

// A file that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> testEnvironment(const std::vector<std::string>& set) {
    // The person's desktop: its display, its session and message buses, its folders, and
    // the platform the other tests choose.
    static const char* const dropped[] = {
        "DISPLAY=",     "WAYLAND_DISPLAY=",
        "XAUTHORITY=",  "SESSION_MANAGER=",
        "DBUS_SESSION", "HOME=",
        "XDG_",         "QT_",
        "DESKTOP_",     "GNOME_",
        "KDE_",         "GTK_",
    };
    // The prefixes ending in "=" drop only that variable; the others drop whole families,
    // DBUS_SESSION_BUS_ADDRESS among them.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool keep = true;
        for (const char* prefix : dropped)
            if (entry.rfind(prefix, 0) == 0) keep = false;
        if (keep) env.push_back(entry);
    }
    // Appended after the filtered ones, so a dropped variable such as HOME can be given a new
    // value here.
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

// ---- Virtual display -----------------------------------------------------------------------

VirtualDisplay::VirtualDisplay(const std::string& logFile, Seconds limit) {
    // One deadline covers both the server's start and the connection to it.
    const auto deadline = deadlineAfter(limit);
    // The server gets ready[1] as its descriptor 3 and writes its display number there.
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        failure_ = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    // The server writes the number of the free display it took into descriptor 3.
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                             "1280x1024x24", "-nolisten", "tcp"},
                    testEnvironment({}), logFile, ready[1]);
    ::close(ready[1]);
    if (!server_->started()) {
        ::close(ready[0]);
        failure_ = "Xvfb could not be started (scripts/deps.sh installs it)";
        return;
    }
    std::string number;
    // Reads until a newline ends the number, until the deadline, or until the server has ended.
    while (number.find('\n') == std::string::npos && Clock::now() < deadline &&
           server_->running()) {
        pollfd p{ready[0], POLLIN, 0};
        // A 50 ms poll, so the deadline and the server's life are checked again before the next
        // read.
        if (::poll(&p, 1, 50) <= 0) continue;
        char buffer[32];
        const ssize_t got = ::read(ready[0], buffer, sizeof buffer);
        // The parent's write end was closed above, so a server that ends makes read return 0 and
        // leave the loop.
        if (got <= 0) break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        failure_ = "Xvfb named no display within " + std::to_string(limit.count()) +
                   " s; its output:\n" + fileText(logFile);
        return;
    }
    // The digits before the first newline: "12\n" gives ":12".
    name_ = ":" + number.substr(0, number.find('\n'));
    XSetErrorHandler(ignoreXErrors);
    // The server may name its display before it takes connections, so the connection is tried
    // again every 25 ms.
    while (!display_ && Clock::now() < deadline) {
        display_ = XOpenDisplay(name_.c_str());
        if (!display_) pause();
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display_) {
        failure_ = "no connection to the X server on " + name_;
    } else if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        failure_ = "the X server on " + name_ + " has no XTEST extension";
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (display_) XCloseDisplay(display_);
}

// Only windows that are IsViewable count, that is mapped with all their ancestors mapped; a window
// gone meanwhile fails XGetWindowAttributes and is skipped.
std::vector<unsigned long> VirtualDisplay::viewableTopLevels() {
    std::vector<unsigned long> windows;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Without a window manager, every top-level window is a child of the root.
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
            windows.push_back(children[i]);
    }
    // XQueryTree allocates the list of children; it is freed here.
    if (children) XFree(children);
    return windows;
}

std::string VirtualDisplay::titleOf(unsigned long window) {
    // The UTF-8 _NET_WM_NAME comes first, up to 1024 32-bit units; the older name from XFetchName
    // is used only when that is empty.
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display_, window, netName, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &data) == Success &&
        data) {
        // Taken only when the property really is 8-bit UTF8_STRING, in which case items counts its
        // bytes.
        if (type == utf8 && format == 8) title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display_, window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

std::vector<std::string> VirtualDisplay::windowTitles() {
    std::vector<std::string> titles;
    // Without a connection the list is empty.
    if (!display_) return titles;
    for (const unsigned long w : viewableTopLevels())
        titles.push_back(titleOf(w));
    return titles;
}

unsigned long VirtualDisplay::waitForWindow(const std::string& title, Seconds limit,
                                            const std::function<bool()>& alive) {
    const auto deadline = deadlineAfter(limit);
    // Windows are searched before alive() is asked, so a window that showed before the program
    // ended is still found.
    while (display_ && Clock::now() < deadline) {
        for (const unsigned long w : viewableTopLevels())
            if (titleOf(w) == title) return w;
        if (!alive()) return 0;
        pause();
    }
    return 0;
}

void VirtualDisplay::closeWindow(unsigned long window) {
    // Zeroed, so the unused fields of the client message are 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // A client that lists WM_DELETE_WINDOW in WM_PROTOCOLS handles this message as a click on its
    // close box.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With NoEventMask the event goes to the client that created the window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

bool VirtualDisplay::waitUntilGone(unsigned long window, Seconds limit) {
    const auto deadline = deadlineAfter(limit);
    while (Clock::now() < deadline) {
        const std::vector<unsigned long> shown = viewableTopLevels();
        // A window that was only unmapped also counts as gone.
        if (std::find(shown.begin(), shown.end(), window) == shown.end()) return true;
        pause();
    }
    return false;
}

void VirtualDisplay::rightClickCorner(unsigned long window) {
    int x = 0, y = 0;
    Window child = 0;
    // Two pixels inside the window, so the click lands in it and not on its border.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 2, 2, &x, &y, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XTestFakeButtonEvent(display_, Button3, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button3, False, CurrentTime);
    XFlush(display_);
}

std::set<unsigned long> VirtualDisplay::popups() {
    std::set<unsigned long> shown;
    for (const unsigned long w : viewableTopLevels()) {
        XWindowAttributes a{};
        // Override-redirect windows bypass the window manager; menus and tool tips use them.
        if (XGetWindowAttributes(display_, w, &a) && a.override_redirect) shown.insert(w);
    }
    return shown;
}

bool VirtualDisplay::waitForNewPopup(const std::set<unsigned long>& before, Seconds limit) {
    const auto deadline = deadlineAfter(limit);
    while (Clock::now() < deadline) {
        for (const unsigned long w : popups())
            if (before.count(w) == 0) return true;
        pause();
    }
    return false;
}

void VirtualDisplay::pressKey(const char* keysym) {
    // A name X does not know yields keycode 0.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

ScreenPoint VirtualDisplay::originOf(unsigned long window) {
    ScreenPoint origin;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &origin.x, &origin.y,
                          &child);
    return origin;
}

WindowPicture VirtualDisplay::picture(unsigned long window) {
    XWindowAttributes a{};
    // A window that is not on show gives the default 0×0 picture.
    if (!XGetWindowAttributes(display_, window, &a) || a.map_state != IsViewable) return {};
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return {};
    // Row by row, at index y * width + x, the order in which WindowPicture::at reads it.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            pixels[static_cast<std::size_t>(y) * a.width + x] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return WindowPicture(a.width, a.height, std::move(pixels));
}

void VirtualDisplay::movePointer(ScreenPoint to) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), to.x, to.y, CurrentTime);
    XFlush(display_);
}

void VirtualDisplay::click(ScreenPoint at, int times) {
    movePointer(at);
    // Gives the move time to arrive before the button goes down.
    pause(50);
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
        XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
        XFlush(display_);
        // A 40 ms gap between clicks keeps them in quick succession.
        pause(40);
    }
}

void VirtualDisplay::dragAlong(const std::vector<ScreenPoint>& path) {
    // An empty path presses nothing.
    if (path.empty()) return;
    movePointer(path.front());
    pause(100);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XFlush(display_);
    pause(100);
    // Steps of a hand at a moderate pace, each given time to arrive: the toolkit starts a
    // drag only once the pointer has moved far enough with the button held, and follows it
    // by its motion.
    constexpr double kStep = kDragStep;
    ScreenPoint from = path.front();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const ScreenPoint to = path[i];
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        // A 100 px move gives ceil(100 / 24) = 5 steps of 20 px, and a 10 px move one step; at s
        // == steps the integer division lands exactly on `to`.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
        for (int s = 1; s <= steps; ++s) {
            movePointer(
                {from.x + (to.x - from.x) * s / steps, from.y + (to.y - from.y) * s / steps});
            pause(12);
        }
        from = to;
        // A pause at each waypoint lets the control under the pointer handle the enter and move
        // events.
        pause(100);
    }
    // Held still before the release so that the last move is handled before the drop.
    pause(150);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XFlush(display_);
}

} // namespace jx::test
