#include "documents/reports/advertising_report.h"
#include "foundation/dialogs/choice_dialog.h"
#include "mainwindow/lists/current_list.h"
#include "page_checks.h"
#include "platform/base/textfile.h"
#include "report_fixture.h"

#include <QAction>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace q;
using namespace q::test;

namespace {

const QString sunday = QStringLiteral("Sunday paper");
const QString quoted = QStringLiteral("O'Brien's \"Weekly\"");

struct Advertisements : ReportFixture {
    Advertisements()
    {
        exec("INSERT INTO reps (REPID, AGENTID, REP, MOBILE) VALUES (7, 0, 'Jo Hart', '0400 111 222'), (8, 0, 'Sam "
             "Lee', '0400 333 444')");
        exec("INSERT INTO property (ID, UNIT, NUMBER, STREET, SUBURB, REDUCTION, PRICELOW, PRICEHIGH, HOMEOPENFROM, "
             "HOMEOPENTO) VALUES (1, '        12', '         3', 'Main Road', 'WEMBLEY WA 6014', 480000, 450000, "
             "520000, '10:00:00', '10:30:00'), (2, NULL, '        41', 'Hay Street', 'FLOREAT', 390000, 380000, "
             "NULL, NULL, NULL)");
        exec("INSERT INTO agency (ID, REPID, LISTREP1) VALUES (1, 7, 8), (2, 7, 99)"); // 99: gone
        advert(1, "2008-03-05", sunday, "Family living", "{\\rtf1\\ansi Four bedrooms {\\b and a pool}.\\par}");
        advert(2, "2008-03-01", sunday, "Close to the beach", "Two bedrooms.");
        advert(1, "2008-03-05", "Community newspaper", "Elsewhere", "Not in the Sunday paper.");
        advert(1, "2008-04-01", sunday, "Later", "After the period.");
        advert(2, "2008-03-10", quoted, "Quoted", "Found by its own name.");
        writeTextLines(root.path("text files/publicationTarget.txt"), {sunday, quoted, "Rural weekly"});
    }
    void advert(int id, const QString& day, const QString& publication, const QString& header, const QString& text)
    {
        exec("INSERT INTO adverts (ID, PUBDATE, PUBLICATION, HEADER, TEXT) VALUES (?, ?, ?, ?, ?)",
            {id, day, publication, header, text});
    }
    report::Document pages(const QString& publication, const QDate& from, const QDate& to)
    {
        return report::layout(documents::TAdvertisingReportDlg(input({}), {publication, from, to}));
    }

    // Answers the period window with these dates and OK (or Cancel), keeping the explanation it showed.
    void period(const QDate& begin, const QDate& end, bool ok = true)
    {
        prompts.dialogs["perioddlg"] = [=, this](QDialog* d) {
            explanation = d->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            d->findChild<QDateEdit*>("StartDate")->setDate(begin);
            d->findChild<QDateEdit*>("EndDate")->setDate(end);
            d->findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn")->click();
        };
    }
    // Answers the publication window by ticking the entry and OK, or Cancel for none.
    void publication(const QString& entry)
    {
        prompts.dialogs["TChoiceDlg"] = [=, this](QDialog* d) {
            auto* dlg = static_cast<foundation::TChoiceDlg*>(d);
            choice = {dlg->windowTitle(), dlg->label(), dlg->pickListFile(), dlg->multiChoice() ? "multi" : "single"};
            dlg->choices()->showPopup();
            if (!entry.isEmpty())
                dlg->toggle(entry);
            dlg->choices()->hidePopup();
            d->findChild<QPushButton*>(entry.isEmpty() ? "BitBtn2" : "BitBtn1")->click();
        };
    }
    QString explanation;
    QStringList choice;
};

} // namespace

TEST_F(Advertisements, eachAdvertisementOfThePublicationInThePeriodPrintsWithItsPropertyAndRepresentatives)
{
    const report::Document d = pages(sunday, QDate(2008, 3, 1), QDate(2008, 3, 31));
    ASSERT_EQ(d.pageCount(), 1);
    expectOnPaper(d);
    EXPECT_EQ(d.texts(0),
        QStringList({"SUNDAY PAPER", "Published between  1/03/2008 - 31/03/2008",
            // In the order of their dates; a lower limit alone is no range.
            "Suburb & Price", "FLOREAT", "$ 390,000", "Home Open Time", "Address", "41 HAY STREET", "Heading",
            "Close to the beach", "Text", "Two bedrooms.", "Jo Hart", "0400 111 222", "Suburb & Price", "WEMBLEY",
            "$ 450,000 - $ 520,000", "Home Open Time", "OPEN 10:00 AM - 10:30 AM", "Address", "12/3 MAIN ROAD",
            "Heading", "Family living", "Text", "Four bedrooms and a pool.", "Jo Hart", "0400 111 222", "Sam Lee",
            "0400 333 444", "Printed: 29/05/2026", "Page 1"}));

    // One day: "Published on"; the day's advertisement alone.
    const QStringList day = pages(sunday, QDate(2008, 3, 5), QDate(2008, 3, 5)).texts(0);
    EXPECT_EQ(day.mid(0, 2), QStringList({"SUNDAY PAPER", "Published on 5/03/2008"}));
    EXPECT_EQ(day.count("Suburb & Price"), 1);

    // The publication is a value of the statement, quotes and all.
    EXPECT_TRUE(allTexts(pages(quoted, QDate(2008, 3, 1), QDate(2008, 3, 31))).contains("Found by its own name."));
    EXPECT_TRUE(pages("Rural weekly", QDate(2008, 3, 1), QDate(2008, 3, 31)).isEmpty());
}

TEST_F(Advertisements, aLongAdvertisementRunsOnToTheNextPageUnderThePublication)
{
    QStringList paragraphs;
    for (int i = 1; i <= 200; ++i)
        paragraphs << QStringLiteral("Paragraph %1 of a very long advertisement for a very fine house.").arg(i);
    advert(1, "2008-03-02", sunday, "Long", paragraphs.join(u'\n'));
    const report::Document d = pages(sunday, QDate(2008, 3, 1), QDate(2008, 3, 31));
    ASSERT_GE(d.pageCount(), 2);
    for (int p = 0; p < d.pageCount(); ++p)
        EXPECT_EQ(d.texts(p).value(0), "SUNDAY PAPER");
    expectOnPaper(d);
    EXPECT_TRUE(allTexts(d).contains(paragraphs.last()));
}

TEST_F(Advertisements, theCommandAsksThePeriodAndThePublicationFirst)
{
    open();
    showProperties();
    ASSERT_TRUE(action("Ad1")->isEnabled());
    period(QDate(2008, 3, 1), QDate(2008, 3, 31));
    publication(sunday);
    action("Ad1")->trigger();
    EXPECT_EQ(explanation,
        "Select the period of time in which to print\nthe contents of all advertisements by choosing the\ndate to "
        "Begin from and the date to End on.\n\nAll advertisements placed between\nand on these dates will be "
        "included in the document");
    EXPECT_EQ(choice, QStringList({"Select a Target Publication", "Publication", "publicationTarget.txt", "single"}));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews()[0]->document().texts(0).mid(0, 2),
        QStringList({"SUNDAY PAPER", "Published between  1/03/2008 - 31/03/2008"}));
    delete previews()[0];

    // Nothing in the period: the message, and the list's count is cleared.
    ASSERT_FALSE(lists().countText().isEmpty());
    period(QDate(2009, 1, 1), QDate(2009, 12, 31));
    action("Ad1")->trigger();
    EXPECT_TRUE(previews().isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "No advertisements in this period for the Sunday paper");
    EXPECT_EQ(prompts.messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(lists().countText().isEmpty());

    // Cancelling the publication ends the command; cancelling the period too, before the publication is asked, and
    // the report period still takes the window's dates.
    prompts.messages.clear();
    publication({});
    action("Ad1")->trigger();
    choice.clear();
    period(QDate(2010, 1, 1), QDate(2010, 1, 2), false);
    action("Ad1")->trigger();
    EXPECT_TRUE(choice.isEmpty());
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(w->context().period.ReportFrom, QDate(2010, 1, 1).startOfDay());
    EXPECT_EQ(w->context().period.ReportTo, QDate(2010, 1, 2).startOfDay());
}
