#include "data_exchange/download/download_window.h"

#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/placement.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <exception>

namespace q::data_exchange {

DownloadWindow::DownloadWindow(mainwindow::MainContext& c, DownloadShape shape, QWidget* parent)
    : QDialog(parent), c_(c), shape_(std::move(shape)), heading_(new QLabel(shape_.heading)),
      load_(new QPushButton(ui::themeIcon(QStringLiteral("document-import")), shape_.loadCaption)),
      progressBar_(new QProgressBar), statusBar_(new QStatusBar), status_(new QLabel), count_(new QLabel)
{
    setObjectName(shape_.objectName);
    setWindowTitle(shape_.caption);
    heading_->setObjectName(shape_.headingName);
    QFont big = heading_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    heading_->setFont(big);

    auto* strip = new QLabel;
    strip->setObjectName(QStringLiteral("Image1"));
    strip->setPixmap(ui::themeIcon(QStringLiteral("folder-download")).pixmap(64, 64));
    strip->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    strip->setMinimumWidth(80);

    if (shape_.suburbs) {
        suburbs_ = new QLineEdit;
        suburbs_->setObjectName(shape_.suburbsName);
        suburbs_->setMinimumWidth(320);
        suburbsLabel_ = new QLabel(shape_.suburbsLabel);
        suburbsLabel_->setObjectName(QStringLiteral("Label1"));
        suburbsLabel_->setBuddy(suburbs_);
    }
    if (shape_.startDate) {
        startDate_ = new ui::DateBox;
        startDate_->setObjectName(shape_.startDateName);
        ui::offerCalendar(startDate_);
        startLabel_ = new QLabel(QStringLiteral("Start date"));
        startLabel_->setObjectName(QStringLiteral("Label2"));
        startLabel_->setBuddy(startDate_);
    }
    if (shape_.replaceAddresses) {
        replace_ = new QCheckBox(QStringLiteral("Replace street addresses"));
        replace_->setObjectName(QStringLiteral("Modaddress"));
    }

    load_->setObjectName(shape_.loadName);
    load_->setDefault(true);
    connect(load_, &QPushButton::clicked, this, [this] { runLoad(); });
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar_->setSizeGripEnabled(false);
    status_->setObjectName(QStringLiteral("StatusPanel0"));
    count_->setObjectName(QStringLiteral("StatusPanel1"));
    statusBar_->addWidget(status_, 1);
    statusBar_->addPermanentWidget(count_);

    auto* inputs = new QWidget;
    auto* grid = new QGridLayout(inputs);
    inputs_ = grid;
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    if (suburbs_) {
        grid->addWidget(suburbsLabel_, row, 0);
        grid->addWidget(suburbs_, row++, 1);
    }
    if (startDate_) {
        grid->addWidget(startLabel_, row, 0);
        grid->addWidget(startDate_, row++, 1, Qt::AlignLeft);
    }
    if (replace_)
        grid->addWidget(replace_, row++, 1);
    grid->setColumnStretch(1, 1);

    auto* body = new QWidget;
    ui::setLayout(body,
        ui::Column {heading_, ui::Spacing {8}, inputs, ui::Stretch {}, progressBar_, ui::Row {ui::Stretch {}, load_}});
    auto* top = new QWidget;
    ui::setLayout(top, ui::Row {strip, body});
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    top->layout()->setContentsMargins(12, 12, 12, 12);
    whole->addWidget(top, 1);
    whole->addWidget(statusBar_);
    // On the body, not the window: a minimum of the window's own would stop its layout from growing it for the
    // parts a feed adds (the record panel), which were then squeezed into the frame's width.
    top->setMinimumWidth(520);
}

QString DownloadWindow::suburbList() const
{
    return suburbs_ ? suburbs_->text() : QString();
}

void DownloadWindow::setSuburbList(const QString& list)
{
    if (suburbs_)
        suburbs_->setText(list);
}

QDate DownloadWindow::startDate() const
{
    return startDate_ ? startDate_->date() : QDate();
}

void DownloadWindow::setStartDate(const QDate& date)
{
    if (startDate_)
        startDate_->setDate(date);
}

void DownloadWindow::setStartDateShown(bool shown)
{
    if (startDate_) {
        startDate_->setVisible(shown);
        startLabel_->setVisible(shown);
    }
}

bool DownloadWindow::replaceAddresses() const
{
    return replace_ && replace_->isChecked();
}

void DownloadWindow::importPickedFile(const std::function<bool(const QString& path)>& import)
{
    QString path;
    {
        ui::ArrowWhileAsking arrow;
        path = ui::prompts().openFileName(
            this, QStringLiteral("Select the QORVA file"), resolvePath(c_.session.NetDrive), {});
    }
    if (path.isEmpty()) {
        // Nothing was imported, so there is nothing to report.
        setUnattended(true);
        return;
    }
    if (!import(path)) {
        ui::ArrowWhileAsking arrow;
        ui::warn(
            this, QStringLiteral("The file could not be copied. Please copy the file to you C drive and try again."));
        setUnattended(true);
    }
}

void DownloadWindow::addInput(QWidget* input)
{
    inputs_->addWidget(input, inputs_->rowCount(), 0, 1, 2);
    ownInputs_.append(input);
}

void DownloadWindow::setHeading(const QString& text)
{
    heading_->setText(text);
}

void DownloadWindow::showStatus(const QString& text)
{
    status_->setText(text);
}

FeedProgress DownloadWindow::progress()
{
    FeedProgress p;
    p.status = [this](const QString& text) {
        showStatus(text);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    p.setRange = [this](int records) {
        progressBar_->setRange(0, std::max(records, 1));
        progressBar_->setValue(0);
        count_->clear();
    };
    int painted = 0;
    p.step = [this, painted](const QString& record) mutable {
        progressBar_->setValue(std::min(progressBar_->value() + 1, progressBar_->maximum()));
        // Painting every record would cost more than the record; a few times a second is enough to see.
        if (++painted % 50 == 0) {
            showStatus(record);
            count_->setText(QString::number(progressBar_->value()));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    return p;
}

void DownloadWindow::addAboveStatusBar(QWidget* widget, Qt::Alignment alignment)
{
    auto* whole = static_cast<QVBoxLayout*>(layout());
    whole->insertWidget(whole->count() - 1, widget, 0, alignment);
}

void DownloadWindow::loadSuburbs(FeedRun& run,
    const std::function<bool(const QString& suburb, FeedRun& run, const FeedProgress& progress)>& loadSuburb,
    const std::function<void()>& finish)
{
    FeedState& state = feedState();
    state.DataImported = false;
    const FeedProgress shown = progress();
    struct Finish {
        const std::function<void()>& finish;
        FeedState& state;
        bool read = false;
        ~Finish()
        {
            finish();
            state.DataImported = read;
        }
    } guard {finish, state};
    for (const QString& suburb : suburbItems(suburbList()))
        guard.read = loadSuburb(suburb, run, shown) || guard.read;
}

void DownloadWindow::runLoad()
{
    if (running_)
        return;
    running_ = true;
    for (QWidget* w :
        {static_cast<QWidget*>(suburbs_), static_cast<QWidget*>(suburbsLabel_), static_cast<QWidget*>(startDate_),
            static_cast<QWidget*>(startLabel_), static_cast<QWidget*>(replace_), static_cast<QWidget*>(load_)})
        if (w)
            w->hide();
    for (QWidget* w : ownInputs_)
        w->hide();
    run_ = {};
    escaped_.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        load(run_);
    } catch (const std::exception& e) {
        escaped_ = messageOf(e);
        run_.stopped = escaped_;
    }
    QApplication::restoreOverrideCursor();
    running_ = false;
    showStatus(QString());
    if (!unattended_)
        ui::prompts().message(this, run_.summary(), run_.ok() ? ui::Icon::Information : ui::Icon::Warning,
            ui::Answer::Ok, ui::Answer::Ok);
    accept();
}

void DownloadWindow::reject()
{
    // A run ends by itself; closing meanwhile would leave its request half read.
    if (!running_)
        QDialog::reject();
}

void DownloadWindow::closeEvent(QCloseEvent* event)
{
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void showDownloadWindow(mainwindow::MainContext& c, DownloadWindow& window)
{
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
}

} // namespace q::data_exchange
