// The purchaser details window of the contract window: what closing it saves, the e-mail address in lower case,
// and a contract without a recorded purchaser.
#include "contract_fixture.h"
#include "sales/contract/purchaser_details.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>

namespace q::test {

namespace {

struct PurchaserDetails : ContractFixture {
    void purchaser()
    {
        exec("UPDATE property SET PURID = 60 WHERE ID = 1");
        exec(
            "INSERT INTO name (NAMEID, \"NAME 1\", EMAIL, HOME) VALUES (60, 'Buyer, Pat', 'Pat@Old.COM', '9444 1111')");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, SUBURB) VALUES (60, 'P Buyer', 'PERTH')");
    }
    // Runs "Edit purchaser details" with the window handed to `fill`, which closes it with its close box.
    void editDetails(const std::function<void(QDialog*)>& fill)
    {
        prompts.dialogs["EditpurDlg"] = [fill](QDialog* window) {
            fill(window);
            window->close();
        };
        dlg->editPurchaserDetailsAction()->trigger();
    }
    static void typeInto(QDialog* window, const char* name, const QString& text)
    {
        auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QString rows()
    {
        return s.data
                   ->texts("SELECT COALESCE(\"NAME 1\", '') || '|' || COALESCE(EMAIL, '') || '|' || "
                           "COALESCE(HOME, '') || '|' || COALESCE(MOBILE, '') FROM name ORDER BY rowid")
                   .join(';')
            + '#'
            + s.data
                  ->texts("SELECT NAMEID || '|' || COALESCE(FULLNAMES, '') || '|' || COALESCE(CAREOF, '') "
                          "FROM mailaddr ORDER BY rowid")
                  .join(';');
    }
};

} // namespace

TEST_F(PurchaserDetails, closingSavesWhatWasTypedAndTheContractWindowShowsIt)
{
    soldHouse();
    purchaser();
    openContract();
    editDetails([](QDialog* window) {
        EXPECT_EQ(window->windowTitle(), "Purchaser details");
        EXPECT_EQ(window->findChild<QLineEdit*>("Email")->text(), "Pat@Old.COM");
        typeInto(window, "Email", "Pat@New.COM");
        typeInto(window, "CareOf", "Smith & Co");
        typeInto(window, "Mobile", "0400 123 456");
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM name WHERE NAMEID = 60 AND EMAIL = 'pat@new.com' AND "
                    "MOBILE = '0400 123 456' AND HOME = '9444 1111'"),
        1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mailaddr WHERE NAMEID = 60 AND CAREOF = 'Smith & Co' AND "
                    "FULLNAMES = 'P Buyer'"),
        1);
    EXPECT_EQ(lineOf("PurEmail")->text(), "pat@new.com");
    EXPECT_EQ(lineOf("PurMobile")->text(), "0400 123 456");
}

TEST_F(PurchaserDetails, closingWithoutATypedChangeSavesNothing)
{
    soldHouse();
    purchaser();
    openContract();
    const QString before = rows();
    editDetails([](QDialog*) {});
    EXPECT_EQ(rows(), before);

    // A purchaser without a mailing row gets one only when something is typed into it.
    exec("DELETE FROM mailaddr WHERE NAMEID = 60");
    dlg.reset();
    openContract();
    editDetails([](QDialog*) {});
    EXPECT_EQ(count("SELECT COUNT(*) FROM mailaddr WHERE NAMEID = 60"), 0);
    editDetails([](QDialog* window) { typeInto(window, "FullNames", "Pat Buyer"); });
    EXPECT_EQ(count("SELECT COUNT(*) FROM mailaddr WHERE NAMEID = 60 AND FULLNAMES = 'Pat Buyer'"), 1);
}

TEST_F(PurchaserDetails, aSaveThatFailsAsksWhetherToCloseWithoutSaving)
{
    soldHouse();
    purchaser();
    openContract();
    bool stayed = false;
    editDetails([&](QDialog* window) {
        typeInto(window, "Mobile", "0400 123 456");
        // Another workstation deletes the purchaser meanwhile: the save fails and says so. "No" keeps the window
        // with what was typed; "Yes" closes it without saving.
        exec("DELETE FROM name WHERE NAMEID = 60");
        prompts.answers = {ui::Answer::Ok, ui::Answer::No, ui::Answer::Ok, ui::Answer::Yes};
        window->close();
        stayed = window->isVisible();
        EXPECT_EQ(window->findChild<QLineEdit*>("Mobile")->text(), "0400 123 456");
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(prompts.messages.size(), 4);
    EXPECT_TRUE(prompts.messages[0].text.contains("deleted by another workstation"))
        << prompts.texts().join('|').toStdString();
    EXPECT_EQ(prompts.messages[1].buttons, ui::Answer::Yes | ui::Answer::No);
    EXPECT_EQ(prompts.messages[3].text, prompts.messages[1].text);
    EXPECT_TRUE(prompts.answers.isEmpty());
    // Nothing was made of the deleted row, and the contract window shows the purchaser as stored now.
    EXPECT_EQ(count("SELECT COUNT(*) FROM name WHERE NAMEID = 60 OR MOBILE IS NOT NULL"), 0);
    EXPECT_EQ(lineOf("PurMobile")->text(), "");
}

TEST_F(PurchaserDetails, aContractWithoutAPurchaserHasNothingToCorrect)
{
    soldHouse();
    openContract();
    const QString before = rows();
    editDetails([](QDialog* window) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
        typeInto(window, "Email", "x@y.z");
    });
    EXPECT_EQ(rows(), before);
}

} // namespace q::test
