#include "platform/report/preview.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/private_folders.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace q::report {

namespace {

// One page on its sheet, at the zoom of the preview.
class PageView : public QWidget {
public:
    PageView(std::function<const Document&()> document, std::function<void()> painted, QWidget* parent)
        : QWidget(parent), document_(std::move(document)), painted_(std::move(painted))
    {
    }

    void show(int page, int zoom)
    {
        page_ = page;
        zoom_ = zoom;
        resize(sizeHint());
        update();
    }
    double pixelsPerMm() const { return logicalDpiX() / 25.4 * zoom_ / 100.0; }
    QSize sizeHint() const override
    {
        if (document_().isEmpty())
            return {};
        const QSizeF mm = document_().page(page_).size;
        return QSize(qRound(mm.width() * pixelsPerMm()), qRound(mm.height() * pixelsPerMm()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (document_().isEmpty())
            return;
        {
            QPainter p(this);
            p.fillRect(rect(), Qt::white);
            document_().paint(p, page_, pixelsPerMm());
        }
        if (painted_)
            std::exchange(painted_, {})();
    }

private:
    std::function<const Document&()> document_;
    std::function<void()> painted_; // once

    int page_ = 0;
    int zoom_ = 100;
};

constexpr int Margin = 16; // px of grey around the sheet

} // namespace

struct TSimplePreviewDlg::Impl {
    Document document;
    LayoutRun* run = nullptr; // while it lays out the rest of the pages
    Settings settings;
    QScrollArea* scroll = nullptr;
    PageView* view = nullptr;
    QToolBar* bar = nullptr;
    QList<QAction*> waiting; // Print, Save and Email, until the last page is laid out
    int page = 0; // from 0
    int zoom = 100;
    bool fitted = true; // the page follows the window's size until the user zooms
    bool paged = false; // the user has moved from the first page
    QString folder; // Email's, once made

    const Document& pages() const { return run ? run->document() : document; }
    int count() const { return run ? run->finishedPages() : document.pageCount(); }
};

TSimplePreviewDlg::TSimplePreviewDlg(Document document, Settings settings, QWidget* owner)
    : QWidget(owner, Qt::Window), impl_(std::make_unique<Impl>())
{
    impl_->document = std::move(document);
    impl_->settings = std::move(settings);
    build();
}

TSimplePreviewDlg::TSimplePreviewDlg(LayoutRun& run, Settings settings, QWidget* owner)
    : QWidget(owner, Qt::Window), impl_(std::make_unique<Impl>())
{
    impl_->run = &run;
    impl_->settings = std::move(settings);
    build();
    grow();
}

void TSimplePreviewDlg::build()
{
    setObjectName(QStringLiteral("SimplePreviewDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preview"));

    auto* bar = new QToolBar(this);
    impl_->bar = bar;
    bar->setObjectName(QStringLiteral("AdvToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);
    const auto add = [&](const char* name, const char* caption, const char* icon, QKeySequence key,
                         void (TSimplePreviewDlg::*run)()) {
        auto* a = new QAction(ui::themeIcon(QString::fromLatin1(icon)), QString::fromLatin1(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(a->text(), key.toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, [this, run] { ui::guard(this, [&] { (this->*run)(); }); });
        bar->addAction(a);
        bar->widgetForAction(a)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
        return a;
    };
    add("AdvToolBarButton6", "Exit", "application-exit", QKeySequence(Qt::Key_Escape), &TSimplePreviewDlg::closeWindow);
    QAction* save = add("TBsave", "Save", "document-save", QKeySequence::Save, &TSimplePreviewDlg::save);
    QAction* print
        = add("AdvToolBarButton1", "Print", "document-print", QKeySequence::Print, &TSimplePreviewDlg::print);
    QAction* mail
        = add("AdvToolBarButton5", "Email", "mail-send", QKeySequence(Qt::CTRL | Qt::Key_E), &TSimplePreviewDlg::email);
    if (impl_->run) {
        // What they hand on is the whole report.
        impl_->waiting = {save, print, mail};
        for (QAction* a : impl_->waiting) {
            a->setEnabled(false);
            a->setToolTip(a->text() + QStringLiteral(": once every page is laid out"));
        }
    }
    const auto separator = [bar](const QString& name) {
        QAction* a = bar->addSeparator();
        a->setObjectName(name);
        bar->widgetForAction(a)->setObjectName(name + QStringLiteral("Widget"));
        return a;
    };
    separator(QStringLiteral("separator1"));
    QAction* previous = add(
        "TBPrevious", "Previous page", "go-previous", QKeySequence(Qt::Key_PageUp), &TSimplePreviewDlg::previousPage);
    QAction* next = add("TBNext", "Next page", "go-next", QKeySequence(Qt::Key_PageDown), &TSimplePreviewDlg::nextPage);
    // Its arrow stands after its caption.
    bar->widgetForAction(next)->setLayoutDirection(Qt::RightToLeft);
    QAction* pageSep = separator(QStringLiteral("separator2"));
    add("AdvToolBarButton4", "Zoom in", "zoom-in", QKeySequence::ZoomIn, &TSimplePreviewDlg::zoomIn);
    add("AdvToolBarButton3", "Zoom out", "zoom-out", QKeySequence::ZoomOut, &TSimplePreviewDlg::zoomOut);
    separator(QStringLiteral("separator3"));
    bar->toggleViewAction()->setObjectName(QStringLiteral("AdvToolBar1.toggle"));
    // The menu of the buttons that find no room in a narrow window.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        for (QMenu* menu : more->findChildren<QMenu*>()) {
            menu->setObjectName(QStringLiteral("AdvToolBar1.more"));
            menu->menuAction()->setObjectName(QStringLiteral("AdvToolBar1.moreAction"));
        }

    const Variant variant = impl_->settings.variant;
    save->setVisible(variant != Variant::NoSave && impl_->settings.saveFolder);
    mail->setVisible(static_cast<bool>(impl_->settings.onEmail));
    if (variant == Variant::SinglePage) {
        previous->setVisible(false);
        next->setVisible(false);
        pageSep->setVisible(false);
    }

    impl_->scroll = new QScrollArea(this);
    impl_->scroll->setObjectName(QStringLiteral("QRPreview1"));
    impl_->scroll->setAlignment(Qt::AlignCenter);
    impl_->scroll->setBackgroundRole(QPalette::Dark);
    impl_->scroll->setWidgetResizable(false);
    impl_->view = new PageView(
        [this]() -> const Document& { return impl_->pages(); }, [this] { Q_EMIT firstPagePainted(); }, impl_->scroll);
    impl_->view->setObjectName(QStringLiteral("QRPreview1.page"));
    impl_->scroll->horizontalScrollBar()->setObjectName(QStringLiteral("QRPreview1.horizontal"));
    impl_->scroll->verticalScrollBar()->setObjectName(QStringLiteral("QRPreview1.vertical"));
    impl_->scroll->setWidget(impl_->view);
    impl_->scroll->setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(impl_->scroll, 1);

    if (!impl_->run)
        updateCaption();
    showPage(0, false);
}

void TSimplePreviewDlg::updateCaption()
{
    const int count = impl_->count();
    if (count <= 0)
        return;
    // While the layout goes on, the count is of the pages so far.
    const QString more = impl_->run ? QStringLiteral(" \u2026") : QString();
    if (impl_->paged)
        setWindowTitle(QStringLiteral("Report preview - page %1 of %2").arg(impl_->page + 1).arg(count) + more);
    else if (count == 1 && !impl_->run)
        setWindowTitle(QStringLiteral("Report Preview - page 1"));
    else
        setWindowTitle(QStringLiteral("Report Preview - page 1 of %1").arg(count) + more);
}

void TSimplePreviewDlg::grow()
{
    LayoutRun* run = impl_->run;
    if (!run)
        return;
    if (run->finished()) {
        impl_->document = run->take();
        impl_->run = nullptr;
        for (QAction* a : std::exchange(impl_->waiting, {})) {
            a->setEnabled(true);
            a->setToolTip(QStringLiteral("%1 (%2)").arg(a->text(), a->shortcut().toString(QKeySequence::NativeText)));
        }
    }
    updateCaption();
}

bool TSimplePreviewDlg::isLayingOut() const
{
    return impl_->run != nullptr;
}

int TSimplePreviewDlg::pageCount() const
{
    return impl_->count();
}

TSimplePreviewDlg::~TSimplePreviewDlg() = default;

void TSimplePreviewDlg::closeWindow()
{
    close();
}

const Document& TSimplePreviewDlg::document() const
{
    return impl_->pages();
}

int TSimplePreviewDlg::currentPage() const
{
    return impl_->page + 1;
}

int TSimplePreviewDlg::zoom() const
{
    return impl_->zoom;
}

void TSimplePreviewDlg::setZoom(int percent)
{
    impl_->fitted = false;
    applyZoom(percent);
}

void TSimplePreviewDlg::applyZoom(int percent)
{
    impl_->zoom = std::max(1, percent);
    impl_->view->show(impl_->page, impl_->zoom);
}

QAction* TSimplePreviewDlg::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void TSimplePreviewDlg::showPage(int page, bool announce)
{
    impl_->page = page;
    impl_->view->show(page, impl_->zoom);
    impl_->scroll->verticalScrollBar()->setValue(0);
    if (announce) {
        impl_->paged = true;
        updateCaption();
    }
}

void TSimplePreviewDlg::previousPage()
{
    if (impl_->page > 0)
        showPage(impl_->page - 1, true);
}

void TSimplePreviewDlg::nextPage()
{
    if (impl_->page + 1 < impl_->count())
        showPage(impl_->page + 1, true);
}

void TSimplePreviewDlg::zoomIn()
{
    setZoom(impl_->zoom + 10);
}

void TSimplePreviewDlg::zoomOut()
{
    if (impl_->zoom > 10)
        setZoom(impl_->zoom - 10);
}

void TSimplePreviewDlg::fitPage()
{
    impl_->fitted = true;
    if (impl_->count() == 0)
        return;
    const QSizeF mm = impl_->pages().page(impl_->page).size;
    const QSize room = impl_->scroll->viewport()->size() - QSize(2 * Margin, 2 * Margin);
    const double at100 = impl_->view->logicalDpiX() / 25.4;
    const double fit = std::min(room.width() / (mm.width() * at100), room.height() / (mm.height() * at100));
    applyZoom(std::max(10, static_cast<int>(fit * 100)));
}

void TSimplePreviewDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once the window has its size.
    if (impl_->fitted)
        QTimer::singleShot(0, this, [this] {
            if (impl_->fitted)
                fitPage();
        });
}

void TSimplePreviewDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (impl_->fitted && isVisible())
        fitPage();
}

void TSimplePreviewDlg::print()
{
    const Document& doc = impl_->document;
    if (impl_->run || doc.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.title());
    printer.setPageOrientation(doc.page(0).orientation);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, doc.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (ui::prompts().exec(&dialog) != QDialog::Accepted)
        return;
    recordPaperBin(printer);
    applyPaperSource(printer, doc.paperSource().value_or(PaperBin()));
    const bool range = printer.printRange() == QPrinter::PageRange;
    report::print(doc, printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

void TSimplePreviewDlg::save()
{
    const Settings& settings = impl_->settings;
    if (impl_->run || !settings.saveFolder || settings.variant == Variant::NoSave || impl_->document.isEmpty())
        return;
    if (settings.canSave && !settings.canSave())
        return;
    const std::optional<QString> typed = ui::prompts().inputText(
        this, QStringLiteral("File name"), QStringLiteral("Enter a file name for the document"));
    if (!typed)
        return;
    const QString& name = *typed;
    if (name.size() > maxFileName) {
        ui::warn(this,
            QStringLiteral("The name is too long for a file name: it has %1 characters, and a file name may have %2.")
                .arg(name.size())
                .arg(maxFileName));
        return;
    }
    // The name is the user's: it may name a file, never a folder or a path elsewhere.
    if (name.isEmpty() || safeComponent(name) != name) {
        ui::warn(this,
            QStringLiteral("\"%1\" cannot be a file name. Type a name without a folder, without a dot at its start "
                           "or a blank at either end, and without any of the characters \\ / : * ? \" < > |.")
                .arg(name));
        return;
    }
    const QString folder = settings.saveFolder();
    if (folder.isEmpty())
        return;
    const QString file
        = name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".pdf");
    writePdf(impl_->document, joinPath(folder, file));
}

QString TSimplePreviewDlg::privateFolder() const
{
    // The report is client data: a folder for this user alone, kept for some days, since a draft may read its
    // attachment only when it is sent.
    if (impl_->folder.isEmpty())
        impl_->folder = newPrivateFolder(QStringLiteral("reports"));
    return impl_->folder;
}

void TSimplePreviewDlg::email()
{
    if (impl_->run || !impl_->settings.onEmail || impl_->document.isEmpty())
        return;
    const QString title = impl_->document.title().isEmpty() ? QStringLiteral("Report") : impl_->document.title();
    const QString pdf = joinPath(privateFolder(), safeComponent(title) + QStringLiteral(".pdf"));
    writePdf(impl_->document, pdf);
    impl_->settings.onEmail(pdf);
}

TSimplePreviewDlg* showPreview(Document document, TSimplePreviewDlg::Settings settings, QWidget* owner)
{
    const bool centred = settings.variant == TSimplePreviewDlg::Variant::Centred;
    auto* w = new TSimplePreviewDlg(std::move(document), std::move(settings), owner ? owner->window() : nullptr);
    // Also the size it takes when a person restores a maximized window, or where no window manager maximizes.
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        w->resize(screen->availableGeometry().size() * 0.8);
    ui::centreOnScreen(w);
    if (centred)
        w->show();
    else
        w->showMaximized();
    return w;
}

namespace {

// Refuses input to every window but the preview while its report is laid out, as a modal window would, without
// making the preview modal: a modal window would also refuse the windows that it opens itself.
class InputGate : public QObject {
public:
    explicit InputGate(QWidget* preview) : preview_(preview) { qApp->installEventFilter(this); }
    ~InputGate() override { qApp->removeEventFilter(this); }
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        // A window system window hands its input on to its widgets, which are judged there.
        if (qobject_cast<QWindow*>(target) || within(target))
            return false;
        // Closing is refused by ignoring it; an event the filter swallows would count as accepted.
        event->ignore();
        return true;
    }

private:
    bool within(const QObject* target) const
    {
        for (const QObject* o = target; o; o = o->parent())
            if (o == preview_)
                return true;
        return false;
    }
    QPointer<QWidget> preview_;
};

constexpr std::chrono::milliseconds Slice(30);

} // namespace

TSimplePreviewDlg* showPreview(LayoutRun& run, TSimplePreviewDlg::Settings settings, QWidget* owner)
{
    {
        ui::BusyCursor busy;
        while (run.finishedPages() == 0 && run.step(Slice)) { }
    }
    if (run.finished()) {
        Document document = run.take();
        return document.isEmpty() ? nullptr : showPreview(std::move(document), std::move(settings), owner);
    }
    const bool centred = settings.variant == TSimplePreviewDlg::Variant::Centred;
    QPointer<TSimplePreviewDlg> w = new TSimplePreviewDlg(run, std::move(settings), owner ? owner->window() : nullptr);
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        w->resize(screen->availableGeometry().size() * 0.8);
    ui::centreOnScreen(w);
    const InputGate gate(w);
    if (centred)
        w->show();
    else
        w->showMaximized();
    const auto open = [&w] { return w && w->isVisible(); };
    try {
        QApplication::processEvents();
        while (open() && run.step(Slice)) {
            w->grow();
            QApplication::processEvents();
        }
    } catch (...) {
        delete w.data();
        throw;
    }
    if (!open()) {
        // Closed before the end: the window, going, must not look at the run any more.
        if (w)
            w->impl_->run = nullptr;
        return nullptr;
    }
    w->grow();
    return w;
}

} // namespace q::report
