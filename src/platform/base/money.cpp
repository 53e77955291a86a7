#include "platform/base/money.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace q {

namespace {
int64_t roundHalfEven(long double x)
{
    long double whole = std::floor(x);
    const long double frac = x - whole;
    // Values within rounding noise of one half count as one half.
    constexpr long double eps = 1e-7L;
    if (frac > 0.5L + eps)
        whole += 1;
    else if (frac >= 0.5L - eps) {
        if (std::fmod(whole, 2.0L) != 0)
            whole += 1;
    }
    return static_cast<int64_t>(whole);
}

int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

Money Money::fromDouble(double value, bool* ok)
{
    const long double units = static_cast<long double>(value) * scale;
    // Rounding may add one unit; the long double holds the largest units exactly.
    constexpr long double limit = static_cast<long double>(std::numeric_limits<int64_t>::max());
    const bool good = std::isfinite(units) && std::fabs(units) < limit;
    if (ok)
        *ok = good;
    return good ? fromUnits(roundHalfEven(units)) : Money();
}

Money Money::operator*(double factor) const
{
    return fromUnits(roundHalfEven(static_cast<long double>(units_) * factor));
}

Money Money::operator/(double divisor) const
{
    return fromUnits(roundHalfEven(static_cast<long double>(units_) / divisor));
}

Money Money::rounded(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t step = pow10(4 - decimals);
    return fromUnits(roundHalfEven(static_cast<long double>(units_) / step) * step);
}

QString Money::toString(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const Money r = rounded(decimals);
    const int64_t abs = r.units_ < 0 ? -r.units_ : r.units_;
    QString text = QString::number(abs / scale);
    if (decimals > 0) {
        const int64_t frac = (abs % scale) / pow10(4 - decimals);
        text += u'.' + QString::number(frac).rightJustified(decimals, u'0');
    }
    return r.units_ < 0 ? u'-' + text : text;
}

QString Money::format(const QString& symbol, int decimals) const
{
    const Money r = rounded(decimals);
    const int64_t abs = r.units_ < 0 ? -r.units_ : r.units_;
    QString whole = QString::number(abs / scale);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    QString text = whole;
    if (decimals > 0)
        text += u'.' + QString::number((abs % scale) / pow10(4 - decimals)).rightJustified(decimals, u'0');
    const QString prefix = symbol.isEmpty() ? QString() : symbol + u' ';
    return (r.units_ < 0 ? QStringLiteral("-") : QString()) + prefix + text;
}

Money Money::parse(const QString& text, bool* ok)
{
    // An amount as people write it: digits with a point, a sign, thousands separators, blanks and a dollar
    // sign. Anything else (a letter among the digits) makes it no amount.
    QString t;
    bool stray = false;
    for (QChar c : text) {
        if (c.isDigit() || c == u'.' || c == u'-')
            t.append(c);
        else if (c != u',' && c != u'$' && !c.isSpace())
            stray = true;
    }
    if (stray)
        t.clear();
    bool good = false;
    Money m;
    if (!t.isEmpty()) {
        const bool negative = t.startsWith(u'-');
        if (negative)
            t.remove(0, 1);
        const qsizetype dot = t.indexOf(u'.');
        const QString wholePart = dot < 0 ? t : t.left(dot);
        QString fracPart = dot < 0 ? QString() : t.mid(dot + 1);
        bool wholeOk = true;
        const int64_t w = wholePart.isEmpty() ? 0 : wholePart.toLongLong(&wholeOk);
        bool fracOk = true;
        int64_t f = 0;
        if (!fracPart.isEmpty()) {
            const QString digits = QString(fracPart + QStringLiteral("00000")).left(5);
            f = digits.left(4).toLongLong(&fracOk);
            // The fifth decimal rounds half to even.
            const int fifth = digits.at(4).digitValue();
            if (fifth > 5 || (fifth == 5 && (f % 2) == 1))
                ++f;
            fracOk = fracOk && !fracPart.contains(u'-') && !fracPart.contains(u'.');
        }
        good = wholeOk && fracOk && !wholePart.contains(u'-') && !(wholePart.isEmpty() && fracPart.isEmpty())
            && w <= (std::numeric_limits<int64_t>::max() - f) / scale; // what the units can hold
        if (good)
            m = fromUnits((w * scale + f) * (negative ? -1 : 1));
    }
    if (ok)
        *ok = good;
    return good ? m : Money();
}

} // namespace q
