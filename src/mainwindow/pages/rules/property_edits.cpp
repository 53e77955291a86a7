#include "mainwindow/pages/rules/property_edits.h"

#include "foundation/text/strings.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace q::mainwindow {

namespace {

Money moneyOf(const db::DataSet& ds, const QString& field)
{
    return ds.value(field).toMoney();
}

// A date field as a day of the scale: none counts as day zero, as the comparisons of these rules always have.
QDate dayOf(const db::DataSet& ds, const QString& field)
{
    const Value v = ds.value(field);
    return v.isNull() ? dayZero() : v.toDate();
}

QDate dayOf(const QDate& date)
{
    return date.isValid() ? date : dayZero();
}

// The property starts its listing at this price today.
void listAt(db::DataSet& p, const Value& price)
{
    const QDate today = q::today();
    p.setValue(QStringLiteral("LISTED"), today);
    p.setValue(QStringLiteral("LIST"), price);
    p.setValue(QStringLiteral("REDUCTION"), price);
    p.setValue(QStringLiteral("REDUCED"), today);
}

bool hasNoCurrentPrice(const db::DataSet& p)
{
    return moneyOf(p, QStringLiteral("REDUCTION")).isZero();
}

QString saleField(int slot)
{
    return QStringLiteral("SALE%1").arg(slot);
}

QString soldField(int slot)
{
    return QStringLiteral("SOLD%1").arg(slot);
}

} // namespace

void PriorPrice::rememberSale(const db::DataSet& p)
{
    const Value sold = p.value(QStringLiteral("SOLD"));
    price = moneyOf(p, QStringLiteral("SALE"));
    date = sold.isNull() ? QDate() : sold.toDate();
    isSale = true;
}

void PriorPrice::rememberCurrentPrice(const db::DataSet& p)
{
    const Value reduced = p.value(QStringLiteral("REDUCED"));
    price = moneyOf(p, QStringLiteral("REDUCTION"));
    date = reduced.isNull() ? QDate() : reduced.toDate();
    isSale = false;
}

// ---------------------------------------------------------------------------------------------------------------

Value paddedNumber(const QString& typed)
{
    const QString t = trimBlanks(typed);
    if (t.isEmpty())
        return {};
    return foundation::PadLeft(t, 10);
}

QString frontageText(const QString& typed)
{
    // The blanks of the stored, right-aligned text come back with the box: they are not part of the number.
    const QString t = trimBlanks(foundation::RemoveCommas(typed));
    QString result;
    const qsizetype dot = t.indexOf(u'.');
    if (dot >= 0) {
        QString decimals = t.mid(dot, 3);
        while (decimals.size() < 3)
            decimals += u'0';
        result = t.left(dot) + decimals;
    } else {
        result = t + QStringLiteral(".00");
    }
    if (result == QStringLiteral(".00"))
        result = QStringLiteral("0.00");
    return foundation::PadLeft(result, 10);
}

int wholeNumber(const QString& typed)
{
    bool ok = false;
    const int n = trimBlanks(typed).toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid whole number.").arg(typed));
    return n;
}

void ageLeft(db::DataSet& p, int year)
{
    const QString age = p.value(QStringLiteral("AGE")).toText();
    if (trimBlanks(age).isEmpty())
        return;
    p.setValue(QStringLiteral("BUILT"), QString::number(year - wholeNumber(age)));
    p.post();
}

void builtLeft(db::DataSet& p, int year)
{
    const QString built = p.value(QStringLiteral("BUILT")).toText();
    if (trimBlanks(built).isEmpty())
        return;
    p.setValue(QStringLiteral("AGE"), QString::number(year - wholeNumber(built)));
    p.post();
}

QString bedroomsText(const QString& typed)
{
    if (typed.endsWith(u'+') || typed.endsWith(u'/'))
        return typed.chopped(1);
    return typed;
}

// ---------------------------------------------------------------------------------------------------------------

void enterListPrice(const db::DataSet& p, PriorPrice& prior)
{
    if (!p.value(QStringLiteral("SOLD")).isNull())
        prior.rememberSale(p);
}

void enterListingDate(const db::DataSet& p, PriorPrice& prior)
{
    enterListPrice(p, prior);
}

void enterCurrentPrice(const db::DataSet& p, PriorPrice& prior)
{
    prior.rememberCurrentPrice(p);
}

void enterSalePrice(const db::DataSet& p, PriorPrice& prior)
{
    prior.rememberSale(p);
}

void leaveListPrice(db::DataSet& p)
{
    const Value list = p.value(QStringLiteral("LIST"));
    if (hasNoCurrentPrice(p) && !list.isNull())
        listAt(p, list);
    p.postIfEditing();
}

void leaveCurrentPrice(db::DataSet& p, const PriorPrice& prior)
{
    if (moneyOf(p, QStringLiteral("REDUCTION")) != prior.price)
        p.setValue(QStringLiteral("REDUCED"), q::today());
    p.postIfEditing();
}

void leavePriceLow(db::DataSet& p, PriorPrice& prior)
{
    const Value low = p.value(QStringLiteral("PRICELOW"));
    if (hasNoCurrentPrice(p) && !low.isNull() && p.value(QStringLiteral("PRICEHIGH")).isNull()) {
        listAt(p, low);
        moveSaleToHistory(p, prior);
    }
    p.postIfEditing();
}

void leavePriceHigh(db::DataSet& p, PriorPrice& prior)
{
    const Value high = p.value(QStringLiteral("PRICEHIGH"));
    if (hasNoCurrentPrice(p) && !high.isNull()) {
        listAt(p, high);
        moveSaleToHistory(p, prior);
    }
    p.postIfEditing();
}

void leaveListingDate(db::DataSet& p, PriorPrice& prior)
{
    const Value listed = p.value(QStringLiteral("LISTED"));
    if (moneyOf(p, QStringLiteral("LIST")) == moneyOf(p, QStringLiteral("REDUCTION")) && !listed.isNull())
        p.setValue(QStringLiteral("REDUCED"), listed);
    if (!listed.isNull() && listed.toDate() > dayOf(p, QStringLiteral("REDUCED"))) {
        p.setValue(QStringLiteral("REDUCTION"), p.value(QStringLiteral("LIST")));
        p.setValue(QStringLiteral("REDUCED"), listed);
    }
    if (dayOf(p, QStringLiteral("LISTED")) > dayOf(prior.date).addDays(90))
        moveSaleToHistory(p, prior);
    p.postIfEditing();
}

PictureStamp leaveSaleDate(db::DataSet& p, PriorPrice& prior)
{
    // An asking price remembered by another box is no earlier sale.
    const PriorPrice earlier = prior.isSale ? prior : PriorPrice {};
    prior.reset();
    PictureStamp stamp = PictureStamp::None;
    if (dayOf(p, QStringLiteral("SOLD")) > dayOf(earlier.date).addDays(90)
        && moneyOf(p, QStringLiteral("SALE")) != earlier.price) {
        if (!earlier.price.isZero())
            SaveToHistory(p, earlier.date, earlier.price);
        stamp = PictureStamp::Sold;
    }
    p.postIfEditing();
    return stamp;
}

PictureStamp leaveUnderOfferDate(db::DataSet& p)
{
    if (p.value(QStringLiteral("UNDEROFF")).isNull()) {
        p.postIfEditing();
        return PictureStamp::None;
    }
    p.setValue(QStringLiteral("CLASS"), QStringLiteral("UNDER OFFER"));
    p.post();
    return PictureStamp::UnderOffer;
}

void moveSaleToHistory(db::DataSet& p, PriorPrice& prior)
{
    if (moneyOf(p, QStringLiteral("SALE")).isZero())
        return;
    prior.rememberSale(p);
    p.setValue(QStringLiteral("SALE"), Value());
    p.setValue(QStringLiteral("SOLD"), Value());
    SaveToHistory(p, prior.date, prior.price);
    prior.reset();
}

void SaveToHistory(db::DataSet& p, const QDate& date, Money price)
{
    for (int slot = 4; slot >= 2; --slot) {
        const Value below = p.value(saleField(slot - 1));
        if (below.isNull() || below.toMoney().isZero())
            continue;
        p.setValue(saleField(slot), below);
        p.setValue(soldField(slot), p.value(soldField(slot - 1)));
    }
    p.setValue(saleField(1), price);
    // A sale without a date must not take the date of the sale it pushed up.
    p.setValue(soldField(1), date.isValid() ? Value(date) : Value());
    p.post();
}

// ---------------------------------------------------------------------------------------------------------------

bool clearDateField(db::DataSet& ds, const QString& field)
{
    if (!ds.isOpen() || (ds.isEmpty() && !ds.isEditing()))
        return false;
    QStringList fields {field};
    if (equalsNoCase(field, QStringLiteral("LISTED")) && ds.hasField(QStringLiteral("REDUCTION")))
        fields = {
            QStringLiteral("LIST"), QStringLiteral("LISTED"), QStringLiteral("REDUCTION"), QStringLiteral("REDUCED")};
    bool cleared = false;
    for (const QString& f : std::as_const(fields))
        if (!ds.value(f).isNull()) {
            ds.setValue(f, Value());
            cleared = true;
        }
    if (cleared)
        ds.post();
    return cleared;
}

void propertyTableBeforePost(db::DataSet& p)
{
    p.setValue(QStringLiteral("ALTERED"), true);
    p.setValue(QStringLiteral("ALTEREDON"), q::now());
}

} // namespace q::mainwindow
