#pragma once
// The text import wizard `TImportDataDlg` ("Text file import Wizard"): the text file, its separator and "Add
// records", the import profile (read, edited in the check list, saved), the date format, and the import itself.
// One step per click of " Next >" (its state is the step it performs next, 0 to 7); there is no way back.
//
// A step that cannot be done (the text file cannot be read, the profile is damaged or cannot be saved) says why and
// stays where it is, so the person can correct it and press the button again. So does an import that could not
// read the file or stopped with an error. An import that went through the file ends on "Congratulations" and its
// summary, also when some lines failed: each line is written whole or not at all, so those are left out and named.
//
// A name typed in the name box is found through the path resolver; a bare name lies in the program folder.
#include "data_exchange/text_import/import_fields.h"
#include "data_exchange/text_import/text_import.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFile;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace q::mainwindow {
struct MainContext;
}

namespace q::data_exchange {

// The import the wizard starts at its last step: the program's is ReadRawData on the session.
using TextImportRun = std::function<FeedRun(const TextImportSettings&, const FeedProgress&)>;

class TImportDataDlg : public QDialog {
    Q_OBJECT
public:
    // `programDir` is where the file list starts and where the default profile lies.
    TImportDataDlg(const QString& programDir, TextImportRun import, QWidget* parent);
    ~TImportDataDlg() override;

    // The step that " Next >" performs next (its Tag).
    int step() const { return step_; }
    // `BtnNextClick`: performs the step and moves on, unless the step could not be done.
    void BtnNextClick();

    // What the wizard has collected so far (`TemplatePath`, the separator, `ImportAddRecords`, `ImportDateFormat`
    // and the mapping); after the window closes it still says what was imported last.
    const TextImportSettings& settings() const { return settings_; }
    // The sample read at step 3.
    const ImportSample& sample() const { return sample_; }
    // The last run's tally (empty before the import). When the import stopped with an error, its failures hold
    // that error and `read` the lines it had reached.
    const FeedRun& lastRun() const { return run_; }

    // `QuandrelfieldsClickCheck`: the check-list line `row` was ticked or unticked.
    void QuandrelfieldsClickCheck(int row, bool ticked);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void stepChooseFile();
    bool stepOpenFile();
    void stepChooseProfile();
    bool stepReadProfile();
    void stepProfileName();
    bool stepSaveProfile();
    void stepDateFormat();
    bool Import();

    void BtnBrowseClick();
    void showFiles(const QString& mask);
    QString typedPath(const QString& typed) const;
    void showMapping();
    void showFileControls(bool shown);
    void TextValuesClick();
    bool displayrec();

    QString programDir_;
    TextImportRun import_;
    TextImportSettings settings_;
    ImportSample sample_;
    FeedRun run_;
    std::unique_ptr<QFile> text_; // the text file, open from step 1 to the import
    int step_ = 0;
    int browseTag_ = 0;
    QString browseFilter_;
    bool shownOnce_ = false;
    bool running_ = false;

    QLabel* mycaption_;
    QLineEdit* MyFilename_;
    QPushButton* BtnBrowse_;
    QListWidget* FileListBox1_;
    QWidget* separatorPanel_;
    QCheckBox* comma_;
    QCheckBox* tab_;
    QCheckBox* addRecords_;
    QWidget* mappingPanel_;
    QComboBox* TextValues_;
    QLabel* Textvalue_;
    QTreeWidget* Quandrelfields_;
    QWidget* datePanel_;
    QListWidget* myDateFormat_;
    QProgressBar* ProgressBar1_;
    QLabel* ImportResult_; // what the last import did, below the bar
    QPushButton* BtnNext_;
    QPushButton* BtnClose_;
    QPushButton* Btnfinished_;
};

// `Tproperties`' Tools command "Import text file" (`ImportASCIIdata1Click`): the wizard over the program folder,
// centred over the main window's central panel, shown modally; `import` is the engine it starts.
void ImportASCIIdata1Click(mainwindow::MainContext& c, const TextImportRun& import);

} // namespace q::data_exchange
