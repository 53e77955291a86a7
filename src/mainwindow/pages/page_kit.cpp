#include "mainwindow/pages/page_kit.h"

#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/pick_lists.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"
#include "platform/ui/spelling.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QWheelEvent>

namespace q::mainwindow {

// ---------------------------------------------------------------------------------------------------------------
// TickListBox

void TickListBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

TickListBox::TickListBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setEditable(true);
    lineEdit()->setReadOnly(true);
    setInsertPolicy(QComboBox::NoInsert);
    setModel(new QStandardItemModel(this));
    // Installed after the list's own filter, so it sees the clicks first: a click ticks and keeps the list open.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int) { showTicked(); });
}

void TickListBox::setText(const QString& text)
{
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(0);
}

void TickListBox::setItems(const QStringList& items)
{
    const QString kept = text();
    const QStringList ticked = tickedItems(kept);
    auto* m = static_cast<QStandardItemModel*>(model());
    {
        const QSignalBlocker quiet(this);
        m->clear();
        for (const QString& item : items) {
            auto* row = new QStandardItem(item);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            row->setCheckState(ticked.contains(item) ? Qt::Checked : Qt::Unchecked);
            m->appendRow(row);
        }
        setCurrentIndex(-1);
    }
    setText(kept);
}

void TickListBox::showPopup()
{
    Q_EMIT aboutToDropDown();
    QComboBox::showPopup();
}

void TickListBox::hidePopup()
{
    const QString kept = text();
    QComboBox::hidePopup();
    setText(kept); // closing the list chooses nothing
}

void TickListBox::toggle(int row)
{
    auto* m = static_cast<QStandardItemModel*>(model());
    QStandardItem* item = m->item(row);
    if (!item)
        return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    showTicked();
    Q_EMIT ticked();
}

void TickListBox::showTicked()
{
    auto* m = static_cast<QStandardItemModel*>(model());
    QStringList on;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->item(r)->checkState() == Qt::Checked)
            on.append(m->item(r)->text());
    setText(on.isEmpty() ? QString() : u'[' + on.join(u',') + u']');
}

bool TickListBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex i = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (i.isValid())
            toggle(i.row());
        return true;
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space) {
            toggle(view()->currentIndex().row());
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

namespace pages {

// ---------------------------------------------------------------------------------------------------------------
// Sheet

Sheet::Sheet(const QString& objectName, Commands& commands) : commands_(commands)
{
    setObjectName(objectName);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

ui::Binder& Sheet::on(db::DataSet& dataSet)
{
    ui::Binder*& b = binders_[&dataSet];
    if (!b) {
        b = new ui::Binder(dataSet, this);
        b->setActive(inView_);
    }
    return *b;
}

void Sheet::setBody(const ui::Item& body)
{
    auto* w = new QWidget;
    w->setObjectName(objectName() + QStringLiteral("Body"));
    ui::setLayout(w, body);
    w->layout()->setContentsMargins(14, 12, 14, 12);
    setWidget(w);
}

void Sheet::addGrid(ui::DataGrid* grid, db::DataSet* dataSet, QList<ui::GridColumn> columns)
{
    grids_.append({grid, dataSet, std::move(columns)});
    if (inView_)
        grid->bind(dataSet, grids_.last().columns);
    else
        grid->bind(nullptr, grids_.last().columns);
}

void Sheet::setGridColumns(ui::DataGrid* grid, QList<ui::GridColumn> columns)
{
    for (BoundGrid& g : grids_)
        if (g.grid == grid) {
            g.columns = std::move(columns);
            grid->bind(inView_ ? g.dataSet : nullptr, g.columns);
            return;
        }
}

void Sheet::addCommandButton(QPushButton* button, const QString& handler)
{
    commandButtons_.append({button, handler});
    button->setEnabled(commands_.isConnected(handler));
}

void Sheet::setInView(bool inView)
{
    if (inView_ == inView)
        return;
    inView_ = inView;
    for (ui::Binder* b : std::as_const(binders_))
        b->setActive(inView);
    // A grid out of sight follows nothing, so that a move reads none of its rows.
    for (const BoundGrid& g : std::as_const(grids_))
        g.grid->bind(inView ? g.dataSet : nullptr, g.columns);
    if (inView)
        for (const auto& [button, handler] : std::as_const(commandButtons_))
            button->setEnabled(commands_.isConnected(handler));
}

// ---------------------------------------------------------------------------------------------------------------
// FolderView

FolderView::FolderView(const QString& objectName, QWidget* parent) : QListView(parent), model_(nullptr)
{
    setObjectName(objectName);
    setToolTip(QStringLiteral("Right click to open"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QListView::doubleClicked, this, [this] { openSelected(); });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (selectedFile().isEmpty())
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("FolderMenu"));
        menu.addAction(
            ui::themeIcon(QStringLiteral("document-open")), QStringLiteral("&Open"), this, [this] { openSelected(); });
        menu.exec(viewport()->mapToGlobal(at));
    });
}

void FolderView::setFolder(const QString& folder)
{
    if (folder == folder_ && model_)
        return;
    folder_ = folder;
    if (!model_) {
        model_ = new QFileSystemModel(this);
        model_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
        model_->setReadOnly(true);
        setModel(model_);
    }
    model_->setRootPath(folder);
    setRootIndex(model_->index(folder));
    model_->sort(0, Qt::AscendingOrder);
}

QString FolderView::selectedFile() const
{
    const QModelIndex i = currentIndex();
    return model_ && i.isValid() ? model_->filePath(i) : QString();
}

void FolderView::openSelected()
{
    const QString file = selectedFile();
    if (!file.isEmpty())
        ui::prompts().openDocument(file);
}

// ---------------------------------------------------------------------------------------------------------------
// Kit

Kit::Kit(DetailPages& pages, MainContext& context) : c(context), d(context.data), pages_(pages)
{
}

Sheet* Kit::sheet(const QString& objectName)
{
    auto* s = new Sheet(objectName, c.commands);
    pages_.sheets_.append(s);
    pages_.named_.insert(objectName, s);
    return s;
}

QTabWidget* Kit::tabs(const QString& objectName, const QList<std::pair<QString, QWidget*>>& sheets)
{
    auto* t = new QTabWidget;
    t->setObjectName(objectName);
    t->setDocumentMode(true);
    t->setUsesScrollButtons(true);
    for (const auto& [caption, sheet] : sheets)
        t->addTab(sheet, caption);
    pages_.tabSets_.insert(objectName, t);
    QObject::connect(t, &QTabWidget::currentChanged, &pages_, [this] { pages_.updateView(); });
    return t;
}

QString Kit::register_(QWidget* editor, db::DataSet& ds, const QString& field, const QString& name)
{
    const auto* table = qobject_cast<db::Table*>(&ds);
    const QString tableName = table ? table->def().name : ds.objectName();
    const QString key = upperAscii(tableName + u'.' + field);
    QList<QWidget*>& same = pages_.editors_[key];
    QString n = name;
    if (n.isEmpty()) {
        n = tableName + u'.' + field;
        if (!same.isEmpty())
            n += u'#' + QString::number(same.size() + 1);
    }
    same.append(editor);
    editor->setObjectName(n);
    editor->setProperty("table", tableName);
    editor->setProperty("field", field);
    pages_.named_.insert(n, editor);
    return n;
}

void Kit::dress(QWidget* editor, const Box& box)
{
    if (!box.hint.isEmpty())
        editor->setToolTip(box.hint);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        line = combo->lineEdit();
    if (line && box.max > 0)
        line->setMaxLength(box.max);
    if (box.chars > 0) {
        const int w = editor->fontMetrics().horizontalAdvance(QString(box.chars, u'0')) + 24
            + (qobject_cast<QComboBox*>(editor) ? 24 : 0);
        editor->setFixedWidth(w);
    }
}

QLineEdit* Kit::edit(Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const Box& box)
{
    QLineEdit* e = s->on(ds).text(field, {}, box.upper ? ui::LetterCase::Upper : ui::LetterCase::AsTyped);
    register_(e, ds, field, name);
    dress(e, box);
    return e;
}

QLineEdit* Kit::money(Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const Box& box, int dp)
{
    QLineEdit* e = s->on(ds).money(field, {}, dp);
    register_(e, ds, field, name);
    Box b = box;
    if (b.chars == 0)
        b.chars = 11;
    dress(e, b);
    return e;
}

QLineEdit* Kit::number(Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const Box& box)
{
    QLineEdit* e = s->on(ds).number(field, {});
    register_(e, ds, field, name);
    Box b = box;
    if (b.chars == 0)
        b.chars = 8;
    dress(e, b);
    return e;
}

ui::DateBox* Kit::date(Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const Box& box)
{
    ui::DateBox* e = s->on(ds).date(field, {});
    register_(e, ds, field, name);
    dress(e, box);
    return e;
}

QLineEdit* Kit::time(Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const Box& box)
{
    QLineEdit* e = s->on(ds).time(field, {});
    register_(e, ds, field, name);
    Box b = box;
    if (b.chars == 0)
        b.chars = 7;
    dress(e, b);
    return e;
}

QCheckBox* Kit::tick(Sheet* s, db::DataSet& ds, const QString& field, const QString& caption, const QString& name)
{
    // A flag never set shows unticked, as it reads; it stays unset until a person ticks or unticks it.
    auto* t = new QCheckBox(caption);
    ui::Binder& b = s->on(ds);
    b.custom(field, t, [t](const Value& v) { t->setChecked(v.toBool()); });
    QObject::connect(t, &QCheckBox::clicked, t,
        [&b, t, field](bool on) { ui::guard(t->window(), [&] { b.edited(field, Value(on)); }); });
    register_(t, ds, field, name);
    return t;
}

ui::DropDownBox* Kit::list(
    Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const QStringList& items, const Box& box)
{
    ui::DropDownBox* l
        = s->on(ds).combo(field, {}, items, true, box.upper ? ui::LetterCase::Upper : ui::LetterCase::AsTyped);
    const QString n = register_(l, ds, field, name);
    dress(l, box);
    if (pickListOf(n))
        loadAtDropDown(l);
    return l;
}

ui::DropDownBox* Kit::pickOnly(
    Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const QStringList& items, const Box& box)
{
    ui::DropDownBox* l = s->on(ds).combo(field, {}, items, false);
    register_(l, ds, field, name);
    dress(l, box);
    l->setMaxVisibleItems(std::max<int>(8, static_cast<int>(items.size())));
    return l;
}

QPlainTextEdit* Kit::memo(
    Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const Box& box, bool spellCheck, int lines)
{
    QPlainTextEdit* m = s->on(ds).memo(field, {});
    register_(m, ds, field, name);
    dress(m, box);
    m->setTabChangesFocus(true);
    const int line = m->fontMetrics().lineSpacing();
    m->setMinimumHeight(line * 3 + 12);
    if (lines > 0)
        m->setMaximumHeight(line * lines + 12);
    if (spellCheck)
        this->spellCheck(m);
    return m;
}

void Kit::spellCheck(QWidget* box)
{
    if (pages_.spelling_)
        ui::enableSpellCheckKey(box, *pages_.spelling_);
}

QLabel* Kit::text(
    Sheet* s, db::DataSet& ds, const QString& field, const QString& name, std::function<QString(const Value&)> format)
{
    auto* l = new QLabel;
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(12, u'M')));
    s->on(ds).custom(
        field, l, [l, format = std::move(format)](const Value& v) { l->setText(format ? format(v) : v.toText()); });
    register_(l, ds, field, name);
    return l;
}

QWidget* Kit::choice(Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const QStringList& items)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    QList<QRadioButton*> buttons;
    for (const QString& item : items) {
        auto* r = new QRadioButton(item);
        r->setObjectName(item);
        group->addButton(r);
        row->addWidget(r);
        buttons.append(r);
    }
    row->addStretch(1);
    ui::Binder& b = s->on(ds);
    QObject::connect(group, &QButtonGroup::buttonClicked, box,
        [&b, field, box](QAbstractButton* r) { ui::guard(box->window(), [&] { b.edited(field, Value(r->text())); }); });
    b.custom(field, box, [group, buttons](const Value& v) {
        group->setExclusive(false);
        for (QRadioButton* r : buttons)
            r->setChecked(equalsNoCase(r->text(), v.toText()));
        group->setExclusive(true);
    });
    register_(box, ds, field, name);
    return box;
}

QLineEdit* Kit::unbound(const QString& name, const Box& box, bool amount)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (amount)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dress(e, box);
    pages_.named_.insert(name, e);
    return e;
}

ui::DropDownBox* Kit::unboundList(const QString& name, const Box& box)
{
    auto* l = new ui::DropDownBox;
    l->setObjectName(name);
    l->setEditable(true);
    l->setInsertPolicy(QComboBox::NoInsert);
    dress(l, box);
    pages_.named_.insert(name, l);
    return l;
}

TickListBox* Kit::tickList(const QString& name)
{
    auto* t = new TickListBox;
    t->setObjectName(name);
    pages_.named_.insert(name, t);
    const PickList* pl = pickListOf(name);
    QObject::connect(t, &TickListBox::aboutToDropDown, t, [this, t, pl] {
        QStringList items;
        // A list that cannot be read says so and drops down empty; the categories the box names stay, so that
        // leaving it stores what was stored.
        ui::guard(t->window(), [&] { items = readPickList(c.session.NetDrive, pl->file); });
        t->setItems(items);
        const int row = std::max(1, t->view()->sizeHintForRow(0));
        t->setMaxVisibleItems(std::clamp(static_cast<int>(items.size()), 1, tickListHeight(500) / row));
    });
    return t;
}

QLabel* Kit::label(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    pages_.named_.insert(name, l);
    return l;
}

QLabel* Kit::bell(const QString& name)
{
    QLabel* l = label(name);
    l->setPixmap(ui::themeIcon(QStringLiteral("preferences-desktop-notification-bell")).pixmap(16, 16));
    l->setToolTip(QStringLiteral("A reminder is set"));
    l->setFixedSize(18, 18);
    l->hide();
    return l;
}

QWidget* Kit::pictureFrame(const QString& name, QSize size)
{
    auto* f = new QFrame;
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    // The viewer that goes into it brings its own size and buttons; until then the frame keeps the viewer's room.
    f->setMinimumSize(size);
    f->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pages_.named_.insert(name, f);
    return f;
}

QPushButton* Kit::ownButton(const QString& caption, const QString& name, const QString& hint)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    b->setAutoDefault(false);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pages_.named_.insert(name, b);
    return b;
}

QPushButton* Kit::button(
    const QString& caption, const QString& name, const QString& hint, int tag, const QString& handler)
{
    QPushButton* b = ownButton(caption, name, hint);
    b->setProperty("Tag", tag);
    const QString run = handler.isEmpty() ? name + QStringLiteral("Click") : handler;
    QObject::connect(b, &QPushButton::clicked, b, [this, run, tag] {
        c.commands.runHandler(run, Invocation {nullptr, tag});
    });
    return b;
}

QLineEdit* Kit::addressNumber(Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const Box& box)
{
    auto* e = new QLineEdit;
    ui::Binder& b = s->on(ds);
    b.custom(field, e, [e](const Value& v) {
        const QString t = shownNumber(v.toText());
        if (e->text() != t)
            e->setText(t);
        e->setModified(false);
    });
    QObject::connect(e, &QLineEdit::textEdited, e, [&b, e, field](const QString& typed) {
        const QString t = upperAscii(typed);
        if (t != typed) {
            const int at = e->cursorPosition();
            e->setText(t);
            e->setCursorPosition(at);
        }
        ui::guard(e->window(), [&] { b.edited(field, Value(t)); });
    });
    register_(e, ds, field, name);
    dress(e, box);
    return e;
}

QPushButton* Kit::command(
    Sheet* s, const QString& caption, const QString& name, const QString& handler, int tag, const QString& hint)
{
    QPushButton* b = button(caption, name, hint, tag, handler);
    b->setProperty("handler", handler); // the command it runs, by name
    s->addCommandButton(b, handler);
    return b;
}

QPushButton* Kit::editList(const QString& name, int tag, const QString& caption)
{
    auto* b = new QPushButton(ui::themeIcon(QStringLiteral("document-edit")), caption);
    b->setObjectName(name);
    b->setProperty("Tag", tag);
    b->setAutoDefault(false);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setToolTip(QStringLiteral("Edit this list"));
    QObject::connect(b, &QPushButton::clicked, b, [this, tag] {
        // SpeedButton1Click: the list's file, opened by the shell; a missing file opens nothing.
        QString buyerType;
        if (auto* type = named<QComboBox>(QStringLiteral("DBComboBox25")))
            buyerType = type->currentText();
        const QString relative = editListFile(tag, buyerType);
        if (relative.isEmpty())
            return;
        const QString path = resolvePath(joinPath(c.session.NetDrive, relative));
        if (QFileInfo(path).isFile())
            ui::prompts().openDocument(path);
    });
    pages_.named_.insert(name, b);
    return b;
}

QWidget* Kit::activityNavigator(Sheet* s, const QString& name)
{
    auto* nav = new QWidget;
    nav->setObjectName(name);
    nav->setToolTip(QStringLiteral("Dispaly activity for other properties"));
    auto* row = new QHBoxLayout(nav);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* caption = new QLabel(QStringLiteral("Other properties"));
    caption->setObjectName(name + QStringLiteral("Caption"));
    row->addWidget(caption);
    const auto step = [this, nav](const char* icon, const QString& buttonName, bool forward) {
        auto* b = new QToolButton(nav);
        b->setObjectName(buttonName);
        b->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
        b->setAutoRaise(true);
        b->setToolTip(nav->toolTip());
        QObject::connect(b, &QToolButton::clicked, nav, [this, nav, forward] {
            ui::guard(nav->window(), [&] {
                // ActNavClick: the caption and the correspondence folder follow the property stepped to.
                if (forward)
                    d.propertyTable.next();
                else
                    d.propertyTable.prior();
                pages_.showActivityCaption();
                pages_.showCorrespondenceFolder();
            });
        });
        return b;
    };
    QToolButton* prior = step("go-previous", name + QStringLiteral(".prior"), false);
    QToolButton* next = step("go-next", name + QStringLiteral(".next"), true);
    row->addWidget(prior);
    row->addWidget(next);
    addFill(s, {&d.propertyTable}, [this, prior, next] {
        db::DataSet& p = d.propertyTable;
        const int rows = p.isOpen() ? p.recordCount() : 0;
        const int at = rows ? p.recNo() : -1;
        prior->setEnabled(at > 0);
        next->setEnabled(at >= 0 && at + 1 < rows);
    });
    nav->hide();
    pages_.activityNavigators_.append(nav);
    pages_.named_.insert(name, nav);
    return nav;
}

ui::DataGrid* Kit::grid(Sheet* s, const QString& name, db::DataSet& ds, QList<ui::GridColumn> columns)
{
    auto* g = new ui::DataGrid;
    g->setObjectName(name);
    g->setMinimumHeight(g->verticalHeader()->defaultSectionSize() * 4 + g->horizontalHeader()->sizeHint().height());
    s->addGrid(g, &ds, std::move(columns));
    pages_.named_.insert(name, g);
    return g;
}

void Kit::loadAtDropDown(ui::DropDownBox* box)
{
    QObject::connect(box, &ui::DropDownBox::aboutToDropDown, box, [this, box] {
        const PickList* pl = pickListOf(box->objectName());
        if (!pl)
            return;
        QStringList items;
        ui::guard(box->window(), [&] { items = shownItems(readPickList(c.session.NetDrive, pl->file), pl->sorted); });
        fillList(box, items, pl->rows);
    });
}

void Kit::addFill(Sheet* s, const QList<db::DataSet*>& sources, std::function<void()> run)
{
    pages_.addFill(s, sources, std::move(run));
}

// ---------------------------------------------------------------------------------------------------------------
// Layout helpers

QGridLayout* grid(const QList<QList<ui::Item>>& rows, int spacing)
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(spacing + 2);
    g->setVerticalSpacing(spacing);
    for (int r = 0; r < rows.size(); ++r)
        for (int col = 0; col < rows[r].size(); ++col) {
            const ui::Item& item = rows[r][col];
            if (item.widget())
                g->addWidget(item.widget(), r, col);
            else if (item.layout())
                g->addLayout(item.layout(), r, col);
        }
    return g;
}

QGridLayout* fields(const QList<QList<Labelled>>& rows, bool growLast)
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    int pairs = 0;
    for (int r = 0; r < rows.size(); ++r) {
        pairs = std::max(pairs, static_cast<int>(rows[r].size()));
        for (int p = 0; p < rows[r].size(); ++p) {
            const auto& [text, item] = rows[r][p];
            if (!text.isEmpty()) {
                auto* l = new QLabel(text);
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (QWidget* w = item.widget()) {
                    l->setBuddy(w);
                    if (!w->objectName().isEmpty())
                        l->setObjectName(w->objectName() + QStringLiteral("Label"));
                }
                g->addWidget(l, r, 2 * p, Qt::AlignRight | Qt::AlignVCenter);
            }
            if (item.widget())
                g->addWidget(item.widget(), r, 2 * p + 1);
            else if (item.layout())
                g->addLayout(item.layout(), r, 2 * p + 1);
        }
    }
    if (growLast && pairs > 0)
        g->setColumnStretch(2 * pairs - 1, 1);
    else
        g->setColumnStretch(2 * pairs, 1);
    return g;
}

ui::Item withUnit(QWidget* box, const QString& unit)
{
    auto* l = new QLabel(unit);
    return ui::Row {box, l};
}

QLabel* heading(const QString& text)
{
    return ui::heading(text);
}

} // namespace pages
} // namespace q::mainwindow
