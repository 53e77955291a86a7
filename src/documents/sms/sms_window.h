#pragma once
// The SMS window `TQORVAsmsDlg` ("SMS messaging"): composes a text and sends it to one number, to several, to
// every client of a list and as copies to chosen representatives, through the gateway or the relay
// (sms_service.h). A message to a client is filed, logged and counted once the service has taken it, and only
// then; a request that fails ends the run with its message, and what went before stays done.
//
// The window may also run without being shown: the opener sets the run settings, calls FormCreate() and then
// BtnSendSMSClick() (the diary's send-all run does so).
#include "documents/sms/sms_rules.h"
#include "documents/sms/sms_service.h"
#include "platform/base/value.h"

#include <QDialog>
#include <QFile>
#include <QSet>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

class TQORVAsmsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TQORVAsmsDlg(mainwindow::MainContext& c, QWidget* parent = nullptr, net::HttpSettings http = {});
    ~TQORVAsmsDlg() override;

    // The run settings, set between creating and showing the window.
    bool SingleMessage = true; // one message to Recipients; else a run over the clients of a list
    bool ToClient = false; // the messages go to clients: filed, logged and counted
    bool SendAtOnce = false; // sent as the window shows, without the user; then it closes after a second
    bool MainList = true; // a list run over the current list (or the tag set); else over the matched buyers
    bool Personalise = false; // salutation before and the sender's name after the text
    // A run without the window (the diary's send-all run): a failure is kept for failure(), not shown, so that the
    // opener reports its whole run at once.
    bool Quiet = false;
    QString Recipients; // the number, or numbers joined by ",", of a single run, in international form
    QString RecipientName;
    // The client of a single message to a client: the property it is filed for and the person logged.
    qint64 clientPropertyId = 0;
    Value clientNameId;

    void setMessage(const QString& text);
    QString message() const;
    // The "From .." box: the representative the message is sent from ("Office" or a name).
    void setFrom(const QString& rep);
    QString from() const;
    // Ticks the "Cc .." entries of these names.
    void tickCopies(const QStringList& reps);

    // FormCreate: the lists of representatives, the run file, the route; the gateway is connected (through the
    // agency's proxy) and its balance shown. A connect that fails is reported, and nothing is sent until a send
    // connects again.
    void FormCreate();
    // "Send SMS": the send run. Answers whether every request went through; the window closes when it did. Pressed
    // again after a failure, it sends only to those not yet sent to; after a send at once that failed, it repeats
    // that send.
    bool BtnSendSMSClick();
    // The send of a window opened to send at once.
    bool AutoSMS();
    // The "From .." list refilled with "Office" and the working branch's representatives, shown sorted; the text in
    // the box stays. Each drop-down does it.
    void SMSRepDropDown();
    void BitBtn1Click(); // "Add to message collection"
    void BitBtn2Click(); // "Retrieve from message collection"

    // The messages the last run sent to clients or numbers, copies not counted; a retry counts on.
    int sentCount() const { return sent_; }
    const SmsService* service() const { return service_.get(); }
    // What went wrong last: a connect at opening, or the send that failed; empty while nothing did.
    const QString& failure() const { return failure_; }

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void done(int result) override; // FormClose

private:
    struct Client {
        qint64 propertyId = 0;
        Value nameId;
        QString name1, mobile, dear;
        Value repId; // RESPONSIBLEREPID
    };
    QList<Client> listClients();
    QString dearOf(const Value& nameId);
    QString prepare(const QString& dear) const;
    // One request; on success the client's filing, logging and the representative's count.
    bool deliver(const QString& text, const QString& to, const std::optional<SmsRep>& chargedRep,
        const std::optional<Client>& client);
    bool sendCopies(const QString& prepared);
    bool ready();
    // A failure: its cause kept, and shown with what it means unless the window runs quietly.
    void fail(const QString& cause, const QString& consequence, bool warning = false);
    void setStatus(const QString& text);
    void setCount(const QString& text);
    void setFromShown(const QString& rep);
    void showCount();

    mainwindow::MainContext& c_;
    net::HttpSettings http_;
    std::unique_ptr<SmsService> service_;
    QFile runFile_;
    // Per window: a "From .." the user chose holds for this window's runs only, and so does the message name.
    bool fromChosen_ = false;
    QString messageName_;
    QString senderNumber_;
    int messageNumber_ = 0;
    int sent_ = 0;
    // Who this window has sent to in a run that has not ended ("single", "client <ID> <NAMEID>", "copy <REPID>"):
    // a retry after a failure skips them, and its copies carry the last message that went.
    QSet<QString> delivered_;
    std::optional<QString> lastPrepared_;
    bool atOnceFailed_ = false; // "Send SMS" then repeats the send at once
    QString failure_;

    QPlainTextEdit* memo_;
    QComboBox* from_;
    QListWidget* copies_;
    QCheckBox* personalise_;
    QPushButton* send_;
    QLabel* characters_;
    QLabel* balance_;
    QLabel* status0_;
    QLabel* status1_;
    QTimer* timer_;
};

} // namespace q::documents
