#include "documents/record_values.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QFileInfo>
#include <QLocale>

namespace q::documents {

namespace {
// Letters are written in English whatever the workstation's language: the month names are the agency's.
const QLocale& letterLocale()
{
    static const QLocale locale(QLocale::English, QLocale::Australia);
    return locale;
}

const QString Currency = QStringLiteral("$");
} // namespace

QString textOf(const Value& v)
{
    return v.isNull() ? QString() : v.toText();
}

QString properOf(const Value& v)
{
    return foundation::ProperCase(textOf(v));
}

QString dateOf(const Value& v, const QString& pattern)
{
    return v.isNull() ? QString() : letterLocale().toString(v.toDate(), pattern);
}

QString oneLine(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out.append(u' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

QString timeOf(const Value& v)
{
    if (v.isNull())
        return {};
    QTime t;
    if (v.kind() == Value::Kind::Text) {
        t = parseTime(v.toText());
        if (!t.isValid())
            return v.toText();
    } else {
        t = v.toTime();
    }
    return letterLocale().toString(t, QStringLiteral("h:mm AP"));
}

QString amountOf(const Value& v, int decimals)
{
    return v.isNull() ? QString() : v.toMoney().format(Currency, decimals);
}

QString amountOf(Money m, int decimals)
{
    return m.format(Currency, decimals);
}

QString wholeNumberOf(const Value& v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const qint64 n = trimBlanks(v.toText()).toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

QString flagOf(const Value& v, const QString& name)
{
    return v.toBool() ? name : QString();
}

QString absentOf(const Value& v)
{
    return v.toBool() ? QStringLiteral("YES") : QStringLiteral("No");
}

QString streetAddress(const Row& property, bool proper)
{
    const QString unit = property.text(QStringLiteral("UNIT"));
    const QString number = foundation::UnpadNumber(property.text(QStringLiteral("NUMBER")));
    const QString street = property.text(QStringLiteral("STREET"));
    const QString numbers = unit.isEmpty() ? number : foundation::UnpadNumber(unit) + u'/' + number;
    return numbers + u' ' + (proper ? foundation::ProperCase(street) : street);
}

QString priceText(const Row& property, const QString& singleField)
{
    const Value low = property[QStringLiteral("PRICELOW")];
    const Value high = property[QStringLiteral("PRICEHIGH")];
    if (low.isNull() && high.isNull())
        return amountOf(property[singleField]);
    return priceRange(property);
}

QString priceRange(const Row& property)
{
    const Value low = property[QStringLiteral("PRICELOW")];
    const Value high = property[QStringLiteral("PRICEHIGH")];
    if (low.isNull())
        return {};
    if (high.isNull())
        return QStringLiteral("From ") + amountOf(low);
    return amountOf(low) + QStringLiteral(" - ") + amountOf(high);
}

QString daysOnMarket(const Row& property, const QDate& today)
{
    const Value sale = property[QStringLiteral("SALE")];
    const Value listed = property[QStringLiteral("LISTED")];
    const Value sold = property[QStringLiteral("SOLD")];
    qint64 days = 0;
    if (sale.isNull() || sale.toMoney().isZero()) {
        if (!listed.isNull())
            days = listed.toDate().daysTo(today);
    } else if (!sold.isNull() && !listed.isNull()) {
        days = listed.toDate().daysTo(sold.toDate());
    }
    return QString::number(days);
}

QString companyOf(const RecordRows& r)
{
    if (upperAscii(r.mail().text(QStringLiteral("FULLNAMES"))) != u"THE MANAGER")
        return {};
    return properOf(r.name()[QStringLiteral("NAME 1")]);
}

QString careOfOf(const Row& mail)
{
    const QString careOf = mail.text(QStringLiteral("CAREOF"));
    return equalsNoCase(careOf, QStringLiteral("NIL")) ? QString() : careOf;
}

QString staffPhoto(const RecordRows& r, const Row& rep)
{
    const QString image = rep.text(QStringLiteral("IMAGE"));
    if (image.trimmed().isEmpty())
        return {};
    return r.files().file(joinPath(joinPath(r.settings.ImagesDir, QStringLiteral("staff")), image));
}

QString picturePath(const RecordRows& r, int k)
{
    const QString field = k == 0 ? QStringLiteral("NAME") : QStringLiteral("NAME") + QString::number(k);
    const QString stored = r.housepic().text(field);
    if (stored.trimmed().isEmpty())
        return {};
    return r.files().underRoot(stored, r.settings.NetDrive);
}

Money sumOf(const Value& a, const Value& b)
{
    return a.toMoney() + b.toMoney();
}

Money totalDeposit(const Row& sett)
{
    return sumOf(sett[QStringLiteral("INITIAL DEPOSIT")], sett[QStringLiteral("DEPOSIT")]);
}

Money depositLessCommission(const Row& sett)
{
    return totalDeposit(sett) - sett[QStringLiteral("GROSS SELLING")].toMoney();
}

Money commissionPlusGstLessDeposit(const Row& sett)
{
    return sumOf(sett[QStringLiteral("GROSS SELLING")], sett[QStringLiteral("GST")]) - totalDeposit(sett);
}

Money optionTotalFee(const Row& sett)
{
    return sumOf(sett[QStringLiteral("OPTINIFEE")], sett[QStringLiteral("OPTBALANCE")]);
}

} // namespace q::documents
