#include "platform/base/value.h"

#include "platform/base/text.h"

#include <QRegularExpression>

#include <cmath>

namespace q {

namespace {
template <class... Ts> struct overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> overloaded(Ts...) -> overloaded<Ts...>;
} // namespace

QString Value::toText() const
{
    return std::visit(
        overloaded {
            [](std::monostate) -> QString { return QString(); },
            [](const QString& s) -> QString { return s; },
            [](qint64 n) -> QString { return QString::number(n); },
            [](double d) -> QString { return QString::number(d, 'g', 15); },
            [](bool b) -> QString { return b ? QStringLiteral("True") : QStringLiteral("False"); },
            [](q::Money m) -> QString {
                // As few decimals as the amount needs.
                QString t = m.toString(4);
                while (t.endsWith(u'0'))
                    t.chop(1);
                if (t.endsWith(u'.'))
                    t.chop(1);
                return t;
            },
            [](const QDate& d) -> QString { return d.toString(QStringLiteral("dd/MM/yyyy")); },
            [](const QTime& t) -> QString { return t.toString(QStringLiteral("hh:mm:ss")); },
            [](const QDateTime& m) -> QString { return m.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); },
            [](const QByteArray& b) -> QString { return QString::fromUtf8(b); },
        },
        v_);
}

qint64 Value::toInteger() const
{
    return std::visit(overloaded {
                          [](std::monostate) -> qint64 { return 0; },
                          [](const QString& s) -> qint64 {
                              bool ok = false;
                              const QString t = trimBlanks(s);
                              const qint64 n = t.toLongLong(&ok);
                              if (ok)
                                  return n;
                              const double d = t.toDouble(&ok);
                              return ok ? static_cast<qint64>(d) : 0;
                          },
                          [](qint64 n) -> qint64 { return n; },
                          [](double d) -> qint64 { return static_cast<qint64>(d); },
                          [](bool b) -> qint64 { return b ? 1 : 0; },
                          [](q::Money m) -> qint64 { return m.units() / q::Money::scale; },
                          [](const QDate& d) -> qint64 { return dayZero().daysTo(d); },
                          [](const QTime&) -> qint64 { return 0; },
                          [](const QDateTime& m) -> qint64 { return dayZero().daysTo(m.date()); },
                          [](const QByteArray&) -> qint64 { return 0; },
                      },
        v_);
}

double Value::toFloat() const
{
    switch (kind()) {
    case Kind::Float:
        return std::get<double>(v_);
    case Kind::Money:
        return std::get<q::Money>(v_).toDouble();
    case Kind::Text: {
        bool ok = false;
        const double d = trimBlanks(std::get<QString>(v_)).toDouble(&ok);
        return ok ? d : 0.0;
    }
    case Kind::Time:
        return std::get<QTime>(v_).msecsSinceStartOfDay() / 86400000.0;
    case Kind::DateTime: {
        const QDateTime& m = std::get<QDateTime>(v_);
        return static_cast<double>(dayZero().daysTo(m.date())) + m.time().msecsSinceStartOfDay() / 86400000.0;
    }
    default:
        return static_cast<double>(toInteger());
    }
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(v_);
    case Kind::Text: {
        const QString t = upperAscii(trimBlanks(std::get<QString>(v_)));
        return t == u"TRUE" || t == u"T" || t == u"YES" || t == u"Y" || t == u"1";
    }
    case Kind::Float:
        return std::get<double>(v_) != 0.0;
    case Kind::Money:
        return !std::get<q::Money>(v_).isZero();
    default:
        return toInteger() != 0;
    }
}

q::Money Value::toMoney() const
{
    switch (kind()) {
    case Kind::Money:
        return std::get<q::Money>(v_);
    case Kind::Float:
        return q::Money::fromDouble(std::get<double>(v_));
    case Kind::Integer:
        return q::Money::whole(std::get<qint64>(v_));
    case Kind::Text:
        return q::Money::parse(std::get<QString>(v_));
    default:
        return {};
    }
}

QDate Value::toDate() const
{
    switch (kind()) {
    case Kind::Date:
        return std::get<QDate>(v_);
    case Kind::DateTime:
        return std::get<QDateTime>(v_).date();
    case Kind::Text: {
        const QDate d = parseDate(std::get<QString>(v_));
        return d.isValid() ? d : dayZero();
    }
    case Kind::Integer:
        return dayZero().addDays(std::get<qint64>(v_));
    case Kind::Float:
        return dayZero().addDays(static_cast<qint64>(std::floor(std::get<double>(v_))));
    default:
        return dayZero();
    }
}

QTime Value::toTime() const
{
    switch (kind()) {
    case Kind::Time:
        return std::get<QTime>(v_);
    case Kind::DateTime:
        return std::get<QDateTime>(v_).time();
    case Kind::Text: {
        const QTime t = parseTime(std::get<QString>(v_));
        return t.isValid() ? t : QTime(0, 0);
    }
    default:
        return QTime(0, 0);
    }
}

QDateTime Value::toDateTime() const
{
    switch (kind()) {
    case Kind::DateTime:
        return std::get<QDateTime>(v_);
    case Kind::Date:
        return QDateTime(std::get<QDate>(v_), QTime(0, 0));
    case Kind::Time:
        return QDateTime(dayZero(), std::get<QTime>(v_));
    case Kind::Text: {
        const QDateTime m = parseDateTime(std::get<QString>(v_));
        return m.isValid() ? m : QDateTime(dayZero(), QTime(0, 0));
    }
    case Kind::Float: {
        const double d = std::get<double>(v_);
        const double day = std::floor(d);
        return QDateTime(dayZero().addDays(static_cast<qint64>(day)),
            QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::llround((d - day) * 86400000.0))));
    }
    default:
        return QDateTime(toDate(), QTime(0, 0));
    }
}

QByteArray Value::toBytes() const
{
    if (kind() == Kind::Bytes)
        return std::get<QByteArray>(v_);
    return toText().toUtf8();
}

bool Value::operator==(const Value& other) const
{
    const auto numeric = [](Kind k) { return k == Kind::Integer || k == Kind::Float || k == Kind::Money; };
    if (kind() != other.kind()) {
        if (numeric(kind()) && numeric(other.kind()))
            return toMoney() == other.toMoney() && toFloat() == other.toFloat();
        return false;
    }
    return v_ == other.v_;
}

QString Value::debugText() const
{
    static const char* names[]
        = {"null", "text", "integer", "float", "boolean", "money", "date", "time", "datetime", "bytes"};
    return QString::fromLatin1(names[v_.index()]) + u'(' + toText() + u')';
}

QDate parseDate(const QString& raw)
{
    const QString text = trimBlanks(raw);
    if (text.isEmpty())
        return {};
    if (text.size() >= 10 && text.at(4) == u'-') {
        const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return d;
    }
    const QStringList parts = text.section(u' ', 0, 0).split(QRegularExpression(QStringLiteral("[/.-]")));
    if (parts.size() != 3)
        return {};
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    int y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY)
        return {};
    if (parts[2].size() <= 2)
        y += y < 50 ? 2000 : 1900;
    return QDate(y, m, d);
}

QTime parseTime(const QString& raw)
{
    QString text = upperAscii(trimBlanks(raw));
    bool pm = false, am = false;
    if (text.endsWith(u"PM")) {
        pm = true;
        text.chop(2);
    } else if (text.endsWith(u"AM")) {
        am = true;
        text.chop(2);
    }
    text = trimBlanks(text);
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    bool okH = false, okM = false, okS = true;
    int h = parts[0].toInt(&okH);
    const int m = parts[1].toInt(&okM);
    double s = parts.size() == 3 ? parts[2].toDouble(&okS) : 0.0;
    if (!okH || !okM || !okS)
        return {};
    if (pm && h < 12)
        h += 12;
    if (am && h == 12)
        h = 0;
    const int whole = static_cast<int>(s);
    return QTime(h, m, whole, static_cast<int>(std::lround((s - whole) * 1000)));
}

QDateTime parseDateTime(const QString& raw)
{
    const QString text = trimBlanks(raw);
    const QDate d = parseDate(text);
    if (!d.isValid())
        return {};
    const qsizetype gap = text.indexOf(text.contains(u'T') && text.at(4) == u'-' ? u'T' : u' ');
    if (gap < 0)
        return QDateTime(d, QTime(0, 0));
    const QTime t = parseTime(text.mid(gap + 1));
    return QDateTime(d, t.isValid() ? t : QTime(0, 0));
}

} // namespace q
