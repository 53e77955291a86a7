#include "platform/office/layout_process.h"

#include "platform/base/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

static void initLayoutResources()
{
    Q_INIT_RESOURCE(office);
}

namespace q::office {

namespace {

constexpr int startSeconds = 90;
constexpr int convertSeconds = 120;

const QString installHint = QStringLiteral("install the packages libreoffice-writer-nogui and python3-uno");

// The LibreOffice program: QUANDREL_SOFFICE when it is set (an installation elsewhere), else the one on the path
// or in its usual places.
QString sofficeProgram()
{
    if (const QString set = qEnvironmentVariable("QUANDREL_SOFFICE"); !set.isEmpty())
        return QFileInfo(set).isExecutable() ? set : QString();
    for (const char* name : {"soffice", "libreoffice"})
        if (const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name)); !found.isEmpty())
            return found;
    for (const char* path : {"/usr/lib/libreoffice/program/soffice", "/opt/libreoffice/program/soffice"})
        if (QFileInfo(QString::fromLatin1(path)).isExecutable())
            return QString::fromLatin1(path);
    return {};
}

constexpr int probeSeconds = 20; // for all the candidates together

// A Python that can speak to LibreOffice: LibreOffice's own, else the system's with its bridge installed. Each
// candidate is asked to import the bridge, while the windows keep painting; the first that can is kept for the run.
QString bridgePython(const QString& soffice, const std::function<void()>& keepWorking)
{
    static QHash<QString, QString> known;
    if (const auto it = known.constFind(soffice); it != known.constEnd())
        return it.value();
    QStringList candidates, seen;
    const QString programDir = QFileInfo(QFileInfo(soffice).canonicalFilePath()).path();
    for (const QString& c :
        QStringList {programDir + QStringLiteral("/python"), QStringLiteral("/usr/lib/libreoffice/program/python"),
            QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        // Each program once, under the name it was found by (a symbolic link may be what finds its libraries).
        const QString real = QFileInfo(c).canonicalFilePath();
        if (!c.isEmpty() && QFileInfo(c).isExecutable() && !seen.contains(real)) {
            seen.append(real);
            candidates.append(c);
        }
    }
    QElapsedTimer clock;
    clock.start();
    QString chosen;
    for (const QString& c : candidates) {
        QProcess probe;
        probe.start(c, {QStringLiteral("-c"), QStringLiteral("import uno")});
        if (!probe.waitForStarted(5000))
            continue;
        while (probe.state() != QProcess::NotRunning && clock.elapsed() < probeSeconds * 1000) {
            probe.waitForFinished(50);
            if (keepWorking)
                keepWorking();
        }
        if (probe.state() != QProcess::NotRunning) {
            probe.kill();
            probe.waitForFinished(1000);
            break; // the time for all of them is up
        }
        if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) {
            chosen = c;
            break;
        }
    }
    // A probe cut short by the time is asked again on the next use, not remembered as a failure.
    if (!chosen.isEmpty() || clock.elapsed() < probeSeconds * 1000)
        known.insert(soffice, chosen);
    return chosen;
}

QString filterOf(const QString& format)
{
    const QString f = format.toLower();
    if (f == u"pdf")
        return QStringLiteral("writer_pdf_Export");
    if (f == u"docx")
        return QStringLiteral("MS Word 2007 XML");
    if (f == u"doc")
        return QStringLiteral("MS Word 97");
    if (f == u"odt")
        return QStringLiteral("writer8");
    return {};
}

} // namespace

struct LayoutProcess::Impl {
    std::unique_ptr<QTemporaryDir> folder; // the profile and the bridge script, for this run of the program
    std::unique_ptr<QProcess> bridge;
    QByteArray pending; // what the bridge has written and no one has read yet
    std::function<void()> keepWorking;
    bool busy = false;

    void kill()
    {
        if (!bridge)
            return;
#ifdef Q_OS_UNIX
        // The bridge leads a process group of its own, with LibreOffice in it.
        if (const qint64 pid = bridge->processId(); pid > 0)
            ::kill(-pid_t(pid), SIGKILL);
#endif
        bridge->kill();
        bridge->waitForFinished(5000);
        bridge.reset();
        pending.clear();
    }

    // The next line of the bridge, waiting at most the given time while keeping the program at work.
    enum class Read { Line, Ended, TimedOut };
    Read readLine(int seconds, QByteArray& line)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            pending += bridge->readAllStandardOutput();
            if (const qsizetype nl = pending.indexOf('\n'); nl >= 0) {
                line = pending.left(nl);
                pending.remove(0, nl + 1);
                return Read::Line;
            }
            if (bridge->state() == QProcess::NotRunning)
                return Read::Ended;
            if (clock.elapsed() > qint64(seconds) * 1000)
                return Read::TimedOut;
            bridge->waitForReadyRead(50);
            if (keepWorking)
                keepWorking();
        }
    }

    void start()
    {
        const QString soffice = sofficeProgram();
        if (soffice.isEmpty())
            throw Error(QStringLiteral("LibreOffice is not installed: it lays out and converts documents (%1).")
                            .arg(installHint));
        const QString python = bridgePython(soffice, keepWorking);
        if (python.isEmpty())
            throw Error(QStringLiteral("LibreOffice's Python bridge is not installed: documents cannot be laid out "
                                       "or converted (%1).")
                            .arg(installHint));
        if (!folder) {
            folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("quandrel-layout-XXXXXX")));
            if (!folder->isValid())
                throw Error(
                    QStringLiteral("No folder for LibreOffice's profile can be made in %1.").arg(QDir::tempPath()));
            initLayoutResources();
            QFile::copy(
                QStringLiteral(":/quandrel/office/layout_bridge.py"), folder->filePath(QStringLiteral("bridge.py")));
        }
        const QString pipe = QStringLiteral("quandrel-layout-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        bridge = std::make_unique<QProcess>();
        bridge->setProcessChannelMode(QProcess::SeparateChannels);
        bridge->setStandardErrorFile(QProcess::nullDevice());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("svp"));
        env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
        bridge->setProcessEnvironment(env);
#ifdef Q_OS_UNIX
        bridge->setChildProcessModifier([] {
            ::setsid();
#ifdef Q_OS_LINUX
            // The bridge, and with it LibreOffice, ends when this program does, however it ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
        });
#endif
        bridge->start(python,
            {folder->filePath(QStringLiteral("bridge.py")), soffice, folder->filePath(QStringLiteral("profile")),
                pipe});
        if (!bridge->waitForStarted(15000)) {
            const QString why = bridge->errorString();
            bridge.reset();
            throw Error(QStringLiteral("LibreOffice cannot be started: %1.").arg(why));
        }
        QByteArray line;
        switch (readLine(startSeconds, line)) {
        case Read::Line:
            if (line.trimmed() == "ready")
                return;
            kill();
            throw Error(QStringLiteral("LibreOffice cannot be started: %1.")
                            .arg(QString::fromUtf8(line.mid(line.indexOf('\t') + 1)).trimmed()));
        case Read::Ended:
            kill();
            throw Error(QStringLiteral("LibreOffice ended while it started."));
        case Read::TimedOut:
            kill();
            throw Error(QStringLiteral("LibreOffice did not start within %1 seconds.").arg(startSeconds));
        }
    }
};

LayoutProcess::LayoutProcess() : impl_(new Impl)
{
    // Long work keeps the windows painted and takes no other command meanwhile.
    impl_->keepWorking = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

LayoutProcess::~LayoutProcess()
{
    stop();
    delete impl_;
}

LayoutProcess& LayoutProcess::instance()
{
    static LayoutProcess process;
    static const bool ends = [] {
        // LibreOffice goes with the application, before the statics do.
        qAddPostRoutine([] { LayoutProcess::instance().stop(); });
        return true;
    }();
    Q_UNUSED(ends);
    return process;
}

bool LayoutProcess::available()
{
    const QString soffice = sofficeProgram();
    return !soffice.isEmpty() && !bridgePython(soffice, instance().impl_->keepWorking).isEmpty();
}

bool LayoutProcess::busy() const
{
    return impl_->busy;
}

void LayoutProcess::setKeepWorking(std::function<void()> keepWorking)
{
    impl_->keepWorking = std::move(keepWorking);
}

void LayoutProcess::convert(const QString& source, const QString& target, const QString& format)
{
    const QString filter = filterOf(format);
    if (filter.isEmpty())
        throw Error(QStringLiteral("Documents cannot be converted to \"%1\".").arg(format));
    const QString from = QFileInfo(source).absoluteFilePath();
    const QString to = QFileInfo(target).absoluteFilePath();
    const QString name = QFileInfo(source).fileName();
    // One request is one line: a path that could break it is no path of ours.
    for (const QString& p : {from, to})
        if (p.contains(u'\t') || p.contains(u'\n') || p.contains(u'\r'))
            throw Error(QStringLiteral("The path of %1 holds a tab or line break and cannot be converted.").arg(name));
    if (!QFileInfo(from).isFile())
        throw Error(QStringLiteral("The document %1 does not exist.").arg(from));
    if (impl_->busy)
        throw Error(QStringLiteral("Another document is being laid out; try again when it is done."));
    impl_->busy = true;
    const auto done = qScopeGuard([this] { impl_->busy = false; });

    if (!impl_->bridge || impl_->bridge->state() != QProcess::Running) {
        impl_->kill();
        impl_->start();
    }
    QFile::remove(to);
    impl_->bridge->write(("convert\t" + from + u'\t' + to + u'\t' + filter + u'\n').toUtf8());
    QByteArray line;
    switch (impl_->readLine(convertSeconds, line)) {
    case Impl::Read::Line:
        break;
    case Impl::Read::Ended:
        impl_->kill();
        throw Error(QStringLiteral("LibreOffice ended while it converted %1.").arg(name));
    case Impl::Read::TimedOut:
        impl_->kill();
        throw Error(QStringLiteral("LibreOffice took longer than %1 seconds to convert %2 and was stopped.")
                        .arg(convertSeconds)
                        .arg(name));
    }
    if (line.trimmed() != "ok")
        throw Error(QStringLiteral("LibreOffice cannot convert %1: %2.")
                        .arg(name, QString::fromUtf8(line.mid(line.indexOf('\t') + 1)).trimmed()));
    if (!QFileInfo(to).isFile())
        throw Error(QStringLiteral("LibreOffice wrote no %1 from %2.").arg(QFileInfo(to).fileName(), name));
}

void LayoutProcess::stop()
{
    if (!impl_->bridge) {
        impl_->folder.reset();
        return;
    }
    // Closing its input tells the bridge to end LibreOffice and itself.
    impl_->bridge->closeWriteChannel();
    if (!impl_->bridge->waitForFinished(10000))
        impl_->kill();
    impl_->bridge.reset();
    impl_->pending.clear();
    impl_->folder.reset();
}

} // namespace q::office
