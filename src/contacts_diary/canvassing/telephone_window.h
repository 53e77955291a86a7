#pragma once
// The canvassing window `TTelephoneDlg` ("Telephone canvassing"): the phone list, the owner of the row under the
// cursor with the property's activity notes, the library of call scripts, and what a call leads to: its outcome
// in the owner's call log, an appointment, a letter to this owner or to the whole list, and the printed list.
#include "mainwindow/main_context.h"
#include "platform/db/table.h"

#include <QDialog>

#include <memory>
#include <optional>

class QPlainTextEdit;

namespace q::ui {
class Binder;
class DataGrid;
class SpellChecker;
} // namespace q::ui

namespace q::contacts_diary {

enum class CallResponse;

class TTelephoneDlg : public QDialog {
    Q_OBJECT
public:
    // The phone list is the main window's property list (`QueryProperty`), which the window's grid moves.
    TTelephoneDlg(mainwindow::MainContext& c, QWidget* parent = nullptr);
    ~TTelephoneDlg() override;

    db::Table& scripts() { return *scripts_; }
    ui::DataGrid* grid() const { return grid_; }

    void Print1Click();
    void Newscript1Click(); // a new script, its key the next free one, with the focus in its statement
    void Deletescript1Click(); // at once, without a question
    void Thisperson1Click(); // a letter to the owner under the cursor, filed for that client
    void Entirelist1Click(); // a letter to every owner of the list that may be mailed
    void Createappointment1Click();
    void logResponse(CallResponse response);

    void done(int result) override; // a script or note still being typed is saved

private:
    void letter(bool wholeList);
    void saveEdits();
    std::optional<qint64> currentProperty() const;

    mainwindow::MainContext& c_;
    mainwindow::MainContext own_;
    std::unique_ptr<db::Table> scripts_, name_, mail_, notes_;
    std::unique_ptr<ui::Binder> scriptFields_, nameFields_, mailFields_, noteFields_;
    std::unique_ptr<ui::SpellChecker> spelling_;
    QPlainTextEdit* script_;
    ui::DataGrid* grid_;
};

} // namespace q::contacts_diary
