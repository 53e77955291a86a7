#include "mainwindow/tools/tools_commands.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/program_end.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace q::mainwindow {

QString supportAddress()
{
    return QStringLiteral("support@quandrel.com.au");
}

QString supportMail(int tag, const QString& agencyName)
{
    const QString subject
        = (tag == 1 ? QStringLiteral("Program Suggestion ...(") : QStringLiteral("Please help me ...("))
        + foundation::ProperCase(agencyName) + QLatin1Char(')');
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(supportAddress());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString helpFile(const QString& programDir)
{
    return joinPath(programDir, QStringLiteral("help/index.html"));
}

QString aboutVersion()
{
    return QStringLiteral("Version 6.2.92");
}

namespace {

// The About box's picture: the program's mark on a quiet gradient.
QPixmap aboutPicture(const QSize& size, qreal scale)
{
    QPixmap pm(size * scale);
    pm.setDevicePixelRatio(scale);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
    g.setColorAt(1, QColor(0x2f, 0x8f, 0x9d));
    p.fillRect(QRect(QPoint(), size), g);
    p.setPen(QColor(255, 255, 255, 40));
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(size.width() * 0.55 + i * 28, size.height()), QPointF(size.width() * 0.85 + i * 28, 0));
    QFont title = QApplication::font();
    title.setPointSizeF(title.pointSizeF() * 3.2);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(28, 24, size.width() - 56, size.height() / 2), Qt::AlignLeft | Qt::AlignBottom,
        QStringLiteral("Quandrel 6"));
    QFont line = QApplication::font();
    line.setPointSizeF(line.pointSizeF() * 1.2);
    p.setFont(line);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRect(30, 24 + size.height() / 2 + 6, size.width() - 60, 40), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("Real estate office system"));
    return pm;
}

QString agencyName(MainContext& c)
{
    return c.data.db()
        .scalar(QStringLiteral("SELECT AGENT FROM ") + c.data.db().qualified(c.data.agentIDtable.def())
            + QStringLiteral(" WHERE AGENTID = 0"))
        .toText();
}

// Starts a program of the program folder and ends this one; the pending edits are saved first. A program that
// does not start is reported, and this one goes on.
bool startAndEnd(MainContext& c, const QString& name)
{
    c.data.postPending();
    const QString program = joinPath(c.session.ProgramDir, name);
    if (!ui::prompts().startProgram(program, {}, c.session.ProgramDir)) {
        ui::warn(c.window,
            QStringLiteral("The program \"%1\" could not be started.").arg(QDir::toNativeSeparators(program)));
        return false;
    }
    ui::endProgram(); // at once: no close question, no closing checks
    return true;
}

void backup(MainContext& c)
{
    db::Database& db = c.data.db();
    const QString agentid = db.qualified(c.data.agentIDtable.def());
    const Value before
        = db.scalar(QStringLiteral("SELECT LASTBACK FROM ") + agentid + QStringLiteral(" WHERE AGENTID = 0"));
    c.data.postPending();
    // The date of the backup is recorded before the backup program reads the files, and taken back when it
    // never started.
    db.exec(
        QStringLiteral("UPDATE ") + agentid + QStringLiteral(" SET LASTBACK = ? WHERE AGENTID = 0"), {q::now().date()});
    if (!startAndEnd(c, QStringLiteral("vaultwick")))
        db.exec(QStringLiteral("UPDATE ") + agentid + QStringLiteral(" SET LASTBACK = ? WHERE AGENTID = 0"), {before});
    if (c.data.agentIDtable.isOpen())
        c.data.agentIDtable.refresh();
}

void repair(MainContext& c)
{
    const ui::Answer a = ui::prompts().message(c.window,
        QStringLiteral("Please close down Quandrel on ALL other computers then press Yes to commence repair"),
        ui::Icon::Question, ui::Answer::Yes | ui::Answer::No, ui::Answer::No);
    if (a == ui::Answer::Yes)
        startAndEnd(c, QStringLiteral("repair"));
}

void helpContents(MainContext& c)
{
    const QString file = resolvePath(helpFile(c.session.ProgramDir));
    if (!QFileInfo(file).isFile())
        return; // a missing guide shows nothing
    if (!ui::prompts().openDocument(file))
        ui::warn(c.window,
            QStringLiteral("The user guide %1 could not be opened: no program to show it could be started.")
                .arg(QDir::toNativeSeparators(file)));
}

void howTo(MainContext& c)
{
    const QString folder = resolvePath(joinPath(c.session.NetDrive, QStringLiteral("Howto")));
    const QString file = ui::prompts().openFileName(
        c.window, QStringLiteral("Select a document"), folder, QStringLiteral("Adobe documents (*.pdf)"));
    if (!file.isEmpty())
        ui::prompts().openDocument(file);
}

void keyProperty(MainContext& c, Tproperties& w)
{
    db::Table& p = c.data.propertyTable;
    if (!p.isOpen() || p.isEmpty())
        return;
    c.KeyPropertyID = p.value(QStringLiteral("ID")).toInteger();
    const QString label = foundation::TrimSpaces(p.value(QStringLiteral("NUMBER")).toText()) + QLatin1Char(' ')
        + p.value(QStringLiteral("STREET")).toText();
    QAction* button = w.commands().action(QStringLiteral("TBKeyProp"));
    button->setToolTip(label);
    button->setStatusTip(label);
}

void planDocument(MainContext& c)
{
    db::Table& title = c.data.titleTable;
    const QString pds = title.isOpen() && !title.isEmpty() ? title.value(QStringLiteral("PDS")).toText() : QString();
    // The plan's name stays inside the reports folder, whatever it holds.
    const QString file = resolvePath(joinPath(joinPath(c.session.NetDrive, QStringLiteral("reports")),
        pds.isEmpty() ? QStringLiteral(".pdf") : safeComponent(pds) + QStringLiteral(".pdf")));
    if (QFileInfo(file).isFile())
        ui::prompts().openDocument(file);
    else
        ui::inform(c.window, QStringLiteral("Document does not exist"));
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutForm"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QSize size(520, 300);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(aboutPicture(size, devicePixelRatioF()));
    picture->setFixedSize(size);
    auto* version = new QLabel(aboutVersion(), picture);
    version->setObjectName(QStringLiteral("Version"));
    version->setStyleSheet(QStringLiteral("color: white;"));
    auto* notice = new QLabel(QStringLiteral("Copyright \u00A9 Quandrel Software. All rights reserved."), picture);
    notice->setObjectName(QStringLiteral("Copyright"));
    notice->setStyleSheet(QStringLiteral("color: rgba(255,255,255,200);"));
    version->move(30, size.height() - 64);
    notice->move(30, size.height() - 40);
    version->adjustSize();
    notice->adjustSize();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void installTools(MainContext& c, Tproperties& window)
{
    Commands& k = c.commands;
    k.connectHandler(QStringLiteral("backup1Click"), [&c](const Invocation&) { backup(c); });
    k.connectHandler(QStringLiteral("Repairthedatabase1Click"), [&c](const Invocation&) { repair(c); });
    k.connectHandler(QStringLiteral("Contents1Click"), [&c](const Invocation&) { helpContents(c); });
    k.connectHandler(QStringLiteral("ViewHowToDocuments1Click"), [&c](const Invocation&) { howTo(c); });
    k.connectHandler(QStringLiteral("EmailVellacor"), [&c](const Invocation& i) {
        if (!ui::prompts().openDocument(supportMail(i.tag, agencyName(c))))
            ui::warn(c.window, QStringLiteral("No mail program could be started."));
    });
    k.connectHandler(QStringLiteral("About1Click"), [&c](const Invocation&) {
        TAboutForm about(c.window);
        ui::centreOnScreen(&about);
        ui::prompts().exec(&about);
    });
    k.connectHandler(
        QStringLiteral("BtnKeypropertyClick"), [&c, &window](const Invocation&) { keyProperty(c, window); });
    k.connectHandler(QStringLiteral("BitBtn11Click"), [&c](const Invocation&) { planDocument(c); });
    k.connectHandler(QStringLiteral("ActNavClick"), [&c](const Invocation&) { showActivityCaption(c); });
}

} // namespace q::mainwindow
