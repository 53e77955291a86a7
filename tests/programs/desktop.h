#pragma once
// A desktop of its own for the tests that run the programs as processes: a virtual X display (Xvfb, which picks a
// free display number itself), keystrokes and clicks sent through xdotool, screenshots, and the processes that
// the test starts, with those that they start in turn.
//
// The test process takes in the programs that its programs start detached (a setup program starts quandrel6 and
// ends), so that it can tell how they ended and kill whatever is left. Everything still running when the desktop
// goes is killed, the display last; a test that failed leaves a screenshot of the moment in its output folder.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace q::test {

using namespace std::chrono_literals;

// A top-level window on the display.
struct Window {
    QString id;
    int x = 0, y = 0, width = 0, height = 0;
    qint64 pid = 0; // the process that shows it
};

// How a process ended: by its own exit, with its code, or by a signal.
struct Ending {
    bool exited = false;
    int code = -1;
    int signal = 0;
    bool clean() const { return exited && code == 0; }
    std::string text() const;
};

class Desktop {
public:
    // outputFolder takes the screenshots and the programs' own output.
    explicit Desktop(QString outputFolder);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool running() const { return !display_.isEmpty(); }
    const QString& display() const { return display_; }
    const QString& outputFolder() const { return output_; }

    // Starts a program as a person would: from a folder, with the environment a desktop gives. Its output goes to
    // a file named after it in the output folder. tempFolder stands for the workstation's temporary folder.
    qint64 start(const QString& program, const QString& workingFolder, const QString& tempFolder);

    // The first visible window of that exact title, waited for until it has painted itself; with a test, the
    // first that passes it. On a timeout the test fails with a screenshot.
    using WindowTest = std::function<bool(const Window&)>;
    std::optional<Window> waitForWindow(
        const QString& title, std::chrono::milliseconds timeout = 20s, const WindowTest& test = {});
    std::vector<Window> windows(const QString& title) const;

    // Gives the window the keyboard, as a click into it would.
    void focus(const Window& w);
    // Keys by their X names ("Return", "ctrl+a", "Tab"), one after the other, into the focused window.
    void keys(const QStringList& names);
    void key(const QString& name) { keys({name}); }
    void type(const QString& text);
    // The text of a message box, as its copy key gives it: title, text and buttons between lines of dashes.
    QString messageText(const Window& box);
    // A click at a point of the window, counted from its top left corner.
    void click(const Window& w, int x, int y);

    // The window's picture, saved under the name in the output folder.
    QImage screenshot(const QString& name, const std::optional<Window>& w = std::nullopt);
    // Takes pictures of a window that has just appeared until it shows something; false when it stays blank.
    bool showsSomethingSoon(const QString& name, const Window& w, std::chrono::milliseconds timeout = 10s);
    const QString& lastScreenshot() const { return lastShot_; }

    // Waits for the process to end; nothing when it still runs at the timeout.
    std::optional<Ending> waitForEnd(qint64 pid, std::chrono::milliseconds timeout = 15s);

private:
    // One display server, started and named; nothing when it does not start.
    static std::unique_ptr<QProcess> startServer(const QString& log, QString* number);
    // True once a client reaches the display named in display_ and finds the screen that was asked for.
    bool ownsDisplay() const;
    QImage grab(const QString& path, const std::optional<Window>& w) const;
    QString xdotool(const QStringList& arguments, bool* ok = nullptr) const;
    // The clipboard's text; with `put`, it takes those bytes instead (and gives nothing).
    QString clipboard(const QByteArray* put = nullptr) const;
    void killEverything();
    std::vector<qint64> descendants() const;
    QString fileName(const QString& name) const;

    QString output_;
    QString display_;
    std::unique_ptr<QProcess> xvfb_;
    std::vector<std::unique_ptr<QProcess>> started_;
    int shots_ = 0;
    QString lastShot_;
};

// True when the picture shows something: not one colour, nor a few.
bool showsSomething(const QImage& picture);

} // namespace q::test
