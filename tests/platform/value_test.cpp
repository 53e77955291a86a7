#include "platform/base/money.h"
#include "platform/base/paths.h"
#include "platform/base/private_folders.h"
#include "platform/base/text.h"
#include "platform/base/value.h"
#include "support/printers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <limits>

using namespace q;

TEST(Money, RoundsHalfToEvenAtFourDecimals)
{
    struct Case {
        double in;
        int64_t units;
    } cases[] = {{0.00005, 0}, {0.00015, 2}, {0.00025, 2}, {1.23455, 12346}, {-0.00015, -2}, {1234567.89, 12345678900}};
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDouble(c.in).units(), c.units) << c.in;
    EXPECT_EQ(Money::whole(5).rounded(0).toString(0), "5");
    EXPECT_EQ(Money::fromDouble(2.5).rounded(0).toString(0), "2");
    EXPECT_EQ(Money::fromDouble(3.5).rounded(0).toString(0), "4");
}

TEST(Money, ParsesAndFormats)
{
    bool ok = false;
    EXPECT_EQ(Money::parse("$1,234.50", &ok), Money::fromUnits(12345000));
    EXPECT_TRUE(ok);
    Money::parse("12x4", &ok); // a letter among the digits is no amount, not 124
    EXPECT_FALSE(ok);
    Money::parse("abc", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Money::fromDouble(1234567.4).format(), "$ 1,234,567");
    EXPECT_EQ(Money::fromDouble(-50).format("$", 2), "-$ 50.00");
}

TEST(Money, RefusesWhatItCannotHold)
{
    bool ok = false;
    EXPECT_EQ(Money::parse("922337203685477.5807", &ok), Money::fromUnits(std::numeric_limits<int64_t>::max()));
    EXPECT_TRUE(ok);
    for (const char* text : {"922337203685477.5808", "9999999999999999", "-9999999999999999", "99999999999999999999"}) {
        EXPECT_EQ(Money::parse(QString::fromLatin1(text), &ok), Money()) << text;
        EXPECT_FALSE(ok) << text;
    }
    EXPECT_EQ(Money::fromDouble(-9.2e14, &ok), Money::whole(-920000000000000));
    EXPECT_TRUE(ok);
    for (double v : {9.99999999999998e29, -9.3e14, std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(Money::fromDouble(v, &ok), Money()) << v;
        EXPECT_FALSE(ok) << v;
    }
}

TEST(Value, NullReadsAsEmptyZeroFalseAndDayZero)
{
    const Value v;
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(v.toText(), "");
    EXPECT_EQ(v.toInteger(), 0);
    EXPECT_FALSE(v.toBool());
    EXPECT_EQ(v.toDate(), QDate(1899, 12, 30));
    EXPECT_NE(Value(""), Value());
}

TEST(Text, CaseChangesTouchAsciiOnly)
{
    EXPECT_EQ(upperAscii("straße é"), "STRAßE é");
    EXPECT_TRUE(equalsNoCase("Smith", "SMITH"));
    EXPECT_FALSE(containsNoCase("anything", ""));
    EXPECT_EQ(fromWindows1252(QByteArray("\x80\xe9", 2)), QString::fromUtf8("€é"));
    EXPECT_EQ(toWindows1252(QString::fromUtf8("€é")), QByteArray("\x80\xe9", 2));
}

TEST(Paths, AnUpperCasedRootIsFoundAgain)
{
    EXPECT_EQ(joinPath("/", "tmp"), "/tmp");
    EXPECT_EQ(joinPath("x:\\root\\", "\\images"), "x:/root/images");
    QTemporaryDir dir;
    const QString root = dir.path() + "/Agency root";
    QDir().mkpath(root + "/data");
    EXPECT_EQ(resolvePath(upperAscii(root) + "\\DATA"), root + "/data");
    // A path not there yet keeps its new tail, on the existing folders as they are spelt on disk.
    EXPECT_EQ(resolvePath(upperAscii(root) + "/NEW"), root + "/NEW");
}

TEST(PrivateFolders, aFolderIsOfItsOwnKindAndOldOnesGo)
{
    const QString letter = q::newPrivateFolder(QStringLiteral("test-documents"));
    const QString report = q::newPrivateFolder(QStringLiteral("test-reports"));
    EXPECT_TRUE(q::isPrivateFolder(letter, QStringLiteral("test-documents")));
    EXPECT_FALSE(q::isPrivateFolder(letter, QStringLiteral("test-reports")));
    EXPECT_FALSE(q::isPrivateFolder(QDir::tempPath(), QStringLiteral("test-documents")));
    EXPECT_EQ(QFileInfo(letter).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    // A folder nothing touched for longer than its kind keeps goes when the next one is made; the other kind's stay.
    const QString next = q::newPrivateFolder(QStringLiteral("test-documents"), -1);
    EXPECT_FALSE(QFileInfo::exists(letter));
    EXPECT_TRUE(QFileInfo::exists(next));
    EXPECT_TRUE(QFileInfo::exists(report));
    QDir(next).removeRecursively();
    QDir(report).removeRecursively();
}
