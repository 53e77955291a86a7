#include "platform/base/error.h"
#include "platform/report/report.h"
#include "support/printers.h"

#include <QImage>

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
