#include "foundation/dialogs/name_parts_dialog.h"
#include "foundation/dialogs/salutation_dialog.h"
#include "platform/ui/scripted_prompts.h"
#include "support/printers.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace q;
using namespace q::foundation;

TEST(NamePartsDialog, TypesInCapitalsAndBuildsTheStoredName)
{
    ui::ScriptedPrompts prompts;
    struct Case {
        const char *given, *middle, *surname, *company;
        std::optional<QString> stored;
    } cases[] = {{"john", "paul", "doe", "", QString("DOE, JOHN PAUL")}, {"", "", "doe", "", QString("DOE")},
        {"john", "", "", "", std::nullopt}, {"john", "", "doe", "acme pty ltd", QString("ACME PTY LTD")}};
    for (const Case& c : cases) {
        prompts.dialogs["TAddRecNameDlg"] = [&](QDialog* d) {
            auto* dlg = static_cast<TAddRecNameDlg*>(d);
            QTest::keyClicks(dlg->givenNameBox(), c.given);
            QTest::keyClicks(dlg->middleBox(), c.middle);
            QTest::keyClicks(dlg->surnameBox(), c.surname);
            QTest::keyClicks(dlg->companyBox(), c.company);
            d->findChild<QPushButton*>("OK")->click();
        };
        EXPECT_EQ(askNameParts(nullptr), c.stored) << c.given << c.surname << c.company;
    }
    prompts.dialogs["TAddRecNameDlg"] = [](QDialog* d) {
        QTest::keyClicks(static_cast<TAddRecNameDlg*>(d)->surnameBox(), "doe");
        d->findChild<QPushButton*>("Cancel")->click();
    };
    EXPECT_EQ(askNameParts(nullptr), std::nullopt);
}

TEST(SalutationDialog, OffersThePairsWithTheFirstSelected)
{
    ui::ScriptedPrompts prompts;
    QStringList shown;
    prompts.dialogs["TDearDlg"] = [&](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("sallist");
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        d->findChild<QPushButton*>("BtnsalOK")->click();
    };
    const auto chosen = chooseSalutation(nullptr, "", "");
    ASSERT_EQ(shown.size(), 5); // a first line without a comma: the company forms only
    EXPECT_TRUE(shown.first().startsWith(" / "));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->salutation, "Directors");

    prompts.dialogs["TDearDlg"] = [](QDialog* d) { d->findChild<QPushButton*>("Btnsalcancel")->click(); };
    EXPECT_EQ(chooseSalutation(nullptr, "DOE, JOHN", "").has_value(), false);
}
