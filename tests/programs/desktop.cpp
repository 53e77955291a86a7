#include "programs/desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace q::test {

namespace {

void pause(std::chrono::milliseconds ms)
{
    QThread::msleep(static_cast<unsigned long>(ms.count()));
}

// The parent of a process, from /proc; 0 when it is gone.
qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // pid (name) state ppid ...: the name may hold blanks and brackets, so read from the last ")".
    const QByteArray line = stat.readAll();
    const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return rest.size() > 1 ? rest.at(1).toLongLong() : 0;
}

} // namespace

std::string Ending::text() const
{
    if (exited)
        return "exit code " + std::to_string(code);
    return "signal " + std::to_string(signal);
}

Desktop::Desktop(QString outputFolder) : output_(std::move(outputFolder))
{
    QDir(output_).removeRecursively();
    QDir().mkpath(output_);
    // The programs that ours start detached become our children when their parent ends.
    prctl(PR_SET_CHILD_SUBREAPER, 1);

    // A server whose display does not answer a client with the screen asked for is kept running while the next is
    // started, so that the next picks another number; the rejected ones go once one works.
    std::vector<std::unique_ptr<QProcess>> rejected;
    for (int attempt = 1; attempt <= 8 && display_.isEmpty(); ++attempt) {
        QString number;
        auto server = startServer(fileName(QStringLiteral("xvfb-%1.log").arg(attempt)), &number);
        if (!server)
            break;
        display_ = u':' + number;
        if (ownsDisplay()) {
            xvfb_ = std::move(server);
        } else {
            display_.clear();
            rejected.push_back(std::move(server));
        }
    }
    for (auto& server : rejected) {
        server->terminate();
        server->waitForFinished(5000);
    }
    if (display_.isEmpty())
        ADD_FAILURE() << "no virtual display could be started; see " << output_.toStdString();
}

std::unique_ptr<QProcess> Desktop::startServer(const QString& log, QString* number)
{
    auto server = std::make_unique<QProcess>();
    server->setStandardErrorFile(log);
    // Should the test itself be killed, the display goes with it, and every program on it.
    server->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The server picks a free display and writes its number on the descriptor named, here its output.
    server->start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server->waitForStarted(5000))
        return nullptr;
    QElapsedTimer t;
    t.start();
    QByteArray said;
    while (!said.contains('\n') && t.elapsed() < 10000 && server->state() == QProcess::Running) {
        server->waitForReadyRead(200);
        said += server->readAllStandardOutput();
    }
    *number = QString::fromLatin1(said).trimmed();
    if (number->isEmpty()) {
        server->kill();
        server->waitForFinished(5000);
        return nullptr;
    }
    return server;
}

bool Desktop::ownsDisplay() const
{
    // The number comes as soon as the server has its sockets; a client may have to wait a moment for its screen.
    QElapsedTimer t;
    t.start();
    do {
        bool ok = false;
        if (xdotool({QStringLiteral("getdisplaygeometry")}, &ok).trimmed() == u"1366 768" && ok)
            return true;
        pause(100ms);
    } while (t.elapsed() < 5000);
    return false;
}

Desktop::~Desktop()
{
    if (running() && ::testing::Test::HasFailure())
        screenshot(QStringLiteral("at the end"));
    killEverything();
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

QString Desktop::fileName(const QString& name) const
{
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("-"));
    return output_ + u'/' + safe;
}

qint64 Desktop::start(const QString& program, const QString& workingFolder, const QString& tempFolder)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("TMPDIR"), tempFolder);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QUANDREL_PROMPT_LOG"));
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(workingFolder);
    // A file, not a pipe: what it starts writes there too, and goes on when this program has ended.
    const QString log = fileName(QFileInfo(program).fileName() + QStringLiteral("-%1.log").arg(started_.size()));
    p->setStandardOutputFile(log, QIODevice::Append);
    p->setStandardErrorFile(log, QIODevice::Append);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setProgram(program);
    qint64 pid = 0;
    if (!p->startDetached(&pid)) {
        ADD_FAILURE() << program.toStdString() << " does not start";
        return 0;
    }
    started_.push_back(std::move(p));
    return pid;
}

QString Desktop::xdotool(const QStringList& arguments, bool* ok) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), arguments);
    const bool finished = p.waitForFinished(10000);
    if (!finished)
        p.kill();
    if (ok)
        *ok = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<Window> Desktop::windows(const QString& title) const
{
    std::vector<Window> found;
    if (!running())
        return found;
    // xdotool takes an extended regular expression: only its own special characters are escaped.
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (QStringLiteral(".[](){}*+?|^$\\").contains(c))
            pattern += u'\\';
        pattern += c;
    }
    pattern += u'$';
    const QStringList ids
        = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
              .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        Window w;
        w.id = id.trimmed();
        bool ok = false;
        const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), w.id}, &ok);
        if (!ok)
            continue; // gone meanwhile
        for (const QString& line : shell.split(u'\n', Qt::SkipEmptyParts)) {
            const QString value = line.section(u'=', 1);
            if (line.startsWith(QStringLiteral("X=")))
                w.x = value.toInt();
            else if (line.startsWith(QStringLiteral("Y=")))
                w.y = value.toInt();
            else if (line.startsWith(QStringLiteral("WIDTH=")))
                w.width = value.toInt();
            else if (line.startsWith(QStringLiteral("HEIGHT=")))
                w.height = value.toInt();
        }
        w.pid = xdotool({QStringLiteral("getwindowpid"), w.id}).trimmed().toLongLong();
        found.push_back(w);
    }
    return found;
}

std::optional<Window> Desktop::waitForWindow(
    const QString& title, std::chrono::milliseconds timeout, const WindowTest& test)
{
    QElapsedTimer t;
    t.start();
    do {
        for (const Window& w : windows(title))
            if (!test || test(w)) {
                // Mapped is not yet ready: the window is there for a person once it has painted itself.
                const QString scratch = fileName(QStringLiteral("painted.png"));
                bool painted = false;
                while (!(painted = showsSomething(grab(scratch, w))) && t.elapsed() < timeout.count())
                    pause(100ms);
                QFile::remove(scratch);
                if (painted)
                    return w;
                screenshot(QStringLiteral("unpainted %1").arg(title));
                ADD_FAILURE() << "the window \"" << title.toStdString() << "\" shows nothing within " << timeout.count()
                              << " ms; see " << lastShot_.toStdString();
                return std::nullopt;
            }
        pause(100ms);
    } while (t.elapsed() < timeout.count());
    screenshot(QStringLiteral("no window %1").arg(title));
    ADD_FAILURE() << "no window \"" << title.toStdString() << "\" within " << timeout.count() << " ms; see "
                  << lastShot_.toStdString();
    return std::nullopt;
}

void Desktop::focus(const Window& w)
{
    // No window manager hands out the keyboard here: the window takes it itself, and the pointer rests on it.
    xdotool({QStringLiteral("windowraise"), w.id});
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), w.id});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w.id, QString::number(w.width / 2),
        QString::number(w.height - 4)});
    pause(150ms);
}

void Desktop::keys(const QStringList& names)
{
    QStringList arguments {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
    xdotool(arguments + names);
    pause(100ms);
}

void Desktop::type(const QString& text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    pause(100ms);
}

QString Desktop::clipboard(const QByteArray* put) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), put ? QStringLiteral("-i") : QStringLiteral("-o")});
    if (put) {
        p.write(*put);
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(5000))
        p.kill();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Desktop::messageText(const Window& box)
{
    // The clipboard first holds a mark of its own, so that a box that copies nothing is not read as the text an
    // earlier box left there.
    static const QByteArray mark = QByteArrayLiteral("(nothing copied)");
    clipboard(&mark);
    focus(box);
    key(QStringLiteral("ctrl+c"));
    QElapsedTimer t;
    t.start();
    for (;;) {
        const QString text = clipboard();
        if (text != QString::fromLatin1(mark))
            return text;
        if (t.elapsed() > 3000) {
            ADD_FAILURE() << "the message box " << box.id.toStdString() << " copies no text";
            return {};
        }
        pause(100ms);
    }
}

void Desktop::click(const Window& w, int x, int y)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w.id, QString::number(x), QString::number(y),
        QStringLiteral("click"), QStringLiteral("1")});
    pause(150ms);
}

QImage Desktop::grab(const QString& path, const std::optional<Window>& w) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("import"),
        {QStringLiteral("-window"), w ? w->id : QStringLiteral("root"), QStringLiteral("png:") + path});
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
    }
    return QImage(path);
}

QImage Desktop::screenshot(const QString& name, const std::optional<Window>& w)
{
    if (!running())
        return {};
    lastShot_ = fileName(QStringLiteral("%1-%2.png").arg(++shots_).arg(name));
    return grab(lastShot_, w);
}

bool Desktop::showsSomethingSoon(const QString& name, const Window& w, std::chrono::milliseconds timeout)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (showsSomething(screenshot(name, w)))
            return true;
        if (t.elapsed() > timeout.count())
            return false;
        QFile::remove(lastShot_);
        --shots_;
        pause(250ms);
    }
}

std::optional<Ending> Desktop::waitForEnd(qint64 pid, std::chrono::milliseconds timeout)
{
    // No number at all (a program that did not start, a window that names no process): waitpid would take
    // it for any process of this group.
    if (pid <= 0) {
        ADD_FAILURE() << "no process to wait for";
        return Ending {};
    }
    QElapsedTimer t;
    t.start();
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        if (r == pid) {
            Ending e;
            e.exited = WIFEXITED(status);
            e.code = e.exited ? WEXITSTATUS(status) : -1;
            e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return e;
        }
        if (r < 0)
            return Ending {}; // not ours to wait for, or already reaped
        if (t.elapsed() > timeout.count())
            return std::nullopt;
        pause(50ms);
    }
}

std::vector<qint64> Desktop::descendants() const
{
    // Every process below this one: the programs, those they started, and the display server.
    QSet<qint64> ours {static_cast<qint64>(::getpid())};
    std::vector<qint64> found;
    bool grew = true;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    while (grew) {
        grew = false;
        for (const QString& entry : entries) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number || ours.contains(pid))
                continue;
            if (ours.contains(parentOf(pid))) {
                ours.insert(pid);
                found.push_back(pid);
                grew = true;
            }
        }
    }
    return found;
}

void Desktop::killEverything()
{
    const qint64 server = xvfb_ ? xvfb_->processId() : 0;
    for (qint64 pid : descendants())
        if (pid != server) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
            ::waitpid(static_cast<pid_t>(pid), nullptr, 0);
        }
    if (xvfb_) {
        xvfb_->terminate();
        if (!xvfb_->waitForFinished(5000)) {
            xvfb_->kill();
            xvfb_->waitForFinished(5000);
        }
    }
    display_.clear();
}

bool showsSomething(const QImage& picture)
{
    if (picture.isNull() || picture.width() < 20 || picture.height() < 20)
        return false;
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    return colours.size() >= 16;
}

} // namespace q::test
