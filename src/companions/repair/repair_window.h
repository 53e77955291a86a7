#pragma once
// The repair program (repair): the main window's Help menu starts it after asking the user to close Quandrel on
// every other computer. It finds the data root that this workstation uses, and once no other program is at work
// on it, copies, checks and repairs each database, showing what it found.
#include "companions/repair/database_check.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace q::db {
class Presence;
}

namespace q::repair {

class RepairWindow : public QDialog {
    Q_OBJECT
public:
    // programDir holds Local Data, whose netspec.dat names the data root.
    explicit RepairWindow(QString programDir, QWidget* parent = nullptr);

    // The start button. Refuses while another program has the data open, offering to try again; otherwise
    // checks every file and shows the report. Answers true when every file is whole at the end.
    bool run();

    const QList<FileReport>& reports() const { return reports_; }
    // The folder of this run's copies; empty before a run has made one.
    const QString& copyFolder() const { return copyFolder_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // The data root named by the workstation's settings; throws q::Error saying why there is none.
    foundation::DataRoot findDataRoot() const;
    bool takeData(db::Presence& presence, const foundation::DataRoot& root);
    void showProgress(const QString& doing);
    void showReport(const QString& summary);
    void setWorking(bool working);

    QString programDir_;
    QString localDataDir_;
    QLabel* dataFolder_;
    QLabel* status_;
    QProgressBar* progress_;
    QTextBrowser* report_;
    QPushButton* start_;
    QPushButton* close_;
    bool working_ = false;
    QElapsedTimer sincePaint_;
    QList<FileReport> reports_;
    QString copyFolder_;
};

} // namespace q::repair
