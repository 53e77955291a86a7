#pragma once
// The two web windows: `TQORVAtaxMapDlg` ("Tax map"), the tax map of the property's land parcel and a public map of
// its address on two tabs, and `TQORVAvtDlg` ("Virtual tour"), the property's virtual tour. The pages load while
// the window is shown; a page that cannot be loaded shows the browser's own error page.
#include "data_exchange/web/web_addresses.h"

#include <QDialog>

class QTabWidget;

namespace q::ui {
class WebView;
}

namespace q::data_exchange {

class TQORVAtaxMapDlg : public QDialog {
    Q_OBJECT
public:
    // Without a tax map (`taxMap` nullopt) its tab is hidden and the window opens on the map alone.
    TQORVAtaxMapDlg(const std::optional<WebPage>& taxMap, const WebPage& map, QWidget* parent);

    bool taxMapShown() const;
    // "Refresh": both pages loaded again.
    void refresh();
    // "Print": the print preview of the page on the active tab.
    void print();

private:
    ui::WebView* activeView() const;

    QTabWidget* tabs_;
    ui::WebView* taxMap_;
    ui::WebView* map_;
};

class TQORVAvtDlg : public QDialog {
    Q_OBJECT
public:
    TQORVAvtDlg(const QString& tour, QWidget* parent);

private:
    ui::WebView* browser_;
};

} // namespace q::data_exchange
