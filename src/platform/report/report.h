#pragma once
// Reports as declarations over one band engine.
//
// A report is its page, its columns and a few bands; its rows come from a source that the caller gives. layout()
// lays it out once into pages of placed items (a Document, pages.h); the preview shows those pages, prints them and
// saves them (preview.h). Lengths are millimetres (20_mm), type sizes points.
//
// The bands of a page, top to bottom:
//   page header     every page
//   title           the first page of the report
//   column header   every page: the columns' captions (two lines when columns stand under a common caption),
//                   unless the report gives a band of its own
//   group header    when the group's key changes, before the row; it stays on the page of that row
//   detail          once per row: the line of the columns' cells, then the report's own detail lines
//   group footer    after the group's last row; with totals(), a line of the summed columns first
//   summary         after the last row; a line of the summed columns first, when there are any
//   page footer     at the foot of every page
// A band that does not fit moves to the next page whole; one taller than a page is split between text lines. With
// no rows a report has no pages, unless printedWhenEmpty(): then its headers, title, summary and footer print.
// newPage() starts a detail band (each row), a group header or footer or the summary on a new page; the title
// always opens the report's first page; a page header, column header or page footer cannot start a page and says
// so when the report is laid out.
//
// What a value function sees (Row): a detail band its row; a group header the group's first row and a group
// footer its last; the summary and the page footer the last row printed; the title and a page header the next row
// to print (no row at all in a report without rows: every field reads as null). Totals are those of the band's
// scope: a group footer its group's, the summary the whole report's, a detail band the innermost group's so far,
// the current row included. A page header and footer see the totals of the rows on the pages so far (brought and
// carried forward); every band sees those of its page's rows as pageTotal().
//
// Cells print text, values and pictures; underline(), family(), the rules on their edges (a total's underline, a
// signature line, the frame lines between columns), a shadow behind a picture, offset() and behind() for what
// overlaps. Stored rich text (RTF or HTML) prints as its plain text with richText(). Values of another table come
// from a Lookup, one statement for the whole report.
//
// A worked example, the commission statement of a branch: rows of a statement, a name looked up per row, a group
// per representative with its totals, a running total carried from page to page and a signature line at the end.
//
//   using namespace q::report;
//   Lookup reps(db, "SELECT REP FROM reps WHERE REPID = ?");
//   Report r("Commission statement", landscape,
//       {column("File No", 25_mm, "REF1"),
//           column("Address", 90_mm, address),                                    // a ValueFn of the row
//           column("Sale price", 35_mm, "SALE").money(2).right().emptyWhenZero(),
//           column("Commission", 35_mm, "REP1").money(2).right().summed()});
//   r.rows(Rows::of(db, "SELECT S.*, P.* FROM sett S JOIN property P ON P.ID = S.ID "
//                       "WHERE S.SETTLEMENT BETWEEN ? AND ? ORDER BY S.VENREP, P.SOLD", {from, to}))
//       .group(Group("VENREP").header(Band {value(reps.field("VENREP", "REP")).bold().underline()}).totals())
//       .alternateRows()
//       .pageFooter(Band {
//           Line {text("Carried forward").width(150_mm),
//               value([](const Row& row) { return row.total("Commission"); }).money(2).right().width(35_mm)}
//               .when([](const Row& row) { return !row.lastPage(); }),
//           Line {pageNumber("Page %1 of %2").right()}})
//       .summary(Band {Line {text("Certified correct").width(40_mm), space(60_mm).ruleBelow(),
//                          text("Date").width(15_mm), space(30_mm).ruleBelow()}.spaceAbove(10_mm)});
//   Document pages = layout(r); // then showPreview(pages, ...)
//
// A fact sheet is a report of one row whose detail band is the page: block() stacks captions and values beside
// a picture, Band{...}.framed() boxes them:
//
//   r.detail(Band {Line {block(Band {Line {text("Bedrooms"), field("BED")}, Line {text("Bathrooms"), field("BATH")}})
//                             .width(100_mm),
//                      picture(photo, 60_mm, 40_mm).middle().shadow(1.5_mm)},
//       Line {field("PROPERTY NOTES").richText().grows()}});
//
// Labels fill a sheet of a given pitch, across or down first, from any label on; several reports make one
// document, each from a new page (layout(QList<Report>)):
//
//   r.detail(Band {Line {field("FULLNAMES")}, Line {field("ADDRESS")}, Line {field("SUBURB")}})
//       .labels(LabelSheet {.across = 3, .down = 7, .width = 63.5_mm, .height = 38.1_mm, .horizontalGap = 2.5_mm,
//           .left = 7_mm, .top = 15_mm, .startAt = 5});   // on a page of margins(0_mm)
#include "platform/base/money.h"
#include "platform/base/value.h"
#include "platform/report/pages.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <compare>
#include <functional>
#include <memory>
#include <optional>

namespace q::db {
class Database;
}

namespace q::report {

// A length in millimetres.
struct Mm {
    double value = 0;
    constexpr Mm() = default;
    constexpr explicit Mm(double mm) : value(mm) { }
    constexpr Mm operator+(Mm o) const { return Mm(value + o.value); }
    constexpr Mm operator-(Mm o) const { return Mm(value - o.value); }
    constexpr Mm operator*(double f) const { return Mm(value * f); }
    constexpr Mm operator/(double d) const { return Mm(value / d); }
    constexpr auto operator<=>(const Mm&) const = default;
};
constexpr Mm operator""_mm(long double mm)
{
    return Mm(static_cast<double>(mm));
}
constexpr Mm operator""_mm(unsigned long long mm)
{
    return Mm(static_cast<double>(mm));
}

// The paper, its orientation and its margins.
struct Page {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    Mm left {10}, top {10}, right {10}, bottom {10};

    Page margins(Mm all) const { return margins(all, all, all, all); }
    Page margins(Mm l, Mm t, Mm r, Mm b) const;
    Page on(QPageSize::PageSizeId size) const; // portrait.on(QPageSize::Letter)
    QSizeF size() const; // of the paper in mm, turned as the orientation says
    Mm contentWidth() const;
};
inline const Page portrait {};
inline const Page landscape {QPageSize::A4, QPageLayout::Landscape};

// How values print when a cell says nothing else: dates in the short date format, money in the currency format
// (symbol, a blank, the grouped amount).
struct Formats {
    QString date = QStringLiteral("dd/MM/yyyy"); // QDate::toString form
    QString currencySymbol = QStringLiteral("$");
    int currencyDecimals = 0;
};

class Row;
class Band;
using ValueFn = std::function<Value(const Row&)>;
using Condition = std::function<bool(const Row&)>;
using ImageFn = std::function<QImage(const Row&)>;

namespace detail {
struct Fields;
struct Totals;
struct PageScope;
} // namespace detail

// One record as a value function sees it: its fields by name, in any case, and the totals of the band's scope.
class Row {
public:
    // Throws q::Error for a field that the source does not have: a misspelt name would otherwise print empty.
    Value value(const QString& field) const;
    QString text(const QString& field) const { return value(field).toText(); }
    Money money(const QString& field) const { return value(field).toMoney(); }
    qint64 integer(const QString& field) const { return value(field).toInteger(); }
    double number(const QString& field) const { return value(field).toFloat(); }
    QDate date(const QString& field) const { return value(field).toDate(); }
    bool flag(const QString& field) const { return value(field).toBool(); }
    bool isNull(const QString& field) const { return value(field).isNull(); }
    // No record: a report without rows, or the title of an empty one.
    bool isEmpty() const { return values_ == nullptr; }

    // A total of the scope: its sum in the kind of the values added (integer, float or money), null while
    // nothing was added; how many values were added. Throws q::Error for a total the report does not declare.
    Value total(const QString& name) const;
    Money sum(const QString& name) const { return total(name).toMoney(); }
    qint64 count(const QString& name) const;
    // A total of the rows on this page alone (none yet in a page header); a row that a page break splits counts on
    // the page where it ends.
    Value pageTotal(const QString& name) const;

    // The page of the report that the band prints on, from 1; in a page footer whether it is the report's last
    // (always true in the summary, false elsewhere), so that "Carried forward" can stay off it.
    int page() const;
    bool lastPage() const;

    Row() = default;
    Row(const detail::Fields* fields, const QList<Value>* values, const detail::Totals* totals,
        const detail::PageScope* page = nullptr)
        : fields_(fields), values_(values), totals_(totals), page_(page)
    {
    }

private:
    const detail::Fields* fields_ = nullptr;
    const QList<Value>* values_ = nullptr;
    const detail::Totals* totals_ = nullptr;
    const detail::PageScope* page_ = nullptr;
};

// Where the rows come from: a function that fills the next record's values in the order of the fields and
// answers false at the end. A source made of a function is read once; one made of records or of a statement
// gives its rows again each time the report is laid out.
class Rows {
public:
    using Next = std::function<bool(QList<Value>& values)>;
    Rows(); // no rows
    Rows(const QStringList& fields, Next next);
    static Rows of(const QStringList& fields, const QList<QList<Value>>& records);
    // The rows of a statement with bound values, read to the end at once, so that no statement stays open; the
    // fields are the statement's column names.
    static Rows of(db::Database& db, const QString& sql, const QList<Value>& values = {});
    // The rows of a long statement, read as the layout reaches them, so that a preview shows its first page
    // without waiting for the last row: `keysSql` (with the bound values) gives the key of every row in the
    // report's order, and `rowsSql` the rows whose `keyField` is among the marks that stand for "%1" in it, a
    // slice of keys at a time, with `rowsValues` bound after the keys' marks; each layout reads the keys again.
    // `rowsSql` repeats the keys' conditions, so that a row another workstation changed or deleted since the
    // keys were read, and that no longer meets them, is passed over.
    //
    //   Rows::keyed(db, "SELECT rowid FROM t WHERE D >= ? ORDER BY D", {from},
    //       "SELECT rowid AS K, * FROM t WHERE rowid IN (%1) AND D >= ?", {from}, "K")
    static Rows keyed(db::Database& db, const QString& keysSql, const QList<Value>& values, const QString& rowsSql,
        const QList<Value>& rowsValues, const QString& keyField);

    const detail::Fields& fields() const { return *fields_; }
    // The records from the first, for one layout.
    Next open() const { return open_ ? open_() : Next(); }

private:
    std::shared_ptr<const detail::Fields> fields_;
    std::function<Next()> open_;
};

// A row of another table looked up by a key for each printed row (the listing's representative, the sale's
// settlement agent): one statement, whose one mark takes the key and whose first row is the answer; the database
// keeps it prepared, and each key is read once for the life of the Lookup, which is made with the report it
// serves. A null key, or one without a row, reads every field as null. Copies share what was read.
//
//   Lookup reps(db, "SELECT REP, PHONE FROM reps WHERE REPID = ?");
//   column("Representative", 40_mm, reps.field("REPID", "REP"))
class Lookup {
public:
    Lookup(db::Database& db, const QString& sql);

    // Throws q::Error for a field the statement does not give, and for what the database throws.
    Value value(const Value& key, const QString& field) const;
    // A value function: the field of the row found by the printed row's keyField, or by a key computed from it.
    ValueFn field(const QString& keyField, const QString& field) const;
    ValueFn field(ValueFn key, const QString& field) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Stored rich text as the plain text it shows: RTF (what a rich-text box stores), HTML, or plain text as it is.
// Paragraphs and line breaks become "\n", tabs "\t"; RTF's own tables (fonts, colours, styles, pictures) and
// hidden destinations are left out.
QString plainText(const QString& stored);

// What a cell holds and how it prints; built by text(), field(), value(), picture() and pageNumber().
struct CellSpec {
    enum class Kind { Text, Value, Picture, PageNumber, Block };
    Kind kind = Kind::Text;
    QString text; // Text: the text; PageNumber: the form, %1 the page and %2 the page count
    ValueFn value;
    ImageFn image;
    std::shared_ptr<const Band> block; // Block: lines of their own within the cell
    Mm width; // 0: a share of what the line leaves
    Mm height; // at least; a picture's box
    std::optional<Mm> at; // from the band's left edge; else after the cell before
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    std::optional<double> size;
    std::optional<bool> bold, italic, underline, strikeOut;
    QString family;
    std::optional<QColor> color, shade;
    bool framed = false;
    bool ruleAbove = false, ruleBelow = false, ruleLeft = false, ruleRight = false;
    bool grows = false;
    bool richText = false;
    bool behind = false;
    Mm dx, dy; // offset
    std::optional<Mm> shadow; // a picture's
    QColor shadowColor;
    bool emptyWhenZero = false;
    std::optional<int> moneyDecimals;
    QString mask;
    QString dateFormat;
    std::function<QString(const Value&)> format;
    Condition when;
};

// The options of a cell, shared by Cell and Column.
template <class Self> class CellOptions {
public:
    const CellSpec& spec() const { return spec_; }

    Self& width(Mm w)
    {
        return set([&] { spec_.width = w; });
    }
    Self& height(Mm h)
    {
        return set([&] { spec_.height = h; });
    }
    Self& at(Mm x)
    {
        return set([&] { spec_.at = x; });
    }
    Self& right() { return horizontal(Qt::AlignRight); }
    Self& center() { return horizontal(Qt::AlignHCenter); }
    // Within a line taller than the cell (a title beside a larger one).
    Self& middle() { return vertical(Qt::AlignVCenter); }
    Self& bottom() { return vertical(Qt::AlignBottom); }
    Self& size(double points)
    {
        return set([&] { spec_.size = points; });
    }
    Self& bold(bool on = true)
    {
        return set([&] { spec_.bold = on; });
    }
    Self& italic(bool on = true)
    {
        return set([&] { spec_.italic = on; });
    }
    Self& underline(bool on = true)
    {
        return set([&] { spec_.underline = on; });
    }
    Self& strikeOut(bool on = true)
    {
        return set([&] { spec_.strikeOut = on; });
    }
    // A type family of its own ("Times New Roman"); the report's otherwise.
    Self& family(const QString& name)
    {
        return set([&] { spec_.family = name; });
    }
    Self& color(const QColor& c)
    {
        return set([&] { spec_.color = c; });
    }
    Self& shaded(const QColor& c = QColor(223, 223, 223))
    {
        return set([&] { spec_.shade = c; });
    }
    Self& framed()
    {
        return set([&] { spec_.framed = true; });
    }
    // A line across the cell's top or foot (a total's underline; an empty cell with one is a signature line), or
    // down its left or right edge as tall as its line (rows of such cells make the frame lines of a table).
    Self& ruleAbove()
    {
        return set([&] { spec_.ruleAbove = true; });
    }
    Self& ruleBelow()
    {
        return set([&] { spec_.ruleBelow = true; });
    }
    Self& ruleLeft()
    {
        return set([&] { spec_.ruleLeft = true; });
    }
    Self& ruleRight()
    {
        return set([&] { spec_.ruleRight = true; });
    }
    // Moves what the cell prints by dx to the right and dy down, without moving anything else: with at() and
    // behind(), cells may overlap.
    Self& offset(Mm dx, Mm dy)
    {
        return set([&] {
            spec_.dx = dx;
            spec_.dy = dy;
        });
    }
    // Painted before the band's other cells, so that they stand over it.
    Self& behind()
    {
        return set([&] { spec_.behind = true; });
    }
    // A picture's shadow: a shade at the picture's top left corner, this much wider and higher, behind it, so that
    // it shows to the right and below. The picture is fitted into the cell's box less the shadow, so that both stay
    // within it.
    Self& shadow(Mm size = Mm(1.5), const QColor& c = QColor(128, 128, 128))
    {
        return set([&] {
            spec_.shadow = size;
            spec_.shadowColor = c;
        });
    }
    // Word-wrapped over as many lines as the text needs; the line and its band grow with it.
    Self& grows()
    {
        return set([&] { spec_.grows = true; });
    }
    // The value is stored rich text (RTF or HTML): it prints as its plain text (plainText()); with grows() over its
    // lines.
    Self& richText()
    {
        return set([&] { spec_.richText = true; });
    }
    // A value of 0 prints nothing.
    Self& emptyWhenZero()
    {
        return set([&] { spec_.emptyWhenZero = true; });
    }
    // Money in the currency format with these decimals: "$ 1,234.50".
    Self& money(int decimals = 0)
    {
        return set([&] { spec_.moneyDecimals = decimals; });
    }
    // A number through a picture mask, as formatFloat() reads it: "$ 0.00", "#,##0.00".
    Self& mask(const QString& m)
    {
        return set([&] { spec_.mask = m; });
    }
    // A date through a QDate::toString form.
    Self& date(const QString& form)
    {
        return set([&] { spec_.dateFormat = form; });
    }
    // The text of a non-null value, in place of every other format.
    Self& format(std::function<QString(const Value&)> f)
    {
        return set([&] { spec_.format = std::move(f); });
    }
    // Printed only when the condition holds; the cell keeps its place either way.
    Self& when(Condition c)
    {
        return set([&] { spec_.when = std::move(c); });
    }

protected:
    CellSpec spec_;

private:
    template <class F> Self& set(F f)
    {
        f();
        return static_cast<Self&>(*this);
    }
    Self& horizontal(Qt::Alignment a)
    {
        spec_.align = (spec_.align & Qt::AlignVertical_Mask) | a;
        return static_cast<Self&>(*this);
    }
    Self& vertical(Qt::Alignment a)
    {
        spec_.align = (spec_.align & Qt::AlignHorizontal_Mask) | a;
        return static_cast<Self&>(*this);
    }
};

class Cell : public CellOptions<Cell> {
public:
    explicit Cell(CellSpec spec) { spec_ = std::move(spec); }
};

Cell text(const QString& text); // a fixed text; "\n" starts a new line in a growing cell
Cell field(const QString& name); // the row's field
Cell value(ValueFn value); // a value computed from the row
Cell picture(ImageFn image, Mm width, Mm height); // scaled into the box, in proportion; none for a null image
Cell picture(const QImage& image, Mm width, Mm height);
Cell pageNumber(const QString& form = QStringLiteral("Page %1")); // %1 the page, %2 the pages of the document
Cell space(Mm width); // an empty cell

// A row of cells across the band, left to right.
class Line {
public:
    Line(std::initializer_list<Cell> cells) : cells_(cells) { }
    explicit Line(QList<Cell> cells) : cells_(std::move(cells)) { }

    Line& shaded(const QColor& c = QColor(223, 223, 223))
    {
        shade_ = c;
        return *this;
    }
    Line& ruleAbove()
    {
        ruleAbove_ = true;
        return *this;
    }
    Line& ruleBelow()
    {
        ruleBelow_ = true;
        return *this;
    }
    Line& spaceAbove(Mm mm)
    {
        spaceAbove_ = mm;
        return *this;
    }
    // Printed only when the condition holds; a line left out takes no room.
    Line& when(Condition c)
    {
        when_ = std::move(c);
        return *this;
    }

    const QList<Cell>& cells() const { return cells_; }
    const std::optional<QColor>& shade() const { return shade_; }
    bool hasRuleAbove() const { return ruleAbove_; }
    bool hasRuleBelow() const { return ruleBelow_; }
    Mm space() const { return spaceAbove_; }
    const Condition& condition() const { return when_; }

private:
    QList<Cell> cells_;
    std::optional<QColor> shade_;
    bool ruleAbove_ = false, ruleBelow_ = false;
    Mm spaceAbove_;
    Condition when_;
};

// A band: lines one under the other.
class Band {
public:
    Band() = default;
    Band(std::initializer_list<Line> lines) : lines_(lines) { }
    Band(std::initializer_list<Cell> cells) : lines_ {Line(QList<Cell>(cells))} { }
    explicit Band(QList<Line> lines) : lines_(std::move(lines)) { }

    Band& shaded(const QColor& c = QColor(223, 223, 223));
    Band& framed();
    Band& ruleAbove();
    Band& ruleBelow();
    Band& spaceAbove(Mm mm);
    Band& spaceBelow(Mm mm);
    Band& minHeight(Mm mm);
    // Starts on a new page, unless the page holds nothing yet: a detail band each row, a group header each group, a
    // group footer or the summary. The title opens the report's first page anyway; a page header, column header or
    // page footer cannot, and layout() throws for one that asks.
    Band& newPage();
    // Printed only when the condition holds.
    Band& when(Condition c);
    Band& add(Line line); // one more line at the foot

    bool isEmpty() const { return lines_.isEmpty() && minHeight_.value <= 0; }
    const QList<Line>& lines() const { return lines_; }
    const std::optional<QColor>& shade() const { return shade_; }
    bool isFramed() const { return framed_; }
    bool hasRuleAbove() const { return ruleAbove_; }
    bool hasRuleBelow() const { return ruleBelow_; }
    Mm above() const { return above_; }
    Mm below() const { return below_; }
    Mm least() const { return minHeight_; }
    bool startsPage() const { return newPage_; }
    const Condition& condition() const { return when_; }

private:
    QList<Line> lines_;
    std::optional<QColor> shade_;
    bool framed_ = false, ruleAbove_ = false, ruleBelow_ = false, newPage_ = false;
    Mm above_, below_, minHeight_;
    Condition when_;
};

// A cell that holds lines of its own, as tall as they are: a block of captions and values beside a picture, or a
// framed box of them beside another (Band{...}.framed()).
Cell block(Band band);

// A column of the report: its caption in the column header, its cell in the detail line, its total in the
// totals lines.
class Column : public CellOptions<Column> {
public:
    enum class Total { None, Sum, Count };

    Column(const QString& caption, Mm width, const QString& field);
    Column(const QString& caption, Mm width, ValueFn value);

    // A caption over this column and its neighbours with the same one ("SMS this month" over "Number" and "Value").
    Column& under(const QString& caption)
    {
        over_ = caption;
        return *this;
    }
    // The column's values are added up (or counted: those not null and not empty) in each scope, as a total
    // named by the caption unless named here; the totals lines print them in the column's format.
    Column& summed(const QString& name = {});
    Column& counted(const QString& name = {});

    const QString& caption() const { return caption_; }
    const QString& over() const { return over_; }
    Total total() const { return total_; }
    const QString& totalName() const { return totalName_; }

private:
    QString caption_;
    QString over_;
    Total total_ = Total::None;
    QString totalName_;
};

Column column(const QString& caption, Mm width, const QString& field);
Column column(const QString& caption, Mm width, ValueFn value);

// Rows with the same key, one after the other, form a group: a header before them and a footer after them.
class Group {
public:
    explicit Group(const QString& field);
    explicit Group(ValueFn key);

    Group& header(Band band);
    Group& footer(Band band);
    // Each group starts on a new page.
    Group& newPage();
    // The footer starts with a line of the group's totals of the summed and counted columns.
    Group& totals(const QString& caption = QStringLiteral("Total"));

    const ValueFn& key() const { return key_; }
    const Band& headerBand() const { return header_; }
    const Band& footerBand() const { return footer_; }
    bool startsPage() const { return newPage_; }
    bool showsTotals() const { return totals_; }
    const QString& totalsCaption() const { return caption_; }

private:
    ValueFn key_;
    Band header_, footer_;
    bool newPage_ = false;
    bool totals_ = false;
    QString caption_;
};

// A sheet of labels: each detail band is one label, in a grid of `across` columns at a fixed pitch. The grid is
// measured from the page's margins; give the report's page margins(0_mm) to measure it from the paper's corner.
struct LabelSheet {
    int across = 1;
    int down = 0; // labels down a sheet; 0: as many as the page holds
    Mm width; // of a label; 0: the page's width shared out
    Mm height; // of a label; 0: each row of labels as tall as its tallest (then no down, top or downFirst)
    Mm horizontalGap, verticalGap; // between two labels
    Mm left, top; // of the first label, from the margins (and below the page header and title)
    // The first label used on the first sheet, counted in filling order: those before are used already. Without a
    // height, within the first row.
    int startAt = 1;
    bool downFirst = false; // each column filled down before the next one; needs a height
};

class Report {
public:
    Report(const QString& title, const Page& page, QList<Column> columns = {});

    Report& rows(Rows rows);
    // The title band; without one the title prints in 14 points, bold.
    Report& titleBand(Band band);
    Report& pageHeader(Band band);
    // Replaces the column header made of the columns' captions.
    Report& columnHeader(Band band);
    // Lines of the detail band after the line of the columns' cells (all of it, when there are no columns).
    Report& detail(Band band);
    Report& summary(Band band);
    Report& pageFooter(Band band);
    Report& group(Group group); // the first group is the outermost
    // A total that every row adds its value to (a null value adds nothing, and is not counted).
    Report& total(const QString& name, ValueFn value);
    // The caption of the summary's totals line.
    Report& totalsCaption(const QString& caption);
    Report& printedWhenEmpty(bool on = true);
    // Detail rows alternate between white and this shade, starting white.
    Report& alternateRows(const QColor& shade = QColor(223, 223, 223));
    // Detail bands side by side, `across` of them in a row, filled across and then down (labels).
    Report& labels(int across, Mm gap = Mm(0));
    // Labels on a sheet. A label taller than its height overlaps the next one. layout() throws for what a sheet
    // cannot take: group bands or totals on one with a height, a detail band that starts a page.
    Report& labels(const LabelSheet& sheet);
    Report& formats(const Formats& formats);
    Report& font(const Font& font); // the report's type; cells change its size and weight
    // The report prints on this paper source (a QPrinter::PaperSource) rather than on PaperBin.
    Report& paperSource(int source);

    const QString& title() const { return title_; }
    const Page& page() const { return page_; }
    const QList<Column>& columns() const { return columns_; }
    const std::optional<int>& ownPaperSource() const { return paperSource_; }

private:
    friend class Layout;
    QString title_;
    Page page_;
    QList<Column> columns_;
    Rows rows_;
    std::optional<Band> titleBand_;
    Band pageHeader_, columnHeader_, detail_, summary_, pageFooter_;
    bool ownColumnHeader_ = false;
    QList<Group> groups_;
    QList<std::pair<QString, ValueFn>> totals_;
    QString totalsCaption_ = QStringLiteral("Total");
    bool printedWhenEmpty_ = false;
    std::optional<QColor> alternate_;
    LabelSheet labels_;
    Formats formats_;
    Font font_;
    std::optional<int> paperSource_;
};

// Lays the report out into its pages, on the window thread (it measures type). Throws q::Error when a value
// function does, or a field or total is unknown.
Document layout(const Report& report);
// Several reports in one document, one after the other, each starting on a new page; the page numbers run on.
Document layout(const QList<Report>& reports);

// A layout in steps, for a preview that shows the first pages of a long report while the rest is laid out: each
// step() lays out rows for about its budget (at least one). The pages are those layout() makes; their page numbers
// are filled in once the last page is known, so until then a numbered item still holds its form ("Page %1 of
// %2"), which Document::paint shows with the page's number and an ellipsis for the count. The reports' value
// functions are called by the steps, so whatever they refer to must outlive the run.
class LayoutRun {
public:
    explicit LayoutRun(const Report& report);
    explicit LayoutRun(QList<Report> reports);
    ~LayoutRun();
    LayoutRun(const LayoutRun&) = delete;
    LayoutRun& operator=(const LayoutRun&) = delete;

    // Lays out more; false once every page is laid out. Throws what layout() throws; after an error the run goes
    // no further, and each step() throws it again.
    bool step(std::chrono::milliseconds budget);
    bool finished() const;
    // The pages that are done (the first ones of document()); once finished, every page.
    int finishedPages() const;
    // The pages so far, the last one possibly still being filled.
    const Document& document() const;
    // The whole document, laying out what is left first; the run is spent.
    Document take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A number through a picture mask: a literal text around a run of digit places, "0" a digit always shown, "#" one
// shown when it counts, "," thousands separators, "." the decimal point; up to three sections separated by ";"
// for positive, negative (shown without its sign) and zero values. formatFloat("$ 0.00", 12.5) gives "$ 12.50",
// formatFloat("#,##0", -1234) "-1,234". Rounds half to even.
QString formatFloat(const QString& mask, double value);

} // namespace q::report
