#include "sample/sample_agency.h"

#include "foundation/agency.h"
#include "foundation/dataroot.h"
#include "foundation/plans/interval.h"
#include "foundation/plans/starter_plans.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/restructure.h"
#include "platform/db/storage.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <optional>
#include <random>
#include <vector>

namespace q::sample {

namespace {

// Changing the seed changes every sample; measurements compare like with like only under one seed.
constexpr std::mt19937::result_type Seed = 62002026;
// Properties written per transaction: large enough that commits cost nothing, small enough to keep the journal
// of one transaction modest.
constexpr int PropertiesPerTransaction = 10000;

// ------------------------------------------------------------------------------------------------------------
// Vocabularies

struct Suburb {
    const char* name;
    const char* postcode;
    int council;
    bool rural;
};

const char* const Councils[]
    = {"City of Cedar Park", "City of Eastbrook", "Town of Marlow", "Shire of Wattle Vale", "Shire of Kerrigan"};

const Suburb Suburbs[] = {
    {"CEDAR PARK", "6158", 0, false},
    {"CEDAR PARK NORTH", "6158", 0, false},
    {"HILLSIDE", "6160", 0, false},
    {"BRAMBLE HEIGHTS", "6161", 0, false},
    {"EASTBROOK", "6162", 1, false},
    {"EASTBROOK SOUTH", "6162", 1, false},
    {"RIVERMEAD", "6163", 1, false},
    {"ASHFORD", "6164", 1, false},
    {"MARLOW", "6165", 2, false},
    {"MARLOW BEACH", "6166", 2, false},
    {"SEACLIFF", "6167", 2, false},
    {"PELICAN POINT", "6168", 2, false},
    {"WESTHAVEN", "6169", 2, false},
    {"LINDEN GROVE", "6173", 3, false},
    {"WATTLE VALE", "6170", 3, true},
    {"GUMTREE FLAT", "6171", 3, true},
    {"ORCHARD HILL", "6172", 3, true},
    {"STONEY RISE", "6174", 3, true},
    {"KERRIGAN", "6180", 4, true},
    {"KERRIGAN DOWNS", "6181", 4, true},
    {"BELLBIRD CREEK", "6182", 4, true},
    {"MOUNT TALLIS", "6183", 4, true},
};

const char* const StreetNames[] = {"Acacia", "Banksia", "Carrington", "Dunmore", "Elder", "Fairway", "Grevillea",
    "Hampton", "Ironbark", "Jarrah", "Kingfisher", "Lakeview", "Marri", "Norfolk", "Oakover", "Parkland", "Quenda",
    "Redgum", "Sandpiper", "Tuart", "Upland", "Vista", "Wandoo", "Yallingup", "Ascot", "Beaumont", "Chelsea",
    "Drummond", "Edgewater", "Fremont", "Glenfield", "Harbour", "Inverness", "Juniper", "Kensington", "Lockhart",
    "Melrose", "Newhaven", "Ormond", "Penrose", "Queensbury", "Rosewood", "Somerset", "Thornbury", "Westbury",
    "Waratah", "Boronia", "Casuarina", "Eucalypt", "Flametree", "Heath", "Kurrajong", "Myrtle", "Paperbark", "Saltbush",
    "Tamarind", "Wisteria", "Bottlebrush", "Coral", "Dolphin"};
const char* const StreetKinds[]
    = {"Street", "Road", "Avenue", "Crescent", "Way", "Drive", "Place", "Court", "Parade", "Close"};
const char* const RuralRoads[] = {"NORTH WEST ROAD", "OLD MILL ROAD", "RIVER ROAD", "BOUNDARY ROAD",
    "TALLIS VALLEY ROAD", "CREEK ROAD", "SALTWATER ROAD", "RANGE ROAD"};
const char* const FarmNames[]
    = {"WILLOW DOWNS", "GLENBROOK", "RED HILL", "SPRINGVALE", "BLACKWOOD PARK", "HIGHFIELD", "MILLBROOK", "STONEYCROFT",
        "KOOKABURRA FLAT", "WINDMILL HILL", "BELLEVUE", "ROSEDALE", "WOODLEIGH", "ELMWOOD", "LAKESIDE"};

const char* const MenGiven[] = {"JOHN", "PETER", "MICHAEL", "DAVID", "ANDREW", "MARK", "PAUL", "STEPHEN", "JAMES",
    "ROBERT", "CRAIG", "DANIEL", "MATTHEW", "GRAHAM", "IAN", "BRETT", "SCOTT", "TREVOR", "LUKE", "SAMUEL", "THOMAS",
    "BENJAMIN", "NATHAN", "KEVIN", "GEOFFREY", "RAJ", "WEI", "ANTHONY", "DOMINIC", "HAMISH"};
const char* const WomenGiven[] = {"MARY", "SUSAN", "JENNIFER", "KAREN", "MICHELLE", "LISA", "SARAH", "JULIE", "HELEN",
    "NICOLE", "KATE", "REBECCA", "EMMA", "LOUISE", "ANNA", "RACHEL", "JESSICA", "AMANDA", "CAROL", "DEBORAH", "FIONA",
    "GRACE", "PRIYA", "MEI", "SOPHIE", "CHLOE", "TANYA", "MARGARET", "JOANNE", "ELIZABETH"};
const char* const Surnames[] = {"SMITH", "JONES", "WILLIAMS", "BROWN", "WILSON", "TAYLOR", "JOHNSON", "WHITE", "MARTIN",
    "ANDERSON", "THOMPSON", "NGUYEN", "THOMAS", "WALKER", "HARRIS", "LEE", "RYAN", "ROBINSON", "KELLY", "KING", "DAVIS",
    "WRIGHT", "EVANS", "ROBERTS", "GREEN", "HALL", "WOOD", "JACKSON", "CLARKE", "PATEL", "KHAN", "LEWIS", "JAMES",
    "PHILLIPS", "MITCHELL", "YOUNG", "CAMPBELL", "MURPHY", "O'BRIEN", "MCDONALD", "STEWART", "COOPER", "MORRIS",
    "BAKER", "WARD", "WATSON", "MORGAN", "HUGHES", "EDWARDS", "FRASER", "HENDERSON", "HAMILTON", "SULLIVAN", "CHEN",
    "WANG", "ZHANG", "SINGH", "ROSSI", "DE JONG", "KOWALSKI", "PAPADOPOULOS", "MACKENZIE", "ARMSTRONG", "BENNETT",
    "CARTER", "DOUGLAS", "FLETCHER", "GIBSON", "HOWARD", "LAWSON", "PARKER", "REID", "SHAW", "TURNER", "WALSH"};
const char* const CompanyWords[] = {"HILLTOP", "SEABREEZE", "REDGATE", "SILVERLEAF", "NORTHSTAR", "BLUEWATER",
    "GOLDFIELD", "IRONSTONE", "WESTWIND", "PINNACLE", "HARBOURVIEW", "CORNERSTONE"};
const char* const CompanyKinds[] = {"HOLDINGS PTY LTD", "INVESTMENTS PTY LTD", "NOMINEES PTY LTD", "PROPERTY TRUST",
    "SUPER FUND", "ENTERPRISES PTY LTD"};

const char* const ResidentialStyles[] = {"Brick & Tile", "Brick & Iron", "Weatherboard", "Limestone", "Rendered Brick",
    "Colonial", "Townhouse", "Villa", "Apartment", "Duplex"};
const char* const BusinessStyles[] = {"Cafe", "Restaurant", "Newsagency", "Retail", "Service Station", "Motel",
    "Franchise", "Hairdresser", "Liquor Store", "Bakery"};
const char* const CommercialStyles[]
    = {"Office", "Warehouse", "Factory", "Showroom", "Shop", "Medical Suite", "Industrial Unit"};
const char* const LifestyleStyles[] = {"Hobby Farm", "Rural Residential", "Equestrian", "Bush Block"};
const char* const LandUses[]
    = {"Grain", "Grazing", "Horticulture", "Viticulture", "PastoralSheep", "PastoralCattle", "Dairy"};
const char* const Constructions[]
    = {"Brick", "Double Brick", "Timber Frame", "Limestone", "Steel Frame", "Concrete Tilt-up"};
const char* const Parkings[]
    = {"Single garage", "Double garage", "Carport", "Double carport", "Street parking", "Triple garage"};
const char* const Views[] = {"Ocean views", "River views", "Park outlook", "City lights", "Bushland", "Hills"};
const char* const Sources[] = {"Past client", "Referral", "Signboard", "Internet enquiry", "Letterbox drop",
    "Open home", "Newspaper", "Door knock", "Investor", "Local business"};
const char* const Towns[] = {"KERRIGAN", "WATTLE VALE", "MOUNT TALLIS", "EASTBROOK"};

// Salespeople of the own agency and of the others.
const char* const AgencyNames[]
    = {"Bayview Real Estate", "Coastline Property", "First Choice Realty", "Harbour Lights Realty",
        "Ironbark Property Group", "Jetty Road Real Estate", "Meridian Estate Agents", "Northgate Realty",
        "Oakridge Property", "Paragon Real Estate", "Quayside Realty", "Ridgeway Property", "Southern Star Real Estate",
        "Tidewater Realty", "Unity Property Sales", "Vantage Real Estate", "Westside Property", "Yarra House Realty"};

// The plans of the sample: the four that every new data root starts with (resources/plans.txt), and two of its
// own for buyers and prospects.
QList<foundation::StarterPlan> samplePlans(const QString& programDir)
{
    QString file = foundation::shippedPlansFile(programDir);
    if (!QFileInfo::exists(file))
        file = QStringLiteral(QUANDREL_SOURCE_DIR "/resources/plans.txt");
    QList<foundation::StarterPlan> out = foundation::readStarterPlans(file);
    const auto step = [](const char* contact, const char* action, const char* activity, const char* owner) {
        return foundation::StarterStep {QString::fromUtf8(contact), QString::fromUtf8(action), QString(),
            QString::fromUtf8(activity), QString::fromUtf8(owner)};
    };
    out.append({QStringLiteral("BUYER"),
        {step("1 DAY", "Email", "Welcome and current listings", "Representative rep"),
            step("1 WEEK", "Phone", "Buyer follow up", "Representative rep"),
            step("1 MONTH", "Phone", "Check the buyer's needs", "Representative rep"),
            step("3 MONTHS", "Email", "New listings update", "Office or Assistant")}});
    out.append({QStringLiteral("PROSPECT"),
        {step("3 MONTHS", "Phone", "Prospecting call", "Representative rep"),
            step("1 YEAR", "Phone", "Annual market update call", "Office or Assistant")}});
    return out;
}

// A plan step's offset in days: n days, weeks (7), months (30) or years (365).
int stepDays(const QString& contact)
{
    return static_cast<int>(dayZero().daysTo(foundation::IntervalToDate(contact, dayZero())));
}

// Tasks that fall on a weekend move to the Monday.
QDate weekday(QDate d)
{
    if (d.dayOfWeek() == Qt::Saturday)
        return d.addDays(2);
    if (d.dayOfWeek() == Qt::Sunday)
        return d.addDays(1);
    return d;
}

QString padded(int number)
{
    return QString::number(number).rightJustified(10, u' ');
}

QString properCase(const QString& upper)
{
    QString out = lowerAscii(upper);
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetter() && c != u'\'';
    }
    return out;
}

// ------------------------------------------------------------------------------------------------------------
// A prepared INSERT into one declared table, for rows given in the order of its field list. A null value takes
// the field's declared default, as a new row of a cursor would; every other value is stored by the field's rules.

class Inserter {
public:
    Inserter(db::Database& db, const QString& table, const QStringList& fields) : def_(db.catalogue().get(table))
    {
        QStringList names, marks;
        for (const QString& f : fields) {
            const db::FieldDef* fd = def_.field(f);
            if (!fd)
                throw Error(QStringLiteral("The table %1 has no field %2.").arg(table, f));
            fields_.push_back(fd);
            defaults_.push_back(db::defaultOf(*fd));
            names.append(db::quoteName(fd->name));
            marks.append(QStringLiteral("?"));
        }
        st_.emplace(db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(db.qualified(def_), names.join(u','), marks.join(u','))));
    }

    void add(std::initializer_list<Value> values)
    {
        if (values.size() != fields_.size())
            throw Error(QStringLiteral("%1 values for the %2 fields of %3.")
                            .arg(values.size())
                            .arg(fields_.size())
                            .arg(def_.name));
        int i = 0;
        for (const Value& v : values) {
            st_->bind(i + 1,
                v.isNull() ? defaults_[static_cast<size_t>(i)] : db::toStorage(*fields_[static_cast<size_t>(i)], v));
            ++i;
        }
        st_->exec();
    }

private:
    const db::TableDef& def_;
    std::vector<const db::FieldDef*> fields_;
    std::vector<Value> defaults_;
    std::optional<db::Statement> st_;
};

const Value none;

// ------------------------------------------------------------------------------------------------------------

enum class Kind { Residential, Rural, Business, Commercial, Lifestyle };
enum class Stage { Owned, Appraised, Listed, ListedElsewhere, UnderOffer, Sold, SoldElsewhere, Withdrawn };

struct Rep {
    int id;
    int agency;
    QString name;
};

struct Person {
    int nameId = 0;
    QString name1, name2; // stored form
    QString mailName, salutation, careOf;
    QString home, mobile, email;
    QString number, street, suburb, city; // mailing address
};

class Generator {
public:
    Generator(db::Database& db, int properties, QList<foundation::StarterPlan> plans)
        : db_(db), count_(properties), buyers_(std::max(1, properties / 4)), today_(q::today()),
          plans_(std::move(plans)),
          property_(db, "property",
              {"ID", "NAMEID", "UNIT", "NUMBER", "STREET", "SUBURB", "STYLE", "BED", "BATH", "LIST", "LISTED",
                  "REDUCTION", "REDUCED", "SALE", "SOLD", "RANGE", "FAMILY", "GAMES", "STUDY", "POOL", "LOUNGE",
                  "DINING", "SEWARAGE", "GARDEN", "VIEWS", "PARKING", "LEVELS", "CONSTRUCTION", "AREA", "AGE", "BUILT",
                  "ZONING", "LAND AREA", "FRONTAGE", "CLASS", "SALE1", "SOLD1", "UNDEROFF", "PURID", "TOILETS",
                  "PROPTYPE", "PROPDESC", "RURALADDRESS", "RURALNUMBER", "AUCTIONVAL", "ONWEB", "ISBUYER",
                  "APPRAISED ON", "ALTEREDON", "PRICELOW", "PRICEHIGH", "HOMEOPENDATE", "HOMEOPENFROM", "HOMEOPENTO",
                  "ABSENT", "REF1"}),
          name_(db, "name",
              {"NAMEID", "ID", "NAME 1", "NAME 2", "HOME", "WORK", "EMAIL", "MOBILE", "ABN", "RESPONSIBLEREPID",
                  "BUSINESS SOURCE"}),
          mailaddr_(db, "mailaddr",
              {"NAMEID", "CAREOF", "NUMBER", "ADDRESS", "SUBURB", "CITY", "FULLNAMES", "DEAR", "ABSENT"}),
          buyer_(db, "buyer",
              {"NAMEID", "BUDGET", "SUBURB0", "SUBURB1", "STYLE", "BED", "BATH", "POOL", "CARS", "PROPTYPE",
                  "BUDGETLOW", "SUBURBS"}),
          activity_(db, "activity",
              {"NAMEID", "FIRST CONTACT", "LAST CONTACT", "NEXT CONTACT", "CYCLE DESCRIPTION", "CONTACT PHASE",
                  "LAST ACTIVITY", "NEXT ACTIVITY", "SOURCE", "ACTION PLAN 1", "ID"}),
          agency_(db, "agency",
              {"ID", "AGENTID", "REPID", "LISTING EXPIRE", "SELLAID", "SELLREPID", "APPRAISEDBY1", "OPENDATE"}),
          admin_(db, "admin",
              {"ID", "WINCARD TITLE", "LISTNO", "KEYNO", "SALEBOARD", "AGREEMENT", "CONTRACT", "WINDOWCARD"}),
          appras_(db, "appras",
              {"ID", "SUGGEST LIST", "SUGGEST SALE", "EXPECTED", "WHO", "SLIST1", "SALE1", "EXPECTED1", "WHO1",
                  "DATE1"}),
          title_(db, "title",
              {"TID", "ID", "VOL", "FOLIO", "PDS", "LOT0", "LOT1", "ZONE", "FREEHOLD", "STRATANAME", "STRATALEVY"}),
          resad_(db, "resad",
              {"ID", "KITCHEN", "PATIO", "VERANDAH", "INSULATION", "HWSG", "HWSS", "ENSUIT", "LAUNDRY", "AIRCON",
                  "RETIC", "RATES", "WATER", "COUNCIL", "GASCON", "BIR", "DISHWASH", "STOVE"}),
          farm_(db, "farm",
              {"ID", "WORKSHOP", "MACHINERYSHED", "SHEARSHED", "SILO", "YARDS", "NEARTOWN", "COUNCIL", "NEARTDIS",
                  "ROADSSEALED", "ROADSUNSEALED", "ELECTRICITY", "PHONE", "SCHOOLPRI", "PRIMBUS", "MAILDAY", "COUNTRY",
                  "PADOCKS", "DAMS", "BORES", "AVERAGERAIN", "LANDUSE", "SHEEP", "CATTLE", "CERIAL", "DSE", "CROPANN"}),
          business_(db, "business",
              {"ID", "BIZNAME", "BIZTYPE", "TURNOVER", "PROFIT", "RENT", "GOODWILL", "STOCKVAL", "FIXVAL", "WAGES",
                  "COMMENCED", "ESTABLISHED", "STAFF"}),
          cidetal_(db, "cidetal",
              {"ID", "SHOP", "WAREHOUSE", "OFFICE", "TOTAL", "NET LETTABLE", "TOTAL RENT", "TOILETS", "BUILT",
                  "CARBAY OPEN", "CARBAY COVERED", "INCOME", "EXPENSES", "MARKETRENT", "RENTED"}),
          tenancy_(db, "tenancy",
              {"TID", "ID", "TENANT", "CONTACT NAME", "PHONE", "COMMENCE", "REVIEW", "EXPIRE", "OUTGOINGS", "RENT",
                  "BUSINESS"}),
          sett_(db, "sett",
              {"ID", "SETTLEMENT", "INITIAL DEPOSIT", "INITIALDONE", "DEPOSIT", "DEPOSIT DATE", "DEPOSITDONE",
                  "FINANCE SOURCE", "FINANCE", "FINANCE DATE", "FINANCEDONE", "VENDOR SET AGENT", "VENDOR AGENT",
                  "PURCHASER SET AGENT", "PURCHASER AGENT", "GROSS SELLING", "REP1", "REP4", "VENREP", "PURREP",
                  "REP1G", "REP4G", "COMPANYG", "COMPANYN", "EXCHANGE", "GST", "SETTDONE", "UNCONDITIONAL",
                  "SALETYPE"}),
          clause_(db, "clause", {"CLAUSEID", "CONDITION", "COMPLETED", "REMINDER", "DONE", "ID", "RECIPIENT"}),
          purchist_(db, "purchist", {"HISTORYID", "NAMEID", "PROPERTY", "BOUGHT", "AMOUNT PAYED", "ID"}),
          notes_(db, "notes", {"ID", "PROPERTY NOTES", "KEY WORDS"}),
          task_(db, "task",
              {"DID", "THISDAY", "ACTIVITY", "ACTION", "LETTER", "PHONE", "NAMEID", "STARTDATE", "ID", "EMAIL",
                  "COMPLETED", "COMPLETIONDATE", "IMAGE", "PROJECT", "PRIORITY", "STATUS", "TASK OWNER"}),
          expenditure_(db, "expenditure",
              {"AID", "ID", "ADDTEXT", "ADDCOST", "DATE PUBLISHED", "REPID", "AGENTID", "ADNO", "ACCNO", "VENCON",
                  "ADDREAL", "TYPE", "GST", "CATEGORY", "ITEM", "GENERAL", "SIMPLECOST"}),
          whosawwhat_(db, "whosawwhat", {"HSW", "ID", "NID"}),
          placeholder_(db, "property", {"ID", "NAMEID", "ISBUYER", "ALTEREDON"})
    {
        nextNameId_ = buyers_ + 1; // buyers take the first keys, owners the ones after them
    }

    void run();

private:
    // --- chance
    int below(int n) { return static_cast<int>(rng_() % static_cast<quint32>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <size_t N> QString pick(const char* const (&items)[N])
    {
        return QString::fromUtf8(items[below(static_cast<int>(N))]);
    }
    QDate day(int offset) const { return today_.addDays(offset); }
    Money price(int lo, int hi) { return Money::whole(static_cast<int64_t>(between(lo / 1000, hi / 1000)) * 1000); }
    QString phone() { return QStringLiteral("08 9%1 %2").arg(between(200, 599)).arg(between(1000, 9999)); }
    QString mobile()
    {
        return QStringLiteral("04%1 %2 %3")
            .arg(between(0, 99), 2, 10, QChar(u'0'))
            .arg(between(100, 999))
            .arg(between(100, 999));
    }

    // --- the agency around the properties
    void addAgencies();
    void addPlans();
    void addLookups();

    // --- records
    Person newPerson(int nameId, bool company, const QString& number, const QString& street, const QString& suburb);
    QString streetName()
    {
        const QString name = pick(StreetNames);
        return name + u' ' + pick(StreetKinds);
    }
    QString anySuburb() { return QString::fromUtf8(Suburbs[below(static_cast<int>(std::size(Suburbs)))].name); }
    void addPerson(const Person& p, int propertyId, int repId, bool absent);
    void addProperty(int id);
    void addBuyer(int index);
    void applyPlan(const QString& plan, QDate start, const Person& client, int propertyId, const Rep* rep);
    const foundation::StarterPlan& plan(const QString& name) const
    {
        for (const foundation::StarterPlan& p : plans_)
            if (p.name == name)
                return p;
        throw Error(QStringLiteral("The sample has no plan %1.").arg(name));
    }
    void addExpenses(int propertyId, QDate from, const Rep& rep);
    const Rep& ownRep() { return reps_[static_cast<size_t>(below(ownReps_))]; }
    const Rep& otherRep(int* agency)
    {
        const int pick = ownReps_ + below(static_cast<int>(reps_.size()) - ownReps_);
        const Rep& r = reps_[static_cast<size_t>(pick)];
        *agency = r.agency;
        return r;
    }

    db::Database& db_;
    const int count_;
    const int buyers_;
    const QDate today_;
    std::mt19937 rng_ {Seed};
    QList<foundation::StarterPlan> plans_;
    std::vector<Rep> reps_;
    int ownReps_ = 0;
    int setAgents_ = 0;
    int nextNameId_ = 1;
    int nextTitle_ = 1;
    int nextTask_ = 1;
    int nextExpense_ = 1;
    int nextClause_ = 1;
    int nextHistory_ = 1;
    int fileNumbers_ = 0;
    int nextTenancy_ = 1;
    int nextListing_ = 1;
    int nextSighting_ = 1;
    std::vector<int> ownListings_; // properties the own agency has for sale, for the buyers' enquiries
    std::vector<Person> investors_; // owners who may own a further property

    Inserter property_, name_, mailaddr_, buyer_, activity_, agency_, admin_, appras_, title_, resad_, farm_, business_,
        cidetal_, tenancy_, sett_, clause_, purchist_, notes_, task_, expenditure_, whosawwhat_, placeholder_;
};

// ------------------------------------------------------------------------------------------------------------

void Generator::addAgencies()
{
    foundation::AgencyDetails own;
    own.company = QStringLiteral("Kestrel Property Group");
    own.address = QStringLiteral("Suite 2, 118 Marine Parade");
    own.suburb = QStringLiteral("CEDAR PARK");
    own.state = QStringLiteral("WA");
    own.phone = QStringLiteral("08 9430 1100");
    own.fax = QStringLiteral("08 9430 1101");
    own.email = QStringLiteral("office@kestrelproperty.example");
    foundation::recordAgency(db_, own);
    db_.exec(QStringLiteral("UPDATE agentid SET PRINCIPAL = ?, URL = ?, HOMEPAGE = ?, \"INCOME BUDGET\" = ?, "
                            "\"AD BUDGET ANUAL\" = ?, \"AD BUDGET MONTH\" = ?, \"SALES TARGET ANUAL\" = ?, "
                            "\"SALES TARGET MONTH\" = ?, DATASIGNATURE = ? WHERE AGENTID = 0"),
        {"Margaret Kestrel", "www.kestrelproperty.example", "www.kestrelproperty.example",
            db::toSqlValue(Money::whole(4800000)), db::toSqlValue(Money::whole(240000)),
            db::toSqlValue(Money::whole(20000)), std::max(40, count_ / 100), std::max(4, count_ / 1200), own.company});
    db_.exec(QStringLiteral("UPDATE fees SET \"BASE LIMIT\" = ?, \"BASE FEE\" = ?, RATE = ?, FEE = ? WHERE ID = 0"),
        {db::toSqlValue(Money::whole(500000)), db::toSqlValue(Money::whole(12500)), 2.0,
            db::toSqlValue(Money::whole(990))});

    Inserter agents(
        db_, "agents", {"AGENTID", "AGENT", "PHONE", "FAX", "EMAIL", "ADDRESS", "SUBURB", "STATE", "TRADINGAS"});
    Inserter reps(db_, "reps",
        {"REPID", "AGENTID", "REP", "PHONE", "MOBILE", "EMAIL", "JOB", "SMSMONTH", "SMSMONTHVALUE", "SMSTOTAL",
            "SMSTOTALVALUE", "SMSTHEMONTH"});
    const int agencies = std::clamp(count_ / 5000, 4, static_cast<int>(std::size(AgencyNames)));
    ownReps_ = std::clamp(count_ / 2500, 4, 40);
    int repId = 1;
    const auto addRep = [&](int agency, const QString& domain, const QString& job) {
        const bool man = chance(50);
        const QString given = properCase(man ? pick(MenGiven) : pick(WomenGiven));
        const QString surname = properCase(pick(Surnames));
        const QString name = given + u' ' + surname;
        // The own salespeople have sent messages this month and before; the counts follow from the key alone,
        // so the rest of the sample stays as it was.
        const int month = agency == 0 ? 3 + (repId * 7) % 25 : 0;
        const int total = agency == 0 ? month + 40 + (repId * 37) % 160 : 0;
        const auto charged
            = [](int n) { return db::toSqlValue(Money::fromUnits(static_cast<int64_t>(n) * 16 * Money::scale / 100)); };
        reps.add({repId, agency, name, agency == 0 ? own.phone : phone(), mobile(),
            QString(lowerAscii(given + u'.' + QString(surname).remove(u' ').remove(u'\'')) + u'@' + domain), job,
            agency == 0 ? Value(month) : Value(), agency == 0 ? charged(month) : Value(),
            agency == 0 ? Value(total) : Value(), agency == 0 ? charged(total) : Value(),
            agency == 0 ? Value(today_.month()) : Value()});
        reps_.push_back({repId, agency, name});
        ++repId;
    };
    for (int i = 0; i < ownReps_; ++i)
        addRep(0, QStringLiteral("kestrelproperty.example"),
            i == 0 ? QStringLiteral("Principal")
                   : (i % 5 == 4 ? QStringLiteral("Property Manager") : QStringLiteral("Sales Consultant")));
    for (int a = 1; a <= agencies; ++a) {
        const QString name = QString::fromUtf8(AgencyNames[a - 1]);
        const QString domain = lowerAscii(QString(name).remove(u' ')) + QStringLiteral(".example");
        const Suburb& s = Suburbs[below(static_cast<int>(std::size(Suburbs)))];
        agents.add({a, name, phone(), phone(), QString(QStringLiteral("sales@") + domain),
            QStringLiteral("%1 %2 %3").arg(between(1, 300)).arg(pick(StreetNames), pick(StreetKinds)),
            QString::fromUtf8(s.name), QStringLiteral("WA"), name});
        for (int r = between(2, 4); r > 0; --r)
            addRep(a, domain, QStringLiteral("Sales Consultant"));
    }

    Inserter setagent(db_, "setagent", {"AGENTID", "AGENT", "PHONE", "EMAIL", "ADDRESS", "SUBURB", "STATE", "CONTACT"});
    const char* const firms[]
        = {"Coastal Settlements", "Marlow Conveyancing", "Cedar Park Legal", "Eastbrook Settlement Agency",
            "Swan & Partners Lawyers", "Kerrigan Settlements", "Precision Settlements", "Harbourside Conveyancing"};
    for (const char* f : firms) {
        ++setAgents_;
        const QString firm = QString::fromUtf8(f);
        setagent.add({setAgents_, firm, phone(), QStringLiteral("settlements@%1.example").arg(setAgents_),
            QStringLiteral("%1 %2 %3").arg(between(1, 200)).arg(pick(StreetNames), pick(StreetKinds)),
            QString::fromUtf8(Suburbs[below(13)].name), QStringLiteral("WA"),
            QString(properCase(pick(WomenGiven)) + u' ' + properCase(pick(Surnames)))});
    }
}

void Generator::addPlans()
{
    // A new data root has the shipped plans already; the sample's own are added beside them.
    foundation::addStarterPlans(db_, plans_);
}

void Generator::addLookups()
{
    Inserter council(db_, "council", {"COUNCIL"});
    for (const char* c : Councils)
        council.add({c});
    Inserter suburbs(db_, "suburbs", {"SUBURB"});
    for (const Suburb& s : Suburbs)
        suburbs.add({s.name});
    Inserter bank(db_, "bank", {"BANKID", "NAME"});
    const char* const banks[] = {"Westcoast Savings Bank", "Harbour Mutual", "Pioneer Credit Union",
        "Goldfields Building Society", "National Home Lenders"};
    for (int i = 0; i < static_cast<int>(std::size(banks)); ++i)
        bank.add({i + 1, banks[i]});
    Inserter conditio(db_, "conditio", {"CONID", "CONDITION", "RECIPIENT", "ACTION"});
    const char* const conditions[][3] = {{"Subject to finance approval", "Purchaser", "PHONE"},
        {"Subject to building inspection", "Purchaser", "PHONE"}, {"Subject to pest inspection", "Purchaser", "PHONE"},
        {"Subject to sale of purchaser's property", "Purchaser", "MAIL"},
        {"Subject to strata report", "Settlement agent", "MAIL"}};
    for (int i = 0; i < static_cast<int>(std::size(conditions)); ++i)
        conditio.add({i + 1, conditions[i][0], conditions[i][1], conditions[i][2]});
    Inserter category(db_, "expensecategory", {"CATEGORYID", "CATEGORY"});
    Inserter items(db_, "expenseitems", {"ITEMID", "ITEM", "CATEGORY", "COST"});
    const char* const categories[] = {"Press advertising", "Internet", "Signboards", "Printing", "Photography"};
    const char* const itemNames[][2] = {{"Weekly Courier quarter page", "1"}, {"Weekend Post feature", "1"},
        {"Listing portal premiere", "2"}, {"Social media campaign", "2"}, {"Photo signboard", "3"},
        {"Auction sticker", "3"}, {"Colour brochures (100)", "4"}, {"Window card", "4"},
        {"Professional photography", "5"}, {"Floor plan", "5"}};
    const int costs[] = {650, 1450, 890, 300, 550, 60, 240, 35, 420, 180};
    for (int i = 0; i < static_cast<int>(std::size(categories)); ++i)
        category.add({i + 1, categories[i]});
    for (int i = 0; i < static_cast<int>(std::size(itemNames)); ++i)
        items.add({i + 1, itemNames[i][0], QString::fromUtf8(itemNames[i][1]).toInt(), Money::whole(costs[i])});
    Inserter addacc(db_, "addacc", {"ACCNO", "ACCNAME"});
    addacc.add({"ACC-100", "The Weekly Courier"});
    addacc.add({"ACC-200", "Westcoast Listings Online"});
    addacc.add({"ACC-300", "Signs Direct"});
    addacc.add({"ACC-400", "Printworks Cedar Park"});
}

// The pick lists of the data root, with the words the sample uses; lists already there stay as they are.
void writePickLists(const QString& root)
{
    const auto write = [&](const QString& name, const QStringList& lines) {
        const QString path = joinPath(joinPath(root, QStringLiteral("text files")), name);
        if (!QFileInfo::exists(resolvePath(path)))
            writeTextLines(path, lines);
    };
    const auto list = [](const auto& items) {
        QStringList out;
        for (const char* s : items)
            out.append(QString::fromUtf8(s));
        return out;
    };
    write(QStringLiteral("style.txt"), list(ResidentialStyles) + list(LifestyleStyles));
    write(QStringLiteral("BusStyle.txt"), list(BusinessStyles));
    write(QStringLiteral("ComStyle.txt"), list(CommercialStyles));
    write(QStringLiteral("RuralStyle.txt"), list(LandUses));
    write(QStringLiteral("construction.txt"), list(Constructions));
    write(QStringLiteral("parking.TXT"), list(Parkings));
    write(QStringLiteral("source.txt"), list(Sources));
    QStringList suburbs;
    for (const Suburb& s : Suburbs)
        suburbs.append(QString::fromUtf8(s.name));
    write(QStringLiteral("mysuburbs.txt"), suburbs);
}

// ------------------------------------------------------------------------------------------------------------

Person Generator::newPerson(
    int nameId, bool company, const QString& number, const QString& street, const QString& suburb)
{
    Person p;
    p.nameId = nameId;
    p.home = phone();
    p.mobile = mobile();
    p.number = number;
    p.street = street;
    p.suburb = suburb;
    p.city = QStringLiteral("WA ") + QString::fromUtf8(Suburbs[0].postcode);
    for (const Suburb& s : Suburbs)
        if (suburb == QLatin1String(s.name))
            p.city = QStringLiteral("WA ") + QString::fromUtf8(s.postcode);
    if (company) {
        p.name1 = pick(CompanyWords) + u' ' + pick(CompanyKinds);
        p.mailName = QStringLiteral("The Manager");
        p.salutation = QStringLiteral("Sir/Madam");
        p.careOf = properCase(p.name1);
        p.email = QStringLiteral("accounts@") + lowerAscii(p.name1.section(u' ', 0, 0)) + QStringLiteral(".example");
        return p;
    }
    const QString surname = pick(Surnames);
    const bool man = chance(55);
    const QString given = man ? pick(MenGiven) : pick(WomenGiven);
    const QString middle = chance(40) ? u' ' + (man ? pick(MenGiven) : pick(WomenGiven)) : QString();
    p.name1 = surname + QStringLiteral(", ") + given + middle;
    const QString title = man ? QStringLiteral("Mr") : QStringLiteral("Ms");
    const QString shown = properCase(surname);
    p.email = lowerAscii(given + u'.' + QString(surname).remove(u' ').remove(u'\'')) + QStringLiteral("@mail.example");
    if (chance(45)) {
        // A couple: most share the surname.
        const QString partner = man ? pick(WomenGiven) : pick(MenGiven);
        if (chance(80)) {
            p.name2 = surname + QStringLiteral(", ") + partner;
            p.mailName = QStringLiteral("Mr and Mrs ") + (man ? given : partner).left(1) + u' ' + shown;
            p.salutation = QStringLiteral("Mr and Mrs ") + shown;
        } else {
            const QString other = pick(Surnames);
            p.name2 = other + QStringLiteral(", ") + partner;
            p.mailName = properCase(given) + u' ' + shown + QStringLiteral(" & ") + properCase(partner) + u' '
                + properCase(other);
            p.salutation = properCase(given) + QStringLiteral(" & ") + properCase(partner);
        }
    } else {
        p.mailName = title + u' ' + given.left(1) + u' ' + shown;
        p.salutation = title + u' ' + shown;
    }
    return p;
}

void Generator::addPerson(const Person& p, int propertyId, int repId, bool absent)
{
    const bool company = p.name2.isEmpty() && !p.name1.contains(u',');
    name_.add({p.nameId, propertyId, p.name1, p.name2, p.home, company ? p.home : none, p.email, p.mobile,
        company ? QStringLiteral("%1 %2 %3").arg(between(10, 99)).arg(between(100, 999)).arg(between(100, 999))
                : QString(),
        repId > 0 ? Value(repId) : none, chance(30) ? pick(Sources) : QString()});
    mailaddr_.add(
        {p.nameId, p.careOf, p.number.trimmed(), p.street, p.suburb, p.city, p.mailName, p.salutation, absent});
}

void Generator::applyPlan(const QString& name, QDate start, const Person& client, int propertyId, const Rep* rep)
{
    const foundation::StarterPlan& plan = this->plan(name);
    for (const foundation::StarterStep& s : plan.steps) {
        const QDate due = weekday(start.addDays(stepDays(s.contact)));
        const bool past = due < today_;
        const bool done = past && chance(88);
        const QString kind = upperAscii(s.action);
        const int image = kind == u"MAIL" ? 1 : kind == u"PHONE" ? 2 : kind == u"EMAIL" ? 3 : kind == u"SMS" ? 4 : 5;
        const QString owner = rep && s.owner != u"Office or Assistant" ? rep->name : QStringLiteral("Office");
        task_.add({nextTask_++, due, s.activity, s.action, s.letter, client.home, client.nameId, start, propertyId,
            kind == u"EMAIL" ? client.email : QString(), done,
            done ? Value(QDateTime(due, QTime(between(8, 17), between(0, 59)))) : none, image, plan.name,
            past && !done ? 1 : 2, 0, owner});
    }
}

void Generator::addExpenses(int propertyId, QDate from, const Rep& rep)
{
    static const char* const texts[] = {"Weekly Courier quarter page", "Weekend Post feature",
        "Listing portal premiere", "Social media campaign", "Photo signboard", "Auction sticker",
        "Colour brochures (100)", "Window card", "Professional photography", "Floor plan"};
    static const int costs[] = {650, 1450, 890, 300, 550, 60, 240, 35, 420, 180};
    static const char* const accounts[] = {
        "ACC-100", "ACC-100", "ACC-200", "ACC-200", "ACC-300", "ACC-300", "ACC-400", "ACC-400", "ACC-400", "ACC-400"};
    static const char* const types[] = {"Press advertising", "Internet", "Signboards", "Printing", "Photography"};
    for (int n = between(2, 6); n > 0; --n) {
        const int item = below(10);
        const Money cost = Money::whole(costs[item]);
        const QDate published = std::min(from.addDays(between(0, 28)), today_);
        expenditure_.add({nextExpense_, propertyId, QString::fromUtf8(texts[item]), cost, published, rep.id, 0,
            QStringLiteral("AD%1").arg(nextExpense_, 6, 10, QChar(u'0')), accounts[item],
            chance(60) ? Value(cost) : Value(Money()), cost, types[item / 2], cost / 11.0, item / 2 + 1, item + 1,
            false, cost - cost / 11.0});
        ++nextExpense_;
    }
}

void Generator::addProperty(int id)
{
    // What it is, and how far the agency has come with it.
    const int k = below(100);
    const Kind kind = k < 70 ? Kind::Residential
        : k < 78             ? Kind::Rural
        : k < 84             ? Kind::Business
        : k < 92             ? Kind::Commercial
                             : Kind::Lifestyle;
    const int s = below(100);
    const Stage stage = s < 44 ? Stage::Owned
        : s < 58               ? Stage::Appraised
        : s < 69               ? Stage::Listed
        : s < 74               ? Stage::ListedElsewhere
        : s < 77               ? Stage::UnderOffer
        : s < 87               ? Stage::Sold
        : s < 95               ? Stage::SoldElsewhere
                               : Stage::Withdrawn;

    const bool country = kind == Kind::Rural || kind == Kind::Lifestyle;
    const Suburb* suburb = nullptr;
    do
        suburb = &Suburbs[below(static_cast<int>(std::size(Suburbs)))];
    while (suburb->rural != country && chance(90));
    const QString suburbName = QString::fromUtf8(suburb->name);

    QString style, propType;
    Money value;
    switch (kind) {
    case Kind::Residential:
        style = pick(ResidentialStyles);
        propType = QStringLiteral("Residential");
        value = price(280000, 1600000);
        break;
    case Kind::Rural:
        style = QStringLiteral("Rural");
        propType = QStringLiteral("Rural");
        value = price(900000, 6500000);
        break;
    case Kind::Business:
        style = pick(BusinessStyles);
        propType = QStringLiteral("Business");
        value = price(120000, 1800000);
        break;
    case Kind::Commercial:
        style = pick(CommercialStyles);
        propType = QStringLiteral("Commercial/Industrial");
        value = price(450000, 4500000);
        break;
    case Kind::Lifestyle:
        style = pick(LifestyleStyles);
        propType = QStringLiteral("Life Style/Hobby Farm");
        value = price(600000, 2200000);
        break;
    }

    // The address: a street number, a unit for flats and townhouses; a farm has a name and a road number.
    QString unit, number, street, ruralRoad, ruralNumber;
    if (kind == Kind::Rural) {
        street = pick(FarmNames);
        ruralRoad = pick(RuralRoads);
        ruralNumber = QString::number(between(100, 9999));
        number = padded(between(100, 9999));
    } else {
        street = pick(StreetNames) + u' ' + pick(StreetKinds);
        number = padded(between(1, 240));
        if (style == u"Apartment" || style == u"Townhouse" || style == u"Villa"
            || (kind == Kind::Commercial && chance(40)))
            unit = padded(between(1, 24));
        else if (style == u"Duplex")
            unit = QString(9, u' ') + QChar(u'A' + below(2));
    }

    // The owner, who after a settled sale is the purchaser: now and then an investor who owns more than one
    // property, and so lives elsewhere.
    const bool company = (kind == Kind::Business || kind == Kind::Commercial) ? chance(60) : chance(4);
    Person owner;
    bool newOwner = true;
    bool absent = chance(15) || kind == Kind::Commercial || kind == Kind::Business;
    if (!investors_.empty() && chance(7)) {
        owner = investors_[static_cast<size_t>(below(static_cast<int>(investors_.size())))];
        newOwner = false;
        absent = true;
    } else if (absent) {
        const QString elsewhere = streetName();
        owner = newPerson(nextNameId_++, company, padded(between(1, 200)), elsewhere, anySuburb());
        if (investors_.size() < 2000)
            investors_.push_back(owner);
    } else {
        owner = newPerson(nextNameId_++, company, number, kind == Kind::Rural ? ruralRoad : street, suburbName);
    }

    // Prices and dates of the stage: a sale follows its listing, a listing its appraisal.
    const Rep& rep = ownRep();
    int sellAgency = 0;
    const Rep* sellRep = nullptr;
    Value list, listed, reduction, reduced, sale, sold, cls, sale1, sold1, underOff, purchaser, appraisedOn, auction;
    Value listingExpire, homeOpen, priceLow, priceHigh, range;
    const int saleAge = stage == Stage::UnderOffer ? between(1, 25) : stage == Stage::Sold ? between(30, 730) : 0;
    const int listAge = stage == Stage::Withdrawn ? between(150, 420) : saleAge + between(1, 150);
    const bool listedHere
        = stage == Stage::Listed || stage == Stage::UnderOffer || stage == Stage::Sold || stage == Stage::Withdrawn;
    const bool appraisedHere = stage == Stage::Appraised || (listedHere && chance(80));
    if (stage == Stage::Owned && chance(65)) {
        sale = price(60000, 900000) + value * 0.4;
        sold = day(-between(400, 7000));
    }
    if (appraisedHere)
        appraisedOn = day(stage == Stage::Appraised ? -between(1, 330) : -(listAge + between(3, 40)));
    if (listedHere || stage == Stage::ListedElsewhere) {
        list = value;
        listed = day(-listAge);
        reduction = value;
        listingExpire = day(-listAge + 90);
        if (chance(20)) {
            reduction = (value * 0.95).rounded(0);
            reduced = day(-(listAge + saleAge) / 2);
        }
        if (chance(8)) {
            cls = QStringLiteral("AUCTION");
            auction = value;
            reduction = none;
        } else if (chance(40)) {
            cls = QStringLiteral("EXCLUSIVE");
        }
        if (chance(25)) {
            priceLow = (value * 0.95).rounded(0);
            priceHigh = (value * 1.05).rounded(0);
            range = QString(QStringLiteral("Offers from ") + priceLow.toMoney().format());
        }
    }
    if (stage == Stage::Listed && chance(35)) {
        QDate saturday = today_;
        while (saturday.dayOfWeek() != Qt::Saturday)
            saturday = saturday.addDays(1);
        homeOpen = saturday;
    }
    if (stage == Stage::Withdrawn)
        cls = QStringLiteral("WITHDRAWN FROM SALE");
    const Money salePrice = (value * (0.9 + below(15) / 100.0)).rounded(0);
    if (stage == Stage::UnderOffer) {
        sale = salePrice;
        sold = day(-saleAge);
        underOff = sold.toDate().addDays(between(7, 14));
        cls = QStringLiteral("UNDER OFFER");
        purchaser = between(1, buyers_);
        sellRep = chance(70) ? &rep : &ownRep();
    }
    if (stage == Stage::Sold) {
        sale = salePrice;
        sold = day(-saleAge);
        cls = QStringLiteral("SOLD");
        sellRep = chance(70) ? &rep : &ownRep();
    }
    if (stage == Stage::SoldElsewhere) {
        sale = salePrice;
        sold = day(-between(1, 1800));
        cls = QStringLiteral("SOLD");
        sellRep = &otherRep(&sellAgency);
    }
    if (!sold.isNull() && stage != Stage::Owned && chance(50)) {
        sale1 = (salePrice * 0.7).rounded(0);
        sold1 = sold.toDate().addDays(-between(1500, 6000));
    }

    // The dwelling.
    const bool dwelling = kind == Kind::Residential || kind == Kind::Rural || kind == Kind::Lifestyle;
    const int built = between(1955, today_.year() - 1);
    Value bed, bath, levels, toilets, area, landArea, frontage, zoning;
    if (dwelling) {
        const int beds = style == u"Apartment" ? between(1, 3) : between(2, 5);
        bed = QString::number(beds);
        bath = QString::number(std::max(1, beds - between(1, 2)));
        levels = QString::number(style == u"Townhouse" ? 2 : chance(20) ? 2 : 1);
        toilets = std::max(1, beds - 1);
        area = QString::number(between(80, 140) + beds * 25);
    }
    switch (kind) {
    case Kind::Rural:
        landArea = QString::number(between(40, 2500) * 10000);
        break;
    case Kind::Lifestyle:
        landArea = QString::number(between(1, 40) * 5000);
        break;
    default:
        landArea = QString::number(unit.isEmpty() ? between(300, 1200) : between(60, 250));
        break;
    }
    if (kind == Kind::Residential) {
        frontage = QString::number(between(10, 30));
        zoning = chance(70) ? QStringLiteral("R20") : QStringLiteral("R30");
    } else if (kind == Kind::Commercial || kind == Kind::Business) {
        zoning = chance(50) ? QStringLiteral("Commercial") : QStringLiteral("Light Ind");
    } else {
        zoning = QStringLiteral("Rural");
    }
    const QString description = listedHere || stage == Stage::ListedElsewhere
        ? QStringLiteral("%1 %2 in %3, close to shops and transport.")
              .arg(dwelling ? bed.toText() + QStringLiteral(" bedroom") : QString(), lowerAscii(style),
                  properCase(suburbName))
              .trimmed()
        : QString();

    property_.add({id, owner.nameId, unit, number, street, suburbName, style, bed, bath, list, listed, reduction,
        reduced, sale, sold, range, dwelling && chance(40), dwelling && chance(15), dwelling && chance(30),
        dwelling && chance(18), dwelling, dwelling && chance(60), kind != Kind::Rural,
        dwelling ? Value(chance(50) ? QStringLiteral("Established gardens") : QStringLiteral("Low maintenance")) : none,
        chance(15) ? Value(pick(Views)) : none, pick(Parkings), levels, pick(Constructions), area,
        QString::number(today_.year() - built), QString::number(built), zoning, landArea, frontage, cls, sale1, sold1,
        underOff, purchaser, toilets, propType, description, ruralRoad, ruralNumber, auction, stage == Stage::Listed,
        false, appraisedOn, QDateTime(day(-between(0, 400)), QTime(between(8, 18), between(0, 59))), priceLow,
        priceHigh, homeOpen, homeOpen.isNull() ? none : Value(QTime(11, 0)),
        homeOpen.isNull() ? none : Value(QTime(11, 45)), absent,
        // A contract's file number, given when its window was first used.
        stage == Stage::UnderOffer || stage == Stage::Sold ? Value(++fileNumbers_) : none});
    if (newOwner)
        addPerson(owner, id, listedHere || appraisedHere ? rep.id : 0, absent);
    // The owner's purchase, as a settlement records the purchaser's row: the price paid, no property key. The
    // seller was never a client of the agency, and has no row.
    if (stage == Stage::Sold)
        purchist_.add(
            {nextHistory_++, owner.nameId, QString(number.trimmed() + u' ' + street).left(50), sold, sale, none});

    // Who handles it.
    int listAgency = 0;
    const Rep* listRep = nullptr;
    if (listedHere)
        listRep = &rep;
    else if (stage == Stage::ListedElsewhere)
        listRep = &otherRep(&listAgency);
    agency_.add({id, listRep ? Value(listAgency) : none, listRep ? Value(listRep->id) : none, listingExpire,
        sellRep ? Value(sellAgency) : none, sellRep ? Value(sellRep->id) : none, appraisedHere ? Value(rep.id) : none,
        homeOpen});
    if (appraisedHere) {
        const Money asked = (value * 1.03).rounded(0);
        const bool earlier = chance(30);
        appras_.add({id, asked, value, (value * 0.98).rounded(0), rep.name.left(30),
            earlier ? Value((value * 0.9).rounded(0)) : none, none, none, earlier ? Value(rep.name) : none,
            earlier ? Value(appraisedOn.toDate().addDays(-between(200, 900))) : none});
    }
    if (listedHere) {
        admin_.add(
            {id, QString(properCase(suburbName) + QStringLiteral(" - ") + style), nextListing_, nextListing_ % 500 + 1,
                stage != Stage::Withdrawn, true, stage == Stage::UnderOffer || stage == Stage::Sold, chance(60)});
        ++nextListing_;
    }

    // The land title.
    const bool strata = !unit.isEmpty();
    title_.add({nextTitle_++, id, QString::number(between(1000, 2999)), QString::number(between(1, 999)),
        QStringLiteral("P%1").arg(between(10000, 99999)),
        QStringLiteral("Lot %1 on Plan %2").arg(between(1, 900)).arg(between(10000, 99999)),
        QString::number(between(1, 900)), 50, !strata,
        strata ? Value(QStringLiteral("Strata Plan %1").arg(between(1000, 9999))) : none,
        strata ? Value(QStringLiteral("$%1 per quarter").arg(between(3, 12) * 100)) : none});
    if (kind == Kind::Rural && chance(40))
        title_.add({nextTitle_++, id, QString::number(between(1000, 2999)), QString::number(between(1, 999)),
            QStringLiteral("P%1").arg(between(10000, 99999)), QStringLiteral("Location %1").arg(between(100, 9000)),
            QString(), 50, true, none, none});

    // The details of its type.
    const QString council = QString::fromUtf8(Councils[suburb->council]);
    if (kind == Kind::Residential || kind == Kind::Lifestyle)
        resad_.add({id, true, chance(40), chance(30), chance(70), chance(60), chance(25), chance(60), true, chance(55),
            chance(50), price(1200, 3200), price(600, 1400), council, chance(60), chance(80), chance(70), true});
    if (kind == Kind::Rural || kind == Kind::Lifestyle) {
        const bool farm = kind == Kind::Rural;
        const QString landUse = farm ? pick(LandUses) : QStringLiteral("Grazing");
        farm_.add({id, chance(70), farm, farm && chance(60), farm && chance(50), farm || chance(30), pick(Towns),
            council, static_cast<double>(between(2, 60)), static_cast<double>(between(0, 20)),
            static_cast<double>(between(0, 15)), true, true, chance(60), chance(50), QStringLiteral("Daily"),
            farm ? Value(QStringLiteral("Gently undulating country with loam over clay.")) : none,
            farm ? between(4, 40) : between(1, 6), true, chance(50), static_cast<double>(between(350, 900)), landUse,
            landUse.contains(u"Sheep") || (landUse == u"Grazing" && chance(50)),
            landUse.contains(u"Cattle") || landUse == u"Dairy", landUse == u"Grain",
            farm ? Value(static_cast<double>(between(500, 12000))) : none,
            landUse == u"Grain" ? Value(static_cast<double>(between(200, 2000))) : none});
    }
    if (kind == Kind::Business)
        business_.add({id, QString(properCase(pick(CompanyWords)) + u' ' + style),
            QStringLiteral("%1, established trade").arg(style), price(200000, 3000000), price(40000, 400000),
            price(20000, 120000), price(50000, 600000), price(5000, 150000), price(10000, 120000), chance(50),
            day(-between(365, 6000)), day(-between(365, 9000)),
            QStringLiteral("%1 full-time, %2 part-time").arg(between(1, 8)).arg(between(0, 10))});
    if (kind == Kind::Commercial) {
        const int office = style == u"Office" || style == u"Medical Suite" ? between(80, 900) : between(0, 120);
        const int warehouse
            = style == u"Warehouse" || style == u"Factory" || style == u"Industrial Unit" ? between(200, 3000) : 0;
        const int shop = style == u"Shop" || style == u"Showroom" ? between(60, 600) : 0;
        const int total = office + warehouse + shop;
        const bool leased = chance(60);
        const Money rent = Money::whole(static_cast<int64_t>(total) * between(120, 320));
        cidetal_.add({id, shop ? QString::number(shop) : QString(), warehouse ? QString::number(warehouse) : QString(),
            office ? QString::number(office) : QString(), QString::number(total), QString::number(total * 9 / 10),
            leased ? Value(rent) : none, QString::number(between(1, 6)), QString::number(built),
            QString::number(between(0, 30)), QString::number(between(0, 12)), leased ? Value(rent) : none,
            leased ? Value((rent * 0.2).rounded(0)) : none, rent, leased ? Value(day(-between(30, 1500))) : none});
        if (leased) {
            const QDate commenced = day(-between(30, 1500));
            tenancy_.add({nextTenancy_++, id, QString(properCase(pick(CompanyWords)) + QStringLiteral(" Pty Ltd")),
                QString(properCase(pick(MenGiven)) + u' ' + properCase(pick(Surnames))), phone(), commenced,
                commenced.addYears(1), commenced.addYears(between(3, 10)), (rent * 0.2).rounded(0), rent, style});
        }
    }

    // The contract of a sale the agency made.
    if (stage == Stage::UnderOffer || stage == Stage::Sold) {
        const QDate exchange = sold.toDate();
        const QDate settlement = stage == Stage::Sold ? std::min(exchange.addDays(between(30, 60)), day(-1))
                                                      : exchange.addDays(between(30, 60));
        const bool settled = stage == Stage::Sold;
        const Money gross = (sale.toMoney() * 0.025).rounded(0);
        const Money gst = (gross / 11.0).rounded(2);
        const Money net = gross - gst;
        const bool shared = sellRep->id != rep.id;
        const Money listGross = (gross * (shared ? 0.25 : 0.5)).rounded(2);
        const Money sellGross = shared ? (gross * 0.25).rounded(2) : Money();
        const Money deposit = (sale.toMoney() * 0.05).rounded(0);
        sett_.add({id, settlement, Money::whole(2000), true, deposit, exchange.addDays(7), settled || chance(60),
            chance(80) ? Value(QStringLiteral("Westcoast Savings Bank")) : none, (sale.toMoney() * 0.8).rounded(0),
            exchange.addDays(21), settled, between(1, setAgents_), 0, between(1, setAgents_), 0, gross,
            (net * (shared ? 0.25 : 0.5)).rounded(2), shared ? Value((net * 0.25).rounded(2)) : none, rep.id,
            sellRep->id, listGross, shared ? Value(sellGross) : none, (gross * 0.5).rounded(2), (net * 0.5).rounded(2),
            exchange, gst, settled, settled || today_ >= underOff.toDate(), QStringLiteral("Private treaty")});
        const QString conditions[]
            = {QStringLiteral("Subject to finance approval"), QStringLiteral("Subject to building inspection")};
        for (const QString& c : conditions) {
            const QDate due = exchange.addDays(between(7, 21));
            const bool done = settled || due < today_;
            clause_.add(
                {nextClause_++, c, done ? Value(due) : none, due.addDays(-2), done, id, QStringLiteral("Purchaser")});
        }
    }

    // The client record: contacts so far, the plan that drives the diary.
    std::optional<QString> plan;
    QDate planStart;
    QString phase;
    switch (stage) {
    case Stage::Appraised:
        plan = QStringLiteral("APPRAISAL");
        planStart = appraisedOn.toDate();
        phase = QStringLiteral("Appraisal");
        break;
    case Stage::Listed:
        plan = QStringLiteral("LISTING");
        planStart = listed.toDate();
        phase = QStringLiteral("Listing");
        break;
    case Stage::UnderOffer:
        plan = QStringLiteral("UNDER OFFER");
        planStart = sold.toDate();
        phase = QStringLiteral("Under offer");
        break;
    case Stage::Sold:
        plan = QStringLiteral("SALE");
        planStart = sold.toDate().addDays(45);
        phase = QStringLiteral("Past client");
        break;
    case Stage::Owned:
        if (chance(20)) {
            plan = QStringLiteral("PROSPECT");
            planStart = day(-between(0, 300));
            phase = QStringLiteral("Prospect");
        }
        break;
    default:
        break;
    }
    const Person& client = owner;
    if (plan)
        applyPlan(*plan, planStart, client, id, &rep);
    const QDate first = plan ? planStart.addDays(-between(0, 60)) : day(-between(30, 3000));
    activity_.add({client.nameId, first, std::min(first.addDays(between(0, 200)), today_),
        plan ? Value(day(between(1, 60))) : none, plan ? Value(*plan) : none, phase,
        plan ? Value(chance(50) ? QStringLiteral("Mail") : QStringLiteral("Phone")) : none,
        plan ? Value(this->plan(*plan).steps.back().action) : none, pick(Sources), none, id});
    if (listedHere && stage != Stage::Withdrawn)
        notes_.add({id,
            QStringLiteral("Keys held at the office. Vendor prefers contact by %1.")
                .arg(chance(50) ? QStringLiteral("mobile") : QStringLiteral("e-mail")),
            style.left(80)});

    // The marketing of the agency's own listings.
    if (stage == Stage::Listed || stage == Stage::UnderOffer || (stage == Stage::Sold && sold.toDate() > day(-365)))
        addExpenses(id, listed.toDate(), rep);
    if (stage == Stage::Listed)
        ownListings_.push_back(id);
}

void Generator::addBuyer(int index)
{
    const int placeholder = count_ + index;
    const Suburb& home = Suburbs[below(static_cast<int>(std::size(Suburbs)))];
    const QString street = streetName();
    // Buyers hold the first name keys, so that a property under offer can name its purchaser.
    const Person p = newPerson(index, false, padded(between(1, 200)), street, QString::fromUtf8(home.name));

    const int kind = below(100);
    const QString propType = kind < 80 ? QStringLiteral("Residential")
        : kind < 88                    ? QStringLiteral("Life Style/Hobby Farm")
        : kind < 94                    ? QStringLiteral("Business")
                                       : QStringLiteral("Commercial/Industrial");
    const Money top = price(350000, 1800000);
    const Suburb& want1 = Suburbs[below(static_cast<int>(std::size(Suburbs)))];
    const Suburb& want2 = Suburbs[below(static_cast<int>(std::size(Suburbs)))];
    const Rep& rep = ownRep();

    placeholder_.add({placeholder, p.nameId, true, QDateTime(day(-between(0, 200)), QTime(between(8, 18), 0))});
    addPerson(p, placeholder, rep.id, false);
    const int beds = between(2, 5);
    buyer_.add(
        {p.nameId, top, want1.name, want2.name, propType == u"Residential" ? Value(pick(ResidentialStyles)) : none,
            beds, std::max(1, beds - 2), chance(20), between(1, 3), propType, (top * 0.8).rounded(0),
            QString(QString::fromUtf8(want1.name) + QStringLiteral("\r\n") + QString::fromUtf8(want2.name))});
    const QDate enquired = day(-between(0, 240));
    const QString buyerPlan = QStringLiteral("BUYER");
    applyPlan(buyerPlan, enquired, p, placeholder, &rep);
    activity_.add({p.nameId, enquired, std::min(enquired.addDays(between(0, 60)), today_), day(between(1, 30)),
        buyerPlan, QStringLiteral("Buyer"), QStringLiteral("Email"), plan(buyerPlan).steps.back().action, pick(Sources),
        none, placeholder});
    if (!ownListings_.empty())
        for (int n = below(4); n > 0; --n)
            whosawwhat_.add({nextSighting_++,
                ownListings_[static_cast<size_t>(below(static_cast<int>(ownListings_.size())))], p.nameId});
}

void Generator::run()
{
    db_.exec(QStringLiteral("PRAGMA main.cache_size = -524288"));
    db_.exec(QStringLiteral("PRAGMA diary.cache_size = -262144"));
    // Building an index once over all rows is several times faster than keeping it up to date row by row (the
    // property table alone has sixteen). The indexes are made again by the statements that the schema check
    // compares with, so the check finds them as declared.
    QList<const db::TableDef*> tables;
    for (const db::TableDef* t : db_.catalogue().tables())
        if (t->alias != u"NET")
            tables.append(t);
    db_.transact([&] {
        for (const db::TableDef* t : std::as_const(tables))
            for (const db::IndexDef& ix : t->indexes)
                db_.exec(QStringLiteral("DROP INDEX IF EXISTS %1.%2")
                             .arg(db::quoteName(db_.schemaOf(*t)), db::quoteName(db::sqlIndexName(*t, ix))));
    });
    db_.transact([&] {
        addAgencies();
        addPlans();
        addLookups();
    });
    for (int from = 1; from <= count_; from += PropertiesPerTransaction)
        db_.transact([&] {
            for (int id = from; id < from + PropertiesPerTransaction && id <= count_; ++id)
                addProperty(id);
        });
    for (int from = 1; from <= buyers_; from += PropertiesPerTransaction)
        db_.transact([&] {
            for (int i = from; i < from + PropertiesPerTransaction && i <= buyers_; ++i)
                addBuyer(i);
        });
    // General marketing of the office, a few months of it.
    db_.transact([&] {
        for (int m = 0; m < 12; ++m)
            expenditure_.add({nextExpense_++, none, QStringLiteral("Office brand advertising"), Money::whole(1200),
                day(-30 * m), reps_.front().id, 0, QString(), QStringLiteral("ACC-100"), none, Money::whole(1200),
                QStringLiteral("Press advertising"), Money::whole(1200) / 11.0, 1, 2, true,
                Money::whole(1200) - Money::whole(1200) / 11.0});
    });
    db_.transact([&] {
        for (const db::TableDef* t : std::as_const(tables))
            for (const QString& sql : db::createIndexSqls(db_, *t))
                db_.exec(sql);
    });
}

// --- pictures
//
// A few house photographs drawn in code (no fonts, so they draw without a screen), shared by the agency's own
// listings and sales, and the office's logos and disclaimers, so that reports and pages show what an agency's do.
// Nothing here draws on the random numbers: the records stay those of the same count.

constexpr int PhotoCount = 12;

QImage housePhoto(int k)
{
    // Most are landscape; every fourth a portrait, as a phone takes them.
    const bool portrait = k % 4 == 3;
    QImage image(portrait ? QSize(600, 800) : QSize(960, 640), QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h * 0.7);
    sky.setColorAt(0, QColor::fromHsv(205 + k * 3, 120, 235));
    sky.setColorAt(1, QColor::fromHsv(200, 40, 250));
    p.fillRect(image.rect(), sky);
    p.fillRect(QRectF(0, h * 0.72, w, h * 0.28), QColor::fromHsv(95 + k * 4, 140, 150)); // lawn
    const QColor walls[] = {QColor(232, 220, 198), QColor(196, 120, 92), QColor(240, 240, 236), QColor(170, 160, 150)};
    const QColor roofs[] = {QColor(120, 60, 50), QColor(70, 80, 95), QColor(150, 150, 150), QColor(90, 60, 40)};
    const QRectF house(w * 0.18, h * (portrait ? 0.45 : 0.42), w * 0.64, h * (portrait ? 0.3 : 0.32));
    p.fillRect(house, walls[k % 4]);
    QPainterPath roof;
    roof.moveTo(house.left() - w * 0.05, house.top());
    roof.lineTo(house.center().x(), house.top() - h * (0.14 + 0.02 * (k % 3)));
    roof.lineTo(house.right() + w * 0.05, house.top());
    roof.closeSubpath();
    p.fillPath(roof, roofs[(k / 4) % 4]);
    const QColor glass(120, 160, 190);
    const double pane = house.width() * 0.16;
    p.fillRect(QRectF(house.left() + pane * 0.5, house.top() + house.height() * 0.25, pane, pane * 0.8), glass);
    p.fillRect(QRectF(house.right() - pane * 1.5, house.top() + house.height() * 0.25, pane, pane * 0.8), glass);
    p.fillRect(
        QRectF(house.center().x() - pane * 0.35, house.top() + house.height() * 0.4, pane * 0.7, house.height() * 0.6),
        QColor(90, 60, 40)); // the door
    for (int t = 0; t < 2 + k % 3; ++t) { // trees
        const int row = t / 2; // trees stand in pairs, each pair a step further in
        const double x = (t % 2 ? w * 0.9 : w * 0.08) + row * w * 0.04;
        p.fillRect(QRectF(x - 4, h * 0.6, 8, h * 0.14), QColor(100, 70, 40));
        p.setBrush(QColor::fromHsv(100 + 10 * t, 160, 110));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, h * 0.57), w * 0.06, h * 0.08);
    }
    return image;
}

// A logo of the given size: a band of the agency's colour with a kestrel's wing drawn over it.
QImage logo(QSize size, bool strip)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(20, 52, 94);
    const QColor gold(214, 162, 52);
    if (strip) {
        p.fillRect(QRectF(0, 0, size.width(), size.height() * 0.7), navy);
        p.fillRect(QRectF(0, size.height() * 0.7, size.width(), size.height() * 0.3), gold);
        return image;
    }
    p.fillRect(QRectF(0, size.height() * 0.8, size.width(), size.height() * 0.2), navy);
    QPainterPath wing;
    const double h = size.height() * 0.75;
    wing.moveTo(h * 0.1, h * 0.9);
    wing.cubicTo(h * 0.5, h * 0.1, h * 1.2, h * 0.05, h * 1.6, h * 0.3);
    wing.cubicTo(h * 1.1, h * 0.35, h * 0.8, h * 0.6, h * 0.1, h * 0.9);
    p.fillPath(wing, gold);
    for (int i = 0; i < 5; ++i) // the agency's name, as bars of a word mark
        p.fillRect(QRectF(h * 1.9 + i * size.width() * 0.11, h * 0.35, size.width() * 0.09, h * 0.3), navy);
    return image;
}

QByteArray bitmap(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes;
}

void addPictures(db::Database& db, const foundation::DataRoot& root)
{
    const QString folder = joinPath(root.imagesDir(), QStringLiteral("sample"));
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder)));
    QStringList photos;
    for (int k = 0; k < PhotoCount; ++k) {
        const QString path = joinPath(folder, QStringLiteral("house-%1.jpg").arg(k + 1, 2, 10, QChar(u'0')));
        if (!housePhoto(k).save(path, "JPG", 82))
            throw Error(QStringLiteral("The picture %1 could not be written.").arg(QDir::toNativeSeparators(path)));
        photos.append(QDir::toNativeSeparators(path));
    }
    // The picture that reports print for a property without one of its own.
    const QImage placeholder = housePhoto(5).convertToFormat(QImage::Format_Grayscale8);
    placeholder.save(joinPath(root.imagesDir(), QStringLiteral("default.jpg")), "JPG", 75);

    db.transact([&] {
        // The agency's own listings and sales have photographs, all but every fifth: those print the default.
        Inserter housepic(db, "housepic", {"ID", "NAME"});
        db::Statement st = db.prepare(QStringLiteral(
            "SELECT P.ID FROM property P JOIN agency A ON A.ID = P.ID WHERE A.AGENTID = 0 AND P.LISTED IS NOT NULL "
            "ORDER BY P.ID"));
        QList<qint64> ids;
        while (st.step())
            ids.append(st.integer(0));
        for (qint64 id : std::as_const(ids))
            if (id % 5 != 0)
                housepic.add({id, photos.at(static_cast<int>(id % PhotoCount))});
        db.exec(QStringLiteral("UPDATE agentid SET LOGO = ?, LOGO3 = ?, LOGO4 = ?, DISCLAIM = ?, DISCLAIM2 = ? "
                               "WHERE AGENTID = 0"),
            {bitmap(logo(QSize(900, 180), false)), bitmap(logo(QSize(1800, 90), true)),
                bitmap(logo(QSize(600, 200), false)),
                QStringLiteral("The particulars above are supplied for information only. Buyers should make their "
                               "own enquiries and rely on their own inspection of the property."),
                QStringLiteral("Auction conditions are available from the office. The particulars above are supplied "
                               "for information only and form no part of any contract.")});
    });
}

} // namespace

QString sampleDataRoot(const QString& programDir)
{
    return joinPath(programDir, QStringLiteral("root"));
}

void makeSampleAgency(const QString& programDir, int properties)
{
    if (properties < 1)
        throw Error(QStringLiteral("The number of properties must be at least 1."));
    const QString dir = QFileInfo(programDir).absoluteFilePath();
    const foundation::DataRoot root(sampleDataRoot(dir));
    foundation::prepareDataRoot(root, dir);
    auto shared = foundation::openShared(root);
    if (shared->scalar(QStringLiteral("SELECT count(*) FROM property")).toInteger() > 0)
        throw Error(
            QStringLiteral("The data folder %1 already holds properties; choose an empty folder for the sample.")
                .arg(QDir::toNativeSeparators(root.root())));
    Generator(*shared, properties, samplePlans(dir)).run();
    addPictures(*shared, root);
    writePickLists(root.root());

    const QString local = joinPath(dir, QStringLiteral("Local Data"));
    int version = 0;
    try {
        version = foundation::programVersion(dir);
    } catch (const Error&) {
        version = foundation::programVersion(QStringLiteral(QUANDREL_SOURCE_DIR "/resources"));
    }
    auto workstation = foundation::openLocal(local);
    foundation::recordWorkstation(*workstation, QDir::toNativeSeparators(root.root()),
        QDir::toNativeSeparators(root.imagesDir() + u'/'), version);
    // The tables were just made to this program's layout: the first start need not check them again.
    workstation->exec(QStringLiteral("UPDATE netspec SET oldversion = ?"), {version});
}

} // namespace q::sample
