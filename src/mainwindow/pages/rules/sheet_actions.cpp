#include "mainwindow/pages/rules/sheet_actions.h"

#include "foundation/text/strings.h"
#include "mainwindow/pages/rules/agency_fields.h"
#include "mainwindow/pages/rules/property_edits.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"

#include <algorithm>

namespace q::mainwindow {

namespace {

// A text as a field stores it: without trailing blanks, and none when empty.
Value stored(const QString& text)
{
    const QString t = trimTrailingBlanks(text);
    return t.isEmpty() ? Value() : Value(t);
}

void setIfChanged(db::DataSet& ds, const QString& field, const Value& value)
{
    if (ds.value(field) != value)
        ds.setValue(field, value);
}

void ensureOpen(db::DataSet& ds)
{
    if (!ds.isOpen())
        ds.open();
}

bool hasRow(const db::DataSet& ds)
{
    return ds.isOpen() && (ds.isEditing() || !ds.isEmpty());
}

Value propertyId(MainData& d)
{
    return d.propertyTable.value(QStringLiteral("ID"));
}

void addTask(db::Database& db, const QDate& day, const QString& action, const QString& activity, const QString& phone,
    const Value& nameId, const QString& owner, const Value& id)
{
    db::Table task(db, QStringLiteral("task"));
    task.setAutoKey(QStringLiteral("DID"));
    task.open();
    task.insert();
    task.setValue(QStringLiteral("THISDAY"), day);
    task.setValue(QStringLiteral("ACTION"), action);
    task.setValue(QStringLiteral("ACTIVITY"), activity);
    task.setValue(QStringLiteral("PHONE"), phone);
    task.setValue(QStringLiteral("NAMEID"), nameId);
    task.setValue(QStringLiteral("TASK OWNER"), owner);
    task.setValue(QStringLiteral("ID"), id);
    task.post();
}

// The property's fee row, made from the agency's default scale when it has none; false when the property has no
// suggested sale price to work the fee out for.
bool feeRow(MainData& d, bool makeIfMissing)
{
    if (d.AppTable.value(QStringLiteral("SUGGEST SALE")).isNull())
        return false;
    db::DataSet& fees = d.FeesTable;
    ensureOpen(fees);
    if (hasRow(fees))
        return true;
    if (!makeIfMissing)
        return false;
    fees.insert();
    fees.setValue(QStringLiteral("ID"), propertyId(d));
    fees.setValue(QStringLiteral("BASE LIMIT"), d.defaultFees.baseLimit);
    fees.setValue(QStringLiteral("BASE FEE"), d.defaultFees.baseFee);
    fees.setValue(QStringLiteral("RATE"), d.defaultFees.rate.toDouble());
    return true;
}

Money feeOf(MainData& d)
{
    const db::DataSet& fees = d.FeesTable;
    return commissionFor(d.AppTable.value(QStringLiteral("SUGGEST SALE")).toMoney(),
        fees.value(QStringLiteral("BASE LIMIT")).toMoney(), fees.value(QStringLiteral("BASE FEE")).toMoney(),
        fees.value(QStringLiteral("RATE")).toFloat());
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

bool activityIN(db::Database& db, const Value& propertyId, const QString& activity, const QDate& date)
{
    if (propertyId.isNull())
        return false;
    bool any = false;
    const bool removing = date == QDate(1900, 1, 1) || date == QDate(1900, 12, 30);
    db.transact([&] {
        db::Statement st = db.prepare(QStringLiteral("SELECT DID FROM ") + db.qualified("task")
            + QStringLiteral(" WHERE ID = ? AND ACTIVITY = ? COLLATE BINARY AND DID IS NOT NULL"));
        st.bind(1, propertyId).bind(2, activity);
        QList<qint64> dids;
        while (st.step())
            dids << st.integer(0);
        st.reset();
        if (dids.isEmpty())
            return;
        any = true;
        db::Table task(db, QStringLiteral("task"));
        task.open();
        for (qint64 did : std::as_const(dids)) {
            if (!task.findKey({did}))
                continue;
            if (removing) {
                task.remove();
            } else if (task.value(QStringLiteral("THISDAY")).toDate() != date) {
                task.setValue(QStringLiteral("THISDAY"), date);
                task.post();
            }
        }
    });
    return any;
}

QString expiryTaskText(const QString& number, const QString& street)
{
    return QStringLiteral("Listing expires on ") + foundation::UnpadNumber(number) + u' ' + street;
}

QString expiryTwoWeekTaskText(const QString& number, const QString& street)
{
    return QStringLiteral("Listing expires in two weeks on ") + foundation::UnpadNumber(number) + u' ' + street;
}

QDate expiryFromDays(const QString& days)
{
    return q::today().addDays(wholeNumber(days));
}

ExpiryTasks setListingExpiry(MainData& d, const QDate& expiry, const QString& taskOwner)
{
    db::DataSet& agency = d.AgencyTable;
    setIfChanged(agency, QStringLiteral("LISTING EXPIRE"), expiry);
    agency.postIfEditing();

    db::Database& db = d.db();
    const db::DataSet& p = d.propertyTable;
    ExpiryTasks out;
    out.TaskPropertyId = p.value(QStringLiteral("ID"));
    out.TaskNameId = p.value(QStringLiteral("NAMEID"));
    out.TaskOwnerName = taskOwner.isEmpty() ? QStringLiteral("Office") : taskOwner;
    const QString number = p.value(QStringLiteral("NUMBER")).toText();
    const QString street = p.value(QStringLiteral("STREET")).toText();
    const QString onTheDay = expiryTaskText(number, street);
    const QString twoWeeks = expiryTwoWeekTaskText(number, street);
    const QDate twoWeeksBefore = expiry.addDays(-14);
    const QString phone = out.TaskNameId.isNull()
        ? QString()
        : db.scalar(QStringLiteral("SELECT HOME FROM ") + db.qualified("name") + QStringLiteral(" WHERE NAMEID = ?"),
                {out.TaskNameId})
              .toText();
    db.transact([&] {
        if (activityIN(db, out.TaskPropertyId, onTheDay, expiry)) {
            // A changed expiry moves the reminder before it too.
            activityIN(db, out.TaskPropertyId, twoWeeks, twoWeeksBefore);
            return;
        }
        addTask(db, expiry, QStringLiteral("Phone"), onTheDay, phone, out.TaskNameId, out.TaskOwnerName,
            out.TaskPropertyId);
        ++out.added;
        if (!activityIN(db, out.TaskPropertyId, twoWeeks, twoWeeksBefore)) {
            addTask(db, twoWeeksBefore, QStringLiteral("Visit"), twoWeeks, phone, out.TaskNameId, out.TaskOwnerName,
                out.TaskPropertyId);
            ++out.added;
        }
    });
    return out;
}

// ---------------------------------------------------------------------------------------------------------------

void statusLeft(MainData& d)
{
    d.propertyTable.postIfEditing();
    if (d.propertyTable.value(QStringLiteral("CLASS")).toText() != QStringLiteral("SETTLED"))
        return;
    db::DataSet& sale = d.setttable;
    ensureOpen(sale);
    if (sale.isEmpty() && !sale.isEditing())
        return; // no sale record: nothing to settle
    setIfChanged(sale, QStringLiteral("SETTDONE"), true);
    sale.postIfEditing();
}

bool registerHomeOpen(MainData& d, const QString& repName)
{
    const db::DataSet& p = d.propertyTable;
    const Value date = p.value(QStringLiteral("HOMEOPENDATE"));
    if (date.isNull())
        return false;
    const QList<Value> row {p.value(QStringLiteral("ID")), date, QStringLiteral("Home open"),
        stored(p.value(QStringLiteral("STREET")).toText()), stored(repName), p.value(QStringLiteral("HOMEOPENFROM"))};
    db::Database& db = d.db();
    bool added = false;
    db.transact([&] {
        // Leaving the box again registers nothing new.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db.qualified("inspection")
                      + QStringLiteral(" WHERE ID IS ? AND DATE IS ? AND TYPE IS ? AND ADDRESS IS ? AND REPNAME IS ?"
                                       " AND TIME IS ?"),
                  row)
                .toInteger()
            > 0)
            return;
        db::Table inspection(db, QStringLiteral("inspection"));
        inspection.open();
        inspection.insert();
        const QStringList fields {QStringLiteral("ID"), QStringLiteral("DATE"), QStringLiteral("TYPE"),
            QStringLiteral("ADDRESS"), QStringLiteral("REPNAME"), QStringLiteral("TIME")};
        for (qsizetype i = 0; i < fields.size(); ++i)
            inspection.setValue(fields[i], row[i]);
        inspection.post();
        added = true;
    });
    return added;
}

// ---------------------------------------------------------------------------------------------------------------

Money commissionFor(Money salePrice, Money baseLimit, Money baseFee, double ratePercent)
{
    const Money excess = std::max(salePrice - baseLimit, Money());
    return baseFee + excess * (ratePercent / 100);
}

void commissionEntered(MainData& d)
{
    if (!feeRow(d, true))
        return;
    db::DataSet& fees = d.FeesTable;
    const Money fee = feeOf(d);
    setIfChanged(fees, QStringLiteral("FEE"), fee);
    fees.postIfEditing();
    db::DataSet& agency = d.AgencyTable;
    setIfChanged(agency, QStringLiteral("COMMPAYABLE"), fee.format(QStringLiteral("$"), 2));
    agency.postIfEditing();
}

void suggestedSaleLeft(MainData& d)
{
    ensureOpen(d.FeesTable);
    if (hasRow(d.FeesTable) || !feeRow(d, true))
        return;
    d.FeesTable.setValue(QStringLiteral("FEE"), feeOf(d));
    d.FeesTable.post();
}

AppraisalBefore appraisalBeforeEdit(MainData& d)
{
    const db::DataSet& a = d.AppTable;
    AppraisalBefore before;
    if (!hasRow(a) || a.value(QStringLiteral("SUGGEST LIST")).isNull())
        return before;
    before.held = true;
    before.list = a.value(QStringLiteral("SUGGEST LIST"));
    before.sale = a.value(QStringLiteral("SUGGEST SALE"));
    before.expected = a.value(QStringLiteral("EXPECTED"));
    before.appraisedOn = d.propertyTable.value(QStringLiteral("APPRAISED ON"));
    before.appraisedBy = repName(d.db(), d.AgencyTable.value(QStringLiteral("APPRAISEDBY1")));
    return before;
}

void keepEarlierAppraisal(MainData& d, const AppraisalBefore& before)
{
    if (!before.held)
        return;
    db::DataSet& a = d.AppTable;
    const bool original = a.value(QStringLiteral("SLIST1")).isNull();
    const QStringList fields = original ? QStringList {"SLIST1", "SALE1", "EXPECTED1", "WHO1", "DATE1"}
                                        : QStringList {"SLIST2", "SSALE2", "EXPECTED2", "WHO2", "DATE2"};
    a.setValue(fields[0], before.list);
    a.setValue(fields[1], before.sale);
    a.setValue(fields[2], before.expected);
    a.setValue(fields[3], stored(before.appraisedBy));
    // The date belongs to the appraisal it is kept with, so one without a date leaves none.
    a.setValue(fields[4], before.appraisedOn);
    a.post();
}

// ---------------------------------------------------------------------------------------------------------------

void advertisementsReread(MainData& d)
{
    db::DataSet& ads = d.AdvertsTable;
    ads.postIfEditing(); // what was typed is saved before the list is read again
    ads.close();
    ads.open();
    ads.last();
}

void titleTableNewRecord(MainData& d, db::DataSet& title)
{
    title.setValue(QStringLiteral("ID"), propertyId(d));
}

void addTitle(MainData& d)
{
    db::DataSet& title = d.titleTable;
    ensureOpen(title);
    title.insert();
    title.setValue(QStringLiteral("ID"), propertyId(d));
    title.post();
}

bool deleteTitle(MainData& d)
{
    db::DataSet& title = d.titleTable;
    if (!title.isOpen() || title.isEmpty())
        return false;
    if (title.state() == db::DataSet::State::Insert) {
        title.cancel();
        return true;
    }
    // Only a title of the property shown is deleted, whatever the title list rests on.
    if (title.value(QStringLiteral("ID")) != propertyId(d))
        return false;
    title.remove();
    return true;
}

void displayDefaultLabels(MainData& d)
{
    db::DataSet& labels = d.labelstable;
    ensureOpen(labels);
    if (labels.isEmpty() && !labels.isEditing())
        labels.insert();
    labels.postIfEditing();
}

// ---------------------------------------------------------------------------------------------------------------

bool categoryLeft(MainData& d, const QString& listText)
{
    QString source = listText;
    if (source.startsWith(u'['))
        source.remove(0, 1);
    if (source.endsWith(u']'))
        source.chop(1);
    db::DataSet& a = d.ActivityTable;
    ensureOpen(a);
    if (a.value(QStringLiteral("SOURCE")) == stored(source))
        return false; // unchanged, or nothing ticked on a client without a contact record
    const db::DataSet& p = d.propertyTable;
    a.setValue(QStringLiteral("NAMEID"), p.value(QStringLiteral("NAMEID")));
    setIfChanged(a, QStringLiteral("ID"), p.value(QStringLiteral("ID")));
    a.setValue(QStringLiteral("SOURCE"), stored(source));
    if (a.value(QStringLiteral("FIRST CONTACT")).isNull())
        a.setValue(QStringLiteral("FIRST CONTACT"), q::today());
    a.post();
    return true;
}

void budgetLeft(MainData& d, const QString& field)
{
    db::DataSet& buyer = d.BuyerTable;
    db::DataSet& p = d.propertyTable;
    if (!hasRow(buyer) || !hasRow(p))
        return;
    buyer.postIfEditing();
    const bool budget
        = !buyer.value(QStringLiteral("BUDGETLOW")).isNull() || !buyer.value(QStringLiteral("BUDGET")).isNull();
    const bool entered = !buyer.value(field).isNull();
    // A budget makes a buyer; lease amounts alone do not keep one.
    if (entered || !budget) {
        setIfChanged(p, QStringLiteral("ISBUYER"), budget);
        p.postIfEditing();
    }
}

void buyerTypeChanged(MainData& d)
{
    db::DataSet& buyer = d.BuyerTable;
    ensureOpen(buyer);
    if (!d.NameTable.isOpen() || d.NameTable.isEmpty())
        return;
    if (!hasRow(buyer))
        buyer.edit(); // a person without needs gets a `buyer` row
    const QString type = upperAscii(buyer.value(QStringLiteral("PROPTYPE")).toText());
    if (type == u"RESIDENTIAL" || type == u"BUSINESS" || type == u"COMMERCIAL/INDUSTRIAL")
        setIfChanged(buyer, QStringLiteral("PROPUSE"), Value());
    buyer.postIfEditing();
    db::DataSet& p = d.propertyTable;
    if (hasRow(p)) {
        setIfChanged(p, QStringLiteral("ISBUYER"), true);
        p.postIfEditing();
    }
}

void addHistory(MainData& d)
{
    if (!hasRow(d.NameTable))
        return;
    db::DataSet& history = d.PurchaseHistoryTable;
    ensureOpen(history);
    history.insert();
    history.setValue(QStringLiteral("NAMEID"), d.NameTable.value(QStringLiteral("NAMEID")));
    history.post();
}

bool deleteHistory(MainData& d)
{
    db::DataSet& history = d.PurchaseHistoryTable;
    if (!history.isOpen() || history.isEmpty())
        return false;
    history.remove();
    return true;
}

} // namespace q::mainwindow
