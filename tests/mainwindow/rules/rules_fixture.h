#pragma once
// The main window's data sets over a fresh data root, on 15 June 2026, with every message scripted.
#include "platform/base/clock.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace q::test {

struct RulesFixture : ::testing::Test {
    MainFixture f;
    FixedClock clock {QDateTime(QDate(2026, 6, 15), QTime(10, 0))};
    ui::ScriptedPrompts prompts;

    RulesFixture() { setClock(&clock); }
    ~RulesFixture() override { setClock(nullptr); }

    mainwindow::MainData& d() { return *f.data; }
    db::Table& property() { return f.data->propertyTable; }
    // Opens the window's tables on the rows added so far, on the first property.
    void open() { f.data->openAtStartup(); }
    // One stored value, read past every cursor.
    Value stored(const QString& sql, const QList<Value>& values = {}) { return f.db().scalar(sql, values); }
    QDate day(int y, int m, int d) const { return {y, m, d}; }
};

} // namespace q::test
