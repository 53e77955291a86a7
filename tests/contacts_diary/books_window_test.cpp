// The two address books as a person uses them, opened from the main menu.
#include "contacts_diary/books/agent_book.h"
#include "contacts_diary/books/new_agency.h"
#include "contacts_diary/books/settlement_book.h"
#include "diary_fixture.h"
#include "platform/office/vcard.h"
#include "platform/ui/grid.h"
#include "platform/ui/letter_bar.h"
#include "unnamed_widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

struct Books : test::DiaryWindowFixture {
    template <class T> static T* in(QWidget* w, const char* name)
    {
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->setText(text);
        Q_EMIT e->textEdited(text);
    }
    static void click(QWidget* w, const char* name) { in<QAbstractButton>(w, name)->click(); }
    // The image picker's next answer: the file, saved as the salesperson's photo.
    void pick(const QString& path)
    {
        prompts.dialogs["ImageOpenDlg"] = [path](QDialog* d) {
            in<QLineEdit>(d, "Filename")->setText(path);
            click(d, "BitBtn1");
        };
    }
    qint64 count(const char* table)
    {
        return s.data->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInteger();
    }
};

TEST_F(Books, TheAgentBookListsByLetterAndKeepsItsOwnAgencyInTheSettings)
{
    exec("UPDATE agents SET PHONE = '9381 0000' WHERE AGENTID = 0");
    exec("INSERT INTO agents (AGENTID, AGENT, BRANCH1) VALUES (3, 'Aztec Homes', 0), (4, 'Harbour Realty', NULL), "
         "(5, 'HARBOUR REALTY', NULL)");
    rep(1, 3, "Ann Lee");
    rep(2, 3, "Bo Tan");
    open();
    bool shown = false;
    prompts.dialogs["AgentBookDlg"] = [&](QDialog* d) {
        shown = true;
        auto* book = static_cast<TAgentBookDlg*>(d);
        auto* pages = in<QStackedWidget>(d, "Pages");
        EXPECT_EQ(book->agencies().recordCount(), 1); // "Aztec" is under A
        EXPECT_EQ(book->salespeople().recordCount(), 2);
        EXPECT_EQ(pages->currentWidget()->objectName(), u"Panel6");
        EXPECT_EQ(in<QComboBox>(d, "Branch1")->currentText(), u"Own Realty");
        // A branch is the agency of exactly the name chosen; a name of no agency leaves the link as it was.
        for (const char* name : {"HARBOUR REALTY", "harbour realty"}) {
            in<QComboBox>(d, "Branch2")->setEditText(QString::fromLatin1(name));
            book->BranchChange(2);
        }
        EXPECT_EQ(s.data->scalar("SELECT BRANCH2 FROM agents WHERE AGENTID = 3").toInt(), 5);

        // A letter without agencies shows no page, and nothing is written for it.
        in<ui::LetterBar>(d, "AdvButtonsBar1")->buttonFor(u'q')->click();
        EXPECT_TRUE(in<QWidget>(d, "Panel1")->isHidden());
        EXPECT_EQ(pages->currentWidget()->objectName(), u"NoPage");

        // The office's own agency: what is typed goes into the settings row as well, once the box is left.
        in<ui::LetterBar>(d, "AdvButtonsBar1")->buttonFor(u'o')->click();
        ASSERT_EQ(book->agencies().recordCount(), 1);
        type(in<QLineEdit>(d, "DBEdit1"), "Own Realty Fremantle");
        in<QLineEdit>(d, "DBEdit2")->setFocus();
        book->agencies().first();
        d->accept();
    };
    action("agent1Click")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(count("reps"), 2);
    EXPECT_EQ(count("agents"), 4);
    EXPECT_EQ(s.data->scalar("SELECT AGENT FROM agents WHERE AGENTID = 0").toText(), u"Own Realty Fremantle");
    EXPECT_EQ(s.data->scalar("SELECT AGENT || '/' || \"AGENT PHONE\" FROM agentid WHERE AGENTID = 0").toText(),
        u"Own Realty Fremantle/9381 0000");
}

TEST_F(Books, NewAgenciesAndSalespeopleAreEnteredAndRefusedWithoutAName)
{
    exec("INSERT INTO agents (AGENTID, AGENT) VALUES (3, 'Aztec Homes')");
    open();
    TAgentBookDlg book(w->context());
    prompts.dialogs["AgentbookNewDlg"] = [&](QDialog* d) {
        click(d, "BitBtn1");
        EXPECT_EQ(prompts.texts().last(), u"Youu must enter an agent name before saving!");
        EXPECT_FALSE(d->result() == QDialog::Accepted);
        type(in<QLineEdit>(d, "Edit1"), "Acme Property");
        type(in<QLineEdit>(d, "Edit7"), "51 824 753 556");
        click(d, "BitBtn1");
    };
    book.Add1Click();
    EXPECT_EQ(s.data->scalar("SELECT AGENTID || '/' || COMPCODE FROM agents WHERE AGENT = 'Acme Property'").toText(),
        u"4/51 824 753 556");
    EXPECT_EQ(book.agencies().recordCount(), 2);

    book.agencies().first(); // Acme
    book.Addrep1Click();
    click(&book, "BitBtn3");
    EXPECT_EQ(prompts.texts().last(), u"You must enter a salespersons name before saving!");
    type(in<QLineEdit>(&book, "Edit8"), "Cy Moss");
    type(in<QLineEdit>(&book, "Edit9"), "9335 1000");
    click(&book, "BitBtn3");
    book.Addrep1Click();
    // The boxes keep the first entry's texts for the next.
    EXPECT_EQ(in<QLineEdit>(&book, "Edit9")->text(), u"9335 1000");
    type(in<QLineEdit>(&book, "Edit8"), "Di Hart");
    click(&book, "BitBtn3");
    EXPECT_EQ(s.data
                  ->scalar("SELECT group_concat(REPID || ':' || REP || ':' || PHONE || ':' || AGENTID, ',') FROM "
                           "(SELECT * FROM reps ORDER BY REPID)")
                  .toText(),
        u"1:Cy Moss:9335 1000:4,2:Di Hart:9335 1000:4");
    EXPECT_EQ(book.salespeople().recordCount(), 2);
    EXPECT_EQ(book.salespeople().value("REP").toText(), u"Di Hart");
    EXPECT_EQ(TAgentBookDlg::fittedPhoto(QImage(150, 100, QImage::Format_RGB32)).size(), QSize(75, 50));

    // The working branch's agency stays, whatever the answer.
    book.agencies().locate({"AGENTID"}, {0});
    prompts.answers = {ui::Answer::Yes};
    exec("INSERT INTO agents (AGENTID, AGENT) VALUES (9, 'Another')");
    book.Setbook("o");
    book.DeleteClick();
    EXPECT_EQ(prompts.texts().last(), u"You can not delete this agency");
    EXPECT_EQ(count("agents"), 4);
    book.Setbook("a");
    book.agencies().locate({"AGENTID"}, {4});
    prompts.answers = {ui::Answer::Yes};
    book.DeleteClick();
    EXPECT_EQ(prompts.texts().last(), u"Delete Acme Property");
    EXPECT_EQ(count("agents"), 3);
    EXPECT_EQ(count("reps"), 0);
}

TEST_F(Books, PhotosOfOneFileNameShowEachSalespersonsOwnPicture)
{
    exec("INSERT INTO agents (AGENTID, AGENT) VALUES (3, 'Aztec Homes')");
    rep(1, 3, "Ann Lee");
    const auto picture = [&](const char* relative, Qt::GlobalColor colour) {
        const QString path = root.path(QString::fromLatin1(relative));
        QDir().mkpath(QFileInfo(path).path());
        QImage image(150, 100, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path));
        return path;
    };
    const QString ann = picture("chosen/ann/photo.png", Qt::red);
    const QString bo = picture("chosen/bo/photo.png", Qt::blue);
    open();
    TAgentBookDlg book(w->context());
    pick(ann);
    book.Btnimage1Click(); // the salesperson shown
    book.Addrep1Click();
    type(in<QLineEdit>(&book, "Edit8"), "Bo Tan");
    pick(bo);
    book.Btnimage2Click(); // the new one's
    click(&book, "BitBtn3");
    EXPECT_EQ(s.data->scalar("SELECT group_concat(IMAGE, ',') FROM (SELECT IMAGE FROM reps ORDER BY REPID)").toText(),
        u"photo.png,photo (2).png");
    ASSERT_EQ(book.salespeople().value("REP").toText(), u"Bo Tan");
    const QImage shown = in<QLabel>(&book, "PMultiMedia1")->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(Qt::blue));
}

TEST_F(Books, EveryWidgetAndActionOfTheBooksIsNamed)
{
    open();
    TAgentBookDlg agents(w->context());
    TSettAgentBookDlg settlement(w->context());
    TAgentbookNewDlg newAgency(*s.data);
    TSettagentNewDlg newEntry(*s.data);
    for (QDialog* d : std::initializer_list<QDialog*> {&agents, &settlement, &newAgency, &newEntry}) {
        d->show();
        EXPECT_EQ(test::unnamedWidgets(d), QStringList {}) << d->objectName().toStdString();
        d->hide();
    }
}

TEST_F(Books, TheSettlementBookAddsByLetterSavesNothingWhenEmptyAndExportsACard)
{
    open();
    TSettAgentBookDlg book(w->context());
    EXPECT_TRUE(book.detailPanel()->isHidden());
    book.Exit1Click();
    EXPECT_EQ(count("setagent"), 0);

    prompts.dialogs["SettagentNewDlg"] = [&](QDialog* d) {
        click(d, "BitBtn1");
        EXPECT_EQ(prompts.texts().last(), u"You must enter a solicitor or settlement agent name before saving!");
        type(in<QLineEdit>(d, "Edit1"), "Aztec Conveyancing");
        type(in<QLineEdit>(d, "Edit2"), "Jo Bloggs");
        type(in<QLineEdit>(d, "Edit9"), "jo@aztec.example");
        click(d, "BitBtn1");
    };
    book.Add1Click();
    ASSERT_EQ(book.entries().recordCount(), 1);
    EXPECT_FALSE(book.detailPanel()->isHidden());
    EXPECT_EQ(s.data->scalar("SELECT AGENTID || '/' || CONTACT FROM setagent").toText(), u"1/Jo Bloggs");

    book.Exportto1Click();
    ASSERT_EQ(prompts.opened.size(), 1);
    const QList<office::Contact> cards = office::readVCardFile(prompts.opened[0]).contacts;
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].organisation, u"Aztec Conveyancing");
    EXPECT_EQ(cards[0].categories, QStringList {"Quandrel settlement agency"});
    QDir(QFileInfo(prompts.opened[0]).path()).removeRecursively();

    prompts.answers = {ui::Answer::Yes};
    book.Delete1Click();
    EXPECT_EQ(prompts.texts().last(), u"Delete Aztec Conveyancing");
    EXPECT_EQ(count("setagent"), 0);
    EXPECT_TRUE(book.detailPanel()->isHidden());
}

} // namespace
} // namespace q::contacts_diary
