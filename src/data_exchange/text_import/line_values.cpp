#include "data_exchange/text_import/line_values.h"

#include "foundation/text/names.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QHash>

namespace q::data_exchange {

namespace {

// Import fields by what they hold.
enum Field {
    UnitField = 0,
    NumberField = 1,
    StreetField = 2,
    SuburbField = 3,
    FullAddress = 4,
    Budget = 30,
    ListPrice = 38,
    AskingPrice = 44,
    Style = 69,
    Allotment = 73,
    Status = 81,
    SuggestedList = 82,
    SuggestedSale = 83,
    Expected = 84,
};

// The date fields that the Relist format writes as six figures, in the order they are rewritten.
constexpr int RelistDateFields[] = {42, 49, 27, 28, 29, 45, 46, 85, 52, 93, 95, 97, 99};

const QHash<QString, QString>& styleWords()
{
    static const QHash<QString, QString> words {
        {"H", "HOUSE"}, {"V", "VILLA"}, {"D", "DUPLEX"}, {"T", "TRIPLEX"}, {"U", "UNIT"}, {"L", "VACANT LAND"}};
    return words;
}

const QHash<QString, QString>& statusWords()
{
    static const QHash<QString, QString> words {{"L", "LISTING"}, {"W", "WITHDRAWN FROM SALE"}, {"S", "SALE"},
        {"C", "CONTACT"}, {"P", "CONTACT"}, {"A", "APPRAISAL"}};
    return words;
}

// The abbreviations in the order they are compared; of two entries for one word the later wins.
const QHash<QString, QString>& streetTypes()
{
    static const QHash<QString, QString> types = [] {
        const char* const pairs[][2] = {{"ARC", "ARCADE"}, {"APP", "APPROACH"}, {"AL", "ALLEY"}, {"AVE", "AVENUE"},
            {"BND", "BEND"}, {"BLVD", "BOULEVARD"}, {"BLV", "BOULEVARD"}, {"BVD", "BOULEVARD"}, {"CT", "COURT"},
            {"CRT", "COURT"}, {"CCT", "CIRCUT"}, {"CH", "CHASE"}, {"CNC", "CONCOURSE"}, {"CL", "CLOSE"},
            {"CLE", "CIRCLE"}, {"CIRC", "CIRCLE"}, {"CI", "CIRCLE"}, {"CRCLE", "CIRCLE"}, {"CRS", "CRESCENT"},
            {"CRES", "CRESCENT"}, {"CNR", "CORNER"}, {"COVE", "COVE"}, {"CPS", "COPSE"}, {"CRC", "CIRCUS"},
            {"CSG", "CROSSING"}, {"CSO", "CORSO"}, {"CTR", "CENTRE"}, {"DR", "DRIVE"}, {"DRV", "DRIVE"},
            {"DVE", "DRIVE"}, {"DV", "DRIVE"}, {"DALE", "DALE"}, {"END", "END"}, {"ELB", "ELBOW"}, {"ENT", "ENTERANCE"},
            {"ESP", "ESPLANADE"}, {"EXP", "EXPRESSWAY"}, {"GLAD", "GLADE"}, {"GLN", "GLEN"}, {"GROV", "GROVE"},
            {"GRA", "GRANGE"}, {"GRARDENS", "GARDENS"}, {"GDNS", "GARDENS"}, {"GRN", "GREEN"}, {"GRE", "GREEN"},
            {"HILL", "HILL"}, {"HTS", "HEIGHTS"}, {"HWY", "HIGHWAY"}, {"JNC", "JUNCTION"}, {"LANE", "LANE"},
            {"LP", "LOOP"}, {"MDR", "MEANDER"}, {"ML", "MALL"}, {"MEWS", "MEWS"}, {"NK", "NOOK"}, {"OUT", "OUTLOOK"},
            {"PKT", "POCKET"}, {"PLACE", "PLACE"}, {"PL", "PLACE"}, {"PKY", "PARKWAY"}, {"PLZ", "PLAZA"},
            {"PS", "PASS"}, {"PTY", "PATHWAY"}, {"PROM", "PROMENADE"}, {"PROMEN", "PROMENADE"}, {"PDE", "PARADE"},
            {"PL", "PLACE"}, {"QD", "QUADRANT"}, {"RD", "ROAD"}, {"ST", "STREET"}, {"STR", "STREET"}, {"RI", "RIDGE"},
            {"RDY", "ROADWAY"}, {"RISE", "RISE"}, {"ROW", "ROW"}, {"RST", "REST"}, {"RT", "RETREAT"},
            {"RET", "RETREAT"}, {"RA", "RAMBLE"}, {"RAMBLE", "RAMBLE"}, {"SQ", "SQUARE"}, {"STREET", "STREET"},
            {"TRL", "TRAIL"}, {"TERRACE", "TERRACE"}, {"TRN", "TURN"}, {"TWY", "TOOLWAY"}, {"TCE", "TERRACE"},
            {"TOP", "TOP"}, {"VW", "VIEW"}, {"WK", "WALKWAY"}, {"WLK", "WALKWAY"}, {"WY", "WAY"}};
        QHash<QString, QString> t;
        for (const auto& [abbreviation, word] : pairs)
            t.insert(QString::fromLatin1(abbreviation), QString::fromLatin1(word));
        return t;
    }();
    return types;
}

bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Unit and number of "3/22": the unit before the "/", the number after it.
void splitUnit(LineAddress& a)
{
    if (const qsizetype slash = a.number.indexOf(u'/'); slash >= 0) {
        a.unit = a.number.left(slash);
        a.number = a.number.mid(slash + 1);
    }
}

// The street with its type written out: its first word, its second when it has three or more, and its last part
// expanded. Runs of blanks count as one.
QString expandedStreet(const QString& street)
{
    const QStringList words = street.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    if (words.size() == 1)
        return ExpandImportStreetType(words[0]);
    // The type is the rest after the second word, or the second word itself when there are only two.
    const QString rest = words.mid(1).join(u' ').left(80);
    const qsizetype blank = rest.indexOf(u' ');
    const QString type = blank < 0 ? rest : rest.mid(blank + 1);
    QString s = words[0];
    if (words.size() >= 3)
        s += u' ' + words[1];
    return upperAscii(s + u' ' + ExpandImportStreetType(type));
}

} // namespace

ImportColumns::ImportColumns(const ImportMapping& mapping)
{
    for (int f = 0; f < ImportDataFieldCount; ++f) {
        const int c = mapping[f];
        if (c == Unmapped) {
            columns_[f] = ImportColumnCount;
        } else if (c < 0 || c > ImportColumnCount) {
            throw Error(QStringLiteral("The import profile feeds field %1 from column %2, which no text file has: "
                                       "only the columns 0 to %3 exist.")
                            .arg(f)
                            .arg(c)
                            .arg(ImportColumnCount - 1));
        } else {
            columns_[f] = c;
        }
    }
}

QString ImportColumns::columnName(int column) const
{
    // The heading as the wizard lists it.
    const QString name = foundation::ProperCase(heading_.value(column).trimmed());
    return name.isEmpty() ? QStringLiteral("column %1").arg(column + 1) : u'"' + name + u'"';
}

LineValues::LineValues(const ImportLine& line, const ImportColumns& columns, int dateFormat)
    : line_(line.number), dateFormat_(dateFormat), columns_(&columns), raw_(line.columns)
{
    for (int f = 0; f < ImportDataFieldCount; ++f)
        values_[f] = raw_.value(columns.columnOf(f));
}

void LineValues::refuse(int field, const QString& what) const
{
    throw Error(QStringLiteral("Line %1: \"%2\" in %3 is %4.")
                    .arg(line_)
                    .arg(values_[field], columns_->columnName(columns_->columnOf(field)), what));
}

std::optional<Money> LineValues::number(int field) const
{
    const QString text = values_[field].trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const Money m = Money::parse(text, &ok);
    if (!ok)
        refuse(field, QStringLiteral("no number"));
    return m;
}

QDate LineValues::date(int field) const
{
    if (values_[field].trimmed().isEmpty())
        return {};
    const QDate d = readImportDate(values_[field], dateFormat_);
    if (!d.isValid())
        refuse(field, QStringLiteral("no date of the form ") + importDateFormatText(dateFormat_));
    return d;
}

PriceRange SplitRange(const QString& text)
{
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return {text, {}};
    if (text.contains(QStringLiteral(" - ")))
        return {text.left(std::max<qsizetype>(0, dash - 1)), text.mid(dash + 2)};
    return {text.left(dash), text.mid(dash + 1)};
}

QString importDateFormatText(int dateFormat)
{
    switch (dateFormat) {
    case DdMmYy:
        return QStringLiteral("dd/mm/yy");
    case DdMmYyyy:
        return QStringLiteral("dd/mm/yyyy");
    case MmDdYy:
        return QStringLiteral("mm/dd/yy");
    case MmDdYyyy:
        return QStringLiteral("mm/dd/yyyy");
    case YyMmDd:
        return QStringLiteral("yy/mm/dd");
    default:
        return QStringLiteral("yyyy/mm/dd");
    }
}

QDate readImportDate(const QString& text, int dateFormat)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return {};
    for (const QString& p : parts)
        if (!allDigits(p))
            return {};
    int y = 0, m = 0, d = 0, yearPart = 0;
    switch (dateFormat) {
    case DdMmYy:
    case DdMmYyyy:
        d = parts[0].toInt(), m = parts[1].toInt(), y = parts[2].toInt(), yearPart = 2;
        break;
    case MmDdYy:
    case MmDdYyyy:
        m = parts[0].toInt(), d = parts[1].toInt(), y = parts[2].toInt(), yearPart = 2;
        break;
    default:
        y = parts[0].toInt(), m = parts[1].toInt(), d = parts[2].toInt(), yearPart = 0;
        break;
    }
    if (parts[yearPart].size() <= 2) {
        // The hundred years that start fifty years ago.
        const int base = q::now().date().year() - 50;
        y += base / 100 * 100;
        if (y < base)
            y += 100;
    }
    return QDate(y, m, d);
}

QString relistDate(const QString& text)
{
    if (text.size() != 6)
        return {};
    QString t = text.left(2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4, 2);
    if (t.contains(QStringLiteral("A0")))
        t = QStringLiteral("2000") + t.mid(2);
    if (t.contains(QStringLiteral("A1")))
        t = QStringLiteral("2001") + t.mid(2);
    if (!t.contains(QStringLiteral("2000")) && !t.contains(QStringLiteral("2001")))
        t.prepend(QStringLiteral("19"));
    return readImportDate(t, RelistFormat).isValid() ? t : QString();
}

LineValues prepareLine(const ImportLine& line, const ImportColumns& columns, int dateFormat)
{
    LineValues v(line, columns, dateFormat);

    // A list price or an asking price written as a range gives the listing's price range; the asking price then
    // stands at the range's high end, the list price is left empty.
    if (v.value(ListPrice).contains(u'-')) {
        const PriceRange r = SplitRange(v.value(ListPrice));
        v.low = r.low, v.high = r.high;
        v.set(ListPrice, {});
    }
    if (v.value(AskingPrice).contains(u'-')) {
        const PriceRange r = SplitRange(v.value(AskingPrice));
        v.low = r.low, v.high = r.high;
        v.set(AskingPrice, r.high);
    }
    for (const int f : {SuggestedList, SuggestedSale, Expected})
        if (v.value(f).contains(u'-')) {
            const PriceRange r = SplitRange(v.value(f));
            v.set(f, f == SuggestedSale ? r.low : r.high);
        }

    if (dateFormat == RelistFormat)
        for (const int f : RelistDateFields)
            v.set(f, relistDate(v.value(f)));

    if (const auto word = styleWords().constFind(v.value(Style)); word != styleWords().cend())
        v.set(Style, *word);
    if (const auto word = statusWords().constFind(v.value(Status)); word != statusWords().cend())
        v.set(Status, *word);
    if (v.given(Budget)) {
        QString b = v.value(Budget);
        b = b.left(b.indexOf(u' ') < 0 ? b.size() : b.indexOf(u' '));
        b = b.left(b.indexOf(u'-') < 0 ? b.size() : b.indexOf(u'-'));
        v.set(Budget, b);
    }
    v.address = lineAddress(v);
    return v;
}

LineAddress lineAddress(const LineValues& v)
{
    LineAddress a;
    if (QString full = v.value(FullAddress).trimmed(); !full.isEmpty()) {
        // "LOT" counts as the allotment's prefix only as the leading word ("LOT 12 SMITH RD"), never inside a
        // street ("12 CHARLOTTE ST").
        QString prefix;
        const auto cutFirstWord = [&full] {
            const qsizetype blank = full.indexOf(u' ');
            full = blank < 0 ? QString() : full.mid(blank + 1).trimmed();
        };
        if (full.section(u' ', 0, 0) == u"LOT") {
            prefix = QStringLiteral("Lot");
            cutFirstWord();
        }
        if (full.contains(QStringLiteral("C/-"))) {
            prefix = QStringLiteral("C/-");
            cutFirstWord();
        }
        const qsizetype blank = full.indexOf(u' ');
        a.number = blank < 0 ? full : full.left(blank);
        a.street = blank < 0 ? QString() : full.mid(blank + 1).left(100);
        splitUnit(a);
        if (!prefix.isEmpty())
            a.number = prefix + u' ' + a.number;
    } else {
        a.unit = v.value(UnitField);
        a.number = v.value(NumberField);
        a.street = v.value(StreetField);
    }
    a.suburb = v.value(SuburbField);
    if (a.number.isEmpty())
        a.number = v.value(Allotment);
    splitUnit(a);
    a.unit = a.unit.trimmed();
    a.number = a.number.trimmed();
    a.street = expandedStreet(a.street);
    a.suburb = a.suburb.trimmed();
    return a;
}

QString ExpandImportStreetType(const QString& word)
{
    return streetTypes().value(word, word);
}

} // namespace q::data_exchange
