#pragma once
// The Action wizard's frame (`TActwizDlg`, "Action wizard"): what the four plays share. A play is a numbered list
// of stages; the frame keeps the stage counter behind Next, Back, Skip next, Skip next two, Start and Finish, marks
// the stage in the stage list, sets each stage's buttons from the play's table, runs the address stages of the plays
// that begin with an address, shows and closes the play windows (new record, new owner, contract, settlement page),
// and merges a stage's letter and closes it again when the user moves on.
//
// A play (WizardPlay) says what it is and does each stage's own work; it reaches the records through the frame's
// context and the frame's services below. Each play lives in a file of its own and is made by its function of
// plays.h.
#include "documents/merge_files.h"
#include "platform/base/value.h"
#include "platform/office/merge.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace q::mainwindow {
struct MainContext;
}
namespace q::contacts_diary {
class TAddrecordDlg;
class TNewOwnerDlg;
struct PlanProtocol;
} // namespace q::contacts_diary

namespace q::sales {

class TActwizDlg;
class TContractDlg;

// What a stage does to a button.
enum class Button : char { Keep, Off, On };

// The buttons of one stage, as the plays' tables give them. Print is off at the start of every stage unless the
// stage turns it on; backStep 0 keeps the back step the stage before set.
struct StageButtons {
    Button skip = Button::Keep; // Btnskip "Skip next"
    Button skipTwo = Button::Keep; // Btnskipnext "Skip next  two"
    Button mail = Button::Keep; // Btnmail "Print mail"
    Button print = Button::Off; // Btnprint "Print"
    Button back = Button::Keep; // Btnback
    Button start = Button::Keep; // Btnstart
    Button next = Button::Keep; // Btnnext
    int backStep = 0; // WizardBackStep: how many stages Back goes back (1, 2 or 3)
    bool ends = false; // the "Finished" stage: endit
};

// The short names the plays' button tables are written with.
namespace buttons {
inline constexpr Button Off = Button::Off, On = Button::On, Keep = Button::Keep;
}

// A button table of a play that begins with the address stages: the find and add stages, and the play's first
// stage of its own (from which Back goes two stages back), followed by the play's further stages.
QList<StageButtons> withAddressStages(const QList<StageButtons>& further);

// One play of the wizard.
class WizardPlay {
public:
    virtual ~WizardPlay() = default;

    // The caption the panels give the window: "Sales wizard - " (the property's address follows).
    virtual QString title() const = 0;
    // The stage list, stage 1 first; the last one is "Finished".
    virtual QStringList stages() const = 0;
    // The buttons of each stage, stage 1 first, as many as stages(). The frame sets them before the stage's work;
    // the work may change them further (a stage that finds nothing to mail).
    virtual QList<StageButtons> buttons() const = 0;
    // Stages 1 and 2 are the frame's address stages, and stage 3 first saves a record entered in the new record
    // window (the appraisal, listing and sale plays).
    virtual bool beginsWithAddress() const { return true; }

    // Builds the play's panels into the frame (frame.addPanel), once, when the play is chosen.
    virtual void build(TActwizDlg& frame) { (void)frame; }
    // Every entry to the play: at stage 0 when chosen, and before each stage (the settlement play checks the
    // address engine there).
    virtual void enter(TActwizDlg& frame) { (void)frame; }
    // The stage's own work, after the frame marked it, set its buttons and ran its address work. A stage that
    // needs nothing of the user ends with frame.pressNext().
    virtual void run(TActwizDlg& frame, int stage) = 0;
};

// What the frame shows when a stage after the address finds no property to work on.
inline const QString NoPropertyMessage = QStringLiteral("You must select a property first");

// What the new owner window left when the frame saved it.
struct NewOwnerSaved {
    bool ApplySalePlan = false; // the sale settled: apply protocol's NewPlanName ("SALE")
    qint64 ClientNameId = 0;
    qint64 ClientPropertyId = 0;
    QString NewPlanName, OldPlanName;
};

// A stage's letter: its data file, written as "merge.dat" in the program folder before the merge.
struct WizardLetter {
    QString templateName; // in the data root's "letters" folder: "app1.doc"
    office::MergeKind kind = office::MergeKind::Letters; // "Nil"; Catalogue is "Table"
    documents::DataFile data;
    bool twins = true; // the ".txt" copy and the ".csv" twin (the settlement letters have none)
    // On printing: file the letter for this client and log the contact; or log every merged record (a list).
    bool FileForClient = false;
    bool LogForList = false;
    QList<documents::MergeSubject> merged;
};

class TActwizDlg : public QDialog {
    Q_OBJECT
public:
    TActwizDlg(mainwindow::MainContext& c, QWidget* parent);
    ~TActwizDlg() override;

    mainwindow::MainContext& context() const { return c_; }

    // `Choice`: the play to run (null: none, only Finish works); stage 0, Next and Finish enabled, the play's
    // entry at stage 0. The frame owns the play.
    void Choice(std::unique_ptr<WizardPlay> play);
    WizardPlay* play() const { return play_.get(); }

    // --- the stage machine
    int WizardStage() const { return stage_; }
    int WizardBackStep() const;
    void setBackStep(int steps);
    // The buttons, as a person presses them (a stage that needs no input presses Next itself; the sale play
    // presses Skip next to leave out a stage).
    void pressNext(); // BtnnextClick
    void pressBack(); // BtnbackClick
    void pressSkip(int tag); // BtnskipClick: Tag 1 "Skip next", Tag 2 "Skip next two"
    void pressStart(); // BtnstartClick
    void pressFinish(); // BtnfinClick
    void setButtons(const StageButtons& buttons);
    QPushButton* button(const QString& objectName) const;
    // A stage that cannot go on for a reason the user can mend (a save refused, an address without its blank):
    // the counter back to `stage`, marked, with that stage's buttons; the play windows stay open as they are, so
    // what the user typed stays and Next tries again.
    void stayAt(int stage);

    // `DisplayMessage`: the message panel in front with the text.
    void DisplayMessage(const QString& text);
    QString shownMessage() const;
    // `endit`: only Finish is left, with "Press finish to exit".
    void endit();

    // --- panels
    // The area the play's panels stand in; addPanel takes one in (hidden). showPanel shows it (the others of the
    // play stay as they are); hidePanels hides the play's panels and the message panel, as Back, Skip and Start do.
    QWidget* playArea() const { return playArea_; }
    void addPanel(QWidget* panel);
    void showPanel(QWidget* panel);
    void hidePanel(QWidget* panel);
    void hidePanels();
    // The plan choice "Select an action plan to be applied to this property" (`cyclechoice`, combo `cycle`).
    void showPlanChoice(const QStringList& plans);
    void hidePlanChoice();
    QString chosenPlan() const;

    // --- the property
    // `WizardAddress`: "3/12 Smith Street" as the property stores it ("5/12 SMITH STREET"), empty without a number.
    QString WizardAddress() const { return wizardAddress_; }
    // The property the letters are filed for (`CorrespondenceId`, `CorrespondenceNameId`): the current property
    // when the window opened, after the address search, and after a new record was saved.
    qint64 correspondenceId() const { return correspondenceId_; }
    Value correspondenceNameId() const { return correspondenceNameId_; }
    // Takes the main window's current property as the correspondence target and rebuilds WizardAddress.
    void takeCurrentProperty();

    // --- play windows (modeless, placed relative to the wizard, owned by it)
    contacts_diary::TNewOwnerDlg* showNewOwner(const QDate& settlement);
    contacts_diary::TNewOwnerDlg* newOwner() const;
    // SaveExit of the new owner window; on success the window is freed and the main window's owner, mailing and
    // property rows read again. Nothing when the save was refused (the window stays open).
    std::optional<NewOwnerSaved> saveNewOwner();
    void closeNewOwner(); // Exit1Click and freed
    // The contract window of the sale play; one at a time: a second call shows the one there is.
    TContractDlg* showContract();
    TContractDlg* contract() const;
    void hideContract(); // closed (hidden), kept
    void freeContract();
    // The settlement page of the settlement play (made by the play, owned by the application): placed, shown
    // and kept until the play or a button closes it.
    void showSettlementPage(QDialog* page);
    QDialog* settlementPage() const;
    void closeSettlementPage();
    contacts_diary::TAddrecordDlg* newRecord() const;
    bool AddressRecordOpen() const { return newRecord() != nullptr; }
    bool NewOwnerOpen() const { return newOwner() != nullptr; }
    bool ContractOpen() const { return contractOpen_; }
    bool SettlementPageOpen() const { return settlementPage() != nullptr; }

    // --- the stage's letter
    // The "merge.dat" records (StandardMergeRecord) of the subjects, after the column line.
    documents::DataFile mergeRecords(const QList<documents::MergeSubject>& subjects);
    // The main window's current property with its owner.
    documents::MergeSubject currentSubject() const;
    // `makemail`: writes the letter's data file as "merge.dat" (and its twins), merges it with the template and
    // shows it; the letter stays open until it is printed or the user moves on.
    void makemail(const WizardLetter& letter);
    bool WizardLetterOpen() const { return letterOpen_; }
    // Closes the wizard's letter only (the user's other documents stay), unsaved.
    void closeLetter();
    // `Print_mail`: prints the wizard's letter through its window's own "Print" command, as a person would there.
    void Print_mail();

    // --- the address stages' boxes (newaddress, Edit1 unit, Edit2 number, Edit3 street)
    QLineEdit* newaddress() const { return newaddress_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    enum class Closing { Next, Back, Skip, Start, Finish };
    void buildWindow();
    void runPlay();
    void markStage();
    void closeWindows(Closing by);
    void setdefaults();
    void addressStage1();
    void addressStage2();
    bool addressStage3();
    void findaddress(const QString& typed);
    void newaddressChange();
    void Addaddress();
    void place(QWidget* window, int down, int right, int height = 0);

    mainwindow::MainContext& c_;
    std::unique_ptr<WizardPlay> play_;
    int stage_ = 0;
    bool shownOnce_ = false;
    QString wizardAddress_, AddressAtStart_;
    qint64 correspondenceId_ = 0;
    Value correspondenceNameId_;

    QList<QLabel*> stageLabels_;
    QLabel* welcome_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* messagePanel_ = nullptr;
    QWidget* addressPanel_ = nullptr;
    QLineEdit *newaddress_ = nullptr, *unit_ = nullptr, *number_ = nullptr, *street_ = nullptr;
    QWidget* planPanel_ = nullptr;
    QComboBox* cycle_ = nullptr;
    QWidget* playArea_ = nullptr;
    QVBoxLayout* playLayout_ = nullptr;
    QList<QWidget*> panels_;
    QPushButton *back_ = nullptr, *start_ = nullptr, *skip_ = nullptr, *next_ = nullptr, *skipTwo_ = nullptr,
                *mail_ = nullptr, *print_ = nullptr, *finish_ = nullptr;

    QPointer<contacts_diary::TAddrecordDlg> newRecord_;
    QPointer<contacts_diary::TNewOwnerDlg> newOwner_;
    QPointer<TContractDlg> contract_;
    bool contractOpen_ = false;
    QPointer<QDialog> settlementPage_;
    QPointer<QWidget> letter_;
    bool letterOpen_ = false;
};

} // namespace q::sales
