// finds: every item of the finding panels' tool panels, in the real main window with every folder installed, on the
// sample of 250,000 properties: from the click to the list in front painted (the grid's first screen of rows), less
// the time a person spends in the item's prompts. Each prompt is answered, by its caption (for the panel, where the
// panel lists other rows) or by its window's objectName, with a value that the sample holds for that list, so that
// the finds find rows; an item added later is measured as it comes. An item that found nothing, was cancelled or
// failed prints as failed. The slowest item is held to 400 ms, the address, listing-number and surname finds to
// 50 ms.
#include "app/folders.h"
#include "figures.h"
#include "foundation/agency.h"
#include "foundation/dataroot.h"
#include "foundation/dialogs/choice_dialog.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "navigation/install.h"
#include "navigation/matching/matches.h"
#include "navigation/panels/panel_table.h"
#include "navigation/search/saved_searches.h"
#include "navigation/search/search_criteria.h"
#include "navigation/search/search_window.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tool_panel.h"
#include "sample/sample_agency.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace q::bench {

namespace {

constexpr int SampleProperties = 250000;
constexpr int Runs = 3; // timed, after one that warms the file cache
constexpr double SlowestLimit = 400;
constexpr double KeyLimit = 50;

// The items whose finds a person expects at once: an address, a listing number, a surname.
bool isKeyFind(const QString& item)
{
    return item == u"Address" || item == u"Listing number" || item == u"Surname" || item == u"Owners name";
}

double msSince(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// What the sample holds, for the answers.
struct SampleValues {
    QHash<QString, QString> inputs; // by the input box's caption
    QHash<QString, QString> panelInputs; // by the panel's caption and the input box's: "Sales/Address"
    QHash<QString, QStringList> choices; // by the choice list's label
    QString propertyPlan; // a plan of properties with an address, and one of the buyers and contacts
    QString peoplePlan;
    QString absentSuburb; // the suburb with the most absentee owners
};

QString text(db::Database& db, const QString& sql)
{
    return db.scalar(sql).toText();
}

// The most common value of a text column, or its first item when it holds a comma list.
QString mostCommon(db::Database& db, const QString& table, const QString& field)
{
    const QString value = text(db,
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 ORDER BY COUNT(*) DESC LIMIT 1")
            .arg(table, field));
    return value.section(u',', 0, 0).trimmed();
}

SampleValues sampleValues(db::Database& db)
{
    SampleValues v;
    const QString street = text(db,
        QStringLiteral("SELECT STREET FROM property WHERE STREET IS NOT NULL LIMIT 1 "
                       "OFFSET 1000"));
    v.inputs.insert(QStringLiteral("Street name"), street.left(4));
    const QString number = trimBlanks(
        db.scalar(QStringLiteral("SELECT NUMBER FROM property WHERE STREET = ? AND UNIT IS NULL AND NUMBER IS NOT "
                                 "NULL LIMIT 1"),
              {street})
            .toText());
    v.inputs.insert(QStringLiteral("Address"), number + u' ' + street);
    // The address of a property that the panel's list holds.
    const auto addressWhere = [&](const QString& panel, const QString& condition) {
        db::Statement st
            = db.prepare(QStringLiteral("SELECT NUMBER, STREET FROM property WHERE UNIT IS NULL AND NUMBER "
                                        "IS NOT NULL AND STREET IS NOT NULL AND %1 LIMIT 1 OFFSET 10")
                             .arg(condition));
        if (st.step())
            v.panelInputs.insert(
                panel + QStringLiteral("/Address"), trimBlanks(st.value(0).toText()) + u' ' + st.value(1).toText());
    };
    addressWhere(QStringLiteral("Listings"),
        QStringLiteral("REDUCTION IS NOT NULL AND SALE IS NULL AND LISTED IS NOT NULL AND CLASS IS NOT NULL AND "
                       "UPPER(CLASS) NOT LIKE 'WITHDRAWN%' AND UPPER(CLASS) NOT LIKE '%UNDER OFFE%' AND "
                       "UPPER(CLASS) NOT LIKE '%SILENT%'"));
    // Sold in the past month, which every period of the Sales panel takes in.
    addressWhere(QStringLiteral("Sales"),
        QStringLiteral("SALE IS NOT NULL AND SOLD <= date('now') AND SOLD >= date('now', '-1 month')"));
    addressWhere(QStringLiteral("Appraisals"), QStringLiteral("\"APPRAISED ON\" <= date('now')"));
    // The Owners panel and "Owners name" find the owners, not the buyers.
    const QString owner = text(db,
        QStringLiteral("SELECT N.\"NAME 1\" FROM name N, property P WHERE N.NAMEID = P.NAMEID AND N.\"NAME 1\" LIKE "
                       "'%,%' LIMIT 1 OFFSET 100"));
    v.panelInputs.insert(QStringLiteral("Properties/Surname"), owner.section(u',', 0, 0));
    const QString holder = text(db,
        QStringLiteral("SELECT N.\"NAME 1\" FROM name N, property P WHERE N.ID = P.ID AND P.SUBURB <> '' AND "
                       "N.\"NAME 1\" LIKE '%,%' LIMIT 1 OFFSET 100"));
    v.panelInputs.insert(QStringLiteral("Owners/Surname"), holder.section(u',', 0, 0));
    v.panelInputs.insert(QStringLiteral("Owners/Phone number"),
        text(db,
            QStringLiteral("SELECT SUBSTR(N.HOME, -6) FROM name N, property P WHERE N.ID = P.ID AND P.SUBURB <> '' "
                           "AND N.HOME IS NOT NULL LIMIT 1 OFFSET 100")));
    const QString buyer = text(db,
        QStringLiteral("SELECT N.\"NAME 1\" FROM name N, buyer B WHERE N.NAMEID = B.NAMEID AND N.\"NAME 1\" LIKE "
                       "'%,%' LIMIT 1 OFFSET 100"));
    v.inputs.insert(QStringLiteral("Surname"), buyer.section(u',', 0, 0));
    v.inputs.insert(QStringLiteral("Listing number"),
        text(db, QStringLiteral("SELECT LISTNO FROM admin WHERE LISTNO IS NOT NULL LIMIT 1 OFFSET 100")));
    v.inputs.insert(QStringLiteral("Phone number"),
        text(db,
            QStringLiteral("SELECT SUBSTR(N.HOME, -6) FROM name N, buyer B WHERE N.NAMEID = B.NAMEID AND "
                           "N.HOME IS NOT NULL LIMIT 1 OFFSET 100")));
    v.inputs.insert(QStringLiteral("Email address"),
        text(db,
            QStringLiteral("SELECT SUBSTR(N.EMAIL, 1, 3) FROM name N, buyer B WHERE N.NAMEID = B.NAMEID AND "
                           "N.EMAIL IS NOT NULL LIMIT 1 OFFSET 100")));
    v.inputs.insert(QStringLiteral("Lot number"),
        text(db, QStringLiteral("SELECT LOT0 FROM title WHERE LOT0 IS NOT NULL LIMIT 1")));
    v.inputs.insert(QStringLiteral("Strata plan, Diagram or Plan Number"),
        text(db, QStringLiteral("SELECT PDS FROM title WHERE PDS IS NOT NULL LIMIT 1")));
    v.inputs.insert(QStringLiteral("Title details"),
        text(db,
            QStringLiteral("SELECT VOL || ' ' || FOLIO FROM title WHERE VOL IS NOT NULL AND FOLIO IS NOT NULL "
                           "LIMIT 1")));
    v.choices.insert(QStringLiteral("Suburb(s)"),
        {mostCommon(db, QStringLiteral("property"), QStringLiteral("SUBURB")),
            mostCommon(db, QStringLiteral("buyer"), QStringLiteral("SUBURB0"))});
    v.choices.insert(
        QStringLiteral("Category(s)"), {mostCommon(db, QStringLiteral("activity"), QStringLiteral("SOURCE"))});
    v.choices.insert(QStringLiteral("Style(s)"), {mostCommon(db, QStringLiteral("buyer"), QStringLiteral("STYLE"))});
    // Not the type of most properties, which lists nearly all of them.
    v.choices.insert(QStringLiteral("Property type(s)"),
        {text(db,
            QStringLiteral("SELECT PROPTYPE FROM property WHERE PROPTYPE IS NOT NULL GROUP BY 1 ORDER BY "
                           "COUNT(*) LIMIT 1"))});
    v.choices.insert(QStringLiteral("Land use"), {mostCommon(db, QStringLiteral("buyer"), QStringLiteral("PROPUSE"))});
    v.absentSuburb = text(db,
        QStringLiteral("SELECT SUBURB FROM property WHERE ABSENT AND SUBURB IS NOT NULL GROUP BY 1 ORDER BY COUNT(*) "
                       "DESC LIMIT 1"));
    v.propertyPlan = text(db,
        QStringLiteral("SELECT C.\"CYCLE DESCRIPTION\" FROM activity C, property P WHERE P.ID = C.ID AND P.SUBURB IS "
                       "NOT NULL AND C.\"CYCLE DESCRIPTION\" IS NOT NULL GROUP BY 1 ORDER BY COUNT(*) LIMIT 1"));
    v.peoplePlan = text(db,
        QStringLiteral("SELECT C.\"CYCLE DESCRIPTION\" FROM activity C, name N, buyer B WHERE N.ID = C.ID AND "
                       "B.NAMEID = N.NAMEID AND C.\"CYCLE DESCRIPTION\" IS NOT NULL GROUP BY 1 ORDER BY COUNT(*) "
                       "LIMIT 1"));
    return v;
}

// The prompts of the run: each input box by its caption, each window by its objectName; what has no answer is
// cancelled and named. The time spent in them is a person's, and is kept apart.
class BenchPrompts : public ui::Prompts {
public:
    explicit BenchPrompts(SampleValues values) : v_(std::move(values))
    {
        windows_.insert(QStringLiteral("TChoiceDlg"), [this](QDialog* d) { choose(d); });
        windows_.insert(QStringLiteral("TClienttypeDlg"), [this](QDialog* d) {
            d->findChild<QComboBox*>(QStringLiteral("ComboBox1"))
                ->setEditText(peoplePanel_ ? v_.peoplePlan : v_.propertyPlan);
            press(d, "OK");
        });
        windows_.insert(QStringLiteral("TSelectPlanDlg"), windows_.value(QStringLiteral("TClienttypeDlg")));
        // A month, as a person asks for one: the last month, and the coming one for dates ahead.
        windows_.insert(QStringLiteral("perioddlg"), [](QDialog* d) {
            const QDate today = QDate::currentDate();
            const QString memo = d->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            const bool ahead = memo.contains(QStringLiteral("to be contacted"), Qt::CaseInsensitive);
            d->findChild<QDateEdit*>(QStringLiteral("StartDate"))->setDate(ahead ? today : today.addMonths(-1));
            d->findChild<QDateEdit*>(QStringLiteral("EndDate"))->setDate(ahead ? today.addMonths(1) : today);
            press(d, "OKBtn");
        });
        windows_.insert(QStringLiteral("TSearchparDlg"), [](QDialog* d) {
            d->findChild<QDoubleSpinBox*>(QStringLiteral("lowlimit"))->setValue(300000);
            d->findChild<QDoubleSpinBox*>(QStringLiteral("uplimit"))->setValue(600000);
            press(d, "OKBtn");
        });
        // The search that the sample was given, run again.
        windows_.insert(QStringLiteral("TusersearchDlg"), [](QDialog* d) { press(d, "SearchNow"); });
        windows_.insert(QStringLiteral("absDlg"), [this](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("suburb"))->setText(v_.absentSuburb);
            press(d, "Btnsearch");
        });
        // The activity register of the property in front: closed once shown.
        windows_.insert(QStringLiteral("inspectionDlg"), [](QDialog* d) { d->reject(); });
        // A wizard, closed at its first stage: what follows is a person's work.
        windows_.insert(QStringLiteral("ActwizDlg"), [](QDialog* d) { d->reject(); });
        // The contract window of the sale in front: closed once shown.
        windows_.insert(QStringLiteral("ContractDlg"), [](QDialog* d) { d->reject(); });
        ui::setPrompts(this);
    }
    ~BenchPrompts() override { ui::setPrompts(nullptr); }

    // Starts an item: its prompts' time and notes from zero. The plan asked for is one of people on the Buyers
    // and Contacts panels.
    void begin(int panel, const QString& panelCaption)
    {
        personMs = 0;
        notes.clear();
        peoplePanel_ = panel == mainwindow::panel::Buyers || panel == mainwindow::panel::Contacts;
        panelCaption_ = panelCaption;
    }
    // The advanced search, which stays open beside the main window: a search by the street typed in it.
    void search(navigation::TsearchDlg* dlg)
    {
        const QString street = v_.inputs.value(QStringLiteral("Street name"));
        if (auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("Cstreet")))
            combo->setEditText(street);
        else if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("Cstreet")))
            edit->setText(street);
        dlg->BtnsearchClick();
    }
    double personMs = 0;
    QStringList notes; // messages shown and prompts that had no answer

    ui::Answer message(
        QWidget*, const QString& text, ui::Icon, ui::Answers buttons, ui::Answer, const QString&) override
    {
        notes.append(text);
        for (ui::Answer a : {ui::Answer::Ok, ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel})
            if (buttons.testFlag(a))
                return a;
        return ui::Answer::Ok;
    }
    std::optional<QString> inputText(QWidget*, const QString& title, const QString&, const QString&) override
    {
        if (const auto it = v_.panelInputs.constFind(panelCaption_ + u'/' + title); it != v_.panelInputs.constEnd())
            return *it;
        if (const auto it = v_.inputs.constFind(title); it != v_.inputs.constEnd())
            return *it;
        notes.append(QStringLiteral("no answer for the input box \"%1\"").arg(title));
        return std::nullopt;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(QWidget*, const QString&, const QString&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&, const QString&) override { return false; }

    int exec(QDialog* dialog) override
    {
        QElapsedTimer t;
        t.start();
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        QApplication::processEvents();
        if (const auto handler = windows_.value(dialog->objectName()))
            handler(dialog);
        else
            notes.append(QStringLiteral("no answer for the window %1").arg(dialog->objectName()));
        QApplication::processEvents();
        dialog->hide();
        personMs += msSince(t);
        return dialog->result();
    }

private:
    static void press(QDialog* d, const char* button)
    {
        if (auto* b = d->findChild<QPushButton*>(QString::fromLatin1(button)))
            b->click();
    }
    // The entries of the list that the sample holds most, else its first.
    void choose(QDialog* d)
    {
        auto* dlg = static_cast<foundation::TChoiceDlg*>(d);
        dlg->choices()->showPopup();
        const QStringList entries = dlg->entries();
        int ticked = 0;
        for (const QString& wanted : v_.choices.value(dlg->label()))
            for (const QString& e : entries)
                if (!wanted.isEmpty() && equalsNoCase(e, wanted) && !dlg->ticked().contains(e)) {
                    dlg->toggle(e);
                    ++ticked;
                }
        if (ticked == 0 && !entries.isEmpty())
            dlg->toggle(entries.first());
        dlg->choices()->hidePopup();
        press(d, "BitBtn1");
    }

    SampleValues v_;
    QHash<QString, std::function<void(QDialog*)>> windows_;
    bool peoplePanel_ = false;
    QString panelCaption_;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Item {
    int panel, section, item;
    QString name; // "Properties/Street"
    QString caption;
};

// The statement of the list in front and how SQLite runs it, for an item that missed its limit.
void explain(db::Database& db, const db::Select& statement)
{
    const QString sql = statement.sql();
    std::fprintf(stderr, "    %s\n", sql.toUtf8().constData());
    db::Statement st = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    const QHash<QString, Value> values = statement.bindings();
    for (int p = 1; p <= st.parameterCount(); ++p)
        st.bind(p, values.value(st.parameterName(p).toUpper()));
    while (st.step())
        std::fprintf(stderr, "      %s\n", st.value(3).toText().toUtf8().constData());
}

// The figure's name: the captions, blanks as underscores, so that the line keeps its four fields.
QString figureName(const QString& name)
{
    return QStringLiteral("finds:") + QString(name).replace(u' ', u'_');
}

// Streets where one property came onto the market in the past weeks and the others last sold years ago, with no
// price changed lately: "My next listing" lists their long-held properties. Each is the part of a street in one
// suburb that held several such properties, given a name that no other street has.
void addQuietStreets(db::Database& db)
{
    const QStringList names {QStringLiteral("Quokka Rise"), QStringLiteral("Numbat Chase"),
        QStringLiteral("Bilby Glade"), QStringLiteral("Dunnart Loop"), QStringLiteral("Woylie Vista")};
    for (int i = 0; i < names.size(); ++i) {
        db::Statement part = db.prepare(
            QStringLiteral("SELECT STREET, SUBURB FROM property WHERE STREET IS NOT NULL AND SUBURB IS NOT NULL "
                           "GROUP BY STREET, SUBURB HAVING COUNT(*) BETWEEN 10 AND 60 AND "
                           "SUM(SOLD <= date('now', '-3 years')) >= 3 ORDER BY STREET, SUBURB LIMIT 1 OFFSET ?"));
        part.bind(1, static_cast<qint64>(i * 37));
        if (!part.step())
            return;
        const Value street = part.value(0), suburb = part.value(1);
        db.exec(QStringLiteral("UPDATE property SET STREET = ? WHERE STREET = ? AND SUBURB = ?"),
            {names[i], street, suburb});
        // The newest listing of all, or the one with the highest key.
        const Value listing = db.scalar(QStringLiteral("SELECT ID FROM property WHERE STREET = ? AND (SOLD IS NULL "
                                                       "OR SOLD > date('now', '-2 years')) ORDER BY ID DESC LIMIT 1"),
            {names[i]});
        db.exec(QStringLiteral("UPDATE property SET LISTED = date(LISTED, '-1 year') WHERE STREET = ? AND ID <> ? AND "
                               "LISTED >= date('now', '-100 days')"),
            {names[i], listing});
        db.exec(QStringLiteral("UPDATE property SET REDUCED = date(REDUCED, '-1 year') WHERE STREET = ? AND "
                               "REDUCED >= date('now', '-190 days')"),
            {names[i]});
        db.exec(QStringLiteral("UPDATE property SET LISTED = date('now', '-20 days'), LIST = COALESCE(LIST, 480000), "
                               "REDUCTION = COALESCE(LIST, 480000), REDUCED = NULL, SALE = NULL, SOLD = NULL, CLASS = "
                               "'EXCLUSIVE' WHERE ID = ?"),
            {listing});
    }
}

// The large sample with what some finds list and the generator makes none of: auctions, buyers who want a land
// use or a lease, home opens of the past weeks, buyers who asked about sold and appraised properties, streets for
// "My next listing", and one saved search.
QString findsSample()
{
    return cachedSample(
        QStringLiteral("sample-250000-finds"), SampleProperties,
        [](const QString& dir) {
            auto db = foundation::openShared(foundation::DataRoot(sample::sampleDataRoot(dir)));
            db->transact([&] {
                // About forty auctions a month, for two years either side of the day the sample was made.
                db->exec(QStringLiteral("UPDATE farm SET AUCTIONDATE = date('now', ((rowid / 20) % 1460 - 730) || "
                                        "' days') WHERE rowid % 20 = 0"));
                db->exec(QStringLiteral("UPDATE buyer SET PROPUSE = 'Grazing' WHERE rowid % 50 = 0"));
                // The commercial buyers lease: a yearly rent from $20,000-$90,000 up to $270,000-$490,000.
                db->exec(QStringLiteral("UPDATE buyer SET LEASEMIN = 20000 + (rowid % 8) * 10000, LEASEMAX = 270000 + "
                                        "(rowid % 5) * 50000 WHERE PROPTYPE = 'Commercial/Industrial'"));
                // A third of the listings opened on one of the past six Saturdays.
                db->exec(QStringLiteral("UPDATE property SET HOMEOPENDATE = date('now', 'weekday 6', '-' || ((rowid "
                                        "% 6 + 1) * 7) || ' days'), HOMEOPENFROM = ?, HOMEOPENTO = ? WHERE "
                                        "REDUCTION IS NOT NULL AND SALE IS NULL AND LISTED IS NOT NULL AND rowid % 3 "
                                        "= 0"),
                    {QTime(11, 0), QTime(11, 45)});
                db->exec(QStringLiteral("UPDATE agency SET OPENDATE = (SELECT P.HOMEOPENDATE FROM property P WHERE "
                                        "P.ID = agency.ID) WHERE ID IN (SELECT ID FROM property WHERE HOMEOPENDATE "
                                        "IS NOT NULL)"));
                // Buyers who asked about the properties sold in the past year and a third of those appraised.
                db->exec(QStringLiteral(
                    "INSERT INTO whosawwhat (HSW, ID, NID) SELECT (SELECT MAX(HSW) FROM whosawwhat) + ROW_NUMBER() "
                    "OVER (ORDER BY P.ID), P.ID, B.NAMEID FROM property P JOIN buyer B ON B.NAMEID = (P.ID * 7919) "
                    "% (SELECT MAX(NAMEID) FROM buyer) + 1 WHERE (P.SALE IS NOT NULL AND P.SOLD >= date('now', "
                    "'-1 year')) OR (P.\"APPRAISED ON\" IS NOT NULL AND P.ID % 3 = 0)"));
                addQuietStreets(*db);
                navigation::SearchCriteria criteria;
                criteria.streets = text(*db,
                    QStringLiteral("SELECT SUBSTR(STREET, 1, 4) FROM property WHERE STREET IS NOT NULL LIMIT 1 "
                                   "OFFSET 2000"));
                const navigation::SearchBuild build
                    = navigation::buildSearch(criteria, navigation::searchNames(*db), QDateTime::currentDateTime());
                mainwindow::insertRow(*db, QStringLiteral("userfind"),
                    {{QStringLiteral("SEARCHID"), 1}, {QStringLiteral("SEARCH DESCRIPTION"), QStringLiteral("Street")},
                        {QStringLiteral("SEARCH"), navigation::savedSearchText(build)},
                        {QStringLiteral("PERIOD"), dayZero().addDays(static_cast<qint64>(build.period))}});
            });
        },
        2);
}

// Whether a statement finds a row.
bool findsRow(db::Database& db, const db::Select& statement)
{
    db::Statement st = db.prepare(statement.sql());
    const QHash<QString, Value> values = statement.bindings();
    for (int p = 1; p <= st.parameterCount(); ++p)
        st.bind(p, values.value(st.parameterName(p).toUpper()));
    return st.step();
}

// What an item that works on the row under a list's cursor needs of that row: the list, its key, the keys that
// can fit (a statement; empty for every row) and the test of one of them, which the item's own statement passes.
struct RowNeed {
    mainwindow::ListKind list;
    QString key;
    QString candidates;
    std::function<bool(db::Database&, qint64)> fits;
};

bool hasEnquiries(db::Database& db, qint64 id)
{
    return findsRow(db, navigation::introducedToStatement(id));
}

// Tenants whose rent window holds the property's market rent, as the match reads the property.
bool hasTenants(db::Database& db, qint64 id)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT P.SUBURB, UPPER(P.STYLE), UPPER(P.PROPTYPE), C.MARKETRENT "
                                                 "FROM property P, cidetal C WHERE P.ID = ? AND C.ID = P.ID"));
    st.bind(1, id);
    return st.step()
        && findsRow(db,
            navigation::tenantsStatement(st.value(0).toText(), st.value(1).toText(),
                st.value(3, db::FieldType::Currency).toMoney(), st.value(2).toText(), foundation::session()));
}

bool hasLeases(db::Database& db, qint64 nameId)
{
    const std::optional<navigation::BuyerRecord> buyer = navigation::readBuyer(db, nameId);
    if (!buyer)
        return false;
    const std::optional<db::Select> st = navigation::propertiesStatement(
        false, QStringLiteral("lease"), navigation::needsOf(*buyer, QStringLiteral("lease")), q::today());
    return st && findsRow(db, *st);
}

std::optional<RowNeed> rowNeed(const QString& item)
{
    using mainwindow::ListKind;
    const QString id = QStringLiteral("ID");
    const QString enquired = QStringLiteral("SELECT ID FROM whosawwhat");
    if (item == u"Appraisals/Enquiry from")
        return RowNeed {ListKind::Appraisals, id, enquired, hasEnquiries};
    if (item == u"Listings/Enquiry from" || item == u"Sales/Enquiry from")
        return RowNeed {ListKind::Properties, id, enquired, hasEnquiries};
    if (item == u"Listings/Commercial tenants")
        return RowNeed {ListKind::Properties, id, QStringLiteral("SELECT ID FROM cidetal WHERE MARKETRENT IS NOT NULL"),
            hasTenants};
    if (item == u"Buyers/Commercial leases")
        return RowNeed {ListKind::Contacts, QStringLiteral("NAMEID"),
            QStringLiteral("SELECT NAMEID FROM buyer WHERE LEASEMAX IS NOT NULL"), hasLeases};
    if (item.endsWith(QStringLiteral("/Activity register")))
        return RowNeed {ListKind::Properties, id, {}, {}};
    return std::nullopt;
}

// Moves the cursor of the list in front to its first row that fits; false when none does or another list is in
// front.
bool selectFitting(mainwindow::Tproperties& w, db::Database& db, const RowNeed& need)
{
    if (w.lists().kind() != need.list)
        return false;
    db::Query& list = w.lists().query(need.list);
    if (!list.isOpen())
        return false;
    QSet<qint64> candidates;
    if (!need.candidates.isEmpty()) {
        db::Statement st = db.prepare(need.candidates);
        while (st.step())
            candidates.insert(st.value(0).toInteger());
    }
    for (int row = 0; row < list.recordCount(); ++row) {
        const Value key = list.valueAt(row, need.key);
        if (key.isNull() || (!need.candidates.isEmpty() && !candidates.contains(key.toInteger())))
            continue;
        if (need.fits && !need.fits(db, key.toInteger()))
            continue;
        list.setRecNo(row);
        QApplication::processEvents();
        return true;
    }
    return false;
}

// Why what an item showed cannot be timed as a find: a prompt it had no answer for, a failure, or a list in front
// without rows or without a count (the item ended on its message).
QString failure(const QStringList& notes, int rows, const QString& count)
{
    for (const QString& n : notes)
        if (n.startsWith(QStringLiteral("no answer for")) || n.startsWith(QStringLiteral("failed: ")))
            return n;
    return rows > 0 && !count.isEmpty() ? QString() : QStringLiteral("nothing found");
}

} // namespace

QList<Figure> runFinds()
{
    const QString dir = findsSample();
    foundation::Session& s = foundation::session();
    s.ProgramDir = dir;
    s.LocalDataDir = dir + QStringLiteral("/Local Data");
    s.NetDrive = sample::sampleDataRoot(dir);
    s.ImagesDir = s.NetDrive + QStringLiteral("/images");
    s.data = foundation::openShared(foundation::DataRoot(s.NetDrive));
    s.local = foundation::openLocal(s.LocalDataDir);
    // The pick lists that every start of the program adds to a data root that lacks them.
    foundation::addShippedFiles(foundation::DataRoot(s.NetDrive), QStringLiteral(QUANDREL_SOURCE_DIR));
    QList<Figure> out;
    {
        BenchPrompts prompts(sampleValues(*s.data));
        mainwindow::Tproperties w(s, nullptr, nullptr);
        if (!w.Formcreate({}))
            throw Error(QStringLiteral("The main window did not open."));
        app::installFolders(w);
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();

        namespace p = mainwindow::panel;
        const int panels[]
            = {p::Properties, p::Owners, p::HotProperty, p::Listings, p::Appraisals, p::Sales, p::Buyers, p::Contacts};
        QList<Item> items;
        for (int panel : panels) {
            w.navigationBar()->setActivePanel(panel);
            const ui::ToolPanel* tools = w.toolPanel(panel);
            for (int section = 0; tools && section < tools->sectionCount(); ++section)
                for (int item = 0; item < tools->itemCount(section); ++item)
                    if (navigation::runsItem(w, panel, section, item) && tools->isItemVisible(section, item))
                        items.append({panel, section, item,
                            w.navigationBar()->panelCaption(panel) + u'/' + tools->itemCaption(section, item),
                            tools->itemCaption(section, item)});
        }

        // QUANDREL_BENCH_ONLY names the items to measure alone ("Buyers/Surname,Properties/Street"), to profile them.
        const QStringList only = qEnvironmentVariable("QUANDREL_BENCH_ONLY").split(u',', Qt::SkipEmptyParts);
        Figure slowest {QStringLiteral("finds-slowest"), 0, QStringLiteral("ms"), SlowestLimit};
        for (const Item& it : items) {
            if (!only.isEmpty() && !only.contains(it.name))
                continue;
            std::vector<double> times;
            QStringList notes;
            QString count, failed;
            db::Select shown;
            const std::optional<RowNeed> need = rowNeed(it.name);
            for (int run = 0; run <= Runs; ++run) {
                // Each click starts from the panel as a person finds it. An item that works on the row under the
                // cursor is given a row that fits it: in the list shown, else in the panel's own list, which its
                // first item shows.
                w.navigationBar()->setActivePanel(it.panel);
                QApplication::processEvents();
                if (need && !selectFitting(w, *s.data, *need)) {
                    prompts.begin(it.panel, w.navigationBar()->panelCaption(it.panel));
                    w.commands().runPanelItem(navigation::panelHandler(it.panel), 0, 0);
                    QApplication::processEvents();
                    if (!selectFitting(w, *s.data, *need) && failed.isEmpty())
                        failed = QStringLiteral("no row of the list fits the item");
                }
                prompts.begin(it.panel, w.navigationBar()->panelCaption(it.panel));
                QElapsedTimer t;
                t.start();
                try {
                    w.commands().runPanelItem(navigation::panelHandler(it.panel), it.section, it.item);
                    if (auto* search = qobject_cast<navigation::TsearchDlg*>(w.searchWindow());
                        search && search->isVisible()) {
                        QApplication::processEvents();
                        prompts.search(search);
                    }
                } catch (const std::exception& e) {
                    prompts.notes.append(QStringLiteral("failed: ") + messageOf(e));
                }
                QApplication::processEvents();
                const QImage screen = w.centrePanel(w.frontPanel())->grab().toImage();
                const double ms = msSince(t) - prompts.personMs;
                if (screen.isNull())
                    throw Error(QStringLiteral("%1 showed nothing.").arg(it.name));
                if (run > 0)
                    times.push_back(ms);
                if (QWidget* search = w.searchWindow())
                    search->hide();
                notes = prompts.notes;
                count = w.lists().countText();
                db::Query& list = w.lists().query(w.lists().kind());
                shown = list.statement();
                // Any run that found nothing fails the item: its time is not that of the find.
                if (failed.isEmpty())
                    failed = failure(notes, list.isOpen() ? list.recordCount() : 0, count);
            }
            const double ms = median(times);
            std::fprintf(stderr, "%-50s %7.1f ms  %-12s %s\n", it.name.toUtf8().constData(), ms,
                count.toUtf8().constData(), notes.join(QStringLiteral("; ")).toUtf8().constData());
            Figure f {figureName(it.name), ms, QStringLiteral("ms"),
                isKeyFind(it.caption) ? std::optional<double>(KeyLimit) : std::nullopt};
            f.failed = !failed.isEmpty();
            if (f.failed)
                std::fprintf(stderr, "    failed: %s\n", failed.toUtf8().constData());
            if (ms > f.limit.value_or(SlowestLimit) || qEnvironmentVariableIsSet("QUANDREL_BENCH_PLANS"))
                explain(*s.data, shown);
            out.append(f);
            if (!f.failed && ms > slowest.value) {
                slowest.value = ms;
                slowest.name = QStringLiteral("finds-slowest:") + figureName(it.name).mid(6);
            }
        }
        for (const Figure& f : out)
            print(f);
        print(slowest);
        out.append(slowest);
        w.hide();
    }
    s.local.reset();
    s.data.reset();
    return out;
}

} // namespace q::bench
