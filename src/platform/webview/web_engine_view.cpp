// The browser engine behind ui::WebView. The module exports four functions: one makes a view, the others show a
// page in it, load it again and print it. The view reports a loaded page through its own signal loadFinished(bool).
#include <QEventLoop>
#include <QPrinter>
#include <QUrl>
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget* quandrelCreateWebView(QWidget* parent)
{
    auto* view = new QWebEngineView(parent);
    view->setObjectName(QStringLiteral("WebEngineView"));
    return view;
}

extern "C" Q_DECL_EXPORT void quandrelOpenWebPage(QWidget* view, const QUrl& url)
{
    if (auto* v = qobject_cast<QWebEngineView*>(view))
        v->load(url);
}

extern "C" Q_DECL_EXPORT void quandrelReloadWebPage(QWidget* view)
{
    if (auto* v = qobject_cast<QWebEngineView*>(view))
        v->reload();
}

// Prints the page shown onto the printer and returns when it is done: the engine renders the page by itself, and
// the printer must live until it has. False when the page could not be printed.
extern "C" Q_DECL_EXPORT bool quandrelPrintWebPage(QWidget* view, QPrinter* printer)
{
    auto* v = qobject_cast<QWebEngineView*>(view);
    if (!v || !printer)
        return false;
    QEventLoop wait;
    bool printed = false;
    const QMetaObject::Connection done = QObject::connect(v, &QWebEngineView::printFinished, &wait, [&](bool ok) {
        printed = ok;
        wait.quit();
    });
    v->print(printer);
    wait.exec();
    QObject::disconnect(done);
    return printed;
}
