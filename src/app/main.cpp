// quandrel6: one copy per workstation; the start-up window locates and checks the data, then the main window
// takes over.
#include "app/bench_probe.h"
#include "app/folders.h"
#include "foundation/agency.h"
#include "foundation/login/sign_in.h"
#include "foundation/session.h"
#include "foundation/startup/instance.h"
#include "foundation/startup/splash.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_prompts.h"
#include "platform/ui/web_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace q;

namespace {

// QUANDREL_PROMPT_LOG names a file: every message is then written there and answered with its first button, and
// no program is started. The workshop's tests drive the real program so.
class LoggedPrompts : public ui::ScriptedPrompts {
public:
    explicit LoggedPrompts(QString path) : path_(std::move(path)) { }
    ui::Answer message(QWidget* parent, const QString& text, ui::Icon icon, ui::Answers buttons,
        ui::Answer defaultButton, const QString& title) override
    {
        write(QStringLiteral("message: ") + text);
        return ScriptedPrompts::message(parent, text, icon, buttons, defaultButton, title);
    }
    bool startProgram(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        write(QStringLiteral("start: ") + program);
        return ScriptedPrompts::startProgram(program, arguments, folder);
    }

private:
    void write(const QString& line) const
    {
        QFile f(path_);
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((line + u'\n').toUtf8());
    }
    QString path_;
};

} // namespace

int main(int argc, char** argv)
{
    ui::prepareWebEngine();
    ui::Application app(argc, argv, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    // The programs lie side by side in the program folder and start each other from there.
    const QString programDir = foundation::programFolder();

    std::unique_ptr<LoggedPrompts> logged;
    if (const QString log = qEnvironmentVariable("QUANDREL_PROMPT_LOG"); !log.isEmpty())
        logged = std::make_unique<LoggedPrompts>(log);

    foundation::SingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.acquire()) {
        ui::prompts().message(nullptr, QStringLiteral("Quandrel is already active"), ui::Icon::None, ui::Answer::Ok);
        return 0;
    }

    QApplication::setApplicationName(QStringLiteral("Quandrel 6"));

    auto* splash = new foundation::TSplashForm;
    splash->FormCreate(foundation::session(), programDir);
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    if (splash->stopFlag()) {
        delete splash;
        return 0;
    }

    mainwindow::Tproperties properties(foundation::session(), splash, splash);
    bool signedIn = false;
    // No event loop runs yet, so the application's own guard would not see an error of the sign-in.
    ui::guard(
        splash, [&] { signedIn = properties.Formcreate([](QWidget* owner) { return foundation::signIn(owner); }); });
    if (!signedIn) {
        delete splash;
        return 0;
    }
    app::installFolders(properties);
    app::armBenchProbe(properties);
    properties.showMaximized();
    return QApplication::exec();
}
