#pragma once
// The new record window (`TAddrecordDlg`, "New record"): a property and its owner in one step. The main window's
// add commands run it modally (runNewRecord, person_windows.h); the Action wizard shows it without its menu bar,
// fills the address it was given, and at its next stage calls SaveExit itself and frees the window.
#include "contacts_diary/people/new_record.h"
#include "contacts_diary/people/person_windows.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace q::ui {
class DropDownBox;
}

namespace q::contacts_diary {

class OwnerBoxes;

class TAddrecordDlg : public QDialog {
    Q_OBJECT
public:
    // Reads the suburb lists: a list that cannot be read stops the window with its file's error (q::Error).
    TAddrecordDlg(mainwindow::MainContext& c, QWidget* parent);
    ~TAddrecordDlg() override;

    // The Action wizard's use: no menu bar, the address typed there.
    void setMenuBarVisible(bool visible);
    void setAddress(const QString& unit, const QString& number, const QString& street);
    QString unitText() const;
    QString numberText() const;
    QString streetText() const;

    // The three saves. Save keeps the window open for the next record; SaveExit and Duplicate close it. Each
    // shows what refused the save and keeps the window open; they answer whether they saved.
    bool Save();
    bool SaveExit();
    bool Duplicate();
    // "Exit": asks before it closes without saving.
    void Exit1Click();

    // What the window leaves for its caller once closed.
    const Entered& entered() const { return entered_; }
    // The records the last save wrote.
    const QList<SavedRecord>& lastSaved() const { return lastSaved_; }

protected:
    void done(int result) override;

private:
    enum class Command { Save, SaveExit, Duplicate };
    bool save(Command command, int copies);
    NewRecord record(Command command) const;
    void ValidName();
    void clearALL();
    void BitBtn5Click();
    void SelectedFromList(const Value& nameId);
    void suburbExit();
    void editsource();

    mainwindow::MainContext& c_;
    OwnerBoxes* boxes_;
    QMenuBar* menu_;
    QComboBox* type_; // ComboBox1
    QLineEdit *unit_, *number_, *street_, *road_;
    ui::DropDownBox* suburb_;
    QPushButton* clear_; // BitBtn5
    std::optional<qint64> picked_; // existing-person mode
    bool suburbEdited_ = false;
    Entered entered_;
    QList<SavedRecord> lastSaved_;
};

} // namespace q::contacts_diary
