// The rural land-value calculator: its conversions and valuations without a screen, and the window as the rural
// detail page opens it on the real main window.
#include "platform/base/error.h"
#include "platform/ui/grid.h"
#include "sales/farm/farm_calculator.h"
#include "sales/farm/farm_valuation.h"
#include "sales_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace q::test {

TEST(FarmValuation, LandAreaConvertsAtTheFiguresEachPlaceHasAlwaysUsed)
{
    struct Case {
        const char* landArea;
        std::optional<QString> acres;
    };
    // LAND AREA to the acres box: / 4046.9, whole acres; an empty or "0" area is asked for.
    for (const Case& k : {Case {"48,562.80", "12.00"}, Case {"2,000.00", "0.00"}, Case {"40468.6", "10.00"},
             Case {"", std::nullopt}, Case {"0", std::nullopt}})
        EXPECT_EQ(sales::acresOfLandArea(QString::fromUtf8(k.landArea)), k.acres) << k.landArea;
    // The opening prompt stores acres x 4046.86, the acres box acres x 4046.9 to a whole square metre.
    EXPECT_EQ(sales::landAreaFromPrompt("10"), "40,468.60");
    EXPECT_EQ(sales::landAreaFromPrompt("1,000"), "4,046,860.00");
    EXPECT_EQ(sales::landAreaFromAcresBox("10"), "40,469.00");
    EXPECT_EQ(sales::landAreaFromAcresBox("0.5"), "2,023.00");
    EXPECT_EQ(sales::landSquareMetres(""), 0);

    // A text that is no number is refused, whichever way it comes.
    EXPECT_THROW(sales::landAreaFromAcresBox("ten"), Error);
    EXPECT_THROW(sales::landAreaFromPrompt("12 ac"), Error);
    EXPECT_THROW(sales::acresOfLandArea("about 5 ha"), Error);
}

TEST(FarmValuation, DseRowsValueTheStockAndAddTheImprovements)
{
    std::array<Value, sales::LivestockClasses> head, rates;
    rates.fill(Value(2.5));
    head[0] = 100; // Merino ewes
    rates[0] = 1.0;
    head[5] = 10; // breeding cows
    rates[5] = 10.0;
    rates[1] = 99.0; // a rate without stock counts nothing
    const double dse = sales::totalDse(head, rates);
    EXPECT_DOUBLE_EQ(dse, 200);
    EXPECT_EQ(sales::dseText(1234.5), "1,234.50");

    // Only the improvements with a value count; "Irrigation" is kept in SILOS.
    const Money improvements
        = sales::improvementsTotal({Money::whole(100000), Value(), Money::whole(50000), Money::fromUnits(0)});
    EXPECT_EQ(improvements, Money::whole(150000));
    EXPECT_STREQ(sales::improvements[3].field, "SILOS");
    EXPECT_STREQ(sales::improvements[3].caption, "Irrigation");

    // 10 acres at 4047 square metres each.
    sales::DseRow row = sales::dseRow(50, dse, improvements, 40470);
    EXPECT_EQ(row.value, Money::whole(10000));
    EXPECT_EQ(row.total, Money::whole(160000));
    EXPECT_EQ(row.perAcre, Money::whole(16000));
    EXPECT_EQ(sales::wholeDollars(row.total), "$ 160,000");
    // Without a $DSE the row is its improvements alone.
    row = sales::dseRow(Value(), dse, improvements, 40470);
    EXPECT_EQ(row.value, Money());
    EXPECT_EQ(row.total, Money::whole(150000));

    // The DSE value is what the appraisal leaves over the improvements and land; choosing a row gives it back.
    EXPECT_EQ(sales::dseValue(Money::whole(500000), improvements, Money::whole(200000)), Money::whole(150000));
    EXPECT_EQ(sales::appraisedValue(Money::whole(150000), improvements, Money::whole(200000)), Money::whole(500000));

    EXPECT_EQ(sales::candidateSeries(50), (std::array<qint64, 9> {55, 60, 65, 70, 75, 80, 85, 90, 95}));
    EXPECT_EQ(sales::landTypeTotal(100, 2000), 200000);
}

namespace {

// A rural property (ID 1) with its farm record and appraisal, another property's land type (LTID 7) and
// default rates (ID 0).
struct FarmCalculator : SalesFixture {
    FarmCalculator()
    {
        house(1, "400", "WHEATBELT ROAD", "YORK", 10);
        exec("INSERT INTO farm (ID, DSE) VALUES (1, 12.5)");
        exec("INSERT INTO appras (ID, \"SUGGEST LIST\") VALUES (1, 500000)");
        exec("INSERT INTO landtype (LTID, ID, LANDTYPE, AREA, VALUE, TOTAL) VALUES (7, 2, 'Scrub', 5, 10, 50)");
        exec("INSERT INTO dserate (ID, MEWES, BCOWS) VALUES (0, 1, 10)");
    }
    // Through the main window's record once it is open, as the property pages would write it.
    void landArea(const QString& area)
    {
        if (!w) {
            exec("UPDATE property SET \"LAND AREA\" = ? WHERE ID = 1", {area});
            return;
        }
        data().propertyTable.edit();
        data().propertyTable.setValue("LAND AREA", area);
        data().propertyTable.post();
    }
    QString stored(const char* sql) { return s.data->scalar(QString::fromUtf8(sql)).toText(); }

    // The window opened from the rural page's button on property 1; `run` works in it as a person would.
    void calculator(const std::function<void(sales::TFarmCalcDlg&)>& run)
    {
        if (!w) {
            open();
            showProperties();
        }
        ASSERT_EQ(data().propertyTable.value("ID").toInteger(), 1);
        bool shown = false;
        prompts.dialogs["FarmCalcDlg"] = [&](QDialog* d) {
            shown = true;
            d->show();
            run(*static_cast<sales::TFarmCalcDlg*>(d));
        };
        w->commands().runHandler("BitBtn5Click");
        EXPECT_TRUE(shown);
    }
    static QLineEdit* box(sales::TFarmCalcDlg& f, const char* name)
    {
        QLineEdit* e = f.findChild<QLineEdit*>(QString::fromUtf8(name));
        EXPECT_TRUE(e) << name;
        return e;
    }
    // Types into a box and moves on, as a person would.
    static void type(sales::TFarmCalcDlg& f, const char* name, const QString& text, const char* next = "land2")
    {
        QLineEdit* e = box(f, name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        box(f, next)->setFocus();
    }
    static void pass(sales::TFarmCalcDlg& f, const char* name, const char* next = "DBEdit37")
    {
        box(f, name)->setFocus();
        box(f, next)->setFocus();
    }
};

} // namespace

TEST_F(FarmCalculator, TabbingThroughTheAcresBoxKeepsAFinerArea)
{
    landArea("2,000.00");
    calculator([&](sales::TFarmCalcDlg& f) {
        EXPECT_EQ(box(f, "land2")->text(), "0.00");
        pass(f, "land2");
        EXPECT_EQ(stored("SELECT \"LAND AREA\" FROM property WHERE ID = 1"), "2,000.00");

        type(f, "land2", "10", "DBEdit37");
        EXPECT_EQ(stored("SELECT \"LAND AREA\" FROM property WHERE ID = 1"), "40,469.00");

        // An unreadable area is refused at its box, which shows the area kept.
        type(f, "land2", "ten", "DBEdit37");
        EXPECT_TRUE(prompts.texts().contains("'ten' is not a valid number."));
        EXPECT_EQ(box(f, "land2")->text(), "10");
        EXPECT_EQ(stored("SELECT \"LAND AREA\" FROM property WHERE ID = 1"), "40,469.00");
    });
}

TEST_F(FarmCalculator, OpeningAsksForAMissingAreaAndGivesANewPropertyTheDefaultRates)
{
    // An unreadable area is refused and asked for again.
    prompts.inputs = {QStringLiteral("ten"), QStringLiteral("10")};
    calculator([&](sales::TFarmCalcDlg& f) {
        EXPECT_TRUE(prompts.texts().contains("'ten' is not a valid number."));
        EXPECT_EQ(box(f, "land2")->text(), "10");
        EXPECT_EQ(f.dserate().value("MEWES").toFloat(), 1);
        EXPECT_EQ(f.dserate().value("BCOWS").toFloat(), 10);
        f.Exit();
    });
    EXPECT_EQ(stored("SELECT \"LAND AREA\" FROM property WHERE ID = 1"), "40,468.60");
    EXPECT_EQ(count("SELECT COUNT(*) FROM dse WHERE ID = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM basedse WHERE ID = 1"), 1);
    // Without stock counted the farm keeps the carrying capacity estimated on its rural page.
    EXPECT_EQ(stored("SELECT DSE FROM farm WHERE ID = 1"), "12.5");

    // Cancelling the prompt stores "0.00"; with no area the rows are left as they are.
    landArea("");
    prompts.inputs = {std::nullopt};
    calculator([&](sales::TFarmCalcDlg& f) {
        EXPECT_EQ(box(f, "land2")->text(), "0.00");
        EXPECT_EQ(box(f, "RowTotal1")->text(), "");
    });
    EXPECT_EQ(stored("SELECT \"LAND AREA\" FROM property WHERE ID = 1"), "0.00");
}

TEST_F(FarmCalculator, StockAndCandidatesValueTheLandAndAChosenRowSetsTheAppraisal)
{
    landArea("40,470.00"); // 10 acres at 4047
    calculator([&](sales::TFarmCalcDlg& f) {
        type(f, "MEWES", "100");
        type(f, "BCOWS", "10");
        type(f, "HOUSE_1", "150000");
        EXPECT_EQ(box(f, "RowDse1")->text(), "200.00");
        EXPECT_EQ(stored("SELECT DSE FROM farm WHERE ID = 1"), "200");
        EXPECT_EQ(box(f, "Improvements2")->text(), "$ 150,000");

        // DSE1 typed fills the others in steps of 5; tabbing through it later leaves them as typed.
        type(f, "DBEdit36", "50", "DBEdit37");
        EXPECT_EQ(stored("SELECT DSE2 || ',' || DSE10 FROM basedse WHERE ID = 1"), "55,95");
        EXPECT_EQ(box(f, "RowValue1")->text(), "$ 10,000");
        EXPECT_EQ(box(f, "RowTotal1")->text(), "$ 160,000");
        EXPECT_EQ(box(f, "RowPerAcre1")->text(), "$ 16,000");
        EXPECT_EQ(box(f, "RowValue10")->text(), "$ 19,000");
        type(f, "DBEdit37", "70", "DBEdit38");
        pass(f, "DBEdit36");
        EXPECT_EQ(stored("SELECT DSE2 FROM basedse WHERE ID = 1"), "70");

        // The appraisal less improvements and land.
        EXPECT_EQ(box(f, "DSEValue1")->text(), "$ 350,000");
        f.findChild<QRadioButton*>("RadioGroup1.1")->click();
        EXPECT_EQ(box(f, "DSEValue2")->text(), "$ 10,000");
        EXPECT_EQ(stored("SELECT \"SUGGEST LIST\" FROM appras WHERE ID = 1"), "160000");

        // An unreadable number is refused at its box.
        type(f, "HORSES", "lots");
        EXPECT_EQ(box(f, "HORSES")->text(), "");
        EXPECT_EQ(box(f, "RowDse1")->text(), "200.00");
    });
}

TEST_F(FarmCalculator, LandTypesTakeTheNextKeyAndTheirTotalFollowsAreaAndValue)
{
    landArea("40,470.00");
    calculator([&](sales::TFarmCalcDlg& f) {
        // The key is the highest of every property's plus 1.
        f.DBNavigator1Click();
        EXPECT_EQ(f.landtype().value("LTID").toInteger(), 8);
        f.writeLandType(0, "LANDTYPE", "Arable");
        f.writeLandType(0, "AREA", "100");
        f.writeLandType(0, "VALUE", "2,000");
        EXPECT_EQ(stored("SELECT TOTAL FROM landtype WHERE LTID = 8"), "200000");
        EXPECT_EQ(box(f, "LandValue1")->text(), "$ 200,000");
        // The appraisal is the DSE value shown (500,000 less nothing at opening) plus improvements and land.
        EXPECT_EQ(stored("SELECT \"SUGGEST LIST\" FROM appras WHERE ID = 1"), "700000");
        // A changed area changes the total and the appraisal with it.
        f.writeLandType(0, "AREA", "120");
        EXPECT_EQ(stored("SELECT TOTAL FROM landtype WHERE LTID = 8"), "240000");
        EXPECT_EQ(box(f, "LandValue2")->text(), "$ 240,000");
        EXPECT_EQ(stored("SELECT \"SUGGEST LIST\" FROM appras WHERE ID = 1"), "740000");
        EXPECT_THROW(f.writeLandType(0, "AREA", "12O"), Error);
        EXPECT_EQ(stored("SELECT AREA FROM landtype WHERE LTID = 8"), "120");

        f.DBNavigator1Click();
        EXPECT_EQ(f.landtype().value("LTID").toInteger(), 9);
        EXPECT_EQ(count("SELECT COUNT(*) FROM landtype WHERE ID = 1"), 2);
    });
}

TEST_F(FarmCalculator, LeavingAGridColumnCarriesAChangedLandValueAndWritesNothingOtherwise)
{
    landArea("40,470.00");
    for (const Value& appraised : {Value(500000), Value()}) {
        exec("DELETE FROM landtype WHERE ID = 1");
        exec(
            "INSERT INTO landtype (LTID, ID, LANDTYPE, AREA, VALUE, TOTAL) VALUES (8, 1, 'Arable', 100, 2000, 200000)");
        if (w) { // through the main window's record, which would not see the table written behind it
            data().AppTable.edit();
            data().AppTable.setValue("SUGGEST LIST", appraised);
            data().AppTable.post();
        }
        calculator([&](sales::TFarmCalcDlg& f) {
            ui::DataGrid* grid = f.landTypeGrid();
            const auto moveTo = [grid](int column) { grid->setCurrentIndex(grid->model()->index(0, column)); };
            const qint64 changes = count("SELECT total_changes()");
            for (int column : {0, 1, 2, 3, 0})
                moveTo(column);
            EXPECT_EQ(count("SELECT total_changes()"), changes) << appraised.toText().toStdString();

            // A total that changed without its value being typed (a row written elsewhere) is taken up.
            f.landtype().edit();
            f.landtype().setValue("TOTAL", 230000);
            f.landtype().post();
            moveTo(1);
            EXPECT_EQ(box(f, "LandValue2")->text(), "$ 230,000");
            // The DSE value shown (500,000 less the 200,000 of land; 0 while there is no appraisal) plus the land.
            EXPECT_EQ(
                stored("SELECT \"SUGGEST LIST\" FROM appras WHERE ID = 1"), appraised.isNull() ? "230000" : "530000");
            f.Exit();
        });
    }
}

TEST_F(FarmCalculator, StockTypedIntoABoxNotYetLeftIsCountedInTheFarmsDseOnEitherExit)
{
    landArea("40,470.00");
    // Merino ewes count 1 a head and breeding cows 10 (the default rates); the cows are typed and not left.
    struct Case {
        void (sales::TFarmCalcDlg::*exit)();
        const char* cows;
        const char* dse;
    } cases[] = {{&sales::TFarmCalcDlg::Exit, "5", "150"}, {&sales::TFarmCalcDlg::SaveExit, "7", "170"}};
    for (const Case& k : cases) {
        calculator([&](sales::TFarmCalcDlg& f) {
            type(f, "MEWES", "100");
            QLineEdit* cows = box(f, "BCOWS");
            cows->setFocus();
            cows->selectAll();
            QTest::keyClicks(cows, QString::fromUtf8(k.cows));
            (f.*k.exit)();
        });
        EXPECT_EQ(stored("SELECT BCOWS FROM dse WHERE ID = 1"), QString::fromUtf8(k.cows));
        EXPECT_EQ(stored("SELECT DSE FROM farm WHERE ID = 1"), QString::fromUtf8(k.dse));
    }
}

TEST_F(FarmCalculator, RatesWaitForSaveAndTheTickedBoxMakesThemTheDefaults)
{
    landArea("40,470.00");
    calculator([&](sales::TFarmCalcDlg& f) {
        type(f, "MEWESRATE", "1.5");
        f.Exit();
    });
    EXPECT_EQ(stored("SELECT MEWES FROM dserate WHERE ID = 1"), "1");

    calculator([&](sales::TFarmCalcDlg& f) {
        type(f, "MEWESRATE", "1.5");
        f.findChild<QCheckBox*>("CheckBox11")->click();
        f.SaveExit();
    });
    EXPECT_EQ(stored("SELECT MEWES FROM dserate WHERE ID = 1"), "1.5");
    EXPECT_EQ(stored("SELECT MEWES FROM dserate WHERE ID = 0"), "1.5");
}

} // namespace q::test
