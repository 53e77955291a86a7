#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/report/report.h"
#include "platform/report/report_detail.h"
#include "support/printers.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;
using namespace q::report;

namespace {

// Rows of the given fields from a compact table of records.
Rows table(const QStringList& fields, const QList<QList<Value>>& records)
{
    return Rows::of(fields, records);
}

// n rows "Row 1" .. "Row n" with an amount each.
Rows numbered(int n, const QString& suburbEvery = {})
{
    QList<QList<Value>> records;
    for (int i = 1; i <= n; ++i)
        records.append({QStringLiteral("Row %1").arg(i), Money::whole(i * 100),
            suburbEvery.isEmpty() ? Value() : Value(QStringLiteral("Suburb %1").arg((i - 1) / suburbEvery.toInt()))});
    return table({QStringLiteral("NAME"), QStringLiteral("PRICE"), QStringLiteral("SUBURB")}, records);
}

QList<const Item*> textItems(const Document& d, int page, const QString& text)
{
    QList<const Item*> out;
    for (const Item& it : d.page(page).items)
        if (it.kind == Item::Kind::Text && it.text == text)
            out.append(&it);
    return out;
}

const Item* textItem(const Document& d, int page, const QString& text)
{
    const auto found = textItems(d, page, text);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList allTexts(const Document& d)
{
    QStringList out;
    for (int p = 0; p < d.pageCount(); ++p)
        out += d.texts(p);
    return out;
}

} // namespace

TEST(ReportLayout, columnsMakeTheHeaderAndTheRowsAndFormatTheirValues)
{
    Report r(QStringLiteral("SMS expenditure"), portrait,
        {column(QStringLiteral("Reprsentative"), 70_mm, QStringLiteral("REP")),
            column(QStringLiteral("Number"), 25_mm, QStringLiteral("MONTH"))
                .right()
                .under(QStringLiteral("SMS this month")),
            column(QStringLiteral("Value"), 35_mm, QStringLiteral("VALUE"))
                .mask(QStringLiteral("$ 0.00"))
                .right()
                .under(QStringLiteral("SMS this month")),
            column(QStringLiteral("Listed"), 25_mm, QStringLiteral("LISTED")),
            column(QStringLiteral("Price"), 35_mm, QStringLiteral("PRICE")).emptyWhenZero()});
    r.rows(table({QStringLiteral("REP"), QStringLiteral("MONTH"), QStringLiteral("VALUE"), QStringLiteral("LISTED"),
                     QStringLiteral("PRICE")},
        {{QStringLiteral("Anne Brown"), 12, Money::fromDouble(3.6), QDate(2026, 3, 5), Money::whole(1234567)},
            {QStringLiteral("Bob Carr"), Value(), Value(), Value(), Money()}}));
    const Document d = layout(r);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.texts(0),
        (QStringList {QStringLiteral("SMS expenditure"), QStringLiteral("SMS this month"),
            QStringLiteral("Reprsentative"), QStringLiteral("Number"), QStringLiteral("Value"),
            QStringLiteral("Listed"), QStringLiteral("Price"), QStringLiteral("Anne Brown"), QStringLiteral("12"),
            QStringLiteral("$ 3.60"), QStringLiteral("05/03/2026"), QStringLiteral("$ 1,234,567"),
            QStringLiteral("Bob Carr")}));

    // The common caption spans its two columns; the captions follow their columns' alignment and margins.
    const Item* over = textItem(d, 0, QStringLiteral("SMS this month"));
    ASSERT_NE(over, nullptr);
    EXPECT_NEAR(over->box.left(), 10 + 70 + 1, 0.01);
    EXPECT_NEAR(over->box.width(), 60 - 2, 0.01);
    EXPECT_EQ(textItem(d, 0, QStringLiteral("12"))->align, Qt::AlignRight);
    EXPECT_EQ(textItem(d, 0, QStringLiteral("Number"))->align, Qt::AlignRight);
    EXPECT_NEAR(
        textItem(d, 0, QStringLiteral("12"))->box.right(), textItem(d, 0, QStringLiteral("Number"))->box.right(), 0.01);
    EXPECT_GT(textItem(d, 0, QStringLiteral("Anne Brown"))->box.top(),
        textItem(d, 0, QStringLiteral("Reprsentative"))->box.bottom());
    // Laid out again, its records are read again from the first.
    EXPECT_EQ(layout(r).texts(0), d.texts(0));
}

TEST(ReportLayout, pagesRepeatTheirHeadersAndNumberThemselves)
{
    Report r(QStringLiteral("Listing"), portrait, {column(QStringLiteral("Name"), 60_mm, QStringLiteral("NAME"))});
    r.rows(numbered(200))
        .pageHeader(Band {text(QStringLiteral("Agency"))})
        .pageFooter(Band {pageNumber(QStringLiteral("Page %1 of %2")).right()});
    const Document d = layout(r);
    ASSERT_GT(d.pageCount(), 2);
    QStringList rows;
    for (int p = 0; p < d.pageCount(); ++p) {
        const QStringList texts = d.texts(p);
        EXPECT_EQ(texts.first(), QStringLiteral("Agency"));
        EXPECT_EQ(texts.count(QStringLiteral("Name")), 1) << "page " << p + 1;
        EXPECT_EQ(texts.count(QStringLiteral("Listing")), p == 0 ? 1 : 0);
        EXPECT_EQ(texts.last(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(d.pageCount()));
        // Rows stay above the footer, and the footer sits at the bottom margin.
        const Item* footer = textItem(d, p, texts.last());
        EXPECT_NEAR(footer->box.bottom(), 297 - 10 - 0.3, 0.01);
        for (const QString& t : texts)
            if (t.startsWith(QStringLiteral("Row "))) {
                rows.append(t);
                EXPECT_LE(textItem(d, p, t)->box.bottom(), footer->box.top());
            }
    }
    ASSERT_EQ(rows.size(), 200);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(rows[i], QStringLiteral("Row %1").arg(i + 1));
}

TEST(ReportLayout, groupsPrintTheirHeadersFootersAndTotals)
{
    Report r(QStringLiteral("Auction report"), landscape,
        {column(QStringLiteral("Address"), 60_mm, QStringLiteral("NAME")),
            column(QStringLiteral("Price"), 25_mm, QStringLiteral("PRICE")).right().summed(),
            column(QStringLiteral("Running"), 25_mm, [](const Row& row) { return row.total(QStringLiteral("Price")); }),
            column(QStringLiteral("Count"), 15_mm, QStringLiteral("NAME")).counted()});
    r.rows(numbered(5, QStringLiteral("2")))
        .group(Group(QStringLiteral("SUBURB"))
                   .header(Band {field(QStringLiteral("SUBURB")).bold()})
                   .totals(QStringLiteral("Suburb total")))
        .total(QStringLiteral("big"),
            [](const Row& row) { return row.money(QStringLiteral("PRICE")) > Money::whole(250) ? Value(1) : Value(); })
        .summary(Band {value(
            [](const Row& row) { return QStringLiteral("%1 above 250").arg(row.count(QStringLiteral("big"))); })});
    const Document d = layout(r);
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList texts = d.texts(0);
    const QStringList body = texts.mid(texts.indexOf(QStringLiteral("Suburb 0")));
    EXPECT_EQ(body,
        (QStringList {QStringLiteral("Suburb 0"), QStringLiteral("Row 1"), QStringLiteral("$ 100"),
            QStringLiteral("$ 100"), QStringLiteral("Row 1"), QStringLiteral("Row 2"), QStringLiteral("$ 200"),
            QStringLiteral("$ 300"), QStringLiteral("Row 2"), QStringLiteral("Suburb total"), QStringLiteral("$ 300"),
            QStringLiteral("2"), QStringLiteral("Suburb 1"), QStringLiteral("Row 3"), QStringLiteral("$ 300"),
            QStringLiteral("$ 300"), QStringLiteral("Row 3"), QStringLiteral("Row 4"), QStringLiteral("$ 400"),
            QStringLiteral("$ 700"), QStringLiteral("Row 4"), QStringLiteral("Suburb total"), QStringLiteral("$ 700"),
            QStringLiteral("2"), QStringLiteral("Suburb 2"), QStringLiteral("Row 5"), QStringLiteral("$ 500"),
            QStringLiteral("$ 500"), QStringLiteral("Row 5"), QStringLiteral("Suburb total"), QStringLiteral("$ 500"),
            QStringLiteral("1"), QStringLiteral("Total"), QStringLiteral("$ 1,500"), QStringLiteral("5"),
            QStringLiteral("3 above 250")}));
}

TEST(ReportLayout, aGroupOnItsOwnPageAndAHeaderKeptWithItsRow)
{
    Report each(
        QStringLiteral("Statements"), portrait, {column(QStringLiteral("Name"), 60_mm, QStringLiteral("NAME"))});
    each.rows(numbered(6, QStringLiteral("2")))
        .group(Group(QStringLiteral("SUBURB")).header(Band {field(QStringLiteral("SUBURB"))}).newPage());
    const Document d = layout(each);
    ASSERT_EQ(d.pageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(d.texts(p).contains(QStringLiteral("Suburb %1").arg(p)));

    // A header that would be the last thing on a page goes to the next one with its first row.
    Report kept(QStringLiteral("Kept"), portrait, {column(QStringLiteral("Name"), 60_mm, QStringLiteral("NAME"))});
    kept.rows(numbered(300, QStringLiteral("7")))
        .group(Group(QStringLiteral("SUBURB")).header(Band {field(QStringLiteral("SUBURB"))}));
    const Document k = layout(kept);
    for (int p = 0; p < k.pageCount(); ++p) {
        const QStringList texts = k.texts(p);
        EXPECT_FALSE(texts.last().startsWith(QStringLiteral("Suburb"))) << "page " << p + 1;
    }
}

TEST(ReportLayout, growingTextMakesTheBandTallerAndSplitsOnlyWhenItMust)
{
    const QString word = QStringLiteral("word ");
    const auto notes = [&](int words) { return word.repeated(words).trimmed(); };
    const auto report = [&](const QList<QList<Value>>& records) {
        Report r(QStringLiteral("Notes"), portrait,
            {column(QStringLiteral("Name"), 40_mm, QStringLiteral("NAME")),
                column(QStringLiteral("Notes"), 60_mm, QStringLiteral("NOTES")).grows()});
        r.rows(table({QStringLiteral("NAME"), QStringLiteral("NOTES")}, records));
        return layout(r);
    };

    // Forty words wrap over several lines under one another; the next row starts below the last of them.
    const Document d
        = report({{QStringLiteral("First"), notes(40)}, {QStringLiteral("Second"), QStringLiteral("short")}});
    QList<const Item*> lines;
    for (const Item& it : d.page(0).items)
        if (it.kind == Item::Kind::Text && it.text.startsWith(word.trimmed()))
            lines.append(&it);
    ASSERT_GT(lines.size(), 3);
    QStringList words;
    for (int i = 0; i < lines.size(); ++i) {
        words += lines[i]->text.split(u' ');
        if (i > 0) {
            EXPECT_NEAR(lines[i]->box.top(), lines[i - 1]->box.bottom(), 0.01);
        }
    }
    EXPECT_EQ(words.size(), 40);
    EXPECT_GT(textItem(d, 0, QStringLiteral("Second"))->box.top(), lines.last()->box.bottom());

    // A band that does not fit below the rows before it moves to the next page whole.
    QList<QList<Value>> records;
    for (int i = 0; i < 55; ++i)
        records.append({QStringLiteral("Row %1").arg(i), QStringLiteral("x")});
    records.append({QStringLiteral("Long"), notes(150)});
    const Document moved = report(records);
    ASSERT_EQ(moved.pageCount(), 2);
    EXPECT_EQ(moved.texts(1).count(QStringLiteral("Long")), 1);
    EXPECT_FALSE(moved.texts(0).join(u' ').contains(word.trimmed()));

    // One taller than a page splits between its lines: every word prints once, in order, over two pages.
    const Document split = report({{QStringLiteral("Huge"), notes(2000)}});
    ASSERT_GT(split.pageCount(), 1);
    int total = 0;
    for (const QString& t : allTexts(split))
        if (t.startsWith(word.trimmed()))
            total += static_cast<int>(t.split(u' ').size());
    EXPECT_EQ(total, 2000);
    for (int p = 0; p < split.pageCount(); ++p)
        for (const Item& it : split.page(p).items)
            EXPECT_LE(it.box.bottom(), 297 - 10 + 0.01);
}

TEST(ReportLayout, anEmptyReportHasNoPagesUnlessItPrintsWhenEmpty)
{
    Report r(QStringLiteral("Empty"), portrait, {column(QStringLiteral("Name"), 60_mm, QStringLiteral("NAME"))});
    r.rows(table({QStringLiteral("NAME")}, {})).summary(Band {text(QStringLiteral("End"))});
    EXPECT_EQ(layout(r).pageCount(), 0);
    r.printedWhenEmpty().titleBand(
        Band {text(QStringLiteral("Title")), value([](const Row& row) { return row.value(QStringLiteral("NAME")); })});
    const Document d = layout(r);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.texts(0), (QStringList {QStringLiteral("Title"), QStringLiteral("Name"), QStringLiteral("End")}));
}

TEST(ReportLayout, rowsAlternateTheirShadeAndLabelsStandSideBySide)
{
    Report r(QStringLiteral("Shaded"), landscape, {column(QStringLiteral("Name"), 60_mm, QStringLiteral("NAME"))});
    r.rows(numbered(4)).alternateRows();
    const Document d = layout(r);
    QList<const Item*> fills;
    for (const Item& it : d.page(0).items)
        if (it.kind == Item::Kind::Fill)
            fills.append(&it);
    ASSERT_EQ(fills.size(), 2);
    EXPECT_EQ(QColor::fromRgba(fills[0]->color), QColor(223, 223, 223));
    for (const auto& [fill, row] : {std::pair {fills[0], "Row 2"}, std::pair {fills[1], "Row 4"}})
        EXPECT_TRUE(fill->box.contains(textItem(d, 0, QString::fromLatin1(row))->box.center()));
    EXPECT_NEAR(fills[0]->box.width(), 297 - 20, 0.01);

    Report labels(QStringLiteral("Labels"), portrait.margins(5_mm));
    labels.rows(numbered(7))
        .detail(Band {Line {field(QStringLiteral("NAME"))}, Line {field(QStringLiteral("PRICE"))}})
        .labels(3, 4_mm);
    const Document l = layout(labels);
    const double width = (200 - 8) / 3.0;
    for (int i = 0; i < 7; ++i) {
        const Item* it = textItem(l, 0, QStringLiteral("Row %1").arg(i + 1));
        ASSERT_NE(it, nullptr);
        EXPECT_NEAR(it->box.left(), 5 + (i % 3) * (width + 4) + 1, 0.01);
        if (i >= 3) {
            EXPECT_GT(it->box.top(), textItem(l, 0, QStringLiteral("Row %1").arg(i - 2))->box.bottom());
        }
    }
}

TEST(ReportLayout, picturesKeepTheirProportionBesideABlockOfLines)
{
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    Report r(QStringLiteral("Pictures"), portrait);
    r.rows(numbered(1))
        .detail(Band {Line {picture(wide, 40_mm, 30_mm).middle(), picture(QImage(), 40_mm, 30_mm),
                          text(QStringLiteral("Beside"))},
            Line {block(Band {Line {text(QStringLiteral("Storeys")), text(QStringLiteral("2"))},
                            Line {text(QStringLiteral("Zoning"))}}
                            .framed())
                      .width(100_mm),
                picture(wide, 40_mm, 5_mm)},
            Line {text(QStringLiteral("Below"))}});
    const Document d = layout(r);
    QList<const Item*> pictures;
    for (const Item& it : d.page(0).items)
        if (it.kind == Item::Kind::Picture)
            pictures.append(&it);
    ASSERT_EQ(pictures.size(), 2);
    const Item* beside = textItem(d, 0, QStringLiteral("Beside"));
    EXPECT_NEAR(pictures[0]->box.width(), 40, 0.01);
    EXPECT_NEAR(pictures[0]->box.height(), 10, 0.01);
    EXPECT_NEAR(pictures[0]->box.top() - (beside->box.top() - 0.3), 10, 0.01); // in the middle of its 30 mm
    EXPECT_NEAR(beside->box.left(), 10 + 80 + 1, 0.01);
    // Kept at the resolution the paper needs, no finer.
    EXPECT_LE(d.image(pictures[0]->image).width(), 400);

    // The block's lines stand one under the other, the picture beside them, and the next line below the taller.
    const Item* storeys = textItem(d, 0, QStringLiteral("Storeys"));
    const Item* zoning = textItem(d, 0, QStringLiteral("Zoning"));
    EXPECT_NEAR(storeys->box.left(), 11, 0.01);
    EXPECT_NEAR(textItem(d, 0, QStringLiteral("2"))->box.left(), 10 + 50 + 1, 0.01);
    EXPECT_GT(zoning->box.top(), storeys->box.bottom() - 0.01);
    EXPECT_NEAR(pictures[1]->box.left(), 110, 0.01);
    EXPECT_NEAR(pictures[1]->box.top(), storeys->box.top() - 0.3, 0.01);
    EXPECT_GT(textItem(d, 0, QStringLiteral("Below"))->box.top(), zoning->box.bottom());
    bool framed = false;
    for (const Item& it : d.page(0).items)
        if (it.kind == Item::Kind::Frame) {
            framed = true;
            EXPECT_NEAR(it.box.width(), 100, 0.01);
            EXPECT_TRUE(it.box.contains(zoning->box.center()));
        }
    EXPECT_TRUE(framed);
}

TEST(ReportLayout, reportsInOneDocumentEachStartAPageAndNumberOn)
{
    QList<Report> parts;
    for (const char* title : {"Summary", "Statement"}) {
        Report r(
            QString::fromLatin1(title), landscape, {column(QStringLiteral("Name"), 60_mm, QStringLiteral("NAME"))});
        r.rows(numbered(3)).pageFooter(Band {pageNumber()});
        parts.append(r);
    }
    const Document d = layout(parts);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.title(), QStringLiteral("Summary"));
    EXPECT_EQ(d.texts(1).first(), QStringLiteral("Statement"));
    EXPECT_EQ(d.texts(1).last(), QStringLiteral("Page 2"));
    EXPECT_NEAR(d.page(1).size.width(), 297, 0.01);
}

TEST(ReportLayout, declarationFaultsAreReported)
{
    Report r(QStringLiteral("Typo"), portrait, {column(QStringLiteral("Name"), 60_mm, QStringLiteral("NAEM"))});
    r.rows(numbered(1));
    EXPECT_THROW(layout(r), Error);
    Report twice(QStringLiteral("Twice"), portrait,
        {column(QStringLiteral("Value"), 30_mm, QStringLiteral("PRICE")).summed(),
            column(QStringLiteral("Value"), 30_mm, QStringLiteral("PRICE")).summed()});
    twice.rows(numbered(1));
    EXPECT_THROW(layout(twice), Error);
    Report unknown(QStringLiteral("Unknown"), portrait);
    unknown.rows(numbered(1)).detail(Band {value([](const Row& row) { return row.total(QStringLiteral("none")); })});
    EXPECT_THROW(layout(unknown), Error);
}

TEST(ReportFormat, masksReadAsTheirPicture)
{
    const struct {
        const char* mask;
        double value;
        const char* text;
    } cases[] = {
        {"$ 0.00", 12.5, "$ 12.50"},
        {"$ 0.00", 0, "$ 0.00"},
        {"$ 0.00", -3.456, "-$ 3.46"},
        {"#0.00", 1234.5, "1234.50"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", -1234, "-1,234"},
        {"0", 12.5, "12"}, // half to even
        {"0", 13.5, "14"},
        {"#.##", 0.5, ".5"},
        {"000", 7, "007"},
        {"#,##0.00;(#,##0.00)", -20, "(20.00)"},
        {"#,##0.00;(#,##0.00);nil", 0, "nil"},
        {"0.0 \"ha\"", 4.05, "4.0 ha"},
        {"0.00", -0.001, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(QString::fromLatin1(c.mask), c.value), QString::fromLatin1(c.text))
            << c.mask << " " << c.value;
}

namespace {

QList<const Item*> itemsOf(const Document& d, int page, Item::Kind kind)
{
    QList<const Item*> out;
    for (const Item& it : d.page(page).items)
        if (it.kind == kind)
            out.append(&it);
    return out;
}

} // namespace

TEST(ReportCells, underlineFamilyAndRulesOnTheirEdges)
{
    Report r(QStringLiteral("Rules"), portrait);
    r.rows(numbered(1))
        .detail(Band {Line {text(QStringLiteral("Total")).width(40_mm).underline(),
                          field(QStringLiteral("PRICE")).width(30_mm).ruleAbove().ruleBelow().right(),
                          text(QStringLiteral("Serif"))
                              .width(30_mm)
                              .family(QStringLiteral("DejaVu Serif"))
                              .ruleLeft()
                              .ruleRight()},
            Line {text(QStringLiteral("Signature")).width(30_mm), space(60_mm).ruleBelow()}.spaceAbove(5_mm)});
    const Document d = layout(r);
    const Item* total = textItem(d, 0, QStringLiteral("Total"));
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(d.font(total->font).underline);
    EXPECT_TRUE(unitFont(d.font(total->font)).underline());
    EXPECT_FALSE(d.font(textItem(d, 0, QStringLiteral("$ 100"))->font).underline);
    EXPECT_EQ(d.font(textItem(d, 0, QStringLiteral("Serif"))->font).family, QStringLiteral("DejaVu Serif"));

    // Across the amount's cell above and below it, down both edges of the next, and under the signature's room.
    const Item* amount = textItem(d, 0, QStringLiteral("$ 100"));
    QList<QRectF> horizontal, vertical;
    for (const Item* rule : itemsOf(d, 0, Item::Kind::Rule))
        (rule->box.width() > 0 ? horizontal : vertical).append(rule->box);
    ASSERT_EQ(horizontal.size(), 3);
    ASSERT_EQ(vertical.size(), 2);
    EXPECT_NEAR(horizontal[0].left(), 10 + 40, 0.01);
    EXPECT_NEAR(horizontal[0].width(), 30, 0.01);
    EXPECT_LT(horizontal[0].top(), amount->box.top());
    EXPECT_GT(horizontal[1].top(), amount->box.bottom());
    EXPECT_NEAR(vertical[0].left(), 10 + 70, 0.01);
    EXPECT_NEAR(vertical[1].left(), 10 + 100, 0.01);
    EXPECT_NEAR(vertical[0].height(), horizontal[1].top() - horizontal[0].top(), 0.01);
    EXPECT_NEAR(horizontal[2].left(), 10 + 30, 0.01);
    EXPECT_NEAR(horizontal[2].width(), 60, 0.01);

    // A rule down an edge is painted down it.
    QImage page(840, 1188, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        d.paint(p, 0, 4.0);
    }
    const int x = qRound(vertical[1].left() * 4);
    int dark = 0;
    for (int y = qRound(vertical[1].top() * 4) + 1; y < qRound(vertical[1].bottom() * 4); ++y)
        dark += std::min(qGray(page.pixel(x - 1, y)), qGray(page.pixel(x, y))) < 200;
    EXPECT_GT(dark, qRound(vertical[1].height() * 4) - 3);
}

TEST(ReportCells, aRuleDownATallCellIsCutWithItAtThePageBreak)
{
    Report r(QStringLiteral("Framed"), portrait);
    r.rows(table({QStringLiteral("NOTES")}, {{QStringLiteral("word ").repeated(3000).trimmed()}}))
        .detail(Band {field(QStringLiteral("NOTES")).grows().ruleLeft()});
    const Document d = layout(r);
    ASSERT_GT(d.pageCount(), 1);
    for (int p = 0; p < d.pageCount(); ++p) {
        const auto rules = itemsOf(d, p, Item::Kind::Rule);
        ASSERT_EQ(rules.size(), 1) << "page " << p + 1;
        EXPECT_LE(rules[0]->box.bottom(), 297 - 10 + 0.01);
        EXPECT_GT(rules[0]->box.height(), 10);
    }
}

TEST(ReportCells, storedRichTextPrintsAsItsPlainText)
{
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {
        // What a rich-text box stores: tables, formatting, a code-page character, a Unicode one with its stand-in.
        {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}{\\colortbl "
         ";\\red255\\green0\\blue0;}"
         "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\f0\\fs20 Large \\b family\\b0  home\\par\r\n"
         "Caf\\'e9 \\u8217?s \\{garden\\}\\tab pool\\par\r\n}",
            "Large family home\nCaf\u00e9 \u2019s {garden}\tpool"},
        {"{\\rtf1 {\\*\\unknowndestination hidden}shown{\\pict\\wmetafile8 0102ff}\\line next}", "shown\nnext"},
        {"<html><body><p>One</p><p>Two &amp; three</p></body></html>", "One\nTwo & three"},
        {"Plain {text} & <b", "Plain {text} & <b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.text)) << c.stored;

    Report r(QStringLiteral("Notes"), portrait);
    r.rows(table({QStringLiteral("NOTES")}, {{QString::fromUtf8(cases[0].stored)}}))
        .detail(Band {field(QStringLiteral("NOTES")).richText().grows()});
    EXPECT_EQ(layout(r).texts(0).mid(1),
        (QStringList {QStringLiteral("Large family home"), QString::fromUtf8("Caf\u00e9 \u2019s {garden}\tpool")}));
}

TEST(ReportCells, aShadowAndACellBehindAreDrawnFirstAndAnOffsetMovesOnlyItsCell)
{
    QImage photo(200, 100, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    Report r(QStringLiteral("Overlap"), portrait);
    r.rows(numbered(1))
        .detail(Band {Line {picture(photo, 40_mm, 20_mm).shadow(2_mm), text(QStringLiteral("Over")).width(30_mm),
            text(QStringLiteral("Under")).at(40_mm).width(30_mm).behind(),
            text(QStringLiteral("Moved")).offset(3_mm, 4_mm).width(30_mm),
            text(QStringLiteral("After")).width(30_mm)}});
    const Document d = layout(r);
    const QList<Item>& items = d.page(0).items;
    const auto index = [&](const std::function<bool(const Item&)>& f) {
        for (qsizetype i = 0; i < items.size(); ++i)
            if (f(items[i]))
                return i;
        return qsizetype(-1);
    };
    const qsizetype shade = index([](const Item& it) { return it.kind == Item::Kind::Fill; });
    const qsizetype pic = index([](const Item& it) { return it.kind == Item::Kind::Picture; });
    const auto named
        = [&](const char* t) { return index([t](const Item& it) { return it.text == QString::fromLatin1(t); }); };
    ASSERT_GE(shade, 0);
    ASSERT_GE(pic, 0);
    EXPECT_LT(shade, pic);
    EXPECT_EQ(items[shade].box, QRectF(items[pic].box.topLeft(), items[pic].box.size() + QSizeF(2, 2)));
    EXPECT_LE(items[shade].box.bottom(), items[pic].box.top() + 20 + 0.01); // within the cell, clear of the next band
    EXPECT_LT(named("Under"), named("Over"));
    EXPECT_NEAR(items[named("Under")].box.left(), items[named("Over")].box.left(), 0.01);
    // The moved cell stands 3 mm right and 4 mm down of its place; the next cell keeps its own.
    EXPECT_NEAR(items[named("Moved")].box.left(), 10 + 70 + 1 + 3, 0.01);
    EXPECT_NEAR(items[named("Moved")].box.top(), items[named("Over")].box.top() + 4, 0.01);
    EXPECT_NEAR(items[named("After")].box.left(), 10 + 100 + 1, 0.01);
    EXPECT_NEAR(items[named("After")].box.top(), items[named("Over")].box.top(), 0.01);
}

TEST(ReportLabels, aSheetIsFilledAtItsPitchFromTheLabelAskedFor)
{
    // A sheet of 3 x 2 labels of 60 x 40 mm, 5 mm apart across and 10 mm down, 7 mm in from the left and 15 mm
    // down from the top of the paper.
    const auto sheet = [](int startAt, bool downFirst) {
        LabelSheet s;
        s.across = 3;
        s.down = 2;
        s.width = 60_mm;
        s.height = 40_mm;
        s.horizontalGap = 5_mm;
        s.verticalGap = 10_mm;
        s.left = 7_mm;
        s.top = 15_mm;
        s.startAt = startAt;
        s.downFirst = downFirst;
        return s;
    };
    const struct {
        int startAt;
        bool downFirst;
        // where "Row 1", "Row 2" ... stand: page, column, line
        QList<std::tuple<int, int, int>> places;
    } cases[] = {
        {1, false, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 0}, {1, 1, 0}}},
        {5, false, {{0, 1, 1}, {0, 2, 1}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}}},
        {1, true, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {0, 2, 0}, {0, 2, 1}, {1, 0, 0}, {1, 0, 1}}},
        {4, true, {{0, 1, 1}, {0, 2, 0}, {0, 2, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {1, 2, 0}}},
    };
    for (const auto& c : cases) {
        Report r(QStringLiteral("Labels"), portrait.margins(0_mm));
        r.rows(numbered(8))
            .titleBand(Band {})
            .detail(Band {Line {field(QStringLiteral("NAME"))}, Line {field(QStringLiteral("PRICE"))}})
            .labels(sheet(c.startAt, c.downFirst));
        const Document d = layout(r);
        ASSERT_EQ(d.pageCount(), 2) << c.startAt << c.downFirst;
        for (int i = 0; i < 8; ++i) {
            const auto [page, col, line] = c.places[i];
            const Item* it = textItem(d, page, QStringLiteral("Row %1").arg(i + 1));
            ASSERT_NE(it, nullptr) << "Row " << i + 1 << " on page " << page + 1;
            EXPECT_NEAR(it->box.left(), 7 + col * 65 + 1, 0.01) << c.startAt << c.downFirst << " row " << i + 1;
            EXPECT_NEAR(it->box.top(), 15 + line * 50 + 0.3, 0.01) << c.startAt << c.downFirst << " row " << i + 1;
        }
    }

    // Filling down, or counting down a sheet, needs the labels' height.
    Report unmeasured(QStringLiteral("Labels"), portrait);
    LabelSheet down;
    down.across = 2;
    down.downFirst = true;
    unmeasured.rows(numbered(3)).detail(Band {field(QStringLiteral("NAME"))}).labels(down);
    EXPECT_THROW(layout(unmeasured), Error);
}

TEST(ReportPages, eachDetailMayStartAPageAndAPageBandThatAsksToIsRefused)
{
    Report each(QStringLiteral("Statements"), portrait);
    each.rows(numbered(3)).detail(Band {field(QStringLiteral("NAME"))}.newPage());
    const Document d = layout(each);
    ASSERT_EQ(d.pageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(d.texts(p).contains(QStringLiteral("Row %1").arg(p + 1)));
    EXPECT_TRUE(d.texts(0).contains(QStringLiteral("Statements"))); // the first row stays under the title

    Report header(QStringLiteral("Header"), portrait);
    header.rows(numbered(3)).pageHeader(Band {text(QStringLiteral("Agency"))}.newPage());
    EXPECT_THROW(layout(header), Error);
    Report footer(QStringLiteral("Footer"), portrait);
    footer.rows(numbered(3)).pageFooter(Band {pageNumber()}.newPage());
    EXPECT_THROW(layout(footer), Error);
}

TEST(ReportPages, totalsAreBroughtAndCarriedForwardFromPageToPage)
{
    const auto total = [](const Row& row) { return row.total(QStringLiteral("Price")); };
    Report r(QStringLiteral("Ledger"), portrait,
        {column(QStringLiteral("Name"), 60_mm, QStringLiteral("NAME")),
            column(QStringLiteral("Price"), 30_mm, QStringLiteral("PRICE")).right().summed()});
    r.rows(numbered(150))
        .pageHeader(
            Band {Line {text(QStringLiteral("Brought forward")).width(60_mm), value(total).width(30_mm).right()}.when(
                [](const Row& row) { return row.page() > 1; })})
        .pageFooter(Band {
            Line {text(QStringLiteral("Page total")).width(60_mm),
                value([](const Row& row) { return row.pageTotal(QStringLiteral("Price")); }).width(30_mm).right()},
            Line {text(QStringLiteral("Carried forward")).width(60_mm), value(total).width(30_mm).right()}.when(
                [](const Row& row) { return !row.lastPage(); })});
    const Document d = layout(r);
    ASSERT_GT(d.pageCount(), 2);
    const auto after = [](const QStringList& texts, const char* caption) {
        const qsizetype i = texts.indexOf(QString::fromLatin1(caption));
        return i < 0 ? QString() : texts.value(i + 1);
    };
    const auto money = [](qint64 whole) { return Value(Money::whole(whole)).toMoney().format(QStringLiteral("$"), 0); };
    qint64 sofar = 0;
    for (int p = 0; p < d.pageCount(); ++p) {
        const QStringList texts = d.texts(p);
        EXPECT_EQ(after(texts, "Brought forward"), p == 0 ? QString() : money(sofar)) << "page " << p + 1;
        qint64 page = 0;
        for (const QString& t : texts)
            if (t.startsWith(QStringLiteral("Row ")))
                page += t.mid(4).toLongLong() * 100;
        sofar += page;
        EXPECT_EQ(after(texts, "Page total"), money(page)) << "page " << p + 1;
        EXPECT_EQ(after(texts, "Carried forward"), p + 1 == d.pageCount() ? QString() : money(sofar))
            << "page " << p + 1;
    }
    EXPECT_EQ(sofar, 150 * 151 / 2 * 100);
}

TEST(ReportLookup, eachKeyIsReadOnceAndAMissingOneReadsAsNull)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reps.dat"));
    db::Database::createFile(file);
    static const db::Catalogue none;
    auto db = db::Database::open({{QStringLiteral("main"), file}}, none, {});
    db->exec(QStringLiteral("CREATE TABLE reps (REPID INTEGER, REP TEXT, PHONE TEXT)"));
    db->exec(QStringLiteral("INSERT INTO reps VALUES (1, 'Ann Lee', '9381 1111'), (2, 'Bob Ray', NULL)"));

    Lookup reps(*db, QStringLiteral("SELECT REP, PHONE FROM reps WHERE REPID = ?"));
    Report r(QStringLiteral("Listings"), portrait,
        {column(QStringLiteral("Ref"), 20_mm, QStringLiteral("REF")),
            column(QStringLiteral("Representative"), 40_mm, reps.field(QStringLiteral("REPID"), QStringLiteral("REP"))),
            column(QStringLiteral("Phone"), 30_mm, reps.field(QStringLiteral("REPID"), QStringLiteral("phone")))});
    r.rows(table({QStringLiteral("REF"), QStringLiteral("REPID")},
        {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), Value()},
            {QStringLiteral("E"), 9}}));
    EXPECT_EQ(layout(r).texts(0).mid(4),
        (QStringList {QStringLiteral("A"), QStringLiteral("Ann Lee"), QStringLiteral("9381 1111"), QStringLiteral("B"),
            QStringLiteral("Bob Ray"), QStringLiteral("C"), QStringLiteral("Ann Lee"), QStringLiteral("9381 1111"),
            QStringLiteral("D"), QStringLiteral("E")}));

    // What was read stays for the report's life: a key is not asked again.
    db->exec(QStringLiteral("UPDATE reps SET REP = 'Ann Smith' WHERE REPID = 1"));
    EXPECT_EQ(reps.value(1, QStringLiteral("REP")).toText(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(
        Lookup(*db, QStringLiteral("SELECT REP FROM reps WHERE REPID = ?")).value(1, QStringLiteral("REP")).toText(),
        QStringLiteral("Ann Smith"));

    // A field the statement does not give is named, whether or not a key was read.
    EXPECT_THROW(reps.value(1, QStringLiteral("EMAIL")), Error);
    EXPECT_THROW(
        Lookup(*db, QStringLiteral("SELECT REP FROM reps WHERE REPID = ?")).value(Value(), QStringLiteral("X")), Error);
}

TEST(ReportRows, aKeyedSourceReadsItsRowsInTheKeysOrderSliceBySlice)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ads.dat"));
    db::Database::createFile(file);
    static const db::Catalogue none;
    auto db = db::Database::open({{QStringLiteral("main"), file}}, none, {});
    db->exec(QStringLiteral("CREATE TABLE ads (AID INTEGER, COST INTEGER)"));
    // More rows than one slice, stored in the reverse of the report's order.
    for (int i = 500; i >= 1; --i)
        db->exec(QStringLiteral("INSERT INTO ads VALUES (?, ?)"), {i, i * 10});
    const Rows rows = Rows::keyed(*db, QStringLiteral("SELECT rowid FROM ads WHERE COST >= ? ORDER BY AID"), {30},
        QStringLiteral("SELECT AID, COST, rowid AS K FROM ads WHERE rowid IN (%1) AND COST >= ?"), {30},
        QStringLiteral("K"));
    EXPECT_EQ(rows.fields().names, (QStringList {QStringLiteral("AID"), QStringLiteral("COST"), QStringLiteral("K")}));

    const auto read = [&rows] {
        QList<qint64> aids;
        Rows::Next next = rows.open();
        QList<Value> values;
        while (next(values))
            aids.append(values[0].toInteger());
        return aids;
    };
    QList<qint64> all;
    for (qint64 i = 3; i <= 500; ++i)
        all.append(i);
    EXPECT_EQ(read(), all);

    // Each layout reads the rows again; a row deleted, or changed so that it no longer meets the condition,
    // after its key was read is passed over once its slice comes (the first slice, 3 to 202, is read already).
    Rows::Next next = rows.open();
    QList<Value> values;
    ASSERT_TRUE(next(values));
    EXPECT_EQ(values[0].toInteger(), 3);
    db->exec(QStringLiteral("DELETE FROM ads WHERE AID IN (4, 300)"));
    db->exec(QStringLiteral("UPDATE ads SET COST = 0 WHERE AID = 301"));
    QList<qint64> rest;
    while (next(values))
        rest.append(values[0].toInteger());
    all.removeAll(3);
    all.removeAll(300);
    all.removeAll(301);
    EXPECT_EQ(rest, all);
    EXPECT_EQ(read().size(), 495);

    EXPECT_THROW(Rows::keyed(*db, QStringLiteral("SELECT rowid FROM ads"), {},
                     QStringLiteral("SELECT AID FROM ads WHERE rowid IN (%1)"), {}, QStringLiteral("K")),
        Error);
}
