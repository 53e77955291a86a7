#include "platform/office/document_window.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/private_folders.h"
#include "platform/office/layout_process.h"
#include "platform/office/pdf_printing.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace q::office {

namespace {

// The kind of private folder that holds one merged document and belongs to the window that shows it.
const QString Kind = QStringLiteral("documents");

} // namespace

struct DocumentWindow::Impl {
    QString folder;
    QString document;
    QString title;
    bool edited = false;
    bool laidOut = false;
    bool stale = false;
    int layouts = 0;
    QPdfDocument* pdf = nullptr;
    QPdfView* view = nullptr;
    QLabel* message = nullptr;
    QStackedWidget* stack = nullptr;
    QAction* printAction = nullptr;
    QFileSystemWatcher* watcher = nullptr;
    QString pdfPath; // the pages shown now
    std::function<void()> layOutSoon; // lays out once no other layout runs
};

QString DocumentWindow::privateDocumentPath(const QString& fileName)
{
    return QDir(newPrivateFolder(Kind)).filePath(safeComponent(fileName));
}

DocumentWindow::DocumentWindow(const QString& document, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), impl_(std::make_unique<Impl>())
{
    setObjectName(QStringLiteral("TDocumentDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    impl_->title = title;

    const QFileInfo given(document);
    if (isPrivateFolder(given.absolutePath(), Kind)) {
        impl_->folder = given.absolutePath();
        impl_->document = given.absoluteFilePath();
    } else {
        impl_->folder = newPrivateFolder(Kind);
        impl_->document = QDir(impl_->folder).filePath(given.fileName());
        if (!QFile::copy(document, impl_->document)) {
            QDir(impl_->folder).removeRecursively();
            throw Error(QStringLiteral("The document %1 cannot be shown: it cannot be read.").arg(document));
        }
        QFile(impl_->document)
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);
    impl_->printAction = bar->addAction(ui::themeIcon(QStringLiteral("document-print")), tr("Print"));
    impl_->printAction->setObjectName(QStringLiteral("Print"));
    impl_->printAction->setShortcut(QKeySequence::Print);
    impl_->printAction->setToolTip(tr("Print the document"));
    QAction* editAction = bar->addAction(ui::themeIcon(QStringLiteral("document-edit")), tr("Edit"));
    editAction->setObjectName(QStringLiteral("Edit"));
    editAction->setToolTip(tr("Open the document in the word processor"));
    QAction* closeAction = bar->addAction(ui::themeIcon(QStringLiteral("window-close")), tr("Close"));
    closeAction->setObjectName(QStringLiteral("Close"));
    closeAction->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    closeAction->setToolTip(tr("Close this document"));
    connect(impl_->printAction, &QAction::triggered, this, [this] { ui::guard(this, [this] { print(); }); });
    connect(editAction, &QAction::triggered, this, [this] { ui::guard(this, [this] { edit(); }); });
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    impl_->pdf = new QPdfDocument(this);
    impl_->view = new QPdfView(this);
    impl_->view->setObjectName(QStringLiteral("pages"));
    impl_->view->setDocument(impl_->pdf);
    impl_->view->setPageMode(QPdfView::PageMode::MultiPage);
    impl_->view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    impl_->view->setPageSpacing(16);
    impl_->view->setDocumentMargins(QMargins(16, 16, 16, 16));
    impl_->message = new QLabel(tr("Laying out the pages ..."), this);
    impl_->message->setObjectName(QStringLiteral("message"));
    impl_->message->setAlignment(Qt::AlignCenter);
    impl_->message->setWordWrap(true);
    impl_->stack = new QStackedWidget(this);
    impl_->stack->addWidget(impl_->message);
    impl_->stack->addWidget(impl_->view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(impl_->stack, 1);

    impl_->layOutSoon = [this] {
        if (impl_->laidOut && !impl_->stale)
            return;
        if (LayoutProcess::instance().busy()) {
            // Another window's pages are being laid out; ours follow.
            QTimer::singleShot(100, this, impl_->layOutSoon);
            return;
        }
        try {
            layOut();
        } catch (const std::exception&) {
            // The window says why.
        }
    };

    setWindowTitle(title);
    // A page's width and most of the screen's height.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        const int h = free.height() * 9 / 10;
        resize(std::min(free.width(), h * 3 / 4 + 40), h);
    }
}

DocumentWindow::~DocumentWindow()
{
    // Only our own folder goes, and not when the document was handed to the word processor, which may have it
    // open still.
    if (!impl_->edited && isPrivateFolder(impl_->folder, Kind))
        QDir(impl_->folder).removeRecursively();
}

QString DocumentWindow::document() const
{
    return impl_->document;
}

QString DocumentWindow::folder() const
{
    return impl_->folder;
}

int DocumentWindow::pageCount() const
{
    return impl_->laidOut ? impl_->pdf->pageCount() : 0;
}

void DocumentWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!impl_->laidOut)
        QTimer::singleShot(0, this, impl_->layOutSoon);
}

void DocumentWindow::layOut()
{
    if (impl_->laidOut && !impl_->stale)
        return;
    const QString pdfPath = QDir(impl_->folder).filePath(QStringLiteral("pages-%1.pdf").arg(++impl_->layouts));
    QPointer<DocumentWindow> self(this);
    try {
        const ui::BusyCursor busy;
        LayoutProcess::instance().convert(impl_->document, pdfPath, QStringLiteral("pdf"));
    } catch (const std::exception& e) {
        if (self) {
            impl_->message->setText(tr("The pages cannot be shown.\n\n%1").arg(messageOf(e)));
            impl_->stack->setCurrentWidget(impl_->message);
        }
        throw;
    }
    if (!self)
        return; // closed while the pages were laid out
    const QString previous = impl_->pdfPath;
    if (impl_->pdf->load(pdfPath) != QPdfDocument::Error::None) {
        impl_->message->setText(tr("The pages cannot be shown: the laid-out document cannot be read."));
        impl_->stack->setCurrentWidget(impl_->message);
        throw Error(QStringLiteral("The pages of %1 cannot be read.").arg(QFileInfo(impl_->document).fileName()));
    }
    impl_->pdfPath = pdfPath;
    if (!previous.isEmpty())
        QFile::remove(previous);
    impl_->laidOut = true;
    impl_->stale = false;
    impl_->stack->setCurrentWidget(impl_->view);
    const int pages = impl_->pdf->pageCount();
    setWindowTitle(pages == 1 ? tr("%1 - 1 page").arg(impl_->title) : tr("%1 - %2 pages").arg(impl_->title).arg(pages));
    Q_EMIT laidOut(pages);
}

void DocumentWindow::print()
{
    layOut();
    QPdfDocument& pdf = *impl_->pdf;
    const int pages = pdf.pageCount();
    if (pages < 1)
        throw Error(QStringLiteral("The document has no page to print."));

    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pdf, impl_->title);
    printer.setFromTo(1, pages);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (ui::prompts().exec(&dialog) != QDialog::Accepted)
        return;
    // Only a print that went through counts: a failed one throws before anything is filed.
    printPdf(pdf, printer);
    if (printed)
        printed(impl_->document);
}

void DocumentWindow::edit()
{
    if (!ui::prompts().openDocument(impl_->document)) {
        ui::warn(this, tr("No word processor could open the document %1.").arg(QFileInfo(impl_->document).fileName()));
        return;
    }
    impl_->edited = true;
    // What the user saves there is what the window shows and prints.
    if (!impl_->watcher) {
        impl_->watcher = new QFileSystemWatcher(this);
        connect(impl_->watcher, &QFileSystemWatcher::fileChanged, this, [this] {
            // A word processor may save by replacing the file: watch the new one.
            if (!impl_->watcher->files().contains(impl_->document) && QFileInfo::exists(impl_->document))
                impl_->watcher->addPath(impl_->document);
            impl_->stale = true;
            QTimer::singleShot(500, this, impl_->layOutSoon);
        });
    }
    impl_->watcher->addPath(impl_->document);
}

} // namespace q::office
