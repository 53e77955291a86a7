#include "sales/contract/contract_merge_record.h"

#include "documents/data_file_support.h"
#include "documents/layout.h"
#include "documents/record_rows.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/error.h"
#include "platform/db/database.h"

namespace q::sales {

using namespace documents;
using namespace documents::rows;

namespace {

// A column of the standard layout by its number in the column line; the name guards the numbering.
Column& numbered(Layout& l, int number, const char* name)
{
    Column& c = l[number - 1];
    if (c.name != QLatin1String(name))
        throw Error(QStringLiteral("Column %1 of the merge layout is %2, not %3.")
                        .arg(number)
                        .arg(c.name, QLatin1String(name)));
    return c;
}

void replaceGroup(Layout& l, int first, const char* firstName, const QList<Field>& values)
{
    numbered(l, first, firstName);
    for (int i = 0; i < values.size(); ++i)
        l[first - 1 + i].value = values.at(i);
}

// In the contract's groups a missing key finds the row of key 0: the own agency, whose AGENTID is 0.
Value orZero(const Value& key)
{
    return key.isNull() ? Value(0) : key;
}

Finder contractAgency(const QString& keyField)
{
    // No agency row, no agency: the property has no listing or selling details at all.
    return [keyField](const RecordRows& r) -> Row {
        return r.agency().exists() ? r.agent(orZero(r.agency()[keyField])) : Row();
    };
}
Finder contractAgencyRep(const QString& keyField)
{
    return [keyField](const RecordRows& r) -> Row { return r.rep(orZero(r.agency()[keyField])); };
}
Finder contractSettlementAgent(const QString& keyField)
{
    return [keyField](const RecordRows& r) -> Row { return r.settlementAgent(orZero(r.sett()[keyField])); };
}

// A representative's photo by the path the row stores, found again under this workstation's data root as the
// property pictures are; a bare file name, as the address book stores it, in the staff folder.
Field photoOf(Finder find)
{
    return [find = std::move(find)](const RecordRows& r) -> QString {
        const Row rep = find(r);
        const QString stored = rep.text(QStringLiteral("IMAGE")).left(200);
        if (stored.trimmed().isEmpty())
            return {};
        const QString found = r.files().underRoot(stored, r.settings.NetDrive);
        return found.isEmpty() ? staffPhoto(r, rep) : found;
    };
}

Field joinedMemo(RowOf row, const QString& field)
{
    return [row, field](const RecordRows& r) -> QString { return foundation::JoinLines((r.*row)().text(field)); };
}

} // namespace

struct ContractMergeRecord::Impl {
    Impl(db::Database& db, MergeSettings s) : standard(db, s), reader(db), settings(std::move(s)) { }

    StandardMergeRecord standard;
    RowReader reader;
    MergeSettings settings;
    Layout fixed;
    QList<qint64> reps; // the representatives whose pairs the header named

    // The fee scale of the property, else the agency's under key 0.
    Row fees(const RecordRows& r)
    {
        return r.fees().exists() ? r.fees() : reader.cached(QStringLiteral("fees"), QStringLiteral("ID"), 0);
    }
    Layout contractColumns();
};

Layout ContractMergeRecord::Impl::contractColumns()
{
    Layout l = standard.fixedColumns();
    numbered(l, 14, "Property").value = [](const RecordRows& r) -> QString {
        return streetAddress(r.property(), false) + u' ' + r.property().text(QStringLiteral("SUBURB"));
    };
    numbered(l, 16, "Listing price").value = amountField(P, QStringLiteral("LIST"));
    numbered(l, 20, "Current price").value = amountField(P, QStringLiteral("REDUCTION"));
    numbered(l, 28, "Price").value = amountField(P, QStringLiteral("SALE"), 2);
    numbered(l, 30, "Sale price").value = amountField(P, QStringLiteral("SALE"), 2);
    numbered(l, 55, "Water rates").value = amountField(Resad, QStringLiteral("WATER"), 2);
    numbered(l, 56, "Council rates").value = amountField(Resad, QStringLiteral("RATES"), 2);
    // Every character of the memos stays; the file doubles their quotes and blanks their tabs.
    numbered(l, 58, "Property overview").value = joinedMemo(&RecordRows::notes, QStringLiteral("PROPERTY NOTES"));
    numbered(l, 59, "Activity notes").value = joinedMemo(&RecordRows::notes, QStringLiteral("ACTIVITY NOTES"));
    numbered(l, 61, "Property description").value = joinedMemo(Admin, QStringLiteral("PROPDES"));
    numbered(l, 65, "Property address").value
        = [](const RecordRows& r) -> QString { return streetAddress(r.property(), false); };
    numbered(l, 66, "Property suburb").value = textField(P, QStringLiteral("SUBURB"));

    replaceGroup(l, 91, "List_Agent", agencyFields(contractAgency(QStringLiteral("AGENTID"))));
    replaceGroup(l, 97, "L_Rep", repFields(contractAgencyRep(QStringLiteral("REPID"))));
    numbered(l, 101, "List Rep Image").value = photoOf(contractAgencyRep(QStringLiteral("REPID")));
    replaceGroup(l, 102, "Selling_Agent", agencyFields(contractAgency(QStringLiteral("SELLAID"))));
    replaceGroup(l, 108, "S_Rep", repFields(contractAgencyRep(QStringLiteral("SELLREPID"))));

    numbered(l, 138, "Base fee").value
        = [this](const RecordRows& r) -> QString { return amountOf(fees(r)[QStringLiteral("BASE FEE")]); };
    numbered(l, 139, "Base rate").value = [this](const RecordRows& r) -> QString {
        const Value rate = fees(r)[QStringLiteral("RATE")];
        return rate.isNull() ? QString() : rate.toMoney().format(QString(), 0);
    };
    numbered(l, 140, "Sucess fee").value
        = [this](const RecordRows& r) -> QString { return amountOf(fees(r)[QStringLiteral("FEE")]); };

    replaceGroup(
        l, 148, "V_Sett_agent", settlementAgentFields(contractSettlementAgent(QStringLiteral("VENDOR SET AGENT"))));
    replaceGroup(
        l, 156, "P_Sett_agent", settlementAgentFields(contractSettlementAgent(QStringLiteral("PURCHASER SET AGENT"))));

    numbered(l, 180, "Appraisal Rep Image").value = photoOf(agencyRep(QStringLiteral("APPRAISEDBY1")));
    numbered(l, 189, "Responsible Rep Image").value = photoOf(responsibleRep());
    return l;
}

ContractMergeRecord::ContractMergeRecord(db::Database& db, MergeSettings settings)
    : impl_(std::make_unique<Impl>(db, std::move(settings)))
{
    impl_->fixed = impl_->contractColumns();
}

ContractMergeRecord::~ContractMergeRecord() = default;

DataFile ContractMergeRecord::header()
{
    DataFile file = impl_->standard.header();
    // As the column line names them: read again, a representative added since would shift every pair.
    impl_->reps = impl_->standard.headerRepresentatives();
    return file;
}

void ContractMergeRecord::append(DataFile& file, qint64 propertyId)
{
    const MergeSubject subject = propertySubjects(impl_->reader.db(), {propertyId}).first();
    const RecordRows r(impl_->reader, impl_->settings, subject);
    QStringList fields = valuesOf(impl_->fixed, r);
    for (qint64 repId : impl_->reps)
        fields << commissionPair(r.sett(), repId);
    // The closing columns have no fields in a contract's record: the line ends after the pairs.
    file.table.records.append(std::move(fields));
}

void ContractMergeRecord::appendAll(DataFile& file, const QList<qint64>& propertyIds)
{
    db::Database::ReadSlices reading(impl_->reader.db());
    for (qint64 id : propertyIds) {
        append(file, id);
        reading.next();
    }
}

QList<qint64> contractsSettlingAfter(db::Database& db, const QDate& today)
{
    // A sale record whose property has gone has no contract to write to anyone.
    db::Statement st = db.prepare(
        QStringLiteral("SELECT S.ID FROM %1 S WHERE S.SETTLEMENT > ? AND EXISTS (SELECT 1 FROM %2 P WHERE P.ID = S.ID) "
                       "ORDER BY S.ID, S.rowid")
            .arg(db.qualified(db.catalogue().get(QStringLiteral("sett"))),
                db.qualified(db.catalogue().get(QStringLiteral("property")))));
    st.bind(1, today);
    QList<qint64> ids;
    while (st.step())
        ids.append(st.integer(0));
    return ids;
}

DataFile writeContractData(mainwindow::MainContext& c, const QString& path, const QList<qint64>& propertyIds)
{
    ContractMergeRecord record(c.data.db(), mergeSettings(c));
    DataFile file = record.header();
    record.appendAll(file, propertyIds);
    writeDataFile(path, file);
    return file;
}

} // namespace q::sales
