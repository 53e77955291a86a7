// The action plans a new data root starts with.
#include "foundation/agency.h"
#include "foundation/plans/starter_plans.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;

namespace {

QStringList rows(db::Database& db, const QString& sql)
{
    QStringList out;
    db::Statement st = db.prepare(sql);
    while (st.step()) {
        QStringList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c).toText();
        out << row.join(u'|');
    }
    return out;
}

} // namespace

TEST(StarterPlans, ANewDataRootGetsThemAndOneInUseKeepsItsOwn)
{
    QTemporaryDir dir;
    const QString programDir = dir.filePath("program");
    ASSERT_TRUE(QDir().mkpath(joinPath(programDir, "resources")));
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(QUANDREL_SOURCE_DIR "/resources/plans.txt"), foundation::shippedPlansFile(programDir)));
    const foundation::DataRoot root(dir.filePath("root"));

    foundation::prepareDataRoot(root, programDir);
    auto db = foundation::openShared(root);
    EXPECT_EQ(rows(*db, "SELECT NAME FROM cyclename ORDER BY rowid"),
        (QStringList {"APPRAISAL", "LISTING", "UNDER OFFER", "SALE"}));
    const QStringList listing = rows(*db,
        "SELECT CONTACT, ACTION, LETTER, ACTIVITY, EVENTOWNER, SEQUENCE FROM cycle WHERE NAME = 'LISTING' "
        "ORDER BY rowid");
    ASSERT_FALSE(listing.isEmpty());
    EXPECT_EQ(listing.first(), "1 DAY|Mail|thanks.doc|Thank you for listing with us|Listing representative|31/12/1899");

    // The agency's own changes stay when the setup runs again, and a plan it deleted does not come back.
    db->exec("DELETE FROM cyclename WHERE NAME = 'SALE'");
    db->exec("DELETE FROM cycle WHERE NAME = 'SALE'");
    db->exec("UPDATE cycle SET ACTIVITY = 'Our own thanks' WHERE NAME = 'LISTING' AND CONTACT = '1 DAY'");
    db.reset();
    foundation::prepareDataRoot(root, programDir);
    db = foundation::openShared(root);
    EXPECT_EQ(rows(*db, "SELECT count(*) FROM cyclename WHERE NAME = 'SALE'"), QStringList {"0"});
    EXPECT_EQ(rows(*db, "SELECT ACTIVITY FROM cycle WHERE NAME = 'LISTING' AND CONTACT = '1 DAY'"),
        QStringList {"Our own thanks"});
}

TEST(StarterPlans, AFileThatCannotBeReadNamesItsLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("plans.txt");
    const struct {
        QStringList lines;
        const char* says;
    } cases[] = {
        {{"1 DAY | Phone | | Call | Office or Assistant"}, "Line 1"},
        {{"[SALE]", "1 DAY | Phone | Call"}, "Line 2"},
        {{"; a note", "[SALE]", "one DAY | Phone | | Call | Office or Assistant"}, "\"one DAY\""},
    };
    for (const auto& c : cases) {
        writeTextLines(file, c.lines);
        try {
            foundation::readStarterPlans(file);
            ADD_FAILURE() << c.says;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
    }
}
