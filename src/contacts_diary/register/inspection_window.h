#pragma once
// The activity register window `TinspectionDlg` ("Activity register for - " and the property's address): the
// property's events in one grid, edited in place, with the standard report, "My report" and the chart.
#include "mainwindow/main_context.h"
#include "platform/db/query.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace q::ui {
class DataGrid;
}

namespace q::contacts_diary {

class TinspectionDlg : public QDialog {
    Q_OBJECT
public:
    // FormCreate and FormShow: the events of the property, the representatives of the working branch and the
    // kinds of "Activity types.txt".
    TinspectionDlg(mainwindow::MainContext& c, qint64 propertyId, QWidget* parent = nullptr);
    ~TinspectionDlg() override;

    db::Query& events() { return *events_; }
    ui::DataGrid* grid() const { return grid_; }
    const QStringList& kinds() const { return kinds_; }
    const QStringList& representatives() const { return reps_; }

    // The menu's commands.
    void Save1Click(); // "&Save": the event in edit is stored; a register without events stores nothing
    void SaveExit1Click();
    void Cut1Click(); // "&Add event"
    void Copy1Click(); // "&Delete event", without a question
    void ypesofactivity1Click(); // "&Types of activity": the pick list opened for editing
    void Myreport2Click(); // "&My report" of Edit: the publication opened for editing
    void Chartactivity1Click();
    void Print1Click(); // the standard report
    void Myreport1Click(); // "My report": report.dat and the publication merged with it

    void done(int result) override; // an event still in edit is stored when the window closes

private:
    void loadKinds();
    void loadRepresentatives();

    mainwindow::MainContext& c_;
    // The context of what this window opens (the report preview): owned by this modal window, not blocked by it.
    mainwindow::MainContext own_;
    qint64 propertyId_;
    QString address_; // ADDRESS of a new event
    QString reportLine_;
    std::unique_ptr<db::Query> events_;
    ui::DataGrid* grid_;
    QStringList kinds_;
    QStringList reps_;
};

} // namespace q::contacts_diary
