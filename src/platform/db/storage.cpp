#include "platform/db/storage.h"

#include "platform/base/error.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"

namespace q::db {

namespace {
QString timeText(const QTime& t)
{
    return t.toString(t.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
}
} // namespace

Value toSqlValue(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Boolean:
        return Value(static_cast<qint64>(value.toBool() ? 1 : 0));
    case Value::Kind::Money: {
        const Money m = value.toMoney();
        if (m.units() % Money::scale == 0)
            return Value(static_cast<qint64>(m.units() / Money::scale));
        return Value(m.toDouble());
    }
    case Value::Kind::Date:
        return Value(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case Value::Kind::Time:
        return Value(timeText(value.toTime()));
    case Value::Kind::DateTime: {
        const QDateTime m = value.toDateTime();
        return Value(m.date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + timeText(m.time()));
    }
    default:
        return value;
    }
}

Value toStorage(const FieldDef& field, const Value& value)
{
    if (value.isNull())
        return {};
    const auto unreadable = [&](const QString& what) {
        return Error(QStringLiteral("\"%1\" is not a valid %2 for %3.").arg(value.toText(), what, field.name));
    };
    switch (field.type) {
    case FieldType::String: {
        QString t = trimTrailingBlanks(value.toText());
        if (!(field.secret && (isSealed(t) || isPasswordHash(t))) && field.size > 0 && t.size() > field.size)
            t = trimTrailingBlanks(t.left(field.size));
        return t.isEmpty() ? Value() : Value(t);
    }
    case FieldType::Memo: {
        const QString t = value.toText();
        return t.isEmpty() ? Value() : Value(t);
    }
    case FieldType::Integer: {
        if (value.kind() == Value::Kind::Text) {
            const QString t = trimBlanks(value.toText());
            if (t.isEmpty())
                return {};
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            if (!ok)
                throw unreadable(QStringLiteral("whole number"));
            return Value(n);
        }
        return Value(value.toInteger());
    }
    case FieldType::Boolean:
        return Value(value.toBool());
    case FieldType::Float: {
        if (value.kind() == Value::Kind::Text) {
            const QString t = trimBlanks(value.toText());
            if (t.isEmpty())
                return {};
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (!ok)
                throw unreadable(QStringLiteral("number"));
            return Value(d);
        }
        return Value(value.toFloat());
    }
    case FieldType::Currency: {
        if (value.kind() == Value::Kind::Text) {
            if (trimBlanks(value.toText()).isEmpty())
                return {};
            bool ok = false;
            const Money m = Money::parse(value.toText(), &ok);
            if (!ok)
                throw unreadable(QStringLiteral("amount"));
            return Value(m);
        }
        return Value(value.toMoney());
    }
    case FieldType::Date: {
        if (value.kind() == Value::Kind::Text) {
            if (trimBlanks(value.toText()).isEmpty())
                return {};
            const QDate d = parseDate(value.toText());
            if (!d.isValid())
                throw unreadable(QStringLiteral("date"));
            return Value(d);
        }
        return Value(value.toDate());
    }
    case FieldType::Time: {
        if (value.kind() == Value::Kind::Text) {
            if (trimBlanks(value.toText()).isEmpty())
                return {};
            const QTime t = parseTime(value.toText());
            if (!t.isValid())
                throw unreadable(QStringLiteral("time"));
            return Value(t);
        }
        return Value(value.toTime());
    }
    case FieldType::DateTime: {
        if (value.kind() == Value::Kind::Text) {
            if (trimBlanks(value.toText()).isEmpty())
                return {};
            const QDateTime m = parseDateTime(value.toText());
            if (!m.isValid())
                throw unreadable(QStringLiteral("date and time"));
            return Value(m);
        }
        return Value(value.toDateTime());
    }
    case FieldType::Blob:
    case FieldType::Graphic: {
        const QByteArray b = value.toBytes();
        return b.isEmpty() ? Value() : Value(b);
    }
    }
    return value;
}

QString sqlColumnType(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::String:
        return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Float:
        return QStringLiteral("FLOAT");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY");
    case FieldType::Date:
        return QStringLiteral("DATE COLLATE DAY");
    case FieldType::Time:
        return QStringLiteral("TIME");
    case FieldType::DateTime:
        return QStringLiteral("DATETIME");
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    case FieldType::Graphic:
        return QStringLiteral("PICTURE BLOB");
    }
    return QStringLiteral("TEXT");
}

std::optional<FieldType> fieldTypeOfSqlType(const QString& declared)
{
    const QString d = upperAscii(declared.trimmed());
    if (d.startsWith(u"VARCHAR"))
        return FieldType::String;
    if (d == u"INTEGER")
        return FieldType::Integer;
    if (d == u"BOOLEAN")
        return FieldType::Boolean;
    if (d == u"FLOAT")
        return FieldType::Float;
    if (d == u"CURRENCY")
        return FieldType::Currency;
    if (d == u"DATE")
        return FieldType::Date;
    if (d == u"TIME")
        return FieldType::Time;
    if (d == u"DATETIME")
        return FieldType::DateTime;
    if (d == u"TEXT")
        return FieldType::Memo;
    if (d == u"BLOB")
        return FieldType::Blob;
    if (d == u"PICTURE BLOB")
        return FieldType::Graphic;
    return std::nullopt;
}

Value fromStoredMoment(const QString& text, FieldType type)
{
    switch (type) {
    case FieldType::Date: {
        const QDate d = parseDate(text);
        return d.isValid() ? Value(d) : Value();
    }
    case FieldType::Time: {
        const QTime t = parseTime(text);
        return t.isValid() ? Value(t) : Value();
    }
    default: {
        const QDateTime m = parseDateTime(text);
        return m.isValid() ? Value(m) : Value();
    }
    }
}

Value defaultOf(const FieldDef& field)
{
    if (field.defaultValue.isEmpty())
        return {};
    try {
        return toStorage(field, Value(field.defaultValue));
    } catch (const Error&) {
        return {};
    }
}

} // namespace q::db
