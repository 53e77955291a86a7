#include "mainwindow/data/main_data.h"

#include "platform/base/text.h"

namespace q::mainwindow {

namespace {

const QStringList id {QStringLiteral("ID")};
const QStringList nameId {QStringLiteral("NAMEID")};

} // namespace

MainData::MainData(foundation::Session& session, QObject* parent)
    : QObject(parent), propertyTable(*session.data, QStringLiteral("property")),
      NoteTable(*session.data, QStringLiteral("notes")), AppTable(*session.data, QStringLiteral("appras")),
      AgencyTable(*session.data, QStringLiteral("agency")), housepic(*session.data, QStringLiteral("housepic")),
      tenanttable(*session.data, QStringLiteral("tenant")), resadtable(*session.data, QStringLiteral("resad")),
      ActivityTable(*session.data, QStringLiteral("activity")), CIdetails(*session.data, QStringLiteral("cidetal")),
      farmtable(*session.data, QStringLiteral("farm")), genTable(*session.data, QStringLiteral("general")),
      admintable(*session.data, QStringLiteral("admin")), setttable(*session.data, QStringLiteral("sett")),
      biztable(*session.data, QStringLiteral("business")), AdvertsTable(*session.data, QStringLiteral("adverts")),
      titleTable(*session.data, QStringLiteral("title")), FeesTable(*session.data, QStringLiteral("fees")),
      NamePurchaser(*session.data, QStringLiteral("name")), MailPurchaser(*session.data, QStringLiteral("mailaddr")),
      NameTable(*session.data, QStringLiteral("name")), MailTable(*session.data, QStringLiteral("mailaddr")),
      personalTable(*session.data, QStringLiteral("personal")), perspic(*session.data, QStringLiteral("perspic")),
      PurchaseHistoryTable(*session.data, QStringLiteral("purchist")),
      BuyerTable(*session.data, QStringLiteral("buyer")), InvestmentsTable(*session.data, QStringLiteral("property")),
      agentsTable(*session.data, QStringLiteral("agents")), RepsTable(*session.data, QStringLiteral("reps")),
      agentIDtable(*session.data, QStringLiteral("agentid")), Settagents(*session.data, QStringLiteral("setagent")),
      security(*session.data, QStringLiteral("security")), CycleName(*session.data, QStringLiteral("cyclename")),
      CycleTable(*session.data, QStringLiteral("cycle")), councilTable(*session.data, QStringLiteral("council")),
      labelstable(*session.data, QStringLiteral("labgen")),
      InspectionsTable(*session.data, QStringLiteral("inspection")),
      MailTable1(*session.data, QStringLiteral("mailaddr")), TaskTable(*session.data, QStringLiteral("task")),
      TasksBydate(*session.data, QStringLiteral("task")), ConfigTable(*session.data, QStringLiteral("config")),
      suburbtable(*session.data, QStringLiteral("suburbs")), Local_dataTable(*session.local, QStringLiteral("netspec")),
      Tagtable(*session.local, QStringLiteral("tag")), QueryProperty(*session.data), QueryOwners(*session.data),
      QueryBuyers(*session.data), Queryappraisal(*session.data), ALLtasks(*session.data), ClientTasks(*session.data),
      QueryClientTasks(*session.data), Query4(*session.data), QueryAds(*session.data), QuerySet(*session.data),
      Querycycle(*session.data), QueryOurReps(*session.data), GetRep(*session.data), Queryclause(*session.data),
      s_(session)
{
    setObjectName(QStringLiteral("MainData"));
    auto name = [](QObject& o, const char* n) { o.setObjectName(QString::fromLatin1(n)); };
#define Q_NAME(x) name(x, #x)
    Q_NAME(propertyTable), Q_NAME(NoteTable), Q_NAME(AppTable), Q_NAME(AgencyTable), Q_NAME(housepic);
    Q_NAME(tenanttable), Q_NAME(resadtable), Q_NAME(ActivityTable), Q_NAME(CIdetails), Q_NAME(farmtable);
    Q_NAME(genTable), Q_NAME(admintable), Q_NAME(setttable), Q_NAME(biztable), Q_NAME(AdvertsTable);
    Q_NAME(titleTable), Q_NAME(FeesTable), Q_NAME(NamePurchaser), Q_NAME(MailPurchaser), Q_NAME(NameTable);
    Q_NAME(MailTable), Q_NAME(personalTable), Q_NAME(perspic), Q_NAME(PurchaseHistoryTable), Q_NAME(BuyerTable);
    Q_NAME(InvestmentsTable), Q_NAME(agentsTable), Q_NAME(RepsTable), Q_NAME(agentIDtable), Q_NAME(Settagents);
    Q_NAME(security), Q_NAME(CycleName), Q_NAME(CycleTable), Q_NAME(councilTable), Q_NAME(labelstable);
    Q_NAME(InspectionsTable), Q_NAME(MailTable1), Q_NAME(TaskTable), Q_NAME(TasksBydate), Q_NAME(ConfigTable);
    Q_NAME(suburbtable), Q_NAME(Local_dataTable), Q_NAME(Tagtable), Q_NAME(QueryProperty), Q_NAME(QueryOwners);
    Q_NAME(QueryBuyers), Q_NAME(Queryappraisal), Q_NAME(ALLtasks), Q_NAME(ClientTasks), Q_NAME(QueryClientTasks);
    Q_NAME(Query4), Q_NAME(QueryAds), Q_NAME(QuerySet), Q_NAME(Querycycle), Q_NAME(QueryOurReps), Q_NAME(GetRep);
    Q_NAME(Queryclause);
#undef Q_NAME

    // Each property-side table shows the current property's rows, each person-side table the current person's.
    for (db::Table* t :
        {&NoteTable, &AppTable, &AgencyTable, &housepic, &tenanttable, &resadtable, &ActivityTable, &CIdetails,
            &farmtable, &genTable, &admintable, &setttable, &biztable, &AdvertsTable, &titleTable, &FeesTable}) {
        t->setIndexFields(id);
        t->follow(&propertyTable, id, id);
    }
    AdvertsTable.setIndex(QStringLiteral("PROPINDEX"));
    NamePurchaser.follow(&propertyTable, {QStringLiteral("PURID")}, nameId);
    MailPurchaser.follow(&propertyTable, {QStringLiteral("PURID")}, nameId);
    for (db::Table* t : {&personalTable, &perspic, &BuyerTable})
        t->follow(&NameTable, nameId, nameId);
    PurchaseHistoryTable.setIndex(QStringLiteral("PROPERTY INDEX"));
    PurchaseHistoryTable.follow(&NameTable, nameId, nameId);
    InvestmentsTable.setIndex(QStringLiteral("NAME INDEX"));
    InvestmentsTable.follow(&NameTable, nameId, nameId);
    InvestmentsTable.setReadOnly(true);
    TasksBydate.setIndex(QStringLiteral("DATE INDEX"));
    Tagtable.setIndex({}); // the order of tagging

    // New rows of the tables that are keyed by the highest key take it inside their inserting transaction.
    propertyTable.setAutoKey(QStringLiteral("ID"));
    NameTable.setAutoKey(QStringLiteral("NAMEID"));
    titleTable.setAutoKey(QStringLiteral("TID"));
    PurchaseHistoryTable.setAutoKey(QStringLiteral("HISTORYID"));
    RepsTable.setAutoKey(QStringLiteral("REPID"));

    QueryProperty.setStatement(db::Select(QStringLiteral("P.*")).from(QStringLiteral("PROPERTY P")));
    Queryappraisal.setStatement(db::Select(QStringLiteral("P.*, A.*")).from(QStringLiteral("PROPERTY P, APPRAS A")));
    QueryClientTasks.setStatement(db::Select(QStringLiteral("T.*")).from(QStringLiteral("TASK T")));
    QueryClientTasks.setLive(true);
    ALLtasks.setLive(true);
    ClientTasks.setLive(true);
    QuerySet.setStatement(db::Select(QStringLiteral("S.ID,P.ID,P.NAMEID,P.PURID,S.SETTLEMENT"))
                              .from(QStringLiteral("SETT S,PROPERTY P"))
                              .where(QStringLiteral("S.ID = P.ID"))
                              .where(QStringLiteral("S.SETTLEMENT>:TODAY")));
    Querycycle.setStatement(
        db::Select(QStringLiteral("*")).from(QStringLiteral("CYCLE")).where(QStringLiteral("UPPER(NAME)=:THISCYCLE")));
    QueryOurReps.setStatement(db::Select(QStringLiteral("*"))
                                  .from(QStringLiteral("REPS"))
                                  .where(QStringLiteral("AGENTID=:BRANCH"))
                                  .orderBy(QStringLiteral("REP")));
    QueryOurReps.setParam(QStringLiteral("BRANCH"), session.CurrentBranch);
    GetRep.setStatement(db::Select(QStringLiteral("M.ID, R.REP ,R.PHONE, R.REPID, M.REPID"))
                            .from(QStringLiteral("AGENCY M, REPS R"))
                            .where(QStringLiteral("M.ID=:PID"))
                            .where(QStringLiteral("M.REPID=R.REPID")));
    // The contract conditions of the current property.
    Queryclause.setStatement(db::Select(QStringLiteral("CONDITION, REMINDER, COMPLETED, ID,CLAUSEID"))
                                 .from(QStringLiteral("CLAUSE"))
                                 .orderBy(QStringLiteral("COMPLETED")));
    Queryclause.setLive(true);
    Queryclause.follow(&AgencyTable, id, id);
}

MainData::~MainData() = default;

void MainData::openAtStartup(const std::function<void(const QString&)>& status)
{
    auto say = [&](const QString& text) {
        if (status)
            status(text);
    };
    say(QStringLiteral("Opening tables ...."));
    propertyTable.open();
    say(QStringLiteral("Property table open ...."));
    for (db::Table* t : {&NameTable, &MailTable, &ActivityTable, &admintable, &AdvertsTable, &AgencyTable, &agentsTable,
             &AppTable, &biztable, &BuyerTable, &CIdetails, &councilTable, &CycleTable, &farmtable, &genTable,
             &housepic, &labelstable, &NoteTable, &personalTable, &PurchaseHistoryTable, &NamePurchaser, &MailPurchaser,
             &RepsTable, &resadtable, &Settagents, &setttable, &tenanttable, &InvestmentsTable, &ConfigTable})
        t->open();
    agentIDtable.open();
    agentIDtable.findKey({0});
    Local_dataTable.open();
    MailTable1.open();
}

void MainData::postPending()
{
    for (db::DataSet* ds : std::initializer_list<db::DataSet*> {&propertyTable, &NoteTable, &AppTable, &AgencyTable,
             &housepic, &tenanttable, &resadtable, &ActivityTable, &CIdetails, &farmtable, &genTable, &admintable,
             &setttable, &biztable, &AdvertsTable, &titleTable, &FeesTable, &NamePurchaser, &MailPurchaser, &NameTable,
             &MailTable, &personalTable, &perspic, &PurchaseHistoryTable, &BuyerTable, &agentsTable, &RepsTable,
             &agentIDtable, &Settagents, &CycleName, &CycleTable, &councilTable, &labelstable, &InspectionsTable,
             &MailTable1, &TaskTable, &TasksBydate, &ConfigTable, &suburbtable, &Local_dataTable, &ALLtasks,
             &ClientTasks, &QueryClientTasks, &Queryclause})
        if (ds->isEditing())
            ds->post();
}

qint64 FindPrimaryKey(db::Database& db, const QString& table, const QString& keyField)
{
    const db::TableDef* def = db.catalogue().find(table);
    if (!def)
        throw db::DbError(db::DbError::Kind::Missing, QStringLiteral("There is no table %1.").arg(table));
    const db::FieldDef* field = def->field(keyField);
    if (!field)
        throw db::DbError(
            db::DbError::Kind::Other, QStringLiteral("The table %1 has no field %2.").arg(table, keyField));
    const QString column = QLatin1Char('"') + field->name + QLatin1Char('"');
    return db.scalar(QStringLiteral("SELECT MAX(") + column + QStringLiteral(") FROM ") + db.qualified(*def))
        .toInteger();
}

QString listAddress(const QString& unit, const QString& number, const QString& street, bool appraisal)
{
    auto afterLastBlank = [](const QString& text) { return text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1); };
    const QString n = appraisal ? afterLastBlank(number) : number.trimmed();
    if (unit.trimmed().isEmpty()) // no unit, or one of blanks only
        return n + QLatin1Char(' ') + street;
    const QString u = afterLastBlank(unit.trimmed());
    if (!u.isEmpty() && u.front() >= QLatin1Char('A') && u.front() <= QLatin1Char('Z'))
        return n + (appraisal ? u : upperAscii(unit.trimmed())) + QLatin1Char(' ') + street;
    return u + QLatin1Char('/') + n + QLatin1Char(' ') + street;
}

} // namespace q::mainwindow
