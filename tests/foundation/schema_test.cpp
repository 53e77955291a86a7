#include "foundation/schema/tables.h"
#include "platform/db/restructure.h"
#include "support/temp_root.h"

#include <gtest/gtest.h>

using namespace q;

TEST(Schema, DeclaresTheSharedTables)
{
    const QList<db::TableDef> shared = foundation::sharedTableDeclarations();
    ASSERT_EQ(shared.size(), 78);
    int fields = 0, indexes = 0;
    for (const auto& t : shared) {
        fields += static_cast<int>(t.fields.size());
        indexes += static_cast<int>(t.indexes.size());
    }
    EXPECT_EQ(fields, 1288);
    EXPECT_EQ(indexes, 154);
    EXPECT_EQ(shared.first().name, "whosawwhat");
    EXPECT_EQ(shared.last().name, "task");
}

TEST(Schema, CheckCreatesEveryTableAndASecondRunChangesNothing)
{
    test::TempRoot root(true, false);
    auto db = root.open();
    int steps = 0;
    foundation::runSchemaCheck(*db, [&](int step) { steps = step; });
    EXPECT_EQ(steps, 78);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM main.sqlite_master WHERE type='table'").toInt(), 76);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM config.sqlite_master WHERE type='table'").toInt(), 2);
    for (const db::TableDef* t : foundation::catalogue().tables()) {
        if (t->alias != "NET") {
            EXPECT_EQ(db::ensureTable(*db, *t), db::TableChange::None) << t->name.toStdString();
        }
    }
}
