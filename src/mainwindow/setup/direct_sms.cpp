#include "mainwindow/setup/direct_sms.h"

#include "foundation/services.h"
#include "platform/db/table.h"
#include "platform/net/url.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "platform/ui/web_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

namespace q::mainwindow {

namespace {

const QString Section = QStringLiteral("sms gateway");

bool isIdentifier(const QString& id)
{
    if (id.size() != 32)
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; });
}

net::HttpSettings gatewayHttp(net::HttpSettings http)
{
    if (http.userAgent.isEmpty())
        http.userAgent = QStringLiteral("Mozilla/3.0 (compatible)");
    http.headers.append(QStringLiteral("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*"));
    http.proxy = {}; // the gateway is reached directly, whatever System setup says of proxies
    if (!http.keepWorking)
        http.keepWorking
            = [](const net::Progress&) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    return http;
}

// The picture under the buttons: a telephone with a message.
QPixmap gatewayPicture(int size, qreal scale)
{
    QPixmap pm(QSize(size, size) * scale);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    const QIcon icon = ui::themeIcon(QStringLiteral("smartphone"));
    QPainter p(&pm);
    if (!icon.isNull())
        icon.paint(&p, QRect(0, 0, size, size));
    return pm;
}

} // namespace

SmsGatewaySettings SmsGatewaySettings::load(const foundation::DataRoot& root)
{
    const foundation::ServiceSettings s = foundation::ServiceSettings::load(root);
    return {s.value(Section, QStringLiteral("interface address")), s.value(Section, QStringLiteral("web address")),
        s.secret(Section, QStringLiteral("gateway key")), s.value(Section, QStringLiteral("reseller id"))};
}

SmsGateway::SmsGateway(SmsGatewaySettings settings, net::HttpSettings http)
    : s_(std::move(settings)), http_(gatewayHttp(std::move(http)))
{
}

QString& SmsGateway::connectionId()
{
    static QString id; // for the run, as the gateway holds the connection
    return id;
}

QString SmsGateway::connect(const QString& user, const QString& password)
{
    if (s_.interfaceAddress.isEmpty()) {
        connectionId().clear();
        return foundation::ServiceSettings::missingMessage(Section, QStringLiteral("interface address"));
    }
    net::RequestUrl url(s_.interfaceAddress, QStringLiteral("/s3/http/connect"));
    url.add(QStringLiteral("username"), user)
        .add(QStringLiteral("password"), password)
        .add(QStringLiteral("licence_key"), s_.gatewayKey);
    const net::HttpReply reply = http_.get(url.text());
    const QString text = QString::fromUtf8(reply.body).trimmed();
    const QString id = text.mid(4, 32);
    if (!reply.ok() || !isIdentifier(id)) {
        connectionId().clear();
        if (!reply.ok())
            return reply.error;
        return QStringLiteral("The SMS gateway did not accept the account: ") + text.left(200);
    }
    connectionId() = id;
    return {};
}

QString SmsGateway::balance(QString& error)
{
    error.clear();
    if (connectionId().isEmpty() || s_.interfaceAddress.isEmpty())
        return {};
    net::RequestUrl url(s_.interfaceAddress, QStringLiteral("/s3/https/get_balance"));
    url.add(QStringLiteral("connectionid"), connectionId());
    const net::HttpReply reply = http_.get(url.text());
    if (!reply.ok()) {
        error = reply.error;
        return {};
    }
    return QString::fromUtf8(reply.body);
}

QString SmsGateway::disconnect()
{
    if (connectionId().isEmpty() || s_.interfaceAddress.isEmpty())
        return {};
    net::RequestUrl url(s_.interfaceAddress, QStringLiteral("/s3/https/disconnect"));
    url.add(QStringLiteral("connectionid"), connectionId());
    return http_.get(url.text()).error;
}

QString SmsGateway::registerPage() const
{
    if (s_.webAddress.isEmpty())
        return {};
    return net::RequestUrl(s_.webAddress, QStringLiteral("/customer/register.php"))
        .add(QStringLiteral("resellerid"), s_.resellerId)
        .text();
}

QString SmsGateway::purchasePage() const
{
    if (s_.webAddress.isEmpty())
        return {};
    return net::RequestUrl(s_.webAddress, QStringLiteral("/security/authenticate.php"))
        .add(QStringLiteral("mode"), QStringLiteral("p"))
        .add(QStringLiteral("connectionid"), connectionId())
        .add(QStringLiteral("uri"), QStringLiteral("/customer/purchase_credits.php"))
        .text();
}

// ---------------------------------------------------------------------------------------------------------------

TDirectSMSDlg::TDirectSMSDlg(
    db::Database& data, const foundation::DataRoot& root, QWidget* parent, net::HttpSettings http)
    : QDialog(parent), agencytable_(new db::Table(data, QStringLiteral("agentid"), this)), root_(root),
      gateway_(SmsGatewaySettings::load(root), std::move(http))
{
    setObjectName(QStringLiteral("DirectSMSDlg"));
    setWindowTitle(QStringLiteral("DirectSMS registration and credit purchase"));
    resize(800, 600);
    agencytable_->setObjectName(QStringLiteral("agencytable"));

    auto* reg = new QPushButton(ui::themeIcon(QStringLiteral("contact-new")), QStringLiteral("Register"), this);
    reg->setObjectName(QStringLiteral("BitBtn3"));
    reg->setAutoDefault(false);
    auto* buy = new QPushButton(ui::themeIcon(QStringLiteral("wallet-open")), QStringLiteral("Purchase credits"), this);
    buy->setObjectName(QStringLiteral("BitBtn4"));
    buy->setAutoDefault(false);
    balance_ = new QLabel(this);
    balance_->setObjectName(QStringLiteral("Label1"));
    balance_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* area = new QStackedWidget(this);
    area->setObjectName(QStringLiteral("Area"));
    picture_ = new QLabel(area);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setPixmap(gatewayPicture(160, devicePixelRatioF()));

    browserPanel_ = new QWidget(area);
    browserPanel_->setObjectName(QStringLiteral("Panel1"));
    browser_ = new ui::WebView(QStringLiteral("WebBrowser1"), browserPanel_);
    ui::setLayout(browserPanel_, ui::Column {browser_});
    browserPanel_->layout()->setContentsMargins(0, 0, 0, 0);

    accountPanel_ = new QWidget(area);
    accountPanel_->setObjectName(QStringLiteral("Panel2"));
    auto* image2 = new QLabel(accountPanel_);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(gatewayPicture(48, devicePixelRatioF()));
    user_ = new QLineEdit(accountPanel_);
    user_->setObjectName(QStringLiteral("Edit1"));
    password_ = new QLineEdit(accountPanel_);
    password_->setObjectName(QStringLiteral("Edit2"));
    password_->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton(QStringLiteral("OK"), accountPanel_);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), accountPanel_);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    auto* card = new QWidget(accountPanel_);
    card->setObjectName(QStringLiteral("AccountCard"));
    card->setMaximumWidth(420);
    ui::setLayout(card,
        ui::Column {ui::Row {image2, ui::Stretch {}},
            ui::Form {{QStringLiteral("User name"), user_}, {QStringLiteral("password"), password_}},
            ui::Buttons {ok, cancel}});
    ui::setLayout(
        accountPanel_, ui::Column {ui::Stretch {}, ui::Row {ui::Stretch {}, card, ui::Stretch {}}, ui::Stretch {}});
    auto* intro = new QWidget(area);
    intro->setObjectName(QStringLiteral("Intro"));
    auto* introText = new QLabel(QStringLiteral("Send SMS messages to clients through the DirectSMS gateway.\n"
                                                "Register for an account, or buy credits for the account stored here."),
        intro);
    introText->setObjectName(QStringLiteral("IntroText"));
    introText->setAlignment(Qt::AlignCenter);
    ui::setLayout(intro, ui::Column {ui::Stretch {}, picture_, ui::Spacing {16}, introText, ui::Stretch {}});
    picture_->setParent(intro);
    area->addWidget(intro);
    area->addWidget(browserPanel_);
    area->addWidget(accountPanel_);
    area->setCurrentWidget(intro);

    ui::setLayout(this, ui::Column {ui::Row {reg, buy, ui::Spacing {16}, balance_, ui::Stretch {}}, area});
    connect(reg, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { Button2Click(); }); });
    connect(buy, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { Button3Click(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn1Click(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn2Click(); }); });
}

TDirectSMSDlg::~TDirectSMSDlg() = default;

bool TDirectSMSDlg::hasAccount()
{
    if (!agencytable_->isOpen())
        agencytable_->open();
    agencytable_->first(); // the own agency's row, first in key order
    return !agencytable_->isEmpty() && !agencytable_->value(QStringLiteral("DSMSPASSWORD")).toText().isEmpty();
}

bool TDirectSMSDlg::connectStored()
{
    const QString user = agencytable_->value(QStringLiteral("DSMSUSER")).toText();
    const QString password
        = foundation::openSecret(root_, agencytable_->value(QStringLiteral("DSMSPASSWORD")).toText());
    const QString error = gateway_.connect(user, password);
    if (!error.isEmpty())
        ui::warn(this, error);
    return error.isEmpty();
}

void TDirectSMSDlg::showPage(const QString& url)
{
    auto* area = static_cast<QStackedWidget*>(browserPanel_->parentWidget());
    area->setCurrentWidget(browserPanel_);
    if (url.isEmpty()) {
        ui::warn(this, foundation::ServiceSettings::missingMessage(Section, QStringLiteral("web address")));
        return;
    }
    browser_->open(QUrl(url));
}

void TDirectSMSDlg::FormCreate()
{
    agencytable_->open();
    if (!hasAccount() || !connectStored())
        return;
    QString error;
    const QString text = gateway_.balance(error);
    if (!error.isEmpty())
        ui::showError(this, error);
    else
        balance_->setText(text);
}

void TDirectSMSDlg::Button2Click()
{
    showPage(gateway_.registerPage());
}

void TDirectSMSDlg::Button3Click()
{
    if (!hasAccount()) {
        static_cast<QStackedWidget*>(accountPanel_->parentWidget())->setCurrentWidget(accountPanel_);
        user_->setFocus();
        return;
    }
    if (connectStored())
        showPage(gateway_.purchasePage());
}

void TDirectSMSDlg::BitBtn1Click()
{
    if (!agencytable_->isOpen())
        agencytable_->open();
    agencytable_->first();
    if (agencytable_->isEmpty())
        throw Error(QStringLiteral("The agency's settings row is missing."));
    agencytable_->edit();
    agencytable_->setValue(QStringLiteral("DSMSUSER"), user_->text());
    agencytable_->setValue(QStringLiteral("DSMSPASSWORD"), foundation::sealSecret(root_, password_->text()));
    agencytable_->post();
    if (connectStored())
        showPage(gateway_.purchasePage());
    else
        static_cast<QStackedWidget*>(browserPanel_->parentWidget())->setCurrentWidget(browserPanel_);
}

void TDirectSMSDlg::BitBtn2Click()
{
    auto* area = static_cast<QStackedWidget*>(accountPanel_->parentWidget());
    area->setCurrentWidget(area->findChild<QWidget*>(QStringLiteral("Intro")));
}

void TDirectSMSDlg::keyPressEvent(QKeyEvent* event)
{
    auto* area = static_cast<QStackedWidget*>(accountPanel_->parentWidget());
    if (event->key() == Qt::Key_Escape && area->currentWidget() == accountPanel_) {
        BitBtn2Click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDirectSMSDlg::done(int result)
{
    if (!closing_) {
        closing_ = true;
        const QString error = gateway_.disconnect();
        if (!error.isEmpty())
            ui::showError(this, error);
    }
    QDialog::done(result);
}

void openDirectSmsAccount(db::Database& data, const foundation::DataRoot& root, QWidget* parent)
{
    TDirectSMSDlg dlg(data, root, parent);
    dlg.FormCreate();
    ui::prompts().exec(&dlg);
}

} // namespace q::mainwindow
