// The browser engine behind ui::WebView. The module exports one function that makes a view; the view takes its
// address through the invokable open(), and tells when a page has loaded through loaded(bool).
#include <QUrl>
#include <QWebEngineView>

namespace {

class EngineView : public QWebEngineView {
    Q_OBJECT
public:
    explicit EngineView(QWidget* parent) : QWebEngineView(parent)
    {
        setObjectName(QStringLiteral("WebEngineView"));
        connect(this, &QWebEngineView::loadFinished, this, &EngineView::loaded);
    }
    Q_INVOKABLE void open(const QUrl& url) { load(url); }

Q_SIGNALS:
    void loaded(bool ok);
};

} // namespace

extern "C" Q_DECL_EXPORT QWidget* quandrelCreateWebView(QWidget* parent)
{
    return new EngineView(parent);
}

#include "web_engine_view.moc"
