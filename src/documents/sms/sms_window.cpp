#include "documents/sms/sms_window.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "platform/ui/spelling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>

#include <functional>
#include <limits>

namespace q::documents {

namespace {

constexpr int PersonalisedLength = 136;
constexpr int PlainLength = 156;

QString table(db::Database& db, const char* name)
{
    return db.qualified(db.catalogue().get(QString::fromLatin1(name)));
}

// "Office" and the representatives' names, shown sorted.
QStringList sortedNames(const QList<SmsRep>& reps)
{
    QStringList names {QStringLiteral("Office")};
    for (const SmsRep& r : reps)
        names << r.rep;
    names.sort(Qt::CaseInsensitive);
    return names;
}

// The memo takes at most `limit()` characters from the keyboard, a paste or a drop, as a line edit's maximum
// length does. A text put in otherwise (a retrieved message, an opener's text, one that ticking personalise leaves
// over the shorter limit) stays whole: only more typing is refused.
class SmsMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<int()> limit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString typed = event->text();
        const bool inserts = !typed.isEmpty()
            && (typed.at(0).isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
        if (inserts && room() < typed.size()) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source->hasText())
            return;
        const qsizetype free = room();
        if (free > 0)
            textCursor().insertText(source->text().left(free));
    }

private:
    // What may still be typed: the limit less the text that stays when the selection is replaced.
    qsizetype room() const
    {
        const qsizetype kept = toPlainText().size() - textCursor().selectedText().size();
        return limit ? limit() - kept : std::numeric_limits<int>::max();
    }
};

// "From ..": its list is filled again each time it drops down.
class RepBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> dropDown;
    void showPopup() override
    {
        if (dropDown)
            dropDown();
        QComboBox::showPopup();
    }
};

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // shows stored and received values
    return label;
}

} // namespace

TQORVAsmsDlg::TQORVAsmsDlg(mainwindow::MainContext& c, QWidget* parent, net::HttpSettings http)
    : QDialog(parent), c_(c), http_(std::move(http))
{
    setObjectName(QStringLiteral("QORVAsmsDlg"));
    setWindowTitle(QStringLiteral("SMS messaging"));

    auto* memo = new SmsMemo(this);
    memo->limit = [this] { return Personalise ? PersonalisedLength : PlainLength; };
    memo_ = memo;
    memo_->setObjectName(QStringLiteral("SMSmessage"));
    memo_->setToolTip(QStringLiteral("Maximum of 136 Characters with personalization and 156 without"));
    memo_->setTabChangesFocus(true);
    auto* from = new RepBox(this);
    from->dropDown = [this] { SMSRepDropDown(); };
    from_ = from;
    from_->setObjectName(QStringLiteral("SMSRep"));
    from_->setEditable(true);
    from_->setInsertPolicy(QComboBox::NoInsert);
    from_->setMinimumContentsLength(20);
    copies_ = new QListWidget(this);
    copies_->setObjectName(QStringLiteral("CClist"));
    // Wide enough for a salesperson's whole name.
    copies_->setMinimumWidth(copies_->fontMetrics().horizontalAdvance(QStringLiteral("Jennifer Thompson-Smith")) + 40);
    copies_->setMaximumWidth(260);
    personalise_ = new QCheckBox(
        QStringLiteral("Personalize the message adding the recipients name && rep responsible sign off"), this);
    personalise_->setObjectName(QStringLiteral("CheckBox1"));
    send_ = new QPushButton(QStringLiteral("Send SMS"), this);
    send_->setObjectName(QStringLiteral("BtnSendSMS"));
    send_->setDefault(true);
    auto* add = new QPushButton(QStringLiteral("Add to message collection"), this);
    add->setObjectName(QStringLiteral("BitBtn1"));
    auto* retrieve = new QPushButton(QStringLiteral("Retrieve from message collection"), this);
    retrieve->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {add, retrieve})
        b->setAutoDefault(false);
    characters_ = plainLabel(QStringLiteral("Characters : 0"), this);
    characters_->setObjectName(QStringLiteral("CharacterCount"));
    balance_ = plainLabel({}, this);
    balance_->setObjectName(QStringLiteral("Balance"));
    balance_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    status0_ = plainLabel({}, bar);
    status0_->setObjectName(QStringLiteral("StatusPanel0"));
    status1_ = plainLabel({}, bar);
    status1_->setObjectName(QStringLiteral("StatusPanel1"));
    bar->addWidget(status0_, 3);
    bar->addWidget(status1_, 1);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    timer_->setSingleShot(true);

    auto* copiesLabel = new QLabel(QStringLiteral("Cc .."), this);
    ui::setLayout(this,
        ui::Column {ui::Row {new QLabel(QStringLiteral("From .."), this), from_, ui::Stretch {}, balance_},
            ui::Row {ui::Column {memo_, personalise_, characters_}, ui::Column {copiesLabel, copies_}},
            ui::Row {add, retrieve, ui::Stretch {}, send_}, bar});
    resize(720, 400);

    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { showCount(); });
    connect(from_, &QComboBox::textActivated, this, [this] { fromChosen_ = true; });
    connect(from_->lineEdit(), &QLineEdit::textEdited, this, [this] { fromChosen_ = true; });
    connect(personalise_, &QCheckBox::clicked, this, [this](bool on) { Personalise = on; });
    connect(send_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BtnSendSMSClick(); }); });
    connect(add, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn1Click(); }); });
    connect(retrieve, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn2Click(); }); });
    connect(timer_, &QTimer::timeout, this, [this] { accept(); });

    // F7 checks the spelling of the text.
    static ui::SpellChecker* checker = nullptr;
    if (!checker)
        checker = new ui::SpellChecker(c_.session.ProgramDir);
    ui::enableSpellCheckKey(memo_, *checker, [this](const ui::SpellCheckResult&) { showCount(); });
}

TQORVAsmsDlg::~TQORVAsmsDlg() = default;

void TQORVAsmsDlg::setMessage(const QString& text)
{
    memo_->setPlainText(text);
}

QString TQORVAsmsDlg::message() const
{
    return memo_->toPlainText();
}

void TQORVAsmsDlg::setFrom(const QString& rep)
{
    setFromShown(rep);
}

QString TQORVAsmsDlg::from() const
{
    return from_->currentText();
}

void TQORVAsmsDlg::setFromShown(const QString& rep)
{
    const QSignalBlocker quiet(from_);
    from_->setCurrentText(rep);
}

void TQORVAsmsDlg::tickCopies(const QStringList& reps)
{
    for (int i = 0; i < copies_->count(); ++i)
        for (const QString& r : reps)
            if (equalsNoCase(copies_->item(i)->text(), r))
                copies_->item(i)->setCheckState(Qt::Checked);
}

void TQORVAsmsDlg::FormCreate()
{
    timer_->stop();
    db::Database& db = *c_.session.data;
    copies_->clear();
    for (const QString& n : sortedNames(branchReps(db, c_.session.CurrentBranch))) {
        auto* item = new QListWidgetItem(n, copies_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    SMSRepDropDown();

    // The run file of the data root is made (or emptied) and held while the window is open.
    const foundation::DataRoot root(c_.session.NetDrive);
    runFile_.setFileName(root.path(QStringLiteral("QORVAsms.txt")));
    if (!runFile_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(
            QStringLiteral("The file %1 could not be made: %2").arg(runFile_.fileName(), runFile_.errorString()));

    failure_.clear();
    service_ = std::make_unique<SmsService>(SmsAccount::load(db, root), SmsHosts::load(root), http_);
    if (!service_->isGateway())
        return;
    ui::BusyCursor busy;
    const QString failed = service_->connect();
    if (!failed.isEmpty()) {
        fail(failed, QStringLiteral("\nNo message can be sent until the gateway accepts the connection."), true);
        return;
    }
    QString error;
    const QString shownBalance = service_->balance(error);
    if (!error.isEmpty()) {
        // The balance is only shown: a run without the window does without it.
        if (!Quiet)
            ui::showError(this, error);
    } else {
        balance_->setText(shownBalance);
    }
}

void TQORVAsmsDlg::fail(const QString& cause, const QString& consequence, bool warning)
{
    failure_ = cause;
    if (Quiet)
        return;
    if (warning)
        ui::warn(this, cause + consequence);
    else
        ui::showError(this, cause + consequence);
}

void TQORVAsmsDlg::SMSRepDropDown()
{
    const QString shown = from();
    const QSignalBlocker quiet(from_);
    from_->clear();
    from_->addItems(sortedNames(branchReps(*c_.session.data, c_.session.CurrentBranch)));
    from_->setCurrentText(shown);
}

void TQORVAsmsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    personalise_->setChecked(Personalise);
    showCount();
    if (SendAtOnce)
        QTimer::singleShot(0, this, [this] { ui::guard(this, [this] { AutoSMS(); }); });
}

void TQORVAsmsDlg::done(int result)
{
    timer_->stop();
    runFile_.close();
    QDialog::done(result);
}

void TQORVAsmsDlg::showCount()
{
    characters_->setText(QStringLiteral("Characters : %1").arg(memo_->toPlainText().size()));
}

void TQORVAsmsDlg::setStatus(const QString& text)
{
    status0_->setText(text);
}

void TQORVAsmsDlg::setCount(const QString& text)
{
    status1_->setText(text);
}

bool TQORVAsmsDlg::ready()
{
    if (!service_)
        FormCreate();
    if (service_->isReady())
        return true;
    // The connect at opening failed: one more try, and nothing goes out without an id the gateway gave.
    const QString failed = service_->connect();
    if (failed.isEmpty())
        return true;
    fail(failed, QStringLiteral("\nNo message was sent."));
    return false;
}

QString TQORVAsmsDlg::dearOf(const Value& nameId)
{
    if (nameId.isNull())
        return {};
    db::Database& db = *c_.session.data;
    return db
        .scalar(
            QStringLiteral("SELECT DEAR FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1").arg(table(db, "mailaddr")),
            {nameId})
        .toText();
}

QString TQORVAsmsDlg::prepare(const QString& dear) const
{
    const QString text = message();
    return Personalise ? personalisedText(dear, text, from()) : text;
}

QList<TQORVAsmsDlg::Client> TQORVAsmsDlg::listClients()
{
    using mainwindow::Subject;
    Subject side = Subject::People;
    QList<qint64> keys;
    if (MainList) {
        const int panel = mainwindow::activePanel(c_);
        side = panel == mainwindow::panel::Owners || panel == mainwindow::panel::Buyers
                || panel == mainwindow::panel::Contacts
            ? Subject::People
            : mainwindow::subjectOf(c_.lists.kind());
        keys = c_.lists.walkKeys(side);
    } else {
        keys = mainwindow::taggedKeys(c_, Subject::People);
        if (keys.isEmpty())
            if (db::DataSet* buyers = c_.lists.navigator(mainwindow::Navigator::MatchedBuyers))
                keys = mainwindow::CurrentList::keysOf(*buyers, QStringLiteral("NAMEID"));
    }
    db::Database& db = *c_.session.data;
    const QString sql = side == Subject::Properties
        ? QStringLiteral("SELECT P.ID, N.NAMEID, N.\"NAME 1\", N.MOBILE, N.RESPONSIBLEREPID FROM %1 P LEFT JOIN %2 N "
                         "ON N.NAMEID = P.NAMEID WHERE P.ID = ? ORDER BY P.rowid, N.rowid LIMIT 1")
              .arg(table(db, "property"), table(db, "name"))
        : QStringLiteral(
            "SELECT COALESCE(N.ID, (SELECT P.ID FROM %1 P WHERE P.NAMEID = N.NAMEID ORDER BY P.rowid LIMIT "
            "1)), N.NAMEID, N.\"NAME 1\", N.MOBILE, N.RESPONSIBLEREPID FROM %2 N WHERE N.NAMEID = ? ORDER BY "
            "N.rowid LIMIT 1")
              .arg(table(db, "property"), table(db, "name"));
    QList<Client> out;
    for (qint64 key : keys) {
        db::Statement st = db.prepare(sql);
        st.bind(1, key);
        if (!st.step())
            continue;
        Client row {st.integer(0), st.value(1), st.value(2).toText(), st.value(3).toText(), {}, st.value(4)};
        st.reset();
        row.dear = dearOf(row.nameId);
        out << row;
    }
    return out;
}

bool TQORVAsmsDlg::deliver(const QString& text, const QString& to, const std::optional<SmsRep>& chargedRep,
    const std::optional<Client>& client)
{
    const QString failed = service_->send(text, to, senderNumber_, messageNumber_);
    if (!failed.isEmpty()) {
        fail(failed, QStringLiteral("\nThis message was not sent."));
        return false;
    }
    if (!ToClient)
        return true;
    db::Database& db = *c_.session.data;
    if (client)
        fileClientSms(db, c_.session.NetDrive, message(), client->propertyId, client->nameId);
    // A message sent in the agency's name is charged to nobody.
    if (chargedRep)
        countSms(db, chargedRep->repId, q::today());
    return true;
}

bool TQORVAsmsDlg::sendCopies(const QString& prepared)
{
    for (int i = 0; i < copies_->count(); ++i) {
        if (copies_->item(i)->checkState() != Qt::Checked)
            continue;
        const std::optional<SmsRep> rep = repByName(*c_.session.data, copies_->item(i)->text());
        if (!rep || rep->copyNumber().isEmpty())
            continue;
        const QString key = QStringLiteral("copy %1").arg(rep->repId);
        if (delivered_.contains(key))
            continue;
        // A copy is counted for the representative it goes to, and is filed and logged for no client.
        if (!deliver(prepared, rep->copyNumber(), rep, std::nullopt))
            return false;
        delivered_.insert(key);
        setStatus(QStringLiteral("Cc.. ") + foundation::ProperCase(rep->rep));
        setCount({});
    }
    return true;
}

bool TQORVAsmsDlg::BtnSendSMSClick()
{
    // After a send at once that failed, "Send SMS" tries that send again.
    if (atOnceFailed_)
        return AutoSMS();
    failure_.clear();
    send_->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { send_->setEnabled(true); });
    if (trimBlanks(from()).isEmpty()) {
        const QString nominate
            = QStringLiteral("You MUST nominate the representative responsible for initating the message!");
        if (Quiet)
            failure_ = nominate;
        else
            ui::inform(this, nominate);
        return false;
    }
    if (!ready())
        return false;
    c_.data.postPending();
    db::Database& db = *c_.session.data;
    std::optional<SmsRep> sender = repByName(db, from());
    senderNumber_ = sender ? sender->senderNumber() : foundation::DigitsOnly(service_->account().agencyPhone);

    ui::BusyCursor busy;
    messageNumber_ = static_cast<int>(QRandomGenerator::global()->bounded(1000));
    setStatus(QStringLiteral("Formatting message..."));
    // A run that failed part-way is taken up where it stopped: whoever this window has sent to already is not sent
    // to (filed, logged and charged) again.
    if (delivered_.isEmpty()) {
        sent_ = 0;
        lastPrepared_.reset();
    }
    if (SingleMessage) {
        setStatus(QStringLiteral("To ..") + RecipientName);
        setCount({});
        const QString key = QStringLiteral("single");
        if (!delivered_.contains(key)) {
            const QString prepared = prepare(dearOf(clientNameId));
            if (!deliver(prepared, Recipients, sender, Client {clientPropertyId, clientNameId}))
                return false;
            delivered_.insert(key);
            lastPrepared_ = prepared;
            ++sent_;
        }
    } else {
        Recipients.clear();
        for (const Client& row : listClients()) {
            if (!fromChosen_) {
                sender = repById(db, row.repId);
                senderNumber_
                    = sender ? sender->senderNumber() : foundation::DigitsOnly(service_->account().agencyPhone);
                setFromShown(sender ? sender->rep : QString());
            }
            if (trimBlanks(row.mobile).isEmpty())
                continue;
            const QString key = QStringLiteral("client %1 %2").arg(row.propertyId).arg(row.nameId.toText());
            if (delivered_.contains(key))
                continue;
            RecipientName = foundation::ProperCase(foundation::FlipSurnameFirst(row.name1).name);
            Recipients = internationalNumber(row.mobile);
            const QString prepared = prepare(row.dear);
            if (!deliver(prepared, Recipients, sender, row))
                return false;
            delivered_.insert(key);
            lastPrepared_ = prepared;
            ++sent_;
            setStatus(QStringLiteral("To ..") + RecipientName);
            setCount(QStringLiteral("Message.. %1").arg(sent_));
        }
    }
    // Copies carry this run's last message; a list run that sent nothing has none to copy.
    if (lastPrepared_ && !sendCopies(*lastPrepared_))
        return false;
    delivered_.clear();
    accept();
    return true;
}

bool TQORVAsmsDlg::AutoSMS()
{
    failure_.clear();
    if (!ready())
        return false;
    senderNumber_ = foundation::DigitsOnly(service_->account().agencyPhone);
    send_->hide();
    bool ok = false;
    {
        ui::BusyCursor busy;
        messageNumber_ = static_cast<int>(QRandomGenerator::global()->bounded(1000));
        setStatus(QStringLiteral("Formatting message..."));
        sent_ = 0;
        ok = deliver(message(), Recipients, std::nullopt, Client {clientPropertyId, clientNameId});
        if (ok)
            ++sent_;
        setStatus(QStringLiteral("To ..") + RecipientName);
        setCount({});
    }
    atOnceFailed_ = !ok;
    if (!ok) {
        // The person may try again, with the same send.
        send_->show();
        send_->setEnabled(true);
        return false;
    }
    timer_->start();
    return true;
}

void TQORVAsmsDlg::BitBtn1Click()
{
    const std::optional<QString> name = ui::prompts().inputText(
        this, QStringLiteral("Message name"), QStringLiteral("Enter a filename for the message"), messageName_);
    if (!name)
        return;
    if (!isPlainFileName(*name)) {
        ui::warn(this,
            QStringLiteral("\"%1\" cannot be the name of a message: give a name without a folder, "
                           "a drive or any of / \\ : * ? \" < > |.")
                .arg(*name));
        return;
    }
    messageName_ = *name;
    const QString folder = mainwindow::textFilesFolder(c_);
    QString lines = message();
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
    writeFileAtomically(
        joinPath(folder, name->trimmed() + QStringLiteral(".sms")), toWindows1252(lines + QStringLiteral("\r\n\r\n")));
}

void TQORVAsmsDlg::BitBtn2Click()
{
    const QString file = ui::prompts().openFileName(this, QStringLiteral("Select a message"),
        mainwindow::textFilesFolder(c_), QStringLiteral("SMS messages (*.sms)"));
    if (file.isEmpty())
        return;
    // The memo is replaced only once a message was chosen.
    memo_->setPlainText(readTextLines(file).join(QString()));
    showCount();
}

} // namespace q::documents
