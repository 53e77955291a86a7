#include "data_exchange/web/web_windows.h"

#include "platform/ui/application.h"
#include "platform/ui/web_view.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace q::data_exchange {

namespace {

void showPage(ui::WebView* view, const WebPage& page)
{
    if (page.address.isEmpty())
        view->showMessage(page.missing);
    else
        view->open(QUrl(page.address));
}

// A page fills the window: room for a map or a tour, and still whole on a small screen.
void sizeForPages(QDialog* window)
{
    window->setSizeGripEnabled(true);
    window->setMinimumSize(480, 360);
    window->resize(1000, 680);
}

} // namespace

TQORVAtaxMapDlg::TQORVAtaxMapDlg(const std::optional<WebPage>& taxMap, const WebPage& map, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QORVAtaxMapDlg"));
    setWindowTitle(QStringLiteral("Tax map"));

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);
    QAction* refresh = bar->addAction(ui::themeIcon(QStringLiteral("view-refresh")), QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("ToolButton1"));
    refresh->setShortcut(QKeySequence::Refresh);
    refresh->setToolTip(QStringLiteral("Load both maps again"));
    QAction* print = bar->addAction(ui::themeIcon(QStringLiteral("document-print-preview")), QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("ToolButton2"));
    print->setShortcut(QKeySequence::Print);
    print->setToolTip(QStringLiteral("Preview and print the map shown"));
    connect(refresh, &QAction::triggered, this, [this] { this->refresh(); });
    connect(print, &QAction::triggered, this, [this] { this->print(); });

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->setDocumentMode(true);
    auto page = [this](const char* name, const char* caption, const char* browser, ui::WebView*& view) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(name));
        view = new ui::WebView(QString::fromLatin1(browser), sheet);
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(view);
        tabs_->addTab(sheet, QString::fromLatin1(caption));
    };
    page("taxmap", "Tax map", "WebBrowser1", taxMap_);
    page("aerialmap", "Google maps", "WebBrowser2", map_);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    whole->addWidget(bar);
    whole->addWidget(tabs_, 1);
    sizeForPages(this);

    // Print is there for a page the engine shows, not for the text shown in a page's place.
    const auto printable = [this, print] { print->setEnabled(activeView()->showsPage()); };
    connect(tabs_, &QTabWidget::currentChanged, this, printable);
    connect(taxMap_, &ui::WebView::loaded, this, printable);
    connect(map_, &ui::WebView::loaded, this, printable);

    if (taxMap) {
        showPage(taxMap_, *taxMap);
    } else {
        tabs_->setTabVisible(0, false);
        tabs_->setCurrentIndex(1);
    }
    showPage(map_, map);
    printable();
}

ui::WebView* TQORVAtaxMapDlg::activeView() const
{
    return tabs_->currentIndex() == 0 ? taxMap_ : map_;
}

bool TQORVAtaxMapDlg::taxMapShown() const
{
    return tabs_->isTabVisible(0);
}

void TQORVAtaxMapDlg::refresh()
{
    if (taxMapShown())
        taxMap_->reload();
    map_->reload();
}

void TQORVAtaxMapDlg::print()
{
    activeView()->printPreview();
}

TQORVAvtDlg::TQORVAvtDlg(const QString& tour, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QORVAvtDlg"));
    setWindowTitle(QStringLiteral("Virtual tour"));
    browser_ = new ui::WebView(QStringLiteral("WebBrowser1"), this);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(browser_);
    sizeForPages(this);
    browser_->open(QUrl(tour));
}

} // namespace q::data_exchange
