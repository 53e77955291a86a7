#pragma once
// `TQORVADotComDlg` ("Submission"): one of the agency's listings sent to the institute's listings site. The window
// shows what the site needs of the current property, most of it bound to the main window's records, checks it on
// "Submit", writes the document (listing_document.h), packs it with the photos (upload_package.h) and sends the
// ZIP by FTP into "Quandrel/XML_Import_V1". Only an upload that went through marks the property as on the web and
// counts a new listing's submission. Closing writes back the style and materials a person chose here.
#include "data_exchange/upload/listing_document.h"
#include "mainwindow/commands.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace q::net {
class FtpClient;
}
namespace q::ui {
class Binder;
class DropDownBox;
} // namespace q::ui
namespace q::mainwindow {
struct MainContext;
}

namespace q::data_exchange {

inline const QString uploadFolder = QStringLiteral("Quandrel/XML_Import_V1");

class TQORVADotComDlg : public QDialog {
    Q_OBJECT
public:
    TQORVADotComDlg(mainwindow::MainContext& c, const UploadMode& mode, QWidget* parent);
    ~TQORVADotComDlg() override;

    const UploadMode& mode() const { return mode_; }
    // What the window holds, as the document takes it.
    UploadValues values() const;
    // `UploadBaseName` of the last submission; empty before one.
    const QString& uploadBase() const { return uploadBase_; }
    // Whether the last submission went through, and the window is about to close.
    bool sent() const { return sent_; }

    // "Submit".
    void BitBtn2Click();
    // "Cancel" (also Esc).
    void BitBtn1Click();

    void done(int result) override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void PMClick(int box, bool on);
    void showLandArea(bool hectares);
    void showRepresentatives();
    void repChosen(bool selling, int index);
    bool transfer(); // the FTP transfer of the packed file
    bool recordUpload();
    void showListingRepHint();
    void writeBack(); // FormClose
    void status(int panel, const QString& text);

    mainwindow::MainContext& c_;
    UploadMode mode_;
    std::unique_ptr<ui::Binder> property_, notes_, admin_, agency_;
    QComboBox* state_;
    QLabel* styleLabel_;
    ui::DropDownBox* style_;
    QComboBox* walls_;
    QComboBox* roof_;
    QComboBox* suburb_;
    QCheckBox* suppress_;
    QLineEdit* land_;
    QRadioButton* sqm_;
    QRadioButton* hectares_;
    std::array<QCheckBox*, pricingCount> pricing_ {};
    QLineEdit* header_;
    QPlainTextEdit* description_;
    QComboBox* listingRep_;
    QComboBox* sellingRep_;
    QList<QLabel*> thumbnails_;
    QList<UploadValues::Picture> pictures_;
    QProgressBar* progress_;
    QLabel* status1_;
    QLabel* status2_;
    QPushButton* submit_;
    QPushButton* cancel_;
    QTimer closer_;
    std::unique_ptr<net::FtpClient> ftp_;

    QString landSqm_, landHectares_;
    QString storedWalls_, storedRoof_;
    // What a person chose here, which closing writes back; values the prefill set or cleared stay as stored.
    bool styleChosen_ = false, wallsChosen_ = false, roofChosen_ = false;
    bool madeBranchListing_ = false; // the prefill made the working branch the listing agency
    QString uploadHeadline_;
    qint64 submissionCount_ = 0;
    QString uploadBase_;
    bool busy_ = false;
    bool cancelled_ = false;
    bool sent_ = false;
    bool closing_ = false;
};

// `Tproperties.QORVAwebsub`: the Web menu's listing items (the item's name and Tag choose the mode).
void QORVAwebsub(mainwindow::MainContext& c, const mainwindow::Invocation& item);

} // namespace q::data_exchange
