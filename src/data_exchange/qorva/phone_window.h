#pragma once
// `TQORVAphoneDlg` ("Import Phone numbers"): "Open file" picks a telephone directory file and imports it
// (phone_import.h), matching records only or creating those it cannot match. One window imports one file.
#include "data_exchange/download/download_window.h"

class QRadioButton;

namespace q::data_exchange {

class TQORVAphoneDlg : public DownloadWindow {
    Q_OBJECT
public:
    TQORVAphoneDlg(mainwindow::MainContext& c, QWidget* parent);

    // "Match and create records" is chosen.
    bool createRecords() const;

protected:
    // "Open file": the file dialog, then the import of the file picked.
    void load(FeedRun& run) override;

private:
    QRadioButton* matchOnly_;
    QRadioButton* create_;
};

// `Tproperties.QORVAphone`: the window, centred over the main window's central panel, shown modally.
void QORVAphone(mainwindow::MainContext& c);

} // namespace q::data_exchange
