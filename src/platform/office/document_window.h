#pragma once
// The window that shows a merged document: its pages as the layout process sets them, Print, Edit (in the
// desktop's word processor) and Close. Print is the moment a letter counts as sent: once the print went through,
// the window calls its printed function, and the filing that it does belongs to this document alone.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace q::office {

class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    // A new private folder for one merged document, and the path in it that a merge should write to: a window
    // given that path takes the folder as its own.
    static QString privateDocumentPath(const QString& fileName);

    // document: the merged .docx. When it lies in a folder made by privateDocumentPath, the window owns that
    // folder from now on; any other document is copied into a folder of the window's own, and the caller's file
    // is left alone. The folder goes with the window, unless the user edited the document. The window is a
    // top-level window that deletes itself on close; it lays the pages out once it is shown.
    explicit DocumentWindow(const QString& document, const QString& title, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    QString document() const;
    QString folder() const;
    int pageCount() const;

    // Lays the pages out now, when that has not been done yet (or the document changed since). Throws q::Error
    // when the layout process cannot; the window then shows why.
    void layOut();

    // Called with the document's path once a print that the user confirmed went through whole, never for one that
    // was cancelled or failed. An error it throws is shown as the print's.
    std::function<void(const QString& document)> printed;

    // The commands, also for tests: Print asks for the printer through the print dialog, and throws q::Error
    // when the print fails (printPdf) or printed throws.
    void print();
    void edit();

Q_SIGNALS:
    void laidOut(int pages);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace q::office
