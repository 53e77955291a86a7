// Every test program runs with a QApplication on the offscreen platform, so that widgets and events work.
#include "platform/ui/web_view.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Web pages are not loaded in tests unless a test asks for the browser engine itself.
    if (qEnvironmentVariableIsEmpty("QUANDREL_WEBVIEW_MODULE"))
        qputenv("QUANDREL_WEBVIEW_MODULE", "/nonexistent/quandrel_webview");
    // The view's own test shows a local page with the engine, also where the tests run as the administrator.
    qputenv("QUANDREL_WEBVIEW_UNSANDBOXED", "1");
    q::ui::prepareWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
