#include "platform/report/report.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/report/report_detail.h"

#include <QRegularExpression>

#include <cmath>

namespace q::report {

namespace detail {

Fields::Fields(const QStringList& fieldNames) : names(fieldNames)
{
    for (int i = 0; i < names.size(); ++i) {
        const QString key = upperAscii(names[i]);
        if (!index.contains(key))
            index.insert(key, i);
    }
}

int Fields::find(const QString& name) const
{
    return index.value(upperAscii(name), -1);
}

void Accumulator::add(const Value& v)
{
    if (v.isNull())
        return;
    if (countOnly) {
        if (v.kind() != Value::Kind::Text || !v.toText().isEmpty())
            ++count;
        return;
    }
    ++count;
    switch (v.kind()) {
    case Value::Kind::Integer:
    case Value::Kind::Boolean:
        whole += v.toInteger();
        break;
    case Value::Kind::Money:
        money += v.toMoney();
        hasMoney = true;
        break;
    default:
        fraction += v.toFloat();
        hasFloat = true;
        break;
    }
}

Value Accumulator::total() const
{
    if (countOnly)
        return Value(count);
    if (count == 0)
        return {};
    if (hasMoney)
        return Value(money + Money::whole(whole) + Money::fromDouble(fraction));
    if (hasFloat)
        return Value(fraction + static_cast<double>(whole));
    return Value(whole);
}

void Totals::reset()
{
    for (Accumulator& a : byName) {
        const bool countOnly = a.countOnly;
        a = Accumulator();
        a.countOnly = countOnly;
    }
}

} // namespace detail

// --- rows

Value Row::value(const QString& field) const
{
    const int i = fields_ ? fields_->find(field) : -1;
    if (i < 0)
        throw Error(QStringLiteral("The report reads a field \"%1\" that its rows do not have.").arg(field));
    return values_ ? values_->value(i) : Value();
}

Value Row::total(const QString& name) const
{
    if (!totals_ || !totals_->byName.contains(upperAscii(name)))
        throw Error(QStringLiteral("The report reads a total \"%1\" that it does not declare.").arg(name));
    return totals_->byName.value(upperAscii(name)).total();
}

qint64 Row::count(const QString& name) const
{
    if (!totals_ || !totals_->byName.contains(upperAscii(name)))
        throw Error(QStringLiteral("The report reads a total \"%1\" that it does not declare.").arg(name));
    return totals_->byName.value(upperAscii(name)).count;
}

Value Row::pageTotal(const QString& name) const
{
    const detail::Totals* page = page_ ? page_->totals : nullptr;
    if (!page || !page->byName.contains(upperAscii(name)))
        throw Error(QStringLiteral("The report reads a total \"%1\" that it does not declare.").arg(name));
    return page->byName.value(upperAscii(name)).total();
}

int Row::page() const
{
    return page_ ? page_->page : 1;
}

bool Row::lastPage() const
{
    return page_ && page_->last;
}

// --- the page

Page Page::margins(Mm l, Mm t, Mm r, Mm b) const
{
    Page p = *this;
    p.left = l;
    p.top = t;
    p.right = r;
    p.bottom = b;
    return p;
}

Page Page::on(QPageSize::PageSizeId size) const
{
    Page p = *this;
    p.paper = size;
    return p;
}

QSizeF Page::size() const
{
    const QSizeF s = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

Mm Page::contentWidth() const
{
    return Mm(size().width()) - left - right;
}

// --- cells

namespace {
Cell make(CellSpec::Kind kind, const QString& text = {})
{
    CellSpec s;
    s.kind = kind;
    s.text = text;
    return Cell(std::move(s));
}
} // namespace

Cell text(const QString& text)
{
    return make(CellSpec::Kind::Text, text);
}

Cell field(const QString& name)
{
    CellSpec s;
    s.kind = CellSpec::Kind::Value;
    s.value = [name](const Row& r) { return r.value(name); };
    return Cell(std::move(s));
}

Cell value(ValueFn value)
{
    CellSpec s;
    s.kind = CellSpec::Kind::Value;
    s.value = std::move(value);
    return Cell(std::move(s));
}

Cell picture(ImageFn image, Mm width, Mm height)
{
    CellSpec s;
    s.kind = CellSpec::Kind::Picture;
    s.image = std::move(image);
    s.width = width;
    s.height = height;
    return Cell(std::move(s));
}

Cell picture(const QImage& image, Mm width, Mm height)
{
    return picture([image](const Row&) { return image; }, width, height);
}

Cell pageNumber(const QString& form)
{
    return make(CellSpec::Kind::PageNumber, form);
}

Cell space(Mm width)
{
    return text(QString()).width(width);
}

Cell block(Band band)
{
    CellSpec s;
    s.kind = CellSpec::Kind::Block;
    s.block = std::make_shared<const Band>(std::move(band));
    return Cell(std::move(s));
}

// --- bands

Band& Band::shaded(const QColor& c)
{
    shade_ = c;
    return *this;
}

Band& Band::framed()
{
    framed_ = true;
    return *this;
}

Band& Band::ruleAbove()
{
    ruleAbove_ = true;
    return *this;
}

Band& Band::ruleBelow()
{
    ruleBelow_ = true;
    return *this;
}

Band& Band::spaceAbove(Mm mm)
{
    above_ = mm;
    return *this;
}

Band& Band::spaceBelow(Mm mm)
{
    below_ = mm;
    return *this;
}

Band& Band::minHeight(Mm mm)
{
    minHeight_ = mm;
    return *this;
}

Band& Band::newPage()
{
    newPage_ = true;
    return *this;
}

Band& Band::when(Condition c)
{
    when_ = std::move(c);
    return *this;
}

Band& Band::add(Line line)
{
    lines_.append(std::move(line));
    return *this;
}

// --- columns

Column::Column(const QString& caption, Mm width, const QString& fieldName) : caption_(caption)
{
    spec_ = field(fieldName).spec();
    spec_.width = width;
}

Column::Column(const QString& caption, Mm width, ValueFn fn) : caption_(caption)
{
    spec_ = value(std::move(fn)).spec();
    spec_.width = width;
}

Column& Column::summed(const QString& name)
{
    total_ = Total::Sum;
    totalName_ = name.isEmpty() ? caption_ : name;
    return *this;
}

Column& Column::counted(const QString& name)
{
    total_ = Total::Count;
    totalName_ = name.isEmpty() ? caption_ : name;
    return *this;
}

Column column(const QString& caption, Mm width, const QString& field)
{
    return Column(caption, width, field);
}

Column column(const QString& caption, Mm width, ValueFn value)
{
    return Column(caption, width, std::move(value));
}

// --- groups

Group::Group(const QString& fieldName) : key_([fieldName](const Row& r) { return r.value(fieldName); })
{
}

Group::Group(ValueFn key) : key_(std::move(key))
{
}

Group& Group::header(Band band)
{
    header_ = std::move(band);
    return *this;
}

Group& Group::footer(Band band)
{
    footer_ = std::move(band);
    return *this;
}

Group& Group::newPage()
{
    newPage_ = true;
    return *this;
}

Group& Group::totals(const QString& caption)
{
    totals_ = true;
    caption_ = caption;
    return *this;
}

// --- the report

Report::Report(const QString& title, const Page& page, QList<Column> columns)
    : title_(title), page_(page), columns_(std::move(columns))
{
}

Report& Report::rows(Rows rows)
{
    rows_ = std::move(rows);
    return *this;
}

Report& Report::titleBand(Band band)
{
    titleBand_ = std::move(band);
    return *this;
}

Report& Report::pageHeader(Band band)
{
    pageHeader_ = std::move(band);
    return *this;
}

Report& Report::columnHeader(Band band)
{
    columnHeader_ = std::move(band);
    ownColumnHeader_ = true;
    return *this;
}

Report& Report::detail(Band band)
{
    detail_ = std::move(band);
    return *this;
}

Report& Report::summary(Band band)
{
    summary_ = std::move(band);
    return *this;
}

Report& Report::pageFooter(Band band)
{
    pageFooter_ = std::move(band);
    return *this;
}

Report& Report::group(Group group)
{
    groups_.append(std::move(group));
    return *this;
}

Report& Report::total(const QString& name, ValueFn value)
{
    totals_.append({name, std::move(value)});
    return *this;
}

Report& Report::totalsCaption(const QString& caption)
{
    totalsCaption_ = caption;
    return *this;
}

Report& Report::printedWhenEmpty(bool on)
{
    printedWhenEmpty_ = on;
    return *this;
}

Report& Report::alternateRows(const QColor& shade)
{
    alternate_ = shade;
    return *this;
}

Report& Report::labels(int across, Mm gap)
{
    labels_ = LabelSheet();
    labels_.across = std::max(1, across);
    labels_.horizontalGap = gap;
    return *this;
}

Report& Report::labels(const LabelSheet& sheet)
{
    labels_ = sheet;
    labels_.across = std::max(1, sheet.across);
    labels_.startAt = std::max(1, sheet.startAt);
    return *this;
}

Report& Report::formats(const Formats& formats)
{
    formats_ = formats;
    return *this;
}

Report& Report::font(const Font& font)
{
    font_ = font;
    return *this;
}

Report& Report::paperSource(int source)
{
    paperSource_ = source;
    return *this;
}

// --- masks

namespace {

struct Section {
    QString prefix, suffix;
    int minWhole = 0; // "0" places before the point
    int decimals = 0; // places after it
    int minDecimals = 0; // "0" places after it
    bool grouped = false;
    bool hasDigits = false;
};

// Splits at ";" outside quotes.
QStringList sections(const QString& mask)
{
    QStringList out {QString()};
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out.append(QString());
            continue;
        }
        out.last().append(c);
    }
    return out;
}

Section parse(const QString& text)
{
    // The characters with whether they stood in quotes; the digit places are the first unquoted run of
    // "0", "#", "," and ".", and what stands before and after it is literal.
    QList<std::pair<QChar, bool>> chars;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                chars.append({c, true});
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            chars.append({c, false});
        }
    }
    const auto isPlace
        = [](const std::pair<QChar, bool>& c) { return !c.second && QStringView(u"0#,.").contains(c.first); };
    Section s;
    qsizetype i = 0;
    while (i < chars.size() && !(isPlace(chars[i]) && chars[i].first != u','))
        s.prefix.append(chars[i++].first);
    bool afterPoint = false;
    for (; i < chars.size() && isPlace(chars[i]); ++i) {
        const QChar c = chars[i].first;
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            s.grouped = s.grouped || !afterPoint;
        } else {
            s.hasDigits = true;
            if (afterPoint) {
                ++s.decimals;
                if (c == u'0')
                    s.minDecimals = s.decimals;
            } else if (c == u'0') {
                ++s.minWhole;
            }
        }
    }
    for (; i < chars.size(); ++i)
        s.suffix.append(chars[i].first);
    return s;
}

QString digits(const Section& s, double magnitude)
{
    const Money rounded = Money::fromDouble(magnitude).rounded(std::min(s.decimals, 4));
    QString plain = rounded.toString(std::min(s.decimals, 4));
    QString whole = plain.section(u'.', 0, 0);
    QString fraction = plain.section(u'.', 1);
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == u"0" && s.minWhole == 0)
        whole.clear();
    while (whole.size() < s.minWhole)
        whole.prepend(u'0');
    if (s.grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

} // namespace

QString formatFloat(const QString& mask, double value)
{
    const QStringList parts = sections(mask);
    if (mask.isEmpty())
        return QString::number(value, 'g', 15);
    int which = 0;
    if (value < 0 && parts.size() > 1)
        which = 1;
    else if (value == 0 && parts.size() > 2)
        which = 2;
    const Section s = parse(parts[which].isEmpty() ? parts[0] : parts[which]);
    const double magnitude = std::fabs(value);
    QString number = s.hasDigits ? digits(s, magnitude) : QString();
    // The minus sign stays only when the number shows a digit that is not 0 and no negative section took it.
    const bool negative = value < 0 && which == 0 && number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + s.prefix + number + s.suffix;
}

} // namespace q::report
