// The unit boxes: what typing in one writes into the others, and what leaving them stores.
#include "mainwindow/pages/rules/unit_boxes.h"
#include "platform/base/error.h"

#include <gtest/gtest.h>

using namespace q;
using namespace q::mainwindow;

namespace {
using Texts = QList<QPair<QString, QString>>;
}

TEST(UnitBoxes, TypingInOneBoxRewritesItsLinkedBoxes)
{
    struct Case {
        const char* box;
        const char* typed;
        Texts linked;
    };
    const Case cases[] {
        {"hecland", "25", {{"land", "250,000.0000"}, {"acrland", "61.7761"}}},
        {"land", "40,000", {{"hecland", "4.0000"}, {"acrland", "9.8842"}}},
        {"acrland", "2", {{"land", "8,093.7200"}, {"hecland", "0.8094"}}},
        {"housesqm2", "1,250", {{"housesq2", "134.5000"}, {"housesqm1", "1,250"}, {"housesqm3", "1,250"}}},
        {"housesq1", "12", {{"housesqm1", "111.4800"}, {"housesqm2", "111.4800"}, {"housesqm3", "111.4800"}}},
        {"crop2", "10", {{"crop", "4.0469"}}},
        {"fallow", "10", {{"fallow2", "24.7104"}}},
        {"rain2", "24", {{"rain", "600.0000"}}},
        {"rain", "612.5", {{"rain2", "24.5000"}}},
        {"rain", "", {}},
        {"rain", ".5", {{"rain2", "0.0200"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linkedUnitTexts(c.box, c.typed), c.linked) << c.box << " " << c.typed;
    EXPECT_THROW(linkedUnitTexts("rain", "1.2.3"), Error);
    EXPECT_THROW(linkedUnitTexts("rain", "."), Error);
}

TEST(UnitBoxes, OnlyDigitsPointAndBackspaceAreKeys)
{
    for (const char* key : {"0", "9", ".", "\b"})
        EXPECT_TRUE(isUnitKey(key)) << key;
    for (const char* key : {"a", ",", "-", " ", "12"})
        EXPECT_FALSE(isUnitKey(key)) << key;
}

TEST(UnitBoxes, TheFloorAreaIsRoundedToFitItsFiveCharacters)
{
    const QList<QPair<QString, QString>> cases {{"11,148.0000", "11148"}, {"123.4567", "123.5"}, {"1250", "1250"},
        {"12.5000", "12.5"}, {"99999.4", "99999"}, {"0.00004", "0"}};
    for (const auto& [shown, storedText] : cases)
        EXPECT_EQ(floorAreaValue(shown), std::optional<QString>(storedText)) << shown.toStdString();
    EXPECT_EQ(floorAreaValue(""), std::nullopt);
    EXPECT_THROW(floorAreaValue("123,456"), Error);
    EXPECT_THROW(floorAreaValue("99999.6"), Error);
    EXPECT_THROW(floorAreaValue("12a"), Error);

    EXPECT_EQ(landAreaValue("250,000.0000"), std::optional<QString>("250,000.0000")); // as shown
    EXPECT_EQ(landAreaValue(" "), std::nullopt);
    EXPECT_THROW(landAreaValue("about 5 acres"), Error);
}
