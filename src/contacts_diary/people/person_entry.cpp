// The new contact window (`TNewContactDlg`) and the new buyer window (`TNewbuyerDlg`): one window, since a buyer is
// a contact with needs. The buyer's window adds the pages of purchasing preferences, notes and the properties the
// buyer is interested in; the rest, and what picking a person on file does, they share.
#include "contacts_diary/people/name_entry.h"
#include "contacts_diary/people/people_commands.h"
#include "contacts_diary/people/people_list.h"
#include "contacts_diary/people/person_records.h"
#include "contacts_diary/people/person_windows.h"
#include "contacts_diary/people/tick_list.h"
#include "contacts_diary/people/who_saw_what.h"
#include "foundation/dialogs/choice_dialog.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/display.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace q::contacts_diary {

using mainwindow::MainContext;
using mainwindow::TickListBox;

namespace {

enum class EntryKind { Contact, Buyer };

// What sets the two windows apart.
struct KindOf {
    const char* objectName;
    const char* caption;
    int visiblePeople;
    const char* pictureHint;
    bool requiredInRed; // the labels of the boxes the save check reads
    bool clearResponsibleOnAnother; // "Yes" to adding another empties "Responsible"
};
const KindOf& kindOf(EntryKind kind)
{
    static const KindOf contact {"TNewContactDlg", "New contact", 4, "Click to select or edit", true, true};
    static const KindOf buyer {"TNewbuyerDlg", "New buyer", 6, "Click to select and edit details", false, false};
    return kind == EntryKind::Contact ? contact : buyer;
}

const QStringList PropertyTypes {QStringLiteral("Business"), QStringLiteral("Commercial/Industrial"),
    QStringLiteral("Life Style/Hobby farm"), QStringLiteral("Rural"), QStringLiteral("Residential")};
const QStringList RuralUses {QStringLiteral("Cropping"), QStringLiteral("Grazing"), QStringLiteral("Dairy"),
    QStringLiteral("Horticulture"), QStringLiteral("Viticulture"), QStringLiteral("Mixed Farming"),
    QStringLiteral("Pastoral/Stations"), QStringLiteral("Businesses"), QStringLiteral("Irrigation"),
    QStringLiteral("Grazing/Cropping"), QStringLiteral("Aquaculture"), QStringLiteral("Other")};
const QStringList LifeStyleUses {QStringLiteral("Aquaculture"), QStringLiteral("Businesses"),
    QStringLiteral("Cropping"), QStringLiteral("Dairy"), QStringLiteral("Grazing"), QStringLiteral("Horticulture"),
    QStringLiteral("Irrigation"), QStringLiteral("Mixed Farming"), QStringLiteral("Pastoral/Stations"),
    QStringLiteral("Viticulture"), QStringLiteral("Other")};

// What choosing a wanted type does to the Style and Land use boxes (ComboBox2Change).
struct TypeRule {
    QString styleFile; // under "text files"; empty: the Style list stays empty
    bool known = false; // a type of the table: the boxes' states and texts follow it
    bool styleEnabled = true, useEnabled = true;
    bool clearStyle = false, clearUse = false;
};
TypeRule typeRule(const QString& type)
{
    if (type == QStringLiteral("Rural"))
        return {QStringLiteral("Ruralstyle.txt"), true, false, true, true, true};
    if (type == QStringLiteral("Commercial/Industrial"))
        return {QStringLiteral("Comstyle.txt"), true, true, false, true, true};
    if (type == QStringLiteral("Business"))
        return {QStringLiteral("Busstyle.txt"), true, true, false, true, true};
    if (type == QStringLiteral("Residential") || type.isEmpty())
        return {QStringLiteral("style.txt"), true, true, false, false, true};
    if (type == QStringLiteral("Life Style/Hobby farm"))
        return {QStringLiteral("style.txt"), true, true, true, false, false};
    return {};
}

QLineEdit* textBox(const QString& name, int width = 0)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(200);
    if (width > 0)
        e->setMinimumWidth(width);
    return e;
}

QLabel* sectionHeading(const QString& text)
{
    auto* l = new QLabel(text);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

// A heading with its icon before it.
QWidget* headingRow(const QString& text, const QString& icon, QWidget* after = nullptr)
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 4, 0, 0);
    auto* picture = new QLabel;
    picture->setPixmap(ui::themeIcon(icon).pixmap(16, 16));
    row->addWidget(picture);
    row->addWidget(sectionHeading(text));
    row->addStretch();
    if (after)
        row->addWidget(after);
    return w;
}

class PersonEntryWindow : public QDialog {
public:
    PersonEntryWindow(MainContext& c, EntryKind kind, QWidget* parent);
    ~PersonEntryWindow() override;

    Entered result;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    bool isBuyer() const { return kind_ == EntryKind::Buyer; }
    QMenuBar* menu();
    QWidget* namePage();
    QWidget* preferencesPage();
    QWidget* notesPage();
    QWidget* propertiesPage();
    void FormCreate();

    void SaveExit(int tag);
    void DefaultClick(int tag);
    void SelectedFromList(const Value& nameId);
    void BitBtn5Click();
    void ComboBox2Change();
    void applyType(const QString& type);
    void noteEntered(QPlainTextEdit* memo);
    void reloadPickList(TickListBox* box, const QString& file, bool sorted);
    void clearBoxes(bool responsible);
    PersonDetails details() const;
    BuyerDetails buyerDetails() const;

    MainContext& c_;
    EntryKind kind_;
    NameEntry* names_;
    QLineEdit *careOf_, *address1_, *address2_, *city_, *country_;
    QLineEdit *home_, *work_, *fax_, *mobile_, *email_;
    ui::DropDownBox* suburb_;
    TickListBox* source_;
    QLineEdit *budgetMin_ = nullptr, *budgetMax_ = nullptr;
    TickListBox* suburbs_ = nullptr;
    ui::DropDownBox *type_ = nullptr, *style_ = nullptr, *use_ = nullptr;
    QPlainTextEdit *personalNotes_ = nullptr, *activityNotes_ = nullptr;
    TickList* interest_ = nullptr;
    std::unique_ptr<db::Query> Query1;
    QTabWidget* pages_ = nullptr;

    std::optional<qint64> listed_; // listed-person mode: that person's NAMEID
    // The groups of boxes that show a listed person's rows: when the next person taken lacks such a row, its boxes
    // are cleared rather than saved onto him.
    struct Loaded {
        bool mailing = false, category = false, personal = false, activity = false, needs = false;
    } loaded_;
};

PersonEntryWindow::PersonEntryWindow(MainContext& c, EntryKind kind, QWidget* parent)
    : QDialog(parent), c_(c), kind_(kind)
{
    const KindOf& k = kindOf(kind);
    setObjectName(QString::fromLatin1(k.objectName));
    setWindowTitle(QString::fromLatin1(k.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    names_ = new NameEntry(c, this,
        {.visiblePeople = k.visiblePeople,
            .pictureHint = QString::fromLatin1(k.pictureHint),
            .mailingBlock = true,
            .resetCursorOnEnter = isBuyer(),
            .focusNextAfterFullName = false,
            .representatives = true});
    connect(names_, &NameEntry::personPicked, this,
        [this](const Value& id) { ui::guard(this, [&] { SelectedFromList(id); }); });

    careOf_ = textBox(QStringLiteral("Edit6"), 220);
    address1_ = textBox(QStringLiteral("Edit7"), 220);
    address2_ = textBox(QStringLiteral("Edit9"), 220);
    city_ = textBox(QStringLiteral("Edit19"), 220);
    country_ = textBox(QStringLiteral("Edit18"), 220);
    home_ = textBox(QStringLiteral("Edit11"), 180);
    work_ = textBox(QStringLiteral("Edit12"), 180);
    fax_ = textBox(QStringLiteral("Edit13"), 180);
    mobile_ = textBox(QStringLiteral("Edit14"), 180);
    email_ = textBox(QStringLiteral("Edit15"), 180);
    suburb_ = new ui::DropDownBox;
    suburb_->setObjectName(QStringLiteral("edit8"));
    suburb_->setEditable(true);
    suburb_->setInsertPolicy(QComboBox::NoInsert);
    suburb_->lineEdit()->setMaxLength(200);
    ui::forceCase(suburb_->lineEdit(), ui::LetterCase::Upper);
    source_ = new TickListBox;
    source_->setObjectName(QStringLiteral("source"));
    source_->setProperty("Tag", 0);
    source_->setMinimumContentsLength(20);
    source_->setToolTip(QStringLiteral("The client's categories"));
    connect(source_, &TickListBox::aboutToDropDown, this,
        [this] { reloadPickList(source_, QStringLiteral("source.txt"), true); });
    for (QLineEdit* e : {names_->mailName(), names_->salutation()})
        e->setMinimumWidth(220);
    names_->setContactBoxes({address1_, suburb_, home_, work_, fax_, mobile_, email_});

    auto* box = new QVBoxLayout(this);
    box->setMenuBar(menu());
    if (isBuyer()) {
        pages_ = new QTabWidget;
        pages_->setObjectName(QStringLiteral("PageControl1"));
        pages_->addTab(namePage(), QStringLiteral("Name && Mailing details"));
        pages_->addTab(preferencesPage(), QStringLiteral("Purchasing preferences"));
        pages_->addTab(notesPage(), QStringLiteral("Notes"));
        pages_->addTab(propertiesPage(), QStringLiteral("Properties buyer is interesetd in"));
        box->addWidget(pages_);
    } else {
        box->addWidget(namePage());
    }
    names_->watch(this);
    FormCreate();
}

PersonEntryWindow::~PersonEntryWindow() = default;

QMenuBar* PersonEntryWindow::menu()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* save = file->addAction(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("Save1"));
    save->setShortcut(QKeySequence::Save);
    QAction* saveExit
        = file->addAction(ui::themeIcon(QStringLiteral("document-save-as")), QStringLiteral("Save && exit"));
    saveExit->setObjectName(QStringLiteral("Saveexit1"));
    file->addSeparator();
    QAction* exit = file->addAction(ui::themeIcon(QStringLiteral("application-exit")), QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    QMenu* defaults = bar->addMenu(QStringLiteral("Edit defaults"));
    defaults->setObjectName(QStringLiteral("Editdefaults1"));
    QAction* categories
        = defaults->addAction(ui::themeIcon(QStringLiteral("document-edit")), QStringLiteral("Categories"));
    categories->setObjectName(QStringLiteral("Categories1"));
    QAction* suburbs = defaults->addAction(ui::themeIcon(QStringLiteral("document-edit")), QStringLiteral("Suburbs"));
    suburbs->setObjectName(QStringLiteral("Suburbs1"));
    connect(save, &QAction::triggered, this, [this] { ui::guard(this, [this] { SaveExit(0); }); });
    connect(saveExit, &QAction::triggered, this, [this] { ui::guard(this, [this] { SaveExit(1); }); });
    connect(exit, &QAction::triggered, this, &QDialog::reject); // Exit1Click: nothing is saved
    connect(categories, &QAction::triggered, this, [this] { ui::guard(this, [this] { DefaultClick(0); }); });
    connect(suburbs, &QAction::triggered, this, [this] { ui::guard(this, [this] { DefaultClick(1); }); });
    return bar;
}

QWidget* PersonEntryWindow::namePage()
{
    auto* page = new QWidget;
    page->setObjectName(isBuyer() ? QStringLiteral("TabSheet1") : QStringLiteral("NamePanel"));
    auto* clear = new QPushButton(ui::themeIcon(QStringLiteral("edit-clear-all")), QStringLiteral("Clear all details"));
    clear->setObjectName(QStringLiteral("BitBtn5"));
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    auto* lines = new QGridLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setHorizontalSpacing(8);
    for (int i = 0; i < 4; ++i) {
        names_->fullNameButton(i)->setAutoDefault(false);
        lines->addWidget(names_->fullNameButton(i), i, 0);
        lines->addWidget(names_->line(i), i, 1);
    }
    lines->setColumnStretch(1, 1);

    // The mailing block beside the telephones, labels right-aligned before their boxes.
    const bool red = kindOf(kind_).requiredInRed;
    auto* mailing = new QGridLayout;
    mailing->setContentsMargins(0, 0, 0, 0);
    mailing->setHorizontalSpacing(8);
    const auto put = [&](int row, int column, const QString& label, QWidget* box, bool required) {
        auto* l = new QLabel(label);
        l->setBuddy(box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (required && red)
            l->setStyleSheet(QStringLiteral("QLabel { color: #b00020; font-weight: bold; }"));
        mailing->addWidget(l, row, column * 2);
        mailing->addWidget(box, row, column * 2 + 1);
    };
    put(0, 0, QStringLiteral("Name"), names_->mailName(), false);
    put(1, 0, QStringLiteral("Dear"), names_->salutation(), false);
    put(2, 0, QStringLiteral("C/-"), careOf_, false);
    put(3, 0, QStringLiteral("Address #1"), address1_, true);
    put(4, 0, QStringLiteral("Address #2"), address2_, false);
    put(5, 0, QStringLiteral("Suburb"), suburb_, true);
    put(6, 0, QStringLiteral("State/City"), city_, false);
    put(7, 0, QStringLiteral("Country"), country_, false);
    put(0, 1, QStringLiteral("Home"), home_, true);
    put(1, 1, QStringLiteral("Work"), work_, true);
    put(2, 1, QStringLiteral("Fax"), fax_, true);
    put(3, 1, QStringLiteral("Mobile"), mobile_, true);
    put(4, 1, QStringLiteral("Email"), email_, true);
    mailing->setColumnStretch(1, 3);
    mailing->setColumnStretch(3, 2);

    auto* choices = new QGridLayout;
    choices->setContentsMargins(0, 0, 0, 0);
    auto* categoryLabel = new QLabel(QStringLiteral("Category"));
    categoryLabel->setBuddy(source_);
    auto* repLabel = new QLabel(QStringLiteral("Responsible"));
    repLabel->setBuddy(names_->responsibleRep());
    choices->addWidget(categoryLabel, 0, 0, Qt::AlignRight);
    choices->addWidget(source_, 0, 1);
    choices->addWidget(repLabel, 1, 0, Qt::AlignRight);
    choices->addWidget(names_->responsibleRep(), 1, 1);
    choices->setColumnStretch(1, 1);

    QWidget* list = names_->peopleList();
    auto* left = new QVBoxLayout;
    left->addWidget(headingRow(QStringLiteral("Name"), QStringLiteral("user-identity"), clear));
    left->addLayout(lines);
    left->addWidget(headingRow(QStringLiteral("Mailing"), QStringLiteral("mail-message")));
    left->addLayout(mailing);
    left->addStretch();
    auto* right = new QVBoxLayout;
    if (isBuyer()) {
        right->addWidget(headingRow(QStringLiteral("Matching names"), QStringLiteral("system-search")));
        right->addWidget(list, 1);
        left->insertLayout(left->count() - 1, choices);
    } else {
        right->addWidget(headingRow(QStringLiteral("People on file"), QStringLiteral("system-search")));
        right->addWidget(list, 1);
        right->addLayout(choices);
    }
    auto* row = new QHBoxLayout(page);
    row->addLayout(left, 3);
    row->addSpacing(8);
    row->addLayout(right, 2);

    // Tab runs down the name lines and on through the mailing block; the Full Name buttons come last.
    QList<QWidget*> order;
    for (int i = 0; i < 4; ++i)
        order.append(names_->line(i));
    order.append({names_->mailName(), names_->salutation(), careOf_, address1_, address2_, suburb_, city_, country_,
        home_, work_, fax_, mobile_, email_, source_, names_->responsibleRep(), list, clear});
    for (int i = 0; i < 4; ++i)
        order.append(names_->fullNameButton(i));
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    return page;
}

QWidget* PersonEntryWindow::preferencesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    budgetMin_ = textBox(QStringLiteral("Edit17"));
    budgetMax_ = textBox(QStringLiteral("Edit16"));
    for (QLineEdit* e : {budgetMin_, budgetMax_}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(160);
        e->setToolTip(QStringLiteral("An amount, such as 450000"));
    }
    suburbs_ = new TickListBox;
    suburbs_->setObjectName(QStringLiteral("suburbs"));
    suburbs_->setProperty("Tag", 1);
    suburbs_->setMinimumContentsLength(30);
    connect(suburbs_, &TickListBox::aboutToDropDown, this,
        [this] { reloadPickList(suburbs_, QStringLiteral("mysuburbs.txt"), false); });
    type_ = new ui::DropDownBox;
    type_->setObjectName(QStringLiteral("ComboBox2"));
    type_->setEditable(true);
    type_->setInsertPolicy(QComboBox::NoInsert);
    type_->addItems(PropertyTypes);
    type_->setCurrentIndex(-1);
    connect(type_, &QComboBox::textActivated, this, [this] { ui::guard(this, [this] { ComboBox2Change(); }); });
    connect(
        type_->lineEdit(), &QLineEdit::textEdited, this, [this] { ui::guard(this, [this] { ComboBox2Change(); }); });
    style_ = new ui::DropDownBox;
    style_->setObjectName(QStringLiteral("wanttype"));
    style_->setEditable(true);
    style_->setInsertPolicy(QComboBox::NoInsert);
    use_ = new ui::DropDownBox;
    use_->setObjectName(QStringLiteral("myuse"));
    use_->setEditable(true);
    use_->setInsertPolicy(QComboBox::NoInsert);
    use_->addItems(RuralUses);
    use_->setCurrentIndex(-1);
    for (QComboBox* b :
        {static_cast<QComboBox*>(type_), static_cast<QComboBox*>(style_), static_cast<QComboBox*>(use_)})
        b->setMinimumContentsLength(24);

    ui::Group wants(QStringLiteral("What the buyer is looking for"),
        ui::Form {{QStringLiteral("Budget min"), budgetMin_}, {QStringLiteral("Budget max"), budgetMax_},
            {QStringLiteral("Suburbs"), suburbs_}, {QStringLiteral("Type"), type_}, {QStringLiteral("Style"), style_},
            {QStringLiteral("Land use"), use_}});
    wants.box()->setObjectName(QStringLiteral("GroupBox1"));
    wants.box()->setMaximumWidth(620);
    ui::setLayout(page, ui::Column {wants, ui::Stretch {}});
    return page;
}

QWidget* PersonEntryWindow::notesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    personalNotes_ = new QPlainTextEdit;
    personalNotes_->setObjectName(QStringLiteral("Memo1"));
    activityNotes_ = new QPlainTextEdit;
    activityNotes_->setObjectName(QStringLiteral("Memo3"));
    ui::setLayout(page,
        ui::Column {ui::heading(QStringLiteral("Personal notes")), personalNotes_,
            ui::heading(QStringLiteral("Activity notes")), activityNotes_});
    return page;
}

QWidget* PersonEntryWindow::propertiesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    interest_ = new TickList;
    interest_->setObjectName(QStringLiteral("CheckListBox1"));
    ui::setLayout(page,
        ui::Column {new QLabel(QStringLiteral("Tick the properties that the buyer is interested in")), interest_});
    return page;
}

void PersonEntryWindow::FormCreate()
{
    // Each step stands alone: a pick list that cannot be read leaves its own list empty, not the others.
    ui::guard(this, [this] {
        mainwindow::fillList(
            suburb_, mainwindow::readPickList(c_.session.NetDrive, QStringLiteral("mailSuburbs.TXT")), -1);
        suburb_->setCurrentIndex(-1);
        suburb_->setEditText({});
    });
    if (!isBuyer())
        return;
    // Before any type is chosen, Style offers the residential styles and Land use the rural uses.
    ui::guard(this, [this] {
        const QStringList styles
            = mainwindow::shownItems(mainwindow::readPickList(c_.session.NetDrive, QStringLiteral("style.txt")), true);
        style_->addItems(styles);
        style_->setMaxVisibleItems(std::max(1, static_cast<int>(styles.size())));
        style_->setCurrentIndex(-1);
    });
    names_->onEnter(personalNotes_, [this] { noteEntered(personalNotes_); });
    names_->onEnter(activityNotes_, [this] { noteEntered(activityNotes_); });
    ui::guard(this, [this] {
        // The own agency's unsold properties with a reduction or for auction.
        db::Select st(QStringLiteral("P.ID, P.UNIT, P.NUMBER, P.STREET, P.SUBURB"));
        st.from(QStringLiteral("PROPERTY P, AGENCY A"))
            .where(QStringLiteral("P.ID=A.ID"))
            .where(QStringLiteral("A.AGENTID=0"))
            .where(QStringLiteral("((P.REDUCTION IS NOT NULL) OR (UPPER(P.CLASS) LIKE 'AUCTION'))"))
            .where(QStringLiteral("(P.SALE IS NULL)"))
            .orderBy(QStringLiteral("P.SUBURB, P.STREET,P.NUMBER,P.UNIT"));
        Query1 = std::make_unique<db::Query>(c_.data.db());
        Query1->setObjectName(QStringLiteral("Query1"));
        Query1->progress = c_.lists.progress;
        Query1->setStatement(st);
        Query1->open();
        interest_->ticks()->bind(Query1.get(), propertyRowLine, QStringLiteral("ID"));
    });
}

void PersonEntryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    names_->line(0)->setFocus(); // FormShow
}

void PersonEntryWindow::done(int r)
{
    mainwindow::clearProgress(c_); // FormClose
    QDialog::done(r);
}

void PersonEntryWindow::reloadPickList(TickListBox* box, const QString& file, bool sorted)
{
    QStringList items;
    // A list that cannot be read says so and drops down empty; the ticked entries stay in the box's text.
    ui::guard(this, [&] { items = mainwindow::readPickList(c_.session.NetDrive, file); });
    box->setItems(mainwindow::shownItems(items, sorted));
    const int row = std::max(1, box->view()->sizeHintForRow(0));
    box->setMaxVisibleItems(std::clamp(static_cast<int>(items.size()), 1, mainwindow::tickListHeight(500) / row));
}

void PersonEntryWindow::DefaultClick(int tag)
{
    openPickListFile(c_, tag == 0 ? QStringLiteral("source.txt") : QStringLiteral("mysuburbs.txt"));
}

void PersonEntryWindow::applyType(const QString& type)
{
    const TypeRule rule = typeRule(type);
    const QString keptStyle = rule.clearStyle ? QString() : style_->currentText();
    QString keptUse = rule.clearUse ? QString() : use_->currentText();
    style_->clear();
    if (!rule.styleFile.isEmpty()) {
        const QStringList styles
            = mainwindow::shownItems(mainwindow::readPickList(c_.session.NetDrive, rule.styleFile), true);
        style_->addItems(styles);
        style_->setMaxVisibleItems(std::max(1, static_cast<int>(styles.size())));
    }
    style_->setCurrentIndex(-1);
    style_->setEditText(keptStyle);
    if (rule.known) {
        style_->setEnabled(rule.styleEnabled);
        use_->setEnabled(rule.useEnabled);
    }
    const QString upper = upperAscii(type);
    use_->clear();
    if (upper == QStringLiteral("RURAL"))
        use_->addItems(RuralUses);
    else if (upper == QStringLiteral("LIFE STYLE/HOBBY FARM"))
        use_->addItems(LifeStyleUses);
    if (upper == QStringLiteral("RESIDENTIAL") || upper == QStringLiteral("BUSINESS")
        || upper == QStringLiteral("COMMERCIAL/INDUSTRIAL"))
        keptUse.clear();
    use_->setCurrentIndex(-1);
    use_->setEditText(keptUse);
}

void PersonEntryWindow::ComboBox2Change()
{
    applyType(type_->currentText());
}

void PersonEntryWindow::noteEntered(QPlainTextEdit* memo)
{
    const QString stamp = QLocale().toString(q::now(), QStringLiteral("dddd, MMMM d, yyyy, h:mm ap"));
    const QString old = memo->toPlainText();
    memo->setPlainText(stamp + QStringLiteral("\n") + (old.isEmpty() ? QString() : QStringLiteral("\n") + old));
    QTextCursor at = memo->textCursor();
    at.movePosition(QTextCursor::Start);
    at.movePosition(QTextCursor::NextBlock);
    memo->setTextCursor(at);
}

void PersonEntryWindow::SelectedFromList(const Value& nameId)
{
    const std::optional<PersonOnFile> p = readPerson(c_.data.db(), nameId.toInteger());
    if (!p)
        return;
    if (!mayTakePerson(*p, c_.session)) {
        ui::warn(this,
            QStringLiteral("You can not select nor edit this name because a representative is already responsible for "
                           "this client"));
        return;
    }
    listed_ = p->NAMEID;
    names_->setNames(p->names);
    home_->setText(p->HOME);
    work_->setText(p->WORK);
    fax_->setText(p->FAX);
    mobile_->setText(p->MOBILE);
    email_->setText(p->EMAIL);

    // A group the person has no row for keeps what was typed, but not what another person's row showed.
    if (p->mailing) {
        const PersonOnFile::Mailing& m = *p->mailing;
        names_->mailName()->setText(m.FULLNAMES);
        names_->salutation()->setText(m.DEAR);
        careOf_->setText(m.CAREOF);
        address1_->setText(m.ADDRESS);
        suburb_->setEditText(m.SUBURB);
        city_->setText(m.CITY);
        address2_->setText(m.ADDRESS2);
        country_->setText(m.COUNTRY);
        loaded_.mailing = true;
    } else if (loaded_.mailing) {
        for (QLineEdit* e : {careOf_, address1_, city_, address2_, country_})
            e->clear();
        suburb_->setEditText({});
        names_->rebuildMailNames();
        loaded_.mailing = false;
    }
    if (p->SOURCE) {
        source_->setText(mainwindow::tickListText(*p->SOURCE));
        reloadPickList(source_, QStringLiteral("source.txt"), true);
        loaded_.category = true;
    } else if (loaded_.category) {
        source_->setText({});
        loaded_.category = false;
    }
    if (isBuyer()) {
        if (p->personalNotes) {
            personalNotes_->setPlainText(*p->personalNotes);
            loaded_.personal = true;
        } else if (loaded_.personal) {
            personalNotes_->clear();
            loaded_.personal = false;
        }
        if (p->activityNotes) {
            activityNotes_->setPlainText(*p->activityNotes);
            loaded_.activity = true;
        } else if (loaded_.activity) {
            activityNotes_->clear();
            loaded_.activity = false;
        }
        if (p->buyer) {
            const PersonOnFile::Needs& n = *p->buyer;
            budgetMin_->setText(n.budgetMin);
            budgetMax_->setText(n.budgetMax);
            suburbs_->setText(mainwindow::tickListText(n.suburbs.join(u',')));
            type_->setEditText(n.PROPTYPE);
            ui::guard(this, [&] { applyType(n.PROPTYPE); });
            style_->setEditText(n.STYLE);
            use_->setEditText(n.PROPUSE);
            loaded_.needs = true;
        } else if (loaded_.needs) {
            for (QLineEdit* e : {budgetMin_, budgetMax_})
                e->clear();
            suburbs_->setText({});
            type_->setEditText({});
            style_->setEditText({});
            use_->setEditText({});
            loaded_.needs = false;
        }
    }
    names_->mailName()->setFocus();
}

PersonDetails PersonEntryWindow::details() const
{
    PersonDetails p;
    p.names = names_->names();
    p.FULLNAMES = names_->mailName()->text();
    p.DEAR = names_->salutation()->text();
    p.CAREOF = careOf_->text();
    p.ADDRESS = address1_->text();
    p.ADDRESS2 = address2_->text();
    p.SUBURB = suburb_->currentText();
    p.CITY = city_->text();
    p.COUNTRY = country_->text();
    p.HOME = home_->text();
    p.WORK = work_->text();
    p.FAX = fax_->text();
    p.MOBILE = mobile_->text();
    p.EMAIL = email_->text();
    p.SOURCE = mainwindow::tickListStored(source_->text());
    p.responsible = names_->responsibleRep()->currentText();
    return p;
}

BuyerDetails PersonEntryWindow::buyerDetails() const
{
    BuyerDetails b;
    b.budgetMin = budgetMin_->text();
    b.budgetMax = budgetMax_->text();
    // A suburb is written without the blank that may follow the comma before it.
    for (const QString& suburb : foundation::choiceItems(suburbs_->text()))
        if (const QString name = trimBlanks(suburb); !name.isEmpty())
            b.suburbs.append(name);
    b.STYLE = style_->currentText();
    b.PROPTYPE = type_->currentText();
    b.PROPUSE = use_->currentText();
    b.personalNotes = personalNotes_->toPlainText();
    b.activityNotes = activityNotes_->toPlainText();
    b.interestedIn = interest_->ticks()->tickedInOrder();
    return b;
}

void PersonEntryWindow::SaveExit(int tag)
{
    if (!names_->ValidName())
        return;
    SavedPerson saved;
    {
        ui::BusyCursor busy;
        saved = isBuyer() ? saveBuyer(c_.data.db(), c_.session, details(), buyerDetails(), listed_)
                          : saveContact(c_.data.db(), c_.session, details(), listed_);
    }
    result.saved = true;
    if (saved.created)
        result.EnteredSurname = names_->EnteredSurname();
    names_->refreshPeople();
    if (tag == 1) {
        accept();
        return;
    }
    if (ui::prompts().message(this, QStringLiteral("Contact details have been added, do you wish to add another?"),
            ui::Icon::Question, ui::Answer::Yes | ui::Answer::No, ui::Answer::Yes)
        != ui::Answer::Yes) {
        accept();
        return;
    }
    clearBoxes(kindOf(kind_).clearResponsibleOnAnother);
    if (interest_)
        interest_->ticks()->untickAll();
    if (pages_)
        pages_->setCurrentIndex(0);
    names_->line(0)->setFocus();
}

void PersonEntryWindow::BitBtn5Click()
{
    clearBoxes(false);
    names_->line(0)->setFocus();
}

void PersonEntryWindow::clearBoxes(bool responsible)
{
    listed_.reset();
    loaded_ = {};
    names_->setNames({});
    for (QLineEdit* e : {names_->mailName(), names_->salutation(), careOf_, address1_, address2_, city_, country_,
             home_, work_, fax_, mobile_, email_})
        e->clear();
    suburb_->setEditText({});
    source_->setText({});
    if (responsible)
        names_->responsibleRep()->setEditText({});
    if (!isBuyer())
        return;
    budgetMin_->clear();
    budgetMax_->clear();
    personalNotes_->clear();
    activityNotes_->clear();
    style_->setEditText({});
    use_->setEditText({});
    type_->setEditText({});
    suburbs_->setText({});
}

Entered runEntryWindow(MainContext& c, EntryKind kind)
{
    PersonEntryWindow window(c, kind, c.window);
    centreOverList(c, &window);
    ui::prompts().exec(&window);
    return window.result;
}

} // namespace

Entered runNewBuyer(MainContext& c)
{
    return runEntryWindow(c, EntryKind::Buyer);
}

Entered runNewContact(MainContext& c)
{
    return runEntryWindow(c, EntryKind::Contact);
}

} // namespace q::contacts_diary
