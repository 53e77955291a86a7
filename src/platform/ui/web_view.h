#pragma once
// A web page inside a window (the gateway's pages, virtual tours). The browser engine is a module loaded the first
// time a page is shown; where it cannot be loaded, the view says so and offers to open the page in the desktop's
// browser instead.
#include <QUrl>
#include <QWidget>

class QLabel;
class QPrinter;
class QPushButton;
class QStackedLayout;

namespace q::ui {

class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(const QString& objectName, QWidget* parent = nullptr);

    // Shows the page; loads the engine on first use.
    void open(const QUrl& url);
    QUrl url() const { return url_; }
    // Loads the page shown once more.
    void reload();
    // Shows a text in place of a page, for a page that cannot be asked for (its address is not set).
    void showMessage(const QString& text);
    QString message() const;
    // The print preview of the page shown, from which it is printed; false, with nothing shown, when no page is
    // shown in the engine.
    bool printPreview();
    // The engine was loaded and shows the pages.
    bool hasEngine() const { return engine_ != nullptr; }
    // A page is shown in the engine (not a message in its place).
    bool showsPage() const;

    // The module's file, in the program's folder; QUANDREL_WEBVIEW_MODULE names another (tests).
    static QString modulePath();

Q_SIGNALS:
    void loaded(bool ok);

private:
    bool loadEngine();

    QStackedLayout* stack_;
    QWidget* engine_ = nullptr;
    void (*openPage_)(QWidget*, const QUrl&) = nullptr;
    void (*reloadPage_)(QWidget*) = nullptr;
    bool (*printPage_)(QWidget*, QPrinter*) = nullptr;
    QWidget* fallback_;
    QLabel* message_;
    QPushButton* external_;
    QUrl url_;
    bool tried_ = false;
};

// Called before the application object is made: the browser engine needs its windows to share their drawing
// contexts.
void prepareWebEngine();

} // namespace q::ui
