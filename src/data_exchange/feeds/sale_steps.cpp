#include "data_exchange/feeds/sale_steps.h"

#include "data_exchange/feeds/record_matching.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

const QString ID = QStringLiteral("ID");

// The property's sale and listing as the steps read them: a date that is not set reads as day zero.
struct StoredSale {
    QDate sold;
    Money sale;
    QDate listed;
    bool listedUnreadable = false; // a LISTED that holds no date
};

StoredSale readSale(db::Database& db, qint64 propertyId)
{
    db::Statement st
        = db.prepare(QStringLiteral("SELECT SOLD, SALE, LISTED FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                         .arg(db.qualified("property")));
    st.bind(1, propertyId);
    StoredSale s;
    s.sold = s.listed = dayZero();
    if (!st.step())
        return s;
    s.sold = st.value(0).toDate();
    s.sale = st.value(1).toMoney();
    const Value listed = st.value(2, db::FieldType::String);
    const QDate d = listed.isNull() ? QDate() : parseDate(listed.toText());
    s.listedUnreadable = !listed.isNull() && !d.isValid();
    s.listed = d.isValid() ? d : dayZero();
    return s;
}

bool isSet(const QDate& d)
{
    return d.isValid() && d != dayZero();
}

class Steps {
public:
    Steps(db::Database& db, qint64 propertyId, const QDate& D, const Money& P, const SaleOptions& o)
        : db_(db), id_(propertyId), D_(D), P_(P), o_(o), s_(readSale(db, propertyId))
    {
    }

    SaleOutcome run(const QDate& today)
    {
        switch (o_.rules) {
        case SaleRules::ValuerGeneral:
        case SaleRules::QorvaOwnership:
            valuerGeneral(today);
            break;
        case SaleRules::KvxOwnership:
            kvxOwnership();
            break;
        case SaleRules::ValuerGeneralFile:
            exportFile();
            break;
        }
        return out_;
    }

private:
    // The record's sale becomes the current one.
    void store()
    {
        mainwindow::updateRows(
            db_, QStringLiteral("property"), ID, id_, {{QStringLiteral("SOLD"), D_}, {QStringLiteral("SALE"), P_}});
        s_.sold = D_;
        s_.sale = P_;
    }
    void storeNew()
    {
        store();
        out_.saleFlag = true;
        becameCurrent_ = true;
    }
    // The record's sale into the history only; never the current sale itself.
    void history()
    {
        if (s_.sold == D_)
            return;
        out_.olderSale = D_ < s_.sold;
        SaveToHistory(db_, id_, D_, P_);
    }
    void pushStoredSale() { SaveToHistory(db_, id_, s_.sold, s_.sale); }
    void clear(const char* field)
    {
        mainwindow::updateRows(db_, QStringLiteral("property"), ID, id_, {{QString::fromLatin1(field), Value()}});
    }

    void checkOwner()
    {
        if (data_exchange::checkOwner(db_, id_, o_.owner, o_.address, o_.ownerRules))
            out_.ownerFlag = true;
    }

    void valuerGeneral(const QDate& today)
    {
        bool check = false;
        if (s_.sold > today) {
            clear("SOLD");
            s_.sold = dayZero();
        }
        if (isSet(s_.sold) && s_.sold.addDays(30) < D_) {
            pushStoredSale();
            storeNew();
        }
        if (D_ > s_.sold.addDays(-30) && D_ <= s_.sold.addDays(30)) {
            store();
            check = true;
        }
        if (o_.rules == SaleRules::QorvaOwnership && (!isSet(s_.sold) || s_.sold == D_))
            check = true;
        if (s_.listed > today) {
            clear("LISTED");
            s_.listed = dayZero();
        }
        if (!isSet(s_.listed)) {
            if (s_.sold < D_)
                storeNew();
        } else if (s_.listed.addDays(-30) > D_ || s_.sold >= D_) {
            history();
        } else {
            storeNew();
        }
        // Whenever the record's sale is the current one, its buyers are checked against the stored owner.
        if (check || becameCurrent_)
            checkOwner();
    }

    void kvxOwnership()
    {
        if (isSet(s_.sold) && s_.sold.addDays(90) < D_) {
            pushStoredSale();
            storeNew();
        }
        if (D_ > s_.sold.addDays(-30) && D_ <= s_.sold.addDays(90))
            store();
        if (!isSet(s_.listed)) {
            if (s_.sold < D_)
                storeNew();
        } else if (s_.listed.addDays(-90) > D_ || s_.sold >= D_) {
            history();
        } else {
            storeNew();
        }
        // A new sale changes the owner only when its buyers are not the stored owner.
        out_.ownerFlag = out_.saleFlag && ownerDiffers(db_, id_, o_.owner);
    }

    void exportFile()
    {
        // A sale older than the current one goes to the history only, and leaves the owner as he is.
        const bool older = D_ < s_.sold;
        // A listing date that cannot be read counts as none here, and stays as it is stored.
        if (s_.listedUnreadable)
            s_.listed = dayZero();
        const bool toHistory = older || (isSet(s_.listed) && s_.listed > D_);
        // The stored sale moves into the history only when the record's sale takes its place: otherwise it would
        // stand there beside itself as the current sale.
        if (!toHistory && s_.sold.addDays(90) < D_ && !s_.sale.isZero())
            pushStoredSale();
        if (toHistory)
            history();
        else if (s_.sold != D_ || s_.sale != P_)
            storeNew();
        out_.olderSale = older;
        out_.ownerFlag = !older && !o_.owner.blank();
    }

    db::Database& db_;
    qint64 id_;
    QDate D_;
    Money P_;
    const SaleOptions& o_;
    StoredSale s_;
    SaleOutcome out_;
    bool becameCurrent_ = false;
};

} // namespace

SaleOutcome applySaleSteps(
    db::Database& db, qint64 propertyId, const QDate& D, const Money& P, const SaleOptions& options, const QDate& today)
{
    return Steps(db, propertyId, D, P, options).run(today);
}

} // namespace q::data_exchange
