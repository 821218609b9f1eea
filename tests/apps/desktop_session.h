#pragma once

// What the start tests need to run a built program as a person does: a scratch folder for
// its home, a virtual X display of its own (the X server picks a free one), the program as a
// child process, and the window manager's part: finding a window by its title, its close
// box, a right click, keys, the pointer's clicks and drags, and what a window shows. Every
// wait is bounded, so that a program that never shows a window or never ends fails its test
// with a message instead of hanging it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

namespace jx::test {

using Seconds = std::chrono::duration<double>;

// A fresh folder in the temporary folder, removed with all it holds when this goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& stem);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }
    // A folder below it, made on the way (private to the user, as a runtime folder must be).
    std::string folder(const std::string& name) const;

private:
    std::string path_;
};

// A program run as a child process with exactly `environment`, its output going to
// `logFile`. One still running when this goes is ended first.
class ChildProcess {
public:
    // `keepFd` is handed to the child as descriptor 3 (-1: none).
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& logFile, int keepFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running();
    // The wait status once it ended within `limit`; nullopt while it still runs.
    std::optional<int> waitForExit(Seconds limit);
    // SIGTERM, and SIGKILL when that is not enough within a few seconds.
    void stop();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// How a wait status reads in a message: "exit code 3", "signal 6".
std::string describeWaitStatus(int status);

// The whole of a text file, for a failure's message.
std::string fileText(const std::string& path);

// The environment a program gets in a test: the test's own with everything of the person's
// desktop session taken out, the given variables set.
std::vector<std::string> testEnvironment(const std::vector<std::string>& set);

struct ScreenPoint {
    int x = 0, y = 0;
};

// What a window shows, as the X server has it at the moment it was taken.
class WindowPicture {
public:
    WindowPicture() = default;
    WindowPicture(int width, int height, std::vector<std::uint32_t> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}
    int width() const { return width_; }
    int height() const { return height_; }
    // 0xRRGGBB; black outside the picture.
    std::uint32_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width_ || y >= height_
                   ? 0
                   : pixels_[static_cast<std::size_t>(y) * width_ + x];
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// An X server on a free display with nothing shown anywhere, and one connection to it.
class VirtualDisplay {
public:
    // Starts the server and waits up to `limit` for it; see ready() and failure().
    VirtualDisplay(const std::string& logFile, Seconds limit);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return display_ != nullptr; }
    const std::string& failure() const { return failure_; }
    // The DISPLAY value of it (":7").
    const std::string& name() const { return name_; }

    // Waits up to `limit` for a viewable top-level window titled exactly `title`; stops early
    // when `alive` turns false. 0 when none came.
    unsigned long waitForWindow(const std::string& title, Seconds limit,
                                const std::function<bool()>& alive);
    // The titles of the viewable top-level windows, for a failure's message.
    std::vector<std::string> windowTitles();

    // What a window manager's close box does: the client message WM_DELETE_WINDOW.
    void closeWindow(unsigned long window);
    // Waits up to `limit` for the window to be no longer on show; false when it still is.
    bool waitUntilGone(unsigned long window, Seconds limit);
    // A click of the right button just inside the window's top-left corner.
    void rightClickCorner(unsigned long window);
    // The override-redirect windows on show (menus, tool tips).
    std::set<unsigned long> popups();
    // Waits up to `limit` for a pop-up that is not among `before`.
    bool waitForNewPopup(const std::set<unsigned long>& before, Seconds limit);
    // Presses and releases the key of an X key-symbol name ("Up", "Return").
    void pressKey(const char* keysym);

    // The screen position of the window's top-left corner inside its border.
    ScreenPoint originOf(unsigned long window);
    // What the window shows now (empty when it is not on show).
    WindowPicture picture(unsigned long window);
    // The left button clicked `times` times in quick succession at a point of the screen.
    void click(ScreenPoint at, int times = 1);
    // The left button pressed at the first point, the pointer carried through the others in
    // steps of at most kDragStep pixels with time between them, as a hand moves it, and
    // released at the last: the events a toolkit needs to start a drag, follow it across
    // windows and drop it. Two points closer than a step are one move.
    static constexpr int kDragStep = 24;
    void dragAlong(const std::vector<ScreenPoint>& path);

private:
    std::vector<unsigned long> viewableTopLevels();
    void movePointer(ScreenPoint to);
    std::string titleOf(unsigned long window);

    std::optional<ChildProcess> server_;
    _XDisplay* display_ = nullptr;
    std::string name_;
    std::string failure_;
};

} // namespace jx::test
