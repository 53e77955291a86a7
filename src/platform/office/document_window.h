#pragma once
// The window that shows a merged document: its pages as the layout process sets them, Print, Edit (in the
// desktop's word processor) and Close. Print is the moment a letter counts as sent: the window asks its
// beforePrint function first, and the filing that it does belongs to this document alone.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace q::office {

class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    // document: the merged .docx, which the window owns from now on (it lies in a folder of its own and goes with
    // the window, unless the user edited it). The window is a top-level window that deletes itself on close.
    explicit DocumentWindow(const QString& document, const QString& title, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    QString document() const;
    int pageCount() const;

    // Called with the document's path just before it is printed, once per Print the user confirms; an error it
    // throws is shown and the print goes on.
    std::function<void(const QString& document)> beforePrint;

    // The commands, also for tests: Print asks for the printer through the print dialog.
    void print();
    void edit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace q::office
