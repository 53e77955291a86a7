// The field preparations the valuer-general and ownership downloads share.
#include "data_exchange/feeds/record_fields.h"

#include <gtest/gtest.h>

namespace q::data_exchange {
namespace {

TEST(RecordFields, TypeLettersStreetsTitlesAndAreas)
{
    EXPECT_EQ(propertyTypeWord(QStringLiteral("H"), false), QStringLiteral("HOUSE"));
    EXPECT_EQ(propertyTypeWord(QStringLiteral("F"), false), QStringLiteral("F"));
    EXPECT_EQ(propertyTypeWord(QStringLiteral("M"), true), QStringLiteral("MARKET GARDEN"));
    EXPECT_EQ(propertyTypeWord(QStringLiteral("HOUSE"), true), QStringLiteral("HOUSE"));

    EXPECT_EQ(correctedStreet(QStringLiteral("MARJORIE AV")), QStringLiteral("MARJORIE AVENUE"));
    EXPECT_EQ(correctedStreet(QStringLiteral("SMITH STREET")), QStringLiteral("SMITH STREET"));

    const VolumeFolio vf = splitVolumeFolio(QStringLiteral("1234/567"));
    EXPECT_EQ(vf.volume, QStringLiteral("1234"));
    EXPECT_EQ(vf.folio, QStringLiteral("567"));
    EXPECT_EQ(splitVolumeFolio(QStringLiteral("567")).volume, QString());
    EXPECT_EQ(splitVolumeFolio(QStringLiteral("567")).folio, QStringLiteral("567"));

    struct Area {
        const char* given;
        bool newProperty;
        const char* fixed;
    };
    for (const Area& a : {Area {"812.5", false, "812.50"}, Area {"812.345", false, "812.34"},
             Area {"812", false, "812"}, Area {"812", true, "812.00"}})
        EXPECT_EQ(fixedLandArea(QString::fromLatin1(a.given), a.newProperty), QString::fromLatin1(a.fixed)) << a.given;
    EXPECT_TRUE(landAreaReplaceable(QStringLiteral("    812.00")));
    EXPECT_TRUE(landAreaReplaceable(QStringLiteral("       812")));
    EXPECT_FALSE(landAreaReplaceable(QStringLiteral("    812.34")));
}

} // namespace
} // namespace q::data_exchange
