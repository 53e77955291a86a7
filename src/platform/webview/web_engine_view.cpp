// The browser engine behind ui::WebView. The module exports two functions: one makes a view, the other shows a
// page in it. The view reports a loaded page through its own signal loadFinished(bool).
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
