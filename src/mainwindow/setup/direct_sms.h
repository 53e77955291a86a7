#pragma once
// The agency's account with the SMS gateway: signing up, storing the user name and password, the credit balance
// and buying credits (`DirectSMSDlg`, opened from System setup).
#include "foundation/dataroot.h"
#include "platform/net/http.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace q::db {
class Database;
class Table;
} // namespace q::db
namespace q::ui {
class WebView;
}

namespace q::mainwindow {

// Where the gateway is and who the program is there: the settings of the data root.
struct SmsGatewaySettings {
    QString interfaceAddress; // the programming interface, e.g. "https://host"
    QString webAddress; // the web site with the sign-up and purchase pages
    QString gatewayKey;
    QString resellerId;
    static SmsGatewaySettings load(const foundation::DataRoot& root);
};

// The requests to the gateway's programming interface. The connection identifier is kept for the whole run, as
// the gateway knows it: a later window disconnects the one that an earlier window obtained.
class SmsGateway {
public:
    explicit SmsGateway(SmsGatewaySettings settings, net::HttpSettings http = {});

    // Connects; on success the identifier is the 32 characters of the reply from its fifth on. A failure (no
    // answer, or an answer that holds no identifier) clears the identifier and answers its message.
    QString connect(const QString& user, const QString& password);
    // The balance reply as it comes; the error in `error` when it failed.
    QString balance(QString& error);
    // Ends the connection when there is one; answers the error, if any.
    QString disconnect();
    // The pages of the web site.
    QString registerPage() const;
    QString purchasePage() const;

    // The identifier held for the run.
    static QString& connectionId();

private:
    SmsGatewaySettings s_;
    net::HttpClient http_;
};

class TDirectSMSDlg : public QDialog {
    Q_OBJECT
public:
    TDirectSMSDlg(
        db::Database& data, const foundation::DataRoot& root, QWidget* parent = nullptr, net::HttpSettings http = {});
    ~TDirectSMSDlg() override;

    void FormCreate();
    void Button2Click(); // "Register"
    void Button3Click(); // "Purchase credits"
    void BitBtn1Click(); // the account panel's "OK"
    void BitBtn2Click(); // the account panel's "Cancel"

protected:
    void done(int result) override; // FormClose: the disconnect
    void keyPressEvent(QKeyEvent* event) override; // Esc on the account panel is its Cancel

private:
    bool hasAccount();
    // Connects with the stored account; false (after saying why) when it failed.
    bool connectStored();
    void showPage(const QString& url);

    db::Table* agencytable_;
    foundation::DataRoot root_;
    SmsGateway gateway_;
    QLabel* balance_;
    QLabel* picture_;
    QWidget* browserPanel_;
    ui::WebView* browser_;
    QWidget* accountPanel_;
    QLineEdit* user_;
    QLineEdit* password_;
    bool closing_ = false;
};

// Shows the dialog modally over System setup.
void openDirectSmsAccount(db::Database& data, const foundation::DataRoot& root, QWidget* parent);

} // namespace q::mainwindow
