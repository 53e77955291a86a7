// The web view: the browser engine loaded on first use, and a plain way out where it cannot be loaded.
#include "platform/ui/scripted_prompts.h"
#include "platform/ui/web_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;

TEST(WebView, WithoutTheEngineItOffersTheDesktopBrowser)
{
    ui::ScriptedPrompts prompts;
    ui::WebView view("WebBrowser1");
    QSignalSpy loaded(&view, &ui::WebView::loaded);
    view.open(QUrl("https://gateway.example/customer/register.php?resellerid=1"));
    EXPECT_FALSE(view.hasEngine());
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_FALSE(loaded[0][0].toBool());
    EXPECT_FALSE(view.findChild<QLabel*>("WebBrowser1.message")->text().isEmpty());
    view.findChild<QPushButton*>("WebBrowser1.external")->click();
    EXPECT_EQ(prompts.opened, QStringList {"https://gateway.example/customer/register.php?resellerid=1"});
}

TEST(WebView, TheEngineShowsAPage)
{
    const QByteArray before = qgetenv("QUANDREL_WEBVIEW_MODULE");
    qputenv("QUANDREL_WEBVIEW_MODULE", QUANDREL_WEBVIEW_MODULE_FILE);
    QTemporaryDir dir;
    QFile page(dir.filePath("page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Register</h1></body></html>");
    page.close();
    ui::WebView view("WebBrowser1");
    view.resize(400, 300);
    view.show();
    QSignalSpy loaded(&view, &ui::WebView::loaded);
    view.open(QUrl::fromLocalFile(page.fileName()));
    qputenv("QUANDREL_WEBVIEW_MODULE", before);
    ASSERT_TRUE(view.hasEngine());
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(20000));
    EXPECT_TRUE(loaded[0][0].toBool());
}
