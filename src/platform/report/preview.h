#pragma once
// The report preview: a laid-out report's pages, paged and zoomed, printed on a chosen printer and paper source,
// saved as PDF or handed to a mail draft. The window is modeless and keeps its own pages, so several previews
// can be open at once and the command that opened one returns at once.
//
// A long report opens before it is laid out whole: the preview is opened on a LayoutRun, shows the pages finished
// so far and counts them as they come; Print, Save and Email wait for the last page. showPreview(LayoutRun&, ...)
// drives such a run.
#include "platform/report/pages.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;

namespace q::report {

class LayoutRun;

class TSimplePreviewDlg : public QWidget {
    Q_OBJECT
public:
    enum class Variant {
        Plain,
        Centred, // a window in the middle of the screen rather than one that fills it
        SinglePage, // no page buttons
        NoSave, // no Save button
    };
    struct Settings {
        Variant variant = Variant::Plain;
        // Save files the report in the folder that saveFolder answers once a name was typed; saveFolder makes the
        // folder when it is missing, or throws when it cannot (a data root that is not there). No function: no
        // Save button.
        std::function<QString()> saveFolder;
        // Email hands over the report, written as PDF into the window's own folder. No function: no Email button.
        std::function<void(const QString& pdf)> onEmail;
        // Whether there is a folder to save in (a key property chosen): while this answers false Save asks nothing
        // and does nothing. No function: always.
        std::function<bool()> canSave;
    };

    TSimplePreviewDlg(Document document, Settings settings, QWidget* owner = nullptr);
    // On a run that is still laying out (it must have finished a page), which must outlive the window or be
    // handed over by grow() first.
    TSimplePreviewDlg(LayoutRun& run, Settings settings, QWidget* owner = nullptr);
    ~TSimplePreviewDlg() override;

    // The pages so far; every page once the layout is finished.
    const Document& document() const;
    int pageCount() const;
    bool isLayingOut() const;
    // The run went on: counts the pages it has finished; once it has finished, takes its document over and
    // enables Print, Save and Email.
    void grow();
    int currentPage() const; // from 1
    int zoom() const; // percent of the paper's true size
    void setZoom(int percent);
    QAction* action(const QString& objectName) const;

    // The toolbar's commands.
    void previousPage();
    void nextPage();
    void zoomIn(); // + 10, without a ceiling
    void zoomOut(); // - 10 while above 10
    void fitPage(); // the whole page in the window, as when it opens; it stays fitted until the user zooms
    // The print dialog; the paper source chosen there becomes PaperBin (-1 for a printer without paper sources,
    // a file), and the report prints on PaperBin, or on its own paper source when it has one, as many copies as
    // the dialog asked for.
    void print();
    // Asks for a file name and writes the report as "<name>.pdf" into the save folder, replacing a file of that
    // name. A name that is no plain file name (a folder in it, a character no file name may hold) or that is
    // longer than maxFileName is refused, each with its own message.
    void save();
    void email();
    static constexpr int maxFileName = 120;

    // Where Email writes, a folder of this window's own under the temporary folder. It stays when the window
    // closes, because the mail program may read its attachment only when the mail is sent; such
    // folders go once nothing in them has changed for three days, when the next one is made.
    QString privateFolder() const;

Q_SIGNALS:
    // The first time a page is painted on the screen.
    void firstPagePainted();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend TSimplePreviewDlg* showPreview(LayoutRun& run, Settings settings, QWidget* owner);
    void build();
    void updateCaption();
    void closeWindow();
    void applyZoom(int percent);
    void showPage(int page, bool announce);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens the document in a new preview window, owned by the owner's window, which goes when it is closed.
TSimplePreviewDlg* showPreview(Document document, TSimplePreviewDlg::Settings settings, QWidget* owner);

// Lays out the run's first page under the hourglass, opens the preview on it and goes on laying out in slices of
// about 30 ms, processing events between them so that the preview paints and the user can page, zoom and close it.
// Meanwhile input to every other window is refused, as a modal window would: the reports' value functions may
// refer to what the caller's window holds. Returns once every page is laid out (the preview, open), or once the
// preview was closed (null: the run stops there). A report without pages opens nothing and answers null. An
// error of the layout closes the preview and is thrown.
TSimplePreviewDlg* showPreview(LayoutRun& run, TSimplePreviewDlg::Settings settings, QWidget* owner);

} // namespace q::report
