// "Administration": the agencies and salespeople of the listing and the sale, the listing details, the window
// card, the advertisements and the standard document templates.
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/pages/rules/agency_fields.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace q::mainwindow::pages {

namespace {

using ui::Column;
using ui::Group;
using ui::Row;
using ui::Spacing;
using ui::Stretch;

// One slot of the agency display: its agency and salesperson boxes with their phone labels, and its two buttons.
struct Slot {
    const char* agencyCaption;
    const char* agency;
    const char* agencyPhone;
    const char* repCaption;
    const char* rep;
    const char* repPhone;
    int repTag;
    const char* ours;
    const char* remove;
};

QGridLayout* slots(Kit& k, const QList<Slot>& list)
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    int row = 0;
    for (const Slot& s : list) {
        ui::DropDownBox* agency = k.unboundList(QString::fromLatin1(s.agency));
        agency->setMinimumContentsLength(16);
        // The agency lists hold every agency with a name, in name order (venagentDropDown and its twins).
        QObject::connect(agency, &ui::DropDownBox::aboutToDropDown, agency, [&k, agency] {
            QStringList names;
            ui::guard(agency->window(), [&] { names = agencyNames(k.d.db()); });
            fillList(agency, names, -1);
        });
        ui::DropDownBox* rep = k.unboundList(QString::fromLatin1(s.rep));
        rep->setProperty("Tag", s.repTag);
        rep->setMinimumContentsLength(16);
        QLabel* agencyPhone = k.label(QString::fromLatin1(s.agencyPhone));
        QLabel* repPhone = k.label(QString::fromLatin1(s.repPhone));
        for (QLabel* phone : {agencyPhone, repPhone}) {
            phone->setMinimumWidth(phone->fontMetrics().horizontalAdvance(QStringLiteral("08 9999 9999 ")));
            phone->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        QPushButton* ours = k.button(
            QStringLiteral("Our property"), QString::fromLatin1(s.ours), {}, 0, QStringLiteral("BtnoursClick"));
        QPushButton* remove = k.button(QStringLiteral("Delete agent"), QString::fromLatin1(s.remove),
            QStringLiteral("Delete all agency information"), 0, QStringLiteral("BtnDelagentClick"));
        const auto caption = [](const char* text, QWidget* buddy) {
            auto* l = new QLabel(QString::fromUtf8(text));
            l->setBuddy(buddy);
            return l;
        };
        g->addWidget(caption(s.agencyCaption, agency), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(agency, row, 1);
        g->addWidget(agencyPhone, row, 2);
        g->addWidget(ours, row, 3);
        g->addWidget(caption(s.repCaption, rep), row + 1, 0, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(rep, row + 1, 1);
        g->addWidget(repPhone, row + 1, 2);
        g->addWidget(remove, row + 1, 3);
        row += 2;
        if (&s != &list.last()) {
            g->setRowMinimumHeight(row, 6);
            ++row;
        }
    }
    g->setColumnStretch(1, 1);
    return g;
}

Sheet* agencySheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabAgency"));
    QGridLayout* listing = slots(k,
        {{"Agency 1", "venagent", "A1", "Salesperson 1", "venrep", "R1", 1, "Btnours", "BtnDelagent"},
            {"Agency 2", "venagent1", "A2", "Salesperson 2", "venrep1", "R2", 9, "BtnOurs1", "Btndelagent1"}});
    QGridLayout* selling = slots(k,
        {{"Agency 1", "puragent", "A3", "Salesperson 1", "purrep", "R3", 2, "BtnSell", "Btndelwesold"},
            {"Agency 2", "puragent1", "A4", "Salesperson 2", "purrep1", "R4", 10, "Btnsell1", "Btndelwesold1"}});

    db::DataSet& agency = k.d.AgencyTable;
    ui::DropDownBox* manager = k.list(s, agency, QStringLiteral("MANAGINGAGENT"), QStringLiteral("Magent"));
    QObject::connect(manager, &ui::DropDownBox::aboutToDropDown, manager, [&k, manager] {
        QStringList names;
        ui::guard(manager->window(), [&] { names = agencyNames(k.d.db()); });
        fillList(manager, names, -1);
    });
    ui::DropDownBox* managerRep = k.list(s, agency, QStringLiteral("MANAGINGREP"), QStringLiteral("Mrep"));
    db::DataSet& tenant = k.d.tenanttable;
    auto* managing = new QGridLayout;
    managing->setHorizontalSpacing(10);
    managing->setVerticalSpacing(8);
    const auto caption = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setBuddy(buddy);
        return l;
    };
    managing->addWidget(caption("Agency", manager), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    managing->addWidget(manager, 0, 1);
    managing->addWidget(
        k.button(QStringLiteral("Our property"), QStringLiteral("BtnOurMan"), {}, 0, QStringLiteral("BtnoursClick")), 0,
        2);
    managing->addWidget(caption("Property manager", managerRep), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    managing->addWidget(managerRep, 1, 1);
    managing->addWidget(k.button(QStringLiteral("Delete agent"), QStringLiteral("BtnDelMan"),
                            QStringLiteral("Delete all agency information"), 0, QStringLiteral("BtnDelagentClick")),
        1, 2);
    managing->setColumnStretch(1, 1);
    QGridLayout* tenancy = fields({
        {{QStringLiteral("Tenant"), k.edit(s, tenant, QStringLiteral("TENANT"), {}, {.max = 40})}},
        {{QStringLiteral("Phone"), k.edit(s, tenant, QStringLiteral("PHONE"), {}, {.max = 12, .chars = 14})},
            {QStringLiteral("Mobile"), k.edit(s, tenant, QStringLiteral("MOBILE"), {}, {.chars = 14})}},
    });

    s->setBody(Column {
        Row {Group {QStringLiteral("Listing"), listing}, Group {QStringLiteral("Selling"), selling}},
        Group {QStringLiteral("Managing agent"), Row {managing, Spacing {24}, tenancy}},
        Stretch {},
    });
    return s;
}

Sheet* listingSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabListing"));
    db::DataSet& p = k.d.propertyTable;
    db::DataSet& agency = k.d.AgencyTable;
    db::DataSet& farm = k.d.farmtable;
    db::DataSet& fees = k.d.FeesTable;

    QPushButton* sms = k.command(s, QStringLiteral("SMS seller with details"), QStringLiteral("SMSHomeOpen"),
        QStringLiteral("SMSHomeOpenClick"), 0, QStringLiteral("SMS the client with the home open details"));
    sms->setIcon(ui::themeIcon(QStringLiteral("mail-send")));
    QPushButton* tour = k.command(
        s, QStringLiteral("Display Virtual Tour"), QStringLiteral("BitBtn15"), QStringLiteral("vtBtnClick"));
    tour->setIcon(ui::themeIcon(QStringLiteral("internet-web-browser")));
    QLineEdit* days = k.unbound(QStringLiteral("expireday"), {.chars = 5}, true);
    days->setToolTip(QStringLiteral("Days from today until the listing expires"));
    const Box ref {.max = 5, .chars = 7};

    const auto tag = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };
    const Box wide {.chars = 28};
    QGridLayout* left = fields({
        {{QStringLiteral("Status"),
            k.list(s, p, QStringLiteral("CLASS"), QStringLiteral("listtype"), {}, {.chars = 22})}},
        {{QStringLiteral("Expiry (Days)"),
            Row {days, tag("Date"), k.date(s, agency, QStringLiteral("LISTING EXPIRE")),
                k.bell(QStringLiteral("alarmbell")), Stretch {}}}},
        {{QStringLiteral("Next home open"),
            Row {k.date(s, p, QStringLiteral("HOMEOPENDATE")), tag("From"),
                k.time(s, p, QStringLiteral("HOMEOPENFROM"), QStringLiteral("HomeOpenTime")), tag("To"),
                k.time(s, p, QStringLiteral("HOMEOPENTO")), Stretch {}}}},
        {{{}, Row {sms, Stretch {}}}},
        {{QStringLiteral("Auction date"),
            Row {k.date(s, farm, QStringLiteral("AUCTIONDATE")), tag("Time"),
                k.edit(s, farm, QStringLiteral("AUCTIONTIME"), {}, {.max = 10, .chars = 7}), tag("Reserve"),
                k.money(s, p, QStringLiteral("AUCTIONVAL")), Stretch {}}}},
        {{QStringLiteral("Auction venue"), k.edit(s, farm, QStringLiteral("AUCTION"), {}, wide)}},
        {{QStringLiteral("Inspection"), k.edit(s, agency, QStringLiteral("INSPECTION"), {}, wide)}},
        {{QStringLiteral("Virtual tour"),
            Row {k.edit(s, k.d.housepic, QStringLiteral("VT"), QStringLiteral("DBEdit121"), wide), tour, Stretch {}}}},
    });
    QLabel* limit = k.text(s, fees, QStringLiteral("BASE LIMIT"), {},
        [](const Value& v) { return v.isNull() ? QString() : v.toMoney().format(QStringLiteral("$"), 0); });
    limit->setMinimumWidth(limit->fontMetrics().horizontalAdvance(QStringLiteral("$ 9,999,999")));
    limit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QGridLayout* right = fields({
        {{QStringLiteral("Listing number"),
            Row {k.number(s, k.d.admintable, QStringLiteral("LISTNO"), QStringLiteral("DBEdit82")),
                k.tick(s, k.d.admintable, QStringLiteral("SALEBOARD"), QStringLiteral("Saleboard")),
                k.tick(s, k.d.admintable, QStringLiteral("FLYBUYS"), QStringLiteral("Fly buys")), Stretch {}}}},
        {{QStringLiteral("Our Ref #1"),
            Row {k.number(s, p, QStringLiteral("REF1"), {}, {.max = 5, .hint = QStringLiteral("Ref #1"), .chars = 7}),
                new QLabel(QStringLiteral("Our Ref #2")),
                k.number(s, p, QStringLiteral("REF2"), {}, {.max = 5, .hint = QStringLiteral("Ref #2"), .chars = 7}),
                Stretch {}}}},
        {{QStringLiteral("Map reference"),
            Row {k.edit(s, p, QStringLiteral("MAP REFERENCE"), {},
                     {.max = ref.max, .hint = QStringLiteral("Ref #2"), .chars = ref.chars}),
                Stretch {}}}},
        {{QStringLiteral("Basic commission"),
            Row {k.money(s, fees, QStringLiteral("BASE FEE"), {}, {.hint = QStringLiteral("Base fee")}), Stretch {}}}},
        {{QStringLiteral("Rate for sale in excess of"),
            Row {limit,
                k.number(s, fees, QStringLiteral("RATE"), {},
                    {.hint = QStringLiteral("Rate for amounts in excess of base limit"), .chars = 6}),
                new QLabel(QStringLiteral("%")), Stretch {}}}},
        {{QStringLiteral("Commission"),
            Row {k.money(s, fees, QStringLiteral("FEE"), QStringLiteral("DBEdit99"),
                     {.hint = QStringLiteral("Sucess fee")}),
                Stretch {}}}},
    });
    s->setBody(Column {Row {Column {left, Stretch {}}, Spacing {16}, Column {right, Stretch {}}}, Stretch {}});
    return s;
}

Sheet* windowCardSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabWindowCard"));
    db::DataSet& admin = k.d.admintable;
    QLineEdit* title = k.edit(s, admin, QStringLiteral("WINCARD TITLE"), {}, {.max = 200});
    title->setPlaceholderText(QStringLiteral("Window card heading"));
    QPlainTextEdit* text = k.memo(
        s, admin, QStringLiteral("PROPDES"), {}, {.hint = QStringLiteral("Press F7 for spell checking")}, true, 0);
    QPushButton* card = k.command(s, QStringLiteral("Window card"), QStringLiteral("BtnWindowCard"),
        QStringLiteral("BtnWindowCardClick"), 0, QStringLiteral("Create a window card"));
    card->setIcon(ui::themeIcon(QStringLiteral("document-print")));
    QPushButton* brochure = k.command(s, QStringLiteral("Brochure"), QStringLiteral("BtnBrochure"),
        QStringLiteral("BtnWindowCardClick"), 1, QStringLiteral("Create a rochure"));
    brochure->setIcon(ui::themeIcon(QStringLiteral("x-office-document")));
    s->setBody(Row {
        Column {Row {title, card, brochure}, text},
        Column {k.pictureFrame(QStringLiteral("PMultiMedia1"), QSize(377, 240)), Stretch {}},
    });
    return s;
}

Sheet* advertsSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabAdverts"));
    db::DataSet& ads = k.d.AdvertsTable;
    // A navigator over the property's advertisements.
    auto* nav = new QWidget;
    nav->setObjectName(QStringLiteral("AdvertsNavigator"));
    auto* navRow = new QHBoxLayout(nav);
    navRow->setContentsMargins(0, 0, 0, 0);
    navRow->setSpacing(2);
    QList<QToolButton*> steps;
    const auto step = [&](const char* icon, const char* name, const char* hint, std::function<void()> move) {
        auto* b = new QToolButton(nav);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
        b->setToolTip(QString::fromUtf8(hint));
        b->setAutoRaise(true);
        QObject::connect(b, &QToolButton::clicked, b, [b, move] { ui::guard(b->window(), move); });
        navRow->addWidget(b);
        steps.append(b);
    };
    step("go-first", "AdvertsFirst", "First advertisement", [&ads] { ads.first(); });
    step("go-previous", "AdvertsPrior", "Previous advertisement", [&ads] { ads.prior(); });
    step("go-next", "AdvertsNext", "Next advertisement", [&ads] { ads.next(); });
    step("go-last", "AdvertsLast", "Last advertisement", [&ads] { ads.last(); });
    QLabel* position = k.label(QStringLiteral("AdvertsPosition"));
    navRow->addWidget(position);
    navRow->addStretch(1);
    k.addFill(s, {&ads}, [&ads, steps, position] {
        const int rows = ads.isOpen() ? ads.recordCount() : 0;
        const int at = rows ? ads.recNo() : -1;
        steps[0]->setEnabled(at > 0);
        steps[1]->setEnabled(at > 0);
        steps[2]->setEnabled(at >= 0 && at + 1 < rows);
        steps[3]->setEnabled(at >= 0 && at + 1 < rows);
        position->setText(rows ? QStringLiteral("%1 of %2").arg(at + 1).arg(rows) : QString());
    });

    QPushButton* publications = k.editList(QStringLiteral("Publications"), 3, {});
    publications->setToolTip(QStringLiteral("Publications"));
    QLineEdit* header = k.edit(s, ads, QStringLiteral("HEADER"), {}, {.max = 200, .chars = 48});
    header->setToolTip(QStringLiteral("Press F7 for spell checking"));
    k.spellCheck(header);
    s->setBody(Column {
        nav,
        fields({
            {{QStringLiteral("Publication date"),
                Row {k.date(s, ads, QStringLiteral("PUBDATE"), QStringLiteral("PublicationDate")), Spacing {12},
                    new QLabel(QStringLiteral("Publication")),
                    k.list(
                        s, ads, QStringLiteral("PUBLICATION"), QStringLiteral("PublicationTarget"), {}, {.chars = 26}),
                    publications, Stretch {}}}},
            {{QStringLiteral("Header"), header}},
        }),
        k.memo(s, ads, QStringLiteral("TEXT"), {}, {}, true, 0),
    });
    return s;
}

Sheet* templatesSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabTemplates"));
    auto* view = new FolderView(QStringLiteral("Submission"));
    k.addFill(s, {},
        [&k, view] { view->setFolder(resolvePath(joinPath(k.c.session.NetDrive, QStringLiteral("Submission")))); });
    s->setBody(Column {view});
    return s;
}

} // namespace

QWidget* administrationPage(Kit& k)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet6"));
    ui::setLayout(page,
        k.tabs(QStringLiteral("PageControl4"),
            {{QStringLiteral("Agency details"), agencySheet(k)}, {QStringLiteral("Listing Details"), listingSheet(k)},
                {QStringLiteral("Window card"), windowCardSheet(k)},
                {QStringLiteral("Advertisements"), advertsSheet(k)},
                {QStringLiteral("Standard document templates"), templatesSheet(k)}}));
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

} // namespace q::mainwindow::pages
