#pragma once
// A data root with the main window's data sets over it: the session, MainData, the tag set, the current list
// and the named commands, as the window makes them, without the window.
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/main_context.h"
#include "support/temp_root.h"

#include <QTemporaryDir>

#include <memory>

namespace q::test {

class MainFixture {
public:
    MainFixture();
    ~MainFixture();

    db::Database& db() { return *session.data; }
    // Runs one statement on the shared data.
    void exec(const QString& sql, const QList<Value>& values = {}) { session.data->exec(sql, values); }

    TempRoot root;
    QTemporaryDir program;
    foundation::Session session;
    std::unique_ptr<mainwindow::MainData> data;
    std::unique_ptr<mainwindow::TagSet> tags;
    std::unique_ptr<mainwindow::CurrentList> lists;
    mainwindow::Commands commands;
    mainwindow::ReportPeriod period;
    QWidget* window = nullptr;
    mainwindow::MainContext context();
};

} // namespace q::test
