#include "companions/repair/repair_window.h"

#include "foundation/schema/tables.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/presence.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

#include <optional>

namespace q::repair {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString outcomeText(FileReport::Outcome o)
{
    switch (o) {
    case FileReport::Outcome::Clean:
        return QStringLiteral("No problems found");
    case FileReport::Outcome::Repaired:
        return QStringLiteral("Repaired");
    case FileReport::Outcome::Damaged:
        return QStringLiteral("Still damaged");
    case FileReport::Outcome::Failed:
        return QStringLiteral("Not repaired");
    case FileReport::Outcome::Missing:
        return QStringLiteral("Missing");
    }
    return {};
}

QString outcomeColour(FileReport::Outcome o)
{
    switch (o) {
    case FileReport::Outcome::Clean:
        return QStringLiteral("#2e7d32");
    case FileReport::Outcome::Repaired:
        return QStringLiteral("#b26a00");
    default:
        return QStringLiteral("#c62828");
    }
}

bool isWhole(const FileReport& r)
{
    return r.outcome == FileReport::Outcome::Clean || r.outcome == FileReport::Outcome::Repaired;
}

QString listHtml(const QString& title, const QStringList& lines)
{
    if (lines.isEmpty())
        return {};
    QString html = QStringLiteral("<p style='margin:6px 0 2px 0'><b>%1</b></p><ul style='margin-top:0'>").arg(title);
    for (const QString& l : lines)
        html += QStringLiteral("<li>") + l.toHtmlEscaped() + QStringLiteral("</li>");
    return html + QStringLiteral("</ul>");
}

QString fileHtml(const FileReport& r)
{
    const QLocale locale(QLocale::English, QLocale::Australia);
    QString html = QStringLiteral("<h3 style='margin:14px 0 4px 0'>%1 <span style='color:%2'>&mdash; %3</span></h3>")
                       .arg(r.file.name.toHtmlEscaped(), outcomeColour(r.outcome), outcomeText(r.outcome));
    html += QStringLiteral("<p style='margin:0'>%1</p>").arg(native(r.file.path).toHtmlEscaped());
    if (r.size >= 0) {
        qint64 rows = 0;
        for (const TableCount& t : r.tables)
            rows += std::max<qint64>(t.rows, 0);
        const auto counted = [&](qint64 n, const QString& one, const QString& many) -> QString {
            return locale.toString(n) + u' ' + (n == 1 ? one : many);
        };
        html += QStringLiteral("<p style='margin:2px 0'>%1 KB, %2, %3</p>")
                    .arg(locale.toString((r.size + 1023) / 1024),
                        counted(r.tables.size(), QStringLiteral("table"), QStringLiteral("tables")),
                        counted(rows, QStringLiteral("row"), QStringLiteral("rows")));
    }
    html += listHtml(QStringLiteral("Found"), r.problems);
    html += listHtml(QStringLiteral("Done"), r.actions);
    if (!r.tables.isEmpty()) {
        QStringList cells;
        for (const TableCount& t : r.tables)
            cells.append(
                QStringLiteral("%1&nbsp;(%2)")
                    .arg(t.name.toHtmlEscaped(), t.rows < 0 ? QStringLiteral("unreadable") : locale.toString(t.rows)));
        html += QStringLiteral("<p style='margin:4px 0; color:#555'>Tables: ") + cells.join(QStringLiteral(", "))
            + QStringLiteral("</p>");
    }
    return html;
}

} // namespace

RepairWindow::RepairWindow(QString programDir, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)),
      localDataDir_(resolvePath(joinPath(programDir_, QStringLiteral("Local Data")))), dataFolder_(new QLabel),
      status_(new QLabel), progress_(new QProgressBar), report_(new QTextBrowser),
      start_(
          new QPushButton(ui::themeIcon(QStringLiteral("tools-check-spelling")), QStringLiteral("Check and repair"))),
      close_(new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("RepairWindow"));
    setWindowTitle(QStringLiteral("Quandrel repair"));
    dataFolder_->setObjectName(QStringLiteral("DataFolder"));
    dataFolder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setObjectName(QStringLiteral("Status"));
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setTextVisible(false);
    report_->setObjectName(QStringLiteral("Report"));
    report_->setOpenLinks(false);
    start_->setObjectName(QStringLiteral("Start"));
    start_->setDefault(true);
    close_->setObjectName(QStringLiteral("Close"));
    connect(start_, &QPushButton::clicked, this, &RepairWindow::run);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    ui::setLayout(this,
        ui::Column {
            ui::banner(QStringLiteral("Quandrel repair"),
                QStringLiteral(
                    "Copies each of the agency's databases, checks it, rebuilds its indexes and repairs what it can.")),
            ui::Form {{QStringLiteral("Data folder"), dataFolder_}}, report_, ui::Row {status_, progress_},
            ui::Buttons {start_, close_}});
    setMinimumSize(640, 520);

    try {
        const foundation::DataRoot root = findDataRoot();
        dataFolder_->setText(native(root.root()));
        report_->setHtml(QStringLiteral("<p>Close Quandrel on every computer that uses this data folder, then press "
                                        "<b>Check and repair</b>.</p><p>A copy of each database is written first, "
                                        "into a new folder in <i>%1</i>; a damaged file is kept there as it was.</p>")
                             .arg(native(root.path(QStringLiteral("backup"))).toHtmlEscaped()));
    } catch (const Error& e) {
        dataFolder_->setText(QStringLiteral("(not found)"));
        report_->setHtml(QStringLiteral("<p>") + e.message().toHtmlEscaped() + QStringLiteral("</p>"));
    }
}

foundation::DataRoot RepairWindow::findDataRoot() const
{
    const QString netspec = resolvePath(joinPath(localDataDir_, QStringLiteral("netspec.dat")));
    if (!QFileInfo(netspec).isFile())
        throw Error(QStringLiteral("This computer has not been set up: %1 is missing. Run the network setup first.")
                        .arg(native(netspec)));
    // Read only: the file is copied before anything is written to it, as every other database is.
    Value drive;
    try {
        auto local = db::Database::open({{QStringLiteral("main"), netspec}}, foundation::catalogue(),
            {{QStringLiteral("NET"), QStringLiteral("main")}}, db::Database::Mode::ReadOnly);
        drive = local->scalar(QStringLiteral("SELECT \"Netdrive\" FROM netspec ORDER BY rowid LIMIT 1"));
    } catch (const db::DbError& e) {
        throw Error(QStringLiteral("The settings of this computer could not be read, so the data folder is not "
                                   "known: %1")
                        .arg(e.message()));
    }
    const QString netDrive = upperAscii(trimBlanks(drive.toText()));
    if (netDrive.isEmpty())
        throw Error(QStringLiteral("This computer's settings name no data folder. Run the network setup first."));
    foundation::DataRoot root(netDrive);
    if (!QFileInfo(root.mainFile()).isFile())
        throw Error(QStringLiteral("The data folder %1 that this computer uses could not be found, or holds no "
                                   "data/property.dat. Check that the data drive is available.")
                        .arg(native(netDrive)));
    return root;
}

bool RepairWindow::takeData(db::Presence& presence, const foundation::DataRoot& root)
{
    while (!presence.takeAlone()) {
        const ui::Answer a = ui::prompts().message(this,
            QStringLiteral("Quandrel is open on another computer that uses the data in %1. Close it there first.\n\n"
                           "Press Yes to try again, or No to stop.")
                .arg(native(root.root())),
            ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No, ui::Answer::Yes);
        if (a != ui::Answer::Yes)
            return false;
    }
    return true;
}

bool RepairWindow::run()
{
    if (working_)
        return false;
    reports_.clear();
    copyFolder_.clear();
    std::optional<foundation::DataRoot> root;
    try {
        root = findDataRoot();
        dataFolder_->setText(native(root->root()));
    } catch (const Error& e) {
        report_->setHtml(
            QStringLiteral("<p>Nothing was checked. ") + e.message().toHtmlEscaped() + QStringLiteral("</p>"));
        ui::showError(this, e.message());
        return false;
    }

    db::Presence presence(root->presenceFile());
    bool alone = false;
    if (!ui::guard(this, [&] { alone = takeData(presence, *root); }) || !alone) {
        report_->setHtml(QStringLiteral("<p>Nothing was checked: Quandrel is open on another computer that uses "
                                        "this data, or the data could not be taken for the repair.</p>"));
        status_->clear();
        return false;
    }

    setWorking(true);
    // However the work ends, the window takes commands again.
    struct Done {
        RepairWindow* w;
        ~Done()
        {
            if (w->working_)
                w->setWorking(false);
        }
    } done {this};
    copyFolder_ = copyFolderFor(*root, q::now());
    const QList<DatabaseFile> files = databaseFiles(*root, localDataDir_);
    progress_->setRange(0, static_cast<int>(files.size()));
    progress_->setValue(0);
    for (const DatabaseFile& f : files) {
        reports_.append(checkAndRepair(f, copyFolder_, [this](const QString& doing) { showProgress(doing); }));
        progress_->setValue(static_cast<int>(reports_.size()));
        showReport(QStringLiteral("Checking ..."));
    }
    presence.leave();

    QStringList notWhole, repaired;
    for (const FileReport& r : std::as_const(reports_)) {
        if (!isWhole(r))
            notWhole.append(QStringLiteral("%1: %2").arg(r.file.name, outcomeText(r.outcome)));
        else if (r.outcome == FileReport::Outcome::Repaired)
            repaired.append(r.file.name);
    }
    const QString copies = native(copyFolder_);
    QString summary;
    if (!notWhole.isEmpty())
        summary = QStringLiteral("Not every database could be repaired:\n\n%1\n\nThe report says why. The copies made "
                                 "before any change are in %2.")
                      .arg(notWhole.join(u'\n'), copies);
    else if (!repaired.isEmpty())
        summary = QStringLiteral("Problems were found and repaired in %1. The copies made before the repair are in %2.")
                      .arg(repaired.join(QStringLiteral(", ")), copies);
    else
        summary = QStringLiteral("No problems were found. A copy of each database is in %1.").arg(copies);
    showReport(summary);
    status_->setText(QStringLiteral("Finished."));
    setWorking(false);
    close_->setDefault(true);
    close_->setFocus();

    if (!notWhole.isEmpty())
        ui::showError(this, summary);
    else if (!repaired.isEmpty())
        ui::warn(this, summary);
    else
        ui::inform(this, summary);
    return notWhole.isEmpty();
}

void RepairWindow::showProgress(const QString& doing)
{
    // Often enough to keep the window painted; user input waits, so that no other command starts meanwhile.
    if (sincePaint_.isValid() && sincePaint_.elapsed() < 50)
        return;
    sincePaint_.start();
    if (!doing.isEmpty())
        status_->setText(doing);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void RepairWindow::showReport(const QString& summary)
{
    QString html = QStringLiteral("<p><b>") + summary.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))
        + QStringLiteral("</b></p>");
    for (const FileReport& r : std::as_const(reports_))
        html += fileHtml(r);
    report_->setHtml(html);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void RepairWindow::setWorking(bool working)
{
    working_ = working;
    start_->setEnabled(!working);
    close_->setEnabled(!working);
    if (working)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void RepairWindow::closeEvent(QCloseEvent* event)
{
    if (working_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void RepairWindow::reject()
{
    if (!working_)
        QDialog::reject();
}

} // namespace q::repair
