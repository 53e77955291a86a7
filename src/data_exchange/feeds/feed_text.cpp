#include "data_exchange/feeds/feed_text.h"

#include <QHash>

#include <initializer_list>
#include <utility>

namespace q::data_exchange {

namespace {

struct StreetType {
    const char* word;
    std::initializer_list<const char*> abbreviations;
};

// In the order the abbreviations are compared; of two that are alike the later one would win.
const std::initializer_list<StreetType> streetTypes = {
    {"ALLEY", {"AL", "ALLLY"}},
    {"APPROACH", {"APP"}},
    {"ARCADE", {"ARC"}},
    {"AVENUE", {"AV", "AVE"}},
    {"BEND", {"BND"}},
    {"BOULEVARD", {"BLVD", "BLV", "BVD"}},
    {"BRACE", {"BR"}},
    {"BREAK", {"BRK"}},
    {"BYPASS", {"BYPA"}},
    {"CENTRE", {"CTR"}},
    {"CHASE", {"CH"}},
    {"CIRCLE", {"CLE", "CIRC", "CI", "CIR", "CRCLE"}},
    {"CIRCUIT", {"CCT"}},
    {"CIRCUS", {"CRC", "CRCS"}},
    {"CLOSE", {"CL"}},
    {"CONCOURSE", {"CNC", "CON"}},
    {"COPSE", {"CPS"}},
    {"CORSO", {"CSO"}},
    {"COURT", {"CT", "CRT"}},
    {"COURTYARD", {"CTYD"}},
    {"CRESCENT", {"CR", "CRS", "CRES"}},
    {"CREST", {"CRST"}},
    {"CROSS", {"CRSS"}},
    {"CROSSING", {"CSG", "CRSG"}},
    {"DRIVE", {"DR", "DRV", "DVE", "DV"}},
    {"ELBOW", {"ELB"}},
    {"ENTERANCE", {"ENT"}},
    {"ESPLANADE", {"ESP"}},
    {"EXPRESSWAY", {"EXP"}},
    {"FAIRWAY", {"FAWY"}},
    {"FOLLOW", {"FOLW"}},
    {"FORMATION", {"FORM"}},
    {"FREEWAY", {"FWY"}},
    {"FRONTAGE", {"FRTG"}},
    {"GARDENS", {"GRARDENS", "GDNS"}},
    {"GATE", {"GTE"}},
    {"GLADE", {"GLAD", "GLD"}},
    {"GLEN", {"GLN"}},
    {"GRANGE", {"GRA"}},
    {"GREEN", {"GRN", "GRE"}},
    {"GROVE", {"GROV", "GR"}},
    {"HEIGHTS", {"HTS"}},
    {"HIGHWAY", {"HWY"}},
    {"JUNCTION", {"JNC"}},
    {"LANE", {"L"}},
    {"LOOKOUT", {"LKT"}},
    {"LOOP", {"LP", "LOO"}},
    {"MALL", {"ML"}},
    {"MEANDER", {"MDR", "MNDR"}},
    {"NOOK", {"NK"}},
    {"OUTLOOK", {"OUT", "OTLK"}},
    {"PARADE", {"PDE"}},
    {"PARKWAY", {"PKY", "PWY"}},
    {"PASS", {"PS"}},
    {"PATHWAY", {"PWAY", "PTY"}},
    {"PLACE", {"PL"}},
    {"PLAZA", {"PLZ", "PLZA"}},
    {"POCKET", {"PKT"}},
    {"POINT", {"PNT"}},
    {"PROMENADE", {"PROM", "PROMEN"}},
    {"QUADRANT", {"QD", "QDRT"}},
    {"QUAYS", {"QYS"}},
    {"RAMBLE", {"RA", "RMBL"}},
    {"REST", {"RST"}},
    {"RETREAT", {"RT", "RTT", "RET"}},
    {"RIDGE", {"RI"}},
    {"ROAD", {"RD", "R"}},
    {"ROADWAY", {"RDY"}},
    {"ROTARY", {"RTY"}},
    {"ROUTE", {"RTE"}},
    {"SQUARE", {"SQ"}},
    {"STREET", {"ST", "S", "STR", "STREE"}},
    {"TERRACE", {"TCE"}},
    {"TOOLWAY", {"TWY"}},
    {"TRAIL", {"TRL"}},
    {"TRAK", {"TRK"}},
    {"TURN", {"TRN"}},
    {"UNDERPASS", {"UPAS"}},
    {"VIEW", {"VW"}},
    {"WALK", {"WK"}},
    {"WALKWAY", {"WLK", "WKWY"}},
    {"WAY", {"WY"}},
    {"WHARF", {"WHRF"}},
};

const QHash<QString, QString>& streetTypeWords()
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> map;
        for (const StreetType& t : streetTypes)
            for (const char* a : t.abbreviations)
                map.insert(QString::fromLatin1(a), QString::fromLatin1(t.word));
        return map;
    }();
    return words;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The position of `word` standing alone (no letter touching it on either side), or -1.
qsizetype wordAt(const QString& text, QLatin1StringView word)
{
    for (qsizetype from = 0;;) {
        const qsizetype at = text.indexOf(word, from);
        if (at < 0)
            return -1;
        const qsizetype end = at + word.size();
        if ((at == 0 || !isLetter(text.at(at - 1))) && (end == text.size() || !isLetter(text.at(end))))
            return at;
        from = at + 1;
    }
}

// The characters of a price that make amounts: digits, the range's "-", the "+" of "450K+", a decimal point that
// stands before a digit, and a thousands or millions mark straight after a digit. `plus` keeps the "+".
QString amountCharacters(const QString& text, bool plus)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c) || c == u'-' || (plus && c == u'+'))
            out.append(c);
        else if (c == u'.' && i + 1 < text.size() && isDigit(text.at(i + 1)))
            out.append(c);
        else if ((c == u'K' || c == u'M') && i > 0 && isDigit(text.at(i - 1)))
            out.append(c);
    }
    return out;
}

// The digits of an amount with its decimal point moved `places` to the right, without leading zeros: "1.25" by 6
// gives "1250000", "1.2345" by 3 gives "1234.5".
QString shifted(QStringView amount, int places)
{
    const qsizetype point = amount.indexOf(u'.');
    QString whole = (point < 0 ? amount : amount.left(point)).toString();
    QString decimals;
    if (point >= 0)
        for (QChar c : amount.mid(point + 1))
            if (isDigit(c))
                decimals.append(c);
    QString digits = whole + decimals.left(places) + QString(qMax<qsizetype>(0, places - decimals.size()), u'0');
    QString rest = decimals.mid(places);
    qsizetype lead = 0;
    while (lead + 1 < digits.size() && digits.at(lead) == u'0')
        ++lead;
    digits.remove(0, lead);
    return rest.isEmpty() ? digits : digits + u'.' + rest;
}

// One amount of the filtered price: it ends at a "+", its first "K" or "M" multiplies what stands before it (and
// ends it), and a second decimal point is dropped.
QString amountOf(QString text)
{
    if (const qsizetype plus = text.indexOf(u'+'); plus >= 0)
        text.truncate(plus);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'K' || text.at(i) == u'M')
            return shifted(QStringView(text).left(i), text.at(i) == u'K' ? 3 : 6);
    if (const qsizetype point = text.indexOf(u'.'); point >= 0)
        text = text.left(point + 1) + text.mid(point + 1).remove(u'.');
    return text;
}

} // namespace

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

QString ExpandStreetType(const QString& text)
{
    return streetTypeWords().value(text, text);
}

QString dateFormatText(DateOrder order)
{
    return order == DateOrder::MonthFirst ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("dd/mm/yyyy");
}

DateOrder DetectDateFormat(const QString& sample, DateOrder current)
{
    const qsizetype first = sample.indexOf(u'/');
    if (first < 0)
        return current;
    const qsizetype second = sample.indexOf(u'/', first + 1);
    if (second < 0)
        return current;
    const QStringView middle = QStringView(sample).mid(first + 1, second - first - 1);
    if (!allDigits(middle) || middle.toInt() <= 12)
        return current;
    return readFeedDate(sample, DateOrder::MonthFirst).isValid() ? DateOrder::MonthFirst : current;
}

QDate readFeedDate(const QString& text, DateOrder order)
{
    QStringView date = QStringView(text).trimmed();
    if (const qsizetype blank = date.indexOf(u' '); blank >= 0)
        date = date.left(blank);
    const QChar separator = date.contains(u'/') ? u'/' : u'-';
    const QList<QStringView> parts = date.split(separator);
    if (parts.size() != 3)
        return {};
    for (const QStringView& p : parts)
        if (!allDigits(p) || p.size() > 4)
            return {};
    const QStringView& dayPart = order == DateOrder::DayFirst ? parts[0] : parts[1];
    const QStringView& monthPart = order == DateOrder::DayFirst ? parts[1] : parts[0];
    if (dayPart.size() > 2 || monthPart.size() > 2 || parts[2].size() == 3 || parts[2].size() == 1)
        return {};
    int year = parts[2].toInt();
    if (parts[2].size() == 2)
        year += year < 50 ? 2000 : 1900;
    return QDate(year, monthPart.toInt(), dayPart.toInt());
}

PriceText ParsePriceText(const QString& upperCasedPrice)
{
    QString text = upperCasedPrice;
    if (const qsizetype at = wordAt(text, QLatin1StringView("FROM")); at >= 0)
        text = text.mid(at + 4);
    if (const qsizetype at = wordAt(text, QLatin1StringView("ASKING")); at >= 0)
        text = text.mid(at + 6);
    if (const qsizetype at = wordAt(text, QLatin1StringView("TO")); at >= 0)
        text = text.left(at) + u'-' + text.mid(at + 2);

    PriceText price;
    QString working = text.isEmpty() || text == u" " ? QString() : amountCharacters(text, true);
    if (const qsizetype dash = working.indexOf(u'-'); dash >= 0) {
        price.isRange = true;
        price.low = amountOf(working.left(dash));
        QString high = working.mid(dash + 1);
        if (const qsizetype next = high.indexOf(u'-'); next >= 0)
            high.truncate(next);
        price.high = amountOf(high);
        price.value = price.high;
    } else {
        price.value = amountOf(working);
    }
    if (text.contains(QLatin1StringView("AUCTION")))
        price.value = QStringLiteral("AUCTION");
    if (text.contains(QLatin1StringView("UNDER OFFER")))
        price.value = QStringLiteral("UNDER OFFER");
    return price;
}

KvxPriceText ParseKvxPriceText(const QString& upperCasedPrice, const QString& status)
{
    KvxPriceText price;
    QString text = upperCasedPrice;
    text.remove(u',');
    if (text == u"AUCTION" && status != u"SOLD") {
        price.value = QStringLiteral("0");
        price.auction = true;
        return price;
    }
    const QString working = amountCharacters(text, false);
    if (const qsizetype dash = working.indexOf(u'-'); dash >= 0) {
        QString high = working.mid(dash + 1);
        if (const qsizetype next = high.indexOf(u'-'); next >= 0)
            high.truncate(next);
        price.low = amountOf(working.left(dash));
        price.high = amountOf(high);
        if (price.high == u"0") {
            price.value = price.low;
            price.low.clear();
            price.high.clear();
        } else {
            price.isRange = true;
            price.value = price.high;
        }
    } else {
        price.value = amountOf(working);
    }
    if (price.value.isEmpty())
        price.value = QStringLiteral("0");
    return price;
}

} // namespace q::data_exchange
