// The web view: the browser engine loaded on first use, and a plain way out where it cannot be loaded.
#include "platform/ui/scripted_prompts.h"
#include "platform/ui/web_view.h"

#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;

namespace {

// Writes the page into `dir` and opens it in the view, shown, with the engine module of this build, which the view
// looks for on that first use.
void openWithEngine(ui::WebView& view, const QTemporaryDir& dir, const QByteArray& html)
{
    const QByteArray before = qgetenv("QUANDREL_WEBVIEW_MODULE");
    qputenv("QUANDREL_WEBVIEW_MODULE", QUANDREL_WEBVIEW_MODULE_FILE);
    QFile page(dir.filePath("page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(html);
    page.close();
    view.resize(400, 300);
    view.show();
    view.open(QUrl::fromLocalFile(page.fileName()));
    qputenv("QUANDREL_WEBVIEW_MODULE", before);
}

} // namespace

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

TEST(WebView, AMessageTakesThePlaceOfAPageAndNothingIsPrinted)
{
    ui::ScriptedPrompts prompts;
    ui::WebView view("WebBrowser1");
    view.showMessage("This service has no address yet.");
    EXPECT_EQ(view.message(), "This service has no address yet.");
    EXPECT_FALSE(view.findChild<QPushButton*>("WebBrowser1.external")->isVisibleTo(&view));
    EXPECT_FALSE(view.printPreview());
    view.reload();
    EXPECT_EQ(view.message(), "This service has no address yet.");
}

TEST(WebView, TheEngineShowsAPage)
{
    QTemporaryDir dir;
    ui::WebView view("WebBrowser1");
    QSignalSpy loaded(&view, &ui::WebView::loaded);
    openWithEngine(view, dir, "<html><body><h1>Register</h1></body></html>");
    ASSERT_TRUE(view.hasEngine());
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(20000));
    EXPECT_TRUE(loaded[0][0].toBool());
}

TEST(WebView, ThePageIsReloadedAndPreviewedForPrinting)
{
    QTemporaryDir dir;
    ui::ScriptedPrompts prompts;
    ui::WebView view("WebBrowser1");
    QSignalSpy loaded(&view, &ui::WebView::loaded);
    openWithEngine(view, dir, "<html><body><h1>Tax map</h1><p>Lot 5 on plan 4455</p></body></html>");
    ASSERT_TRUE(view.hasEngine());
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(20000));
    view.reload();
    ASSERT_TRUE(loaded.count() > 1 || loaded.wait(20000));
    EXPECT_TRUE(loaded.last()[0].toBool());

    int pages = -1;
    prompts.dialogs["PrintPreview"] = [&pages](QDialog* d) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(d), nullptr);
        auto* preview = d->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        QCoreApplication::processEvents();
        pages = preview->pageCount();
        d->reject();
    };
    EXPECT_TRUE(view.printPreview());
    EXPECT_GE(pages, 1);
}
