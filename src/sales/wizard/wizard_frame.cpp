#include "sales/wizard/wizard_frame.h"

#include "contacts_diary/people/new_owner_window.h"
#include "contacts_diary/people/new_record_window.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_window.h"
#include "sales/wizard/wizard_rules.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace q::sales {

QList<StageButtons> withAddressStages(const QList<StageButtons>& further)
{
    using namespace buttons;
    //                     skip skip2 mail print back start next  back step
    QList<StageButtons> all {
        {Off, Off, Off, Off, Off, Keep, On}, {Off, Off, Off, Off, On, On, On}, {Off, Off, Off, Off, On, On, On, 2}};
    all.append(further);
    return all;
}

namespace {

// `WizardBackStep` stays from one opening of the wizard to the next within a run of the program.
int& storedBackStep()
{
    static int steps = 0;
    return steps;
}

void apply(QPushButton* button, Button state)
{
    if (state != Button::Keep)
        button->setEnabled(state == Button::On);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const char* icon = nullptr)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    if (icon)
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    return b;
}

QLineEdit* makeEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TActwizDlg::TActwizDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("ActwizDlg"));
    setWindowTitle(QStringLiteral("Action wizard"));
    buildWindow();
}

TActwizDlg::~TActwizDlg()
{
    closeWindows(Closing::Finish);
}

void TActwizDlg::buildWindow()
{
    welcome_ = new QLabel(QStringLiteral("The wizard will step you through a set of basic procedures, produce mail and "
                                         "setup activites in the task scheduler. Press Next to continue ........"),
        this);
    welcome_->setObjectName(QStringLiteral("Welcome"));
    welcome_->setWordWrap(true);
    welcome_->setAlignment(Qt::AlignCenter);
    welcome_->setMaximumWidth(520);

    messagePanel_ = new QFrame(this);
    messagePanel_->setObjectName(QStringLiteral("messagepanel"));
    auto* icon = new QLabel(messagePanel_);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    message_ = new QLabel(messagePanel_);
    message_->setObjectName(QStringLiteral("messagetext"));
    message_->setWordWrap(true);
    message_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui::setLayout(messagePanel_, ui::Row {icon, message_});
    messagePanel_->hide();

    addressPanel_ = new QFrame(this);
    addressPanel_->setObjectName(QStringLiteral("addresspanel"));
    newaddress_ = makeEdit(addressPanel_, "newaddress");
    newaddress_->setMaxLength(80);
    unit_ = makeEdit(addressPanel_, "Edit1");
    number_ = makeEdit(addressPanel_, "Edit2");
    street_ = makeEdit(addressPanel_, "Edit3");
    unit_->setMaximumWidth(90);
    number_->setMaximumWidth(90);
    auto* example = new QLabel(QStringLiteral("( eg. 5/4 SMITH STREET )"), addressPanel_);
    example->setEnabled(false);
    ui::setLayout(addressPanel_,
        ui::Column {ui::heading(QStringLiteral("Address of the property")),
            ui::Form {{QStringLiteral("Address"), ui::Row {newaddress_, example}}, {QStringLiteral("Unit No"), unit_},
                {QStringLiteral("Street No"), number_}, {QStringLiteral("Street name"), street_}}});
    addressPanel_->hide();
    connect(newaddress_, &QLineEdit::textEdited, this, [this] { newaddressChange(); });
    for (QLineEdit* box : {unit_, number_, street_})
        connect(box, &QLineEdit::editingFinished, this, [this] { Addaddress(); });

    planPanel_ = new QFrame(this);
    planPanel_->setObjectName(QStringLiteral("cyclechoice"));
    cycle_ = new QComboBox(planPanel_);
    cycle_->setObjectName(QStringLiteral("cycle"));
    cycle_->setMinimumWidth(260);
    ui::setLayout(planPanel_,
        ui::Column {ui::heading(QStringLiteral("Select an action plan to be applied to this property")),
            ui::Row {cycle_, ui::Stretch {}}});
    planPanel_->hide();

    playArea_ = new QWidget(this);
    playArea_->setObjectName(QStringLiteral("playarea"));
    playLayout_ = new QVBoxLayout(playArea_);
    playLayout_->setContentsMargins(0, 0, 0, 0);

    auto* stages = new QFrame(this);
    stages->setObjectName(QStringLiteral("stages"));
    stages->setFrameShape(QFrame::StyledPanel);
    stages->setMinimumWidth(220);
    auto* stageColumn = new QVBoxLayout(stages);
    for (int i = 1; i <= 16; ++i) {
        auto* label = new QLabel(stages);
        label->setObjectName(QStringLiteral("stage%1").arg(i));
        label->hide();
        stageLabels_.append(label);
        stageColumn->addWidget(label);
    }
    stageColumn->addStretch();

    back_ = makeButton(this, "Btnback", QStringLiteral("Back"), "go-previous");
    start_ = makeButton(this, "Btnstart", QStringLiteral("Start"), "go-first");
    skip_ = makeButton(this, "Btnskip", QStringLiteral("Skip next"));
    skip_->setProperty("Tag", 1);
    next_ = makeButton(this, "Btnnext", QStringLiteral("Next"), "go-next");
    skipTwo_ = makeButton(this, "Btnskipnext", QStringLiteral("Skip next  two"));
    skipTwo_->setProperty("Tag", 2);
    mail_ = makeButton(this, "Btnmail", QStringLiteral("Print mail"), "mail-send");
    print_ = makeButton(this, "Btnprint", QStringLiteral("Print"), "document-print");
    finish_ = makeButton(this, "Btnfin", QStringLiteral("Finish"), "dialog-ok");
    for (QPushButton* b : {back_, start_, skip_, next_, skipTwo_, mail_, print_})
        b->setEnabled(false);
    next_->setDefault(true);

    connect(next_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { pressNext(); }); });
    connect(back_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { pressBack(); }); });
    connect(skip_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { pressSkip(1); }); });
    connect(skipTwo_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { pressSkip(2); }); });
    connect(start_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { pressStart(); }); });
    connect(finish_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { pressFinish(); }); });
    for (QPushButton* b : {mail_, print_})
        connect(b, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { Print_mail(); }); });

    auto* work = new QWidget(this);
    // The stage list keeps its own width; the space a narrow panel leaves is the work area's.
    work->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui::setLayout(work,
        ui::Column {ui::Stretch {}, welcome_, messagePanel_, addressPanel_, playArea_, planPanel_, ui::Stretch {}});
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    ui::setLayout(this,
        ui::Column {ui::Row {work, stages}, line,
            ui::Row {back_, start_, skip_, next_, skipTwo_, ui::Stretch {}, mail_, print_, ui::Spacing {24}, finish_}});
    qobject_cast<QBoxLayout*>(layout())->setStretch(0, 1);
}

QPushButton* TActwizDlg::button(const QString& objectName) const
{
    return findChild<QPushButton*>(objectName, Qt::FindDirectChildrenOnly);
}

void TActwizDlg::Choice(std::unique_ptr<WizardPlay> play)
{
    play_ = std::move(play);
    stage_ = 0;
    next_->setEnabled(play_ != nullptr);
    finish_->setEnabled(true);
    skip_->setEnabled(false);
    skipTwo_->setEnabled(false);
    letterOpen_ = false;
    contractOpen_ = false;
    if (!play_)
        return;
    play_->build(*this);
    play_->enter(*this);
    print_->setEnabled(false);
}

int TActwizDlg::WizardBackStep() const
{
    return storedBackStep();
}

void TActwizDlg::setBackStep(int steps)
{
    storedBackStep() = steps;
}

// --- the stage machine

void TActwizDlg::pressNext()
{
    welcome_->hide();
    if (letterOpen_) {
        closeLetter();
        mail_->setEnabled(false);
    }
    ++stage_;
    runPlay();
}

void TActwizDlg::pressBack()
{
    const int steps = storedBackStep() == 2 || storedBackStep() == 3 ? storedBackStep() : 1;
    closeWindows(Closing::Back);
    hidePanels();
    stage_ -= steps + 1;
    pressNext();
}

void TActwizDlg::pressSkip(int tag)
{
    closeWindows(Closing::Skip);
    hidePanels();
    stage_ += tag == 2 ? 3 : 2;
    runPlay();
}

void TActwizDlg::pressStart()
{
    closeWindows(Closing::Start);
    hidePanels();
    addressPanel_->hide();
    planPanel_->hide();
    cycle_->clear();
    cycle_->addItems(planNames(c_.data.db()));
    stage_ = 0;
    for (QPushButton* b : {skip_, skipTwo_, mail_, back_, next_, print_})
        b->setEnabled(false);
    start_->setEnabled(true);
}

void TActwizDlg::pressFinish()
{
    closeWindows(Closing::Finish);
    c_.tags.clear();
    accept();
}

void TActwizDlg::keyPressEvent(QKeyEvent* event)
{
    // The wizard closes through Finish or its close box only: Escape, which would end the play at any stage, does
    // nothing here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TActwizDlg::reject()
{
    // The close box finishes as Finish does.
    ui::guard(this, [this] {
        closeWindows(Closing::Finish);
        c_.tags.clear();
    });
    QDialog::reject();
}

void TActwizDlg::closeEvent(QCloseEvent* event)
{
    // FormClose: the main window's contact record read again.
    if (c_.data.ActivityTable.isOpen())
        ui::guard(this, [this] { c_.data.ActivityTable.refresh(); });
    QDialog::closeEvent(event);
}

void TActwizDlg::runPlay()
{
    if (!play_)
        return;
    play_->enter(*this);
    print_->setEnabled(false);
    const QList<StageButtons> table = play_->buttons();
    if (stage_ < 1 || stage_ > table.size())
        return;
    const int stage = stage_;
    markStage();
    const StageButtons& b = table[stage - 1];
    setButtons(b);
    if (b.ends) {
        endit();
        play_->run(*this, stage);
        return;
    }
    if (play_->beginsWithAddress()) {
        if (stage == 1)
            addressStage1();
        else if (stage == 2)
            addressStage2();
        else if (stage == 3 && !addressStage3())
            return;
        // The address stage went on by itself (or back).
        if (stage_ != stage)
            return;
        // The stages after the address write to the property found there: without one (a search that found
        // nothing, a new record not saved) the play goes back to the address.
        if (stage >= 3 && currentSubject().propertyId == 0) {
            stayAt(1);
            addressStage1();
            DisplayMessage(NoPropertyMessage);
            return;
        }
    }
    play_->run(*this, stage);
}

void TActwizDlg::markStage()
{
    const QStringList names = play_ ? play_->stages() : QStringList();
    for (int i = 0; i < stageLabels_.size(); ++i) {
        QLabel* label = stageLabels_[i];
        label->setVisible(i < names.size());
        label->setText(names.value(i));
        QFont font = label->font();
        font.setBold(i + 1 == stage_);
        label->setFont(font);
    }
}

void TActwizDlg::setButtons(const StageButtons& b)
{
    apply(skip_, b.skip);
    apply(skipTwo_, b.skipTwo);
    apply(mail_, b.mail);
    apply(print_, b.print);
    apply(back_, b.back);
    apply(start_, b.start);
    apply(next_, b.next);
    if (b.backStep > 0)
        setBackStep(b.backStep);
}

void TActwizDlg::stayAt(int stage)
{
    if (!play_)
        return;
    stage_ = stage;
    markStage();
    setButtons(play_->buttons().value(stage - 1));
}

void TActwizDlg::DisplayMessage(const QString& text)
{
    // The panel's icon stands beside the text in its own column, so the text needs no blanks to clear it.
    message_->setText(text);
    messagePanel_->show();
    messagePanel_->raise();
    messagePanel_->repaint();
}

QString TActwizDlg::shownMessage() const
{
    return messagePanel_->isVisible() || !isVisible() ? message_->text() : QString();
}

void TActwizDlg::endit()
{
    for (QPushButton* b : {print_, skip_, start_, back_, next_, skipTwo_})
        b->setEnabled(false);
    finish_->setEnabled(true);
    DisplayMessage(QStringLiteral("Press finish to exit"));
    finish_->setFocus();
}

// --- panels

void TActwizDlg::addPanel(QWidget* panel)
{
    panel->setParent(playArea_);
    playLayout_->addWidget(panel);
    panel->hide();
    panels_.append(panel);
}

void TActwizDlg::showPanel(QWidget* panel)
{
    panel->show();
}

void TActwizDlg::hidePanel(QWidget* panel)
{
    panel->hide();
}

void TActwizDlg::hidePanels()
{
    for (QWidget* p : panels_)
        p->hide();
    messagePanel_->hide();
}

void TActwizDlg::showPlanChoice(const QStringList& plans)
{
    cycle_->clear();
    cycle_->addItems(plans);
    planPanel_->show();
    cycle_->setFocus();
}

void TActwizDlg::hidePlanChoice()
{
    planPanel_->hide();
}

QString TActwizDlg::chosenPlan() const
{
    return cycle_->currentText().left(50);
}

// --- the property

void TActwizDlg::takeCurrentProperty()
{
    db::Table& p = c_.data.propertyTable;
    const bool on = p.isOpen() && !p.isEmpty();
    wizardAddress_ = on ? wizardAddress(p.value(QStringLiteral("UNIT")).toText(),
                         p.value(QStringLiteral("NUMBER")).toText(), p.value(QStringLiteral("STREET")).toText())
                        : QString();
    correspondenceId_ = on ? p.value(QStringLiteral("ID")).toInteger() : 0;
    const db::Table& n = c_.data.NameTable;
    correspondenceNameId_ = n.isOpen() && !n.isEmpty() ? n.value(QStringLiteral("NAMEID")) : Value();
}

void TActwizDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // FormShow: the boxes and the caption from the current property.
    takeCurrentProperty();
    const db::Table& p = c_.data.propertyTable;
    const bool on = p.isOpen() && !p.isEmpty() && !wizardAddress_.isEmpty();
    unit_->setText(on ? foundation::UnpadNumber(p.value(QStringLiteral("UNIT")).toText()) : QString());
    number_->setText(on ? foundation::UnpadNumber(p.value(QStringLiteral("NUMBER")).toText()) : QString());
    street_->setText(on ? upperAscii(p.value(QStringLiteral("STREET")).toText()) : QString());
    setdefaults();
    stage_ = 0;
}

void TActwizDlg::setdefaults()
{
    contractOpen_ = false;
    letterOpen_ = false;
    QString caption = windowTitle();
    const qsizetype dash = caption.indexOf(u'-');
    caption = dash < 0 ? caption + QStringLiteral(" -") : caption.left(dash + 1);
    setWindowTitle(caption + u' ' + wizardAddress_);
}

} // namespace q::sales
