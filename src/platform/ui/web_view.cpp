#include "platform/ui/web_view.h"

#include "platform/ui/prompts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibrary>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <unistd.h>

namespace q::ui {

namespace {
using CreateView = QWidget* (*)(QWidget*);

// The engine runs its pages in a sandbox, which it cannot set up for the administrator account. Pages from the
// internet are never shown without it: run so, the view hands them to the desktop's browser. Only the tests of
// the view itself, which show a local page, run the engine there (QUANDREL_WEBVIEW_UNSANDBOXED).
bool engineAllowed()
{
#ifdef Q_OS_UNIX
    return ::geteuid() != 0 || qEnvironmentVariableIsSet("QUANDREL_WEBVIEW_UNSANDBOXED");
#else
    return true;
#endif
}
} // namespace

void prepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    if (::geteuid() == 0 && qEnvironmentVariableIsSet("QUANDREL_WEBVIEW_UNSANDBOXED"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

QString WebView::modulePath()
{
    const QString other = qEnvironmentVariable("QUANDREL_WEBVIEW_MODULE");
    return other.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/quandrel_webview") : other;
}

WebView::WebView(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    fallback_ = new QWidget(this);
    fallback_->setObjectName(objectName + QStringLiteral(".fallback"));
    auto* box = new QVBoxLayout(fallback_);
    message_ = new QLabel(fallback_);
    message_->setObjectName(objectName + QStringLiteral(".message"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    external_ = new QPushButton(QStringLiteral("Open in the web browser"), fallback_);
    external_->setObjectName(objectName + QStringLiteral(".external"));
    external_->hide();
    connect(external_, &QPushButton::clicked, this, [this] {
        if (url_.isValid())
            prompts().openDocument(url_.toString());
    });
    box->addStretch(1);
    box->addWidget(message_);
    box->addWidget(external_, 0, Qt::AlignHCenter);
    box->addStretch(1);
    stack_->addWidget(fallback_);
}

bool WebView::loadEngine()
{
    if (tried_)
        return engine_ != nullptr;
    tried_ = true;
    if (!engineAllowed())
        return false;
    QLibrary module(modulePath());
    auto create = reinterpret_cast<CreateView>(module.resolve("quandrelCreateWebView"));
    openPage_ = reinterpret_cast<void (*)(QWidget*, const QUrl&)>(module.resolve("quandrelOpenWebPage"));
    reloadPage_ = reinterpret_cast<void (*)(QWidget*)>(module.resolve("quandrelReloadWebPage"));
    printPage_ = reinterpret_cast<bool (*)(QWidget*, QPrinter*)>(module.resolve("quandrelPrintWebPage"));
    if (!create || !openPage_ || !reloadPage_ || !printPage_)
        return false;
    engine_ = create(this);
    stack_->addWidget(engine_);
    connect(engine_, SIGNAL(loadFinished(bool)), this, SIGNAL(loaded(bool)));
    return true;
}

void WebView::open(const QUrl& url)
{
    url_ = url;
    if (loadEngine()) {
        stack_->setCurrentWidget(engine_);
        openPage_(engine_, url);
        return;
    }
    message_->setText(QStringLiteral("Web pages cannot be shown in this window on this computer."));
    external_->setVisible(url.isValid());
    stack_->setCurrentWidget(fallback_);
    Q_EMIT loaded(false);
}

void WebView::reload()
{
    if (showsPage())
        reloadPage_(engine_);
    else if (url_.isValid())
        open(url_);
}

void WebView::showMessage(const QString& text)
{
    url_ = QUrl();
    message_->setText(text);
    external_->hide();
    stack_->setCurrentWidget(fallback_);
}

QString WebView::message() const
{
    return stack_->currentWidget() == fallback_ ? message_->text() : QString();
}

bool WebView::showsPage() const
{
    return engine_ && stack_->currentWidget() == engine_;
}

bool WebView::printPreview()
{
    if (!showsPage())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, window());
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("Print preview"));
    // Room for a whole page at a readable size, as the window showing the page has.
    preview.resize(window()->size().expandedTo(QSize(800, 600)));
    // The engine lays the page out for the printer by itself; each repaint of the preview waits for it.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        if (engine_)
            printPage_(engine_, target);
    });
    prompts().exec(&preview);
    return true;
}

} // namespace q::ui
