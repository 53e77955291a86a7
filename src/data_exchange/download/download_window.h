#pragma once
// The frame of the download windows: the heading, the suburbs to load, a start date and "Replace street
// addresses" where the download has them, the Load button, the progress bar and the status bar.
//
// The button (or the scheduled update, in code) hides the inputs and runs the download's load(), which works
// through its suburbs on the window thread: the window keeps painting while a request waits, and takes no other
// input. At the end the window says what the run did (records merged, records and requests that failed, an error
// that stopped it, the warnings) and closes; a run without a person (the scheduled update, the whole-database build)
// shows nothing and leaves the summary to its caller.
#include "data_exchange/feeds/feed_run.h"

#include <QDate>
#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace q::ui {
class DateBox;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::data_exchange {

// What a download window shows.
struct DownloadShape {
    QString objectName;
    QString caption;
    QString heading;
    QString headingName = QStringLiteral("Header");
    // The suburb box, when the download asks for suburbs.
    bool suburbs = true;
    QString suburbsLabel = QStringLiteral("Suburbs");
    QString suburbsName = QStringLiteral("edit1");
    // The start-date picker, when the download asks for a period.
    bool startDate = false;
    QString startDateName = QStringLiteral("StartDate");
    // "Replace street addresses", when the download may overwrite a matched property's address.
    bool replaceAddresses = false;
    QString loadCaption = QStringLiteral("Load data");
    QString loadName = QStringLiteral("BtnLoadData");
};

class DownloadWindow : public QDialog {
    Q_OBJECT
public:
    DownloadWindow(mainwindow::MainContext& c, DownloadShape shape, QWidget* parent);

    mainwindow::MainContext& context() const { return c_; }

    QString suburbList() const;
    void setSuburbList(const QString& list);
    QDate startDate() const;
    void setStartDate(const QDate& date);
    void setStartDateShown(bool shown);
    bool replaceAddresses() const;
    void setHeading(const QString& text);

    // A run that nobody watches: no message at its end.
    void setUnattended(bool unattended) { unattended_ = unattended; }
    bool unattended() const { return unattended_; }

    // The button's click: hides the inputs, runs load() and ends the run. When the scheduled update calls it, the
    // whole run has ended when it returns.
    void runLoad();
    // The tally of the last run.
    const FeedRun& lastRun() const { return run_; }
    // The error that escaped load() and ended the last run (the run's `stopped`); empty when the run came to its
    // end. A caller that drives several downloads stops at such an error.
    const QString& escapedError() const { return escaped_; }

    // The progress shown by the window, for load() to hand on.
    FeedProgress progress();

    // A feed's own part of the window (a record panel, photo boxes), between the inputs and the status bar.
    void addAboveStatusBar(QWidget* widget, Qt::Alignment alignment = {});

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    // For a window that imports a file the person picks: the file dialog "Select the QORVA file" in the data root,
    // then `import` of the path picked. A cancelled dialog imports nothing and the window closes without a word;
    // when `import` answers false (the file could not be read, or its copy not written) the window says so instead
    // of a summary.
    void importPickedFile(const std::function<bool(const QString& path)>& import);
    // Adds an input of the download's own (a choice) below the frame's; it is hidden with them when the run starts.
    void addInput(QWidget* input);
    // The download's own work. Failures that end a request go into the run; an error thrown here ends the run
    // and is shown in its summary (or, unattended, left to the caller), apart from the requests that failed.
    virtual void load(FeedRun& run) = 0;

    // For load(): the suburbs typed, one after the other, through `loadSuburb` (true when the suburb's answer was
    // read) with the window's progress. `DataImported` is cleared first and at the end says whether any answer was
    // read, also when an error ends the run part-way; `finish` runs whatever happens.
    void loadSuburbs(FeedRun& run,
        const std::function<bool(const QString& suburb, FeedRun& run, const FeedProgress& progress)>& loadSuburb,
        const std::function<void()>& finish);
    // The same for a headless download with loadSuburb(suburb, run, progress) and finish(); `afterwards` runs
    // after its finish().
    template <class Download>
    void loadSuburbs(FeedRun& run, Download& download, const std::function<void()>& afterwards = {})
    {
        loadSuburbs(
            run,
            [&](const QString& suburb, FeedRun& tally, const FeedProgress& shown) {
                return download.loadSuburb(suburb, tally, shown);
            },
            [&] {
                download.finish();
                if (afterwards)
                    afterwards();
            });
    }

private:
    void showStatus(const QString& text);

    mainwindow::MainContext& c_;
    DownloadShape shape_;
    QLabel* heading_;
    QLabel* suburbsLabel_ = nullptr;
    QLineEdit* suburbs_ = nullptr;
    QLabel* startLabel_ = nullptr;
    ui::DateBox* startDate_ = nullptr;
    QCheckBox* replace_ = nullptr;
    QGridLayout* inputs_;
    QList<QWidget*> ownInputs_;
    QPushButton* load_;
    QProgressBar* progressBar_;
    QStatusBar* statusBar_;
    QLabel* status_;
    QLabel* count_;
    bool unattended_ = false;
    bool running_ = false;
    FeedRun run_;
    QString escaped_;
};

// A download window's command: the window centred over the main window's central panel, shown modally.
void showDownloadWindow(mainwindow::MainContext& c, DownloadWindow& window);

} // namespace q::data_exchange
