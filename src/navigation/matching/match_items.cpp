// The match and enquiry items of the Listings, Appraisals, Sales and Buyers panels. A match from a property writes
// "report.dat" for that property first, whether or not buyers are then found; a match from a buyer writes the
// buyer's "merge.dat", which the mailings of the property match view merge with.
#include "documents/email.h"
#include "documents/letters/run_data.h"
#include "foundation/text/names.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "navigation/matching/match_views.h"
#include "navigation/matching/matches.h"
#include "navigation/panels/panel_table.h"
#include "navigation/panels/panels.h"
#include "navigation/panels/people_finds.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/prompts.h"

namespace q::navigation {

using mainwindow::ListKind;
namespace panel = mainwindow::panel;

namespace {

// The record under a list's cursor: its key and its address. None when the list has no row.
struct ListRow {
    qint64 key = 0;
    QString address;
};

std::optional<ListRow> currentRow(db::Query& list, const QString& keyField)
{
    if (!list.isOpen() || list.isEmpty())
        return std::nullopt;
    const Value key = list.value(keyField);
    if (key.isNull())
        return std::nullopt;
    return ListRow {key.toInteger(),
        list.fieldIndex(QStringLiteral("ADDRESS")) >= 0 ? list.value(QStringLiteral("ADDRESS")).toText() : QString()};
}

// The work of a match under the hourglass; its message afterwards comes with the normal cursor.
bool underHourglass(const std::function<bool()>& work)
{
    const mainwindow::BusyCursor busy;
    return work();
}

// The listing (or appraisal) of the panel's list under the cursor, or the refusal.
std::optional<ListRow> listedProperty(mainwindow::MainContext& c, ListKind kind)
{
    c.data.postPending();
    const std::optional<ListRow> row = currentRow(c.lists.query(kind), QStringLiteral("ID"));
    if (!row)
        ui::warn(c.window, QStringLiteral("You must select a property first"));
    return row;
}

// What the property matches read of a property, as stored.
struct Offered {
    Value reduction, suggestList, marketRent;
    QString propertyType, suburb, bed, style, landUse;
};

Offered readOffered(db::Database& db, qint64 id)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT P.REDUCTION, P.PROPTYPE, P.SUBURB, P.BED, P.STYLE, "
                       "(SELECT F.LANDUSE FROM %2 F WHERE F.ID = P.ID ORDER BY F.rowid LIMIT 1), "
                       "(SELECT C.MARKETRENT FROM %3 C WHERE C.ID = P.ID ORDER BY C.rowid LIMIT 1), "
                       "(SELECT A.\"SUGGEST LIST\" FROM %4 A WHERE A.ID = P.ID ORDER BY A.rowid LIMIT 1) "
                       "FROM %1 P WHERE P.ID = ? ORDER BY P.rowid LIMIT 1")
            .arg(db.qualified("property"), db.qualified("farm"), db.qualified("cidetal"), db.qualified("appras")));
    st.bind(1, id);
    Offered o;
    if (!st.step())
        return o;
    o.reduction = st.value(0, db::FieldType::Currency);
    o.propertyType = st.value(1).toText();
    o.suburb = st.value(2).toText();
    o.bed = st.value(3).toText();
    o.style = st.value(4).toText();
    o.landUse = st.value(5).toText();
    o.marketRent = st.value(6, db::FieldType::Currency);
    o.suggestList = st.value(7, db::FieldType::Currency);
    return o;
}

// "report.dat" of the property, with its owner, and its companions.
void writePropertyReport(mainwindow::MainContext& c, qint64 id)
{
    documents::writeRunData(c, documents::DataLayout::Report, documents::propertySubjects(c.data.db(), {id}));
}

void remember(mainwindow::MainContext& c, const ListRow& property)
{
    MatchState& state = matchState(c);
    state.propertyId = property.key;
    state.propertyAddress = property.address;
}

// The buyers of a property: the listing's price (Listings) or the appraisal's suggested list price.
void matchBuyers(mainwindow::MainContext& c, ListKind list, bool appraisal)
{
    const std::optional<ListRow> property = listedProperty(c, list);
    if (!property)
        return;
    const bool found = underHourglass([&] {
        writePropertyReport(c, property->key);
        const Offered o = readOffered(c.data.db(), property->key);
        return MatchwithBuyers(c, o.suburb, upperAscii(o.style), (appraisal ? o.suggestList : o.reduction).toMoney(),
            upperAscii(o.propertyType), upperAscii(o.landUse), o.bed);
    });
    if (!found) {
        ui::inform(c.window,
            appraisal ? QStringLiteral("No buyers could be found for this appraisal.")
                      : QStringLiteral("No buyers could be found for this property."));
        return;
    }
    remember(c, *property);
    showMatchedBuyers(c,
        (appraisal ? QStringLiteral("Buyers for the appraised property at ") : QStringLiteral("Buyers for "))
            + property->address,
        appraisal ? ListKind::Appraisals : ListKind::Properties);
}

void matchTenants(mainwindow::MainContext& c)
{
    const std::optional<ListRow> property = listedProperty(c, ListKind::Properties);
    if (!property)
        return;
    const bool found = underHourglass([&] {
        writePropertyReport(c, property->key);
        const Offered o = readOffered(c.data.db(), property->key);
        return MatchwithTenants(c, o.suburb, upperAscii(o.style), o.marketRent.toMoney(), upperAscii(o.propertyType));
    });
    if (!found) {
        ui::inform(c.window, QStringLiteral("No tenants could be found for this property."));
        return;
    }
    remember(c, *property);
    showMatchedBuyers(c, QStringLiteral("Tenants for ") + property->address, ListKind::Properties);
}

// "Enquiry from": the buyers recorded as having seen or asked about the property.
void enquiryFrom(mainwindow::MainContext& c, ListKind list, const QString& titlePrefix, const QString& none)
{
    const std::optional<ListRow> property = listedProperty(c, list);
    if (!property)
        return;
    const bool found = underHourglass([&] {
        writePropertyReport(c, property->key);
        return Introducedto(c, property->key);
    });
    if (!found) {
        ui::inform(c.window, none);
        return;
    }
    remember(c, *property);
    showMatchedBuyers(c, titlePrefix + property->address, list);
}

// The buyer under the buyer list's cursor, or the refusal.
std::optional<BuyerRecord> currentBuyer(mainwindow::MainContext& c)
{
    c.data.postPending();
    const std::optional<ListRow> row = currentRow(c.lists.query(ListKind::Contacts), QStringLiteral("NAMEID"));
    std::optional<BuyerRecord> buyer = row ? readBuyer(c.data.db(), row->key) : std::nullopt;
    if (!buyer)
        ui::warn(c.window, QStringLiteral("You must select a buyer first"));
    return buyer;
}

QString buyerName(const BuyerRecord& b)
{
    return foundation::FlipSurnameFirst(b.name1).name;
}

// The property match view of a buyer, with what its mailings need of that buyer: the property the buyer's
// correspondence is filed under, the buyer, the buyer's addresses and salutation, and the buyer's record as
// "merge.dat" holds it. Set here and only here, so that the view's commands never reach the buyer of an earlier
// view.
void showBuyersProperties(mainwindow::MainContext& c, const BuyerRecord& buyer, const documents::MergeSubject& subject,
    const office::MergeTable& record, ListKind kind, const QString& title)
{
    db::Database& db = c.data.db();
    MatchState& state = matchState(c);
    state.CorrespondenceId = subject.propertyId;
    state.CorrespondenceNameId = buyer.nameId;
    state.EmailRecipients = documents::storedAddresses(buyer.email);
    state.salutation = db.scalar(QStringLiteral("SELECT DEAR FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                                     .arg(db.qualified("mailaddr")),
                             {buyer.nameId})
                           .toText();
    state.buyerRecord = record;
    showMatchedProperties(c, kind, title);
}

// "merge.dat" of the buyer, which a posted list's covering letter merges with.
office::MergeTable writeBuyerRecord(mainwindow::MainContext& c, const documents::MergeSubject& buyer)
{
    return documents::writeRunData(c, documents::DataLayout::Merge, {buyer}).file.table;
}

void haveEnquired(mainwindow::MainContext& c)
{
    const std::optional<BuyerRecord> buyer = currentBuyer(c);
    if (!buyer)
        return;
    if (!underHourglass([&] { return Haveseen(c, buyer->nameId); })) {
        ui::inform(c.window, QStringLiteral("This buyer has no interest in any specific properties."));
        return;
    }
    const documents::MergeSubject subject = documents::personSubjects(c.data.db(), {buyer->nameId}).first();
    showBuyersProperties(c, *buyer, subject, writeBuyerRecord(c, subject), ListKind::Properties,
        QStringLiteral("Properties of interest to ") + buyerName(*buyer));
}

struct PropertyMatch {
    QString mode;
    QString titlePrefix;
    QString none;
};

void matchProperties(mainwindow::MainContext& c, const PropertyMatch& m)
{
    const std::optional<BuyerRecord> buyer = currentBuyer(c);
    if (!buyer)
        return;
    // The buyer's record is written whether or not properties are found.
    const documents::MergeSubject subject = documents::personSubjects(c.data.db(), {buyer->nameId}).first();
    const office::MergeTable record = writeBuyerRecord(c, subject);
    const BuyerNeeds needs = needsOf(*buyer, m.mode);
    // The price window is the program's one: the budget find's window opens with it next.
    keptPriceRange() = {needs.PriceRangeLow.toDouble(), needs.PriceRangeHigh.toDouble()};
    if (!underHourglass([&] { return MatchWithProperty(c, false, m.mode, needs); })) {
        ui::inform(c.window, m.none);
        return;
    }
    showBuyersProperties(c, *buyer, subject, record, *listOfMode(m.mode), m.titlePrefix + buyerName(*buyer));
}

using Run = std::function<void(mainwindow::MainContext&)>;

void add(PanelTable& table, int panelIndex, int section, int item, Run run, const char* file = __builtin_FILE(),
    int line = __builtin_LINE())
{
    table.add(
        panelIndex, section, item,
        [run = std::move(run)](mainwindow::MainContext& c, const mainwindow::Invocation&) { run(c); }, file, line);
}

} // namespace

void addMatchItems(PanelTable& table)
{
    // Listings: "Enquiry from" among the finds, and the section "Match with ..".
    add(table, panel::Listings, 0, 4, [](mainwindow::MainContext& c) {
        enquiryFrom(c, ListKind::Properties, QStringLiteral("Buyers who are interested in "),
            QStringLiteral("No buyers are interested in this property."));
    });
    add(table, panel::Listings, 1, 0, [](mainwindow::MainContext& c) { matchBuyers(c, ListKind::Properties, false); });
    add(table, panel::Listings, 1, 1, matchTenants);

    // Appraisals: the buyers who viewed the appraised property, and those whom its suggested price suits.
    add(table, panel::Appraisals, 0, 3, [](mainwindow::MainContext& c) {
        enquiryFrom(c, ListKind::Appraisals, QStringLiteral("Buyers who have viewed "),
            QStringLiteral("No buyers have viewed this property."));
    });
    add(table, panel::Appraisals, 1, 0, [](mainwindow::MainContext& c) { matchBuyers(c, ListKind::Appraisals, true); });

    // Sales.
    add(table, panel::Sales, 0, 3, [](mainwindow::MainContext& c) {
        enquiryFrom(c, ListKind::Properties, QStringLiteral("Buyers who were interested in "),
            QStringLiteral("No buyers are interested in this property."));
    });

    // Buyers: the properties a buyer is linked to, and the three matches of the buyer's needs.
    add(table, panel::Buyers, 0, 6, haveEnquired);
    add(table, panel::Buyers, 1, 0, [](mainwindow::MainContext& c) {
        matchProperties(c,
            {QStringLiteral("appraisals"), QStringLiteral("Appraisals matching the requirements of "),
                QStringLiteral("No appraised properties could be found for this buyer.")});
    });
    add(table, panel::Buyers, 1, 1, [](mainwindow::MainContext& c) {
        matchProperties(c,
            {QStringLiteral("lease"), QStringLiteral("Properties for lease that match the requirements of "),
                QStringLiteral("No properties could be found for this buyer.")});
    });
    add(table, panel::Buyers, 1, 2, [](mainwindow::MainContext& c) {
        matchProperties(c,
            {QStringLiteral("listings"), QStringLiteral("Properties matching the requirements of "),
                QStringLiteral("No properties could be found for this buyer.")});
    });
}

} // namespace q::navigation
