#pragma once
// The choice list window (`TChoiceDlg`): the user ticks one entry, or several, of a pick list (suburbs,
// categories, styles, property types, land uses, publications, expense accounts) and the window hands them back as
// one comma list. The entries come from a file of the data root's "text files" folder, read again each time the
// list drops down, or from the caller.
//
//     TChoiceDlg dlg(textFilesFolder, window);
//     dlg.setWindowTitle("Select suburbs");
//     dlg.setLabel("Suburb(s)");
//     dlg.setPickListFile("mysuburbs.txt");
//     dlg.setMultiChoice(true);
//     if (ui::prompts().exec(&dlg) == QDialog::Accepted) use(dlg.ChoiceList());
#include <QComboBox>
#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QToolButton;

namespace q::foundation {

// The drop-down check list: an editable box whose text shows the ticked entries as "[a,b]" and whose list ticks
// entries instead of choosing one. aboutToDrop() is sent before the list opens, so that it can be filled anew.
class CheckListBox : public QComboBox {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);
    void showPopup() override;

Q_SIGNALS:
    void aboutToDrop();
    void entryClicked(int row); // a click, Space or Enter on an entry of the open list

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TChoiceDlg : public QDialog {
    Q_OBJECT
public:
    // textFiles: the folder of the pick lists (the data root's "text files").
    explicit TChoiceDlg(QString textFiles, QWidget* parent = nullptr);

    // `Label1`: the name of the list ("Suburb(s)", "Category(s)", "Style(s)" ...). "Style(s)" also shows the
    // property-type choice.
    void setLabel(const QString& text);
    QString label() const;
    // `PickListFile`: the file in the pick-list folder; empty when the caller puts the entries in.
    void setPickListFile(const QString& file);
    QString pickListFile() const { return pickListFile_; }
    // `MultiChoice`: any number of entries may be ticked; otherwise, as a new window has it, one at a time.
    void setMultiChoice(bool multi) { multiChoice_ = multi; }
    bool multiChoice() const { return multiChoice_; }
    // Entries that the caller puts in itself, with no pick-list file; "Default values" is then hidden.
    void setEntries(const QStringList& entries);
    QStringList entries() const;

    // What a click on an entry of the open list does: ticks it, or unticks it. With one entry at a time, ticking
    // an entry unticks the one ticked before and closes the list.
    void toggle(const QString& entry);
    QStringList ticked() const;
    CheckListBox* choices() const { return choices_; }

    // `ChoiceList`: set by OK, the box's text without its brackets; empty after Cancel.
    QString ChoiceList() const { return choiceList_; }

    // Rows the open list shows at most: 300 pixels at 13 pixels a row.
    static int visibleRows(int entries);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadEntries(); // choicesClickBtn: the entries of the pick list, read again
    void fill(const QStringList& entries);
    void setTicks(const QStringList& tickedEntries);
    void showTicked();
    void chooseType(int item); // RadioGroup1Click
    void openPickList(); // SpeedButton1Click
    QStandardItem* item(const QString& entry) const;

    QString textFiles_;
    QString pickListFile_;
    bool multiChoice_ = false;
    QString choiceList_;
    QLabel* label_;
    CheckListBox* choices_;
    QStandardItemModel* model_;
    QToolButton* defaults_;
    QGroupBox* types_;
};

// The items of a box's text: the text without its brackets, split at its commas. "[a,b]" gives "a" and "b".
QStringList choiceItems(const QString& boxText);
// The text less an opening "[" and a closing "]", where it has them; nothing else is cut.
QString withoutBrackets(const QString& boxText);

// A choice as its callers set it up.
struct ChoiceSetup {
    QString caption; // "Select suburbs"
    QString label; // "Suburb(s)"
    QString pickListFile; // "mysuburbs.txt"
    bool multiChoice = false;
};
// Shows the window and answers the ticked entries as one comma list; nullopt unless it was closed with OK.
std::optional<QString> askChoice(QWidget* parent, const QString& textFiles, const ChoiceSetup& setup);

} // namespace q::foundation
