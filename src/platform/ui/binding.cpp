#include "platform/ui/binding.h"

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

namespace q::ui {

using db::FieldType;

QString displayText(const db::Column& column, const Value& value)
{
    if (value.isNull())
        return {};
    switch (column.type) {
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("h:mm AP"));
    case FieldType::Currency:
        return value.toMoney().format(QStringLiteral("$"), 0);
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return value.toText();
    }
}

void forceCase(QLineEdit* edit, LetterCase letters)
{
    if (letters == LetterCase::AsTyped)
        return;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, letters](const QString& typed) {
        const QString t = letters == LetterCase::Upper ? upperAscii(typed) : lowerAscii(typed);
        if (t == typed)
            return;
        const int at = edit->cursorPosition();
        edit->setText(t);
        edit->setCursorPosition(at);
    });
}

// ---------------------------------------------------------------------------------------------------------------

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    setMaxLength(10);
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 24);
}

bool DateBox::isBlank() const
{
    return trimBlanks(text()).isEmpty();
}

QDate DateBox::date() const
{
    if (isBlank())
        return {};
    const QDate d = parseDate(text());
    if (!d.isValid())
        throw Error(QStringLiteral("'%1' is not a valid date.").arg(text()));
    return d;
}

void DateBox::setDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// ---------------------------------------------------------------------------------------------------------------

DropDownBox::DropDownBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void DropDownBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DropDownBox::showPopup()
{
    Q_EMIT aboutToDropDown();
    QComboBox::showPopup();
}

// ---------------------------------------------------------------------------------------------------------------

Binder::Binder(db::DataSet& dataSet, QObject* parent) : QObject(parent), ds_(&dataSet)
{
    connect(ds_, &db::DataSet::scrolled, this, &Binder::reload);
    connect(ds_, &db::DataSet::opened, this, &Binder::reload);
    connect(ds_, &db::DataSet::closed, this, &Binder::reload);
    connect(ds_, &db::DataSet::fieldChanged, this, [this](int) {
        if (!writing_)
            reload();
    });
}

namespace {
constexpr const char* binderProperty = "q_binder";
constexpr const char* fieldProperty = "q_boundField";
} // namespace

Binder::~Binder()
{
    for (const Link& l : std::as_const(links_))
        if (l.widget)
            l.widget->setProperty(binderProperty, QVariant());
}

Binder* Binder::of(const QWidget* editor)
{
    return editor ? qobject_cast<Binder*>(editor->property(binderProperty).value<QObject*>()) : nullptr;
}

QString Binder::fieldOf(const QWidget* editor)
{
    return of(editor) ? editor->property(fieldProperty).toString() : QString();
}

Value Binder::current(const QString& field) const
{
    if (!ds_ || !ds_->isOpen() || !ds_->hasField(field))
        return {};
    return ds_->value(field);
}

void Binder::add(const QString& field, QWidget* widget, std::function<void()> load, std::function<void()> store)
{
    widget->setProperty(binderProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    widget->setProperty(fieldProperty, field);
    links_.append({field, widget, std::move(load), std::move(store)});
    if (!active_) {
        staleWhileInactive_ = true;
        return;
    }
    loading_ = true;
    links_.last().load();
    loading_ = false;
}

void Binder::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    if (active_ && std::exchange(staleWhileInactive_, false))
        reload();
}

void Binder::reload()
{
    if (!active_) {
        staleWhileInactive_ = true;
        return;
    }
    // While a person's edit is being written, the editor still shows it and the buffer does not yet: showing the
    // row now would wipe what was typed, so it is shown once the write is done.
    if (writing_) {
        reloadPending_ = true;
        return;
    }
    loading_ = true;
    for (const Link& l : std::as_const(links_))
        if (l.widget)
            l.load();
    loading_ = false;
}

void Binder::flush()
{
    for (const Link& l : std::as_const(links_))
        if (l.widget && l.store)
            l.store();
}

void Binder::write(const QString& field, const Value& value)
{
    if (loading_ || !ds_ || !ds_->isOpen())
        return;
    writing_ = true;
    try {
        ds_->setValue(field, value);
    } catch (...) {
        writing_ = false;
        reloadPending_ = false;
        throw;
    }
    writing_ = false;
    if (std::exchange(reloadPending_, false))
        reload();
    if (onUserChange)
        onUserChange(field);
}

QLineEdit* Binder::text(const QString& field, const QString& objectName, LetterCase letters, const QString& mask)
{
    auto* e = new QLineEdit;
    e->setObjectName(objectName);
    if (!mask.isEmpty())
        e->setInputMask(mask);
    connect(e, &QLineEdit::textEdited, this, [this, e, field, letters](const QString& typed) {
        QString t = typed;
        if (letters != LetterCase::AsTyped) {
            t = letters == LetterCase::Upper ? upperAscii(t) : lowerAscii(t);
            if (t != typed) {
                const int at = e->cursorPosition();
                e->setText(t);
                e->setCursorPosition(at);
            }
        }
        guard(e->window(), [&] { write(field, Value(t)); });
    });
    add(field, e, [this, e, field] {
        // A box that already shows the text is left alone: moving through a list repaints only what changes.
        const QString t = current(field).toText();
        if (e->text() != t)
            e->setText(t);
        e->setModified(false);
    });
    return e;
}

QLineEdit* Binder::password(const QString& field, const QString& objectName)
{
    QLineEdit* e = text(field, objectName);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

DateBox* Binder::date(const QString& field, const QString& objectName)
{
    auto* e = new DateBox;
    e->setObjectName(objectName);
    const auto store = [this, e, field] {
        if (!e->isModified())
            return;
        e->setModified(false);
        guard(e->window(), [&] {
            try {
                const QDate d = e->date();
                write(field, d.isValid() ? Value(d) : Value());
            } catch (const Error&) {
                e->setModified(true);
                QTimer::singleShot(0, e, [e] {
                    e->setFocus();
                    e->selectAll();
                });
                throw;
            }
        });
    };
    connect(e, &QLineEdit::editingFinished, this, store);
    add(
        field, e,
        [this, e, field] {
            const Value v = current(field);
            const QDate d = v.isNull() ? QDate() : v.toDate();
            if (d.isValid() ? e->text() != d.toString(QStringLiteral("dd/MM/yyyy")) : !e->text().isEmpty())
                e->setDate(d);
            e->setModified(false);
        },
        store);
    return e;
}

QLineEdit* Binder::numberBox(const QString& field, const QString& objectName, std::function<QString(const Value&)> show)
{
    auto* e = new QLineEdit;
    e->setObjectName(objectName);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Written when the box is left after an edit, so that a half-typed amount is never refused on the way.
    const auto store = [this, e, field, show] {
        if (!e->isModified())
            return;
        e->setModified(false);
        // A refused text gives way to the value kept, so that the box never shows what was not stored; a stored
        // one is shown as the row shows it ("$ 500,000"), whether or not the write started the row's edit.
        const bool stored = guard(e->window(), [&] { write(field, Value(e->text())); });
        if (stored && !(ds_ && ds_->isOpen() && ds_->hasField(field)))
            return; // nothing to store it in: the box keeps what was typed
        const QString t = show(current(field));
        if (e->text() != t)
            e->setText(t);
    };
    connect(e, &QLineEdit::editingFinished, this, store);
    add(
        field, e,
        [this, e, field, show] {
            const QString t = show(current(field));
            if (e->text() != t)
                e->setText(t);
            e->setModified(false);
        },
        store);
    return e;
}

QLineEdit* Binder::money(const QString& field, const QString& objectName, int decimals)
{
    return numberBox(field, objectName, [decimals](const Value& v) {
        return v.isNull() ? QString() : v.toMoney().format(QStringLiteral("$"), decimals);
    });
}

QLineEdit* Binder::time(const QString& field, const QString& objectName)
{
    QLineEdit* e = numberBox(field, objectName,
        [](const Value& v) { return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("h:mm ap")); });
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    e->setPlaceholderText(QStringLiteral("hh:mm"));
    return e;
}

QLineEdit* Binder::number(const QString& field, const QString& objectName)
{
    return numberBox(field, objectName, [](const Value& v) { return v.toText(); });
}

QCheckBox* Binder::check(const QString& field, const QString& objectName, const QString& caption)
{
    auto* c = new QCheckBox(caption);
    c->setObjectName(objectName);
    connect(c, &QCheckBox::clicked, this,
        [this, c, field](bool on) { guard(c->window(), [&] { write(field, Value(on)); }); });
    add(field, c, [this, c, field] {
        // A field never set reads as false, as everywhere else: the box shows it unticked.
        c->setChecked(current(field).toBool());
    });
    return c;
}

DropDownBox* Binder::combo(
    const QString& field, const QString& objectName, const QStringList& items, bool editable, LetterCase letters)
{
    auto* c = new DropDownBox;
    c->setObjectName(objectName);
    c->setEditable(editable);
    c->addItems(items);
    c->setInsertPolicy(QComboBox::NoInsert);
    connect(c, &QComboBox::activated, this,
        [this, c, field](int) { guard(c->window(), [&] { write(field, Value(c->currentText())); }); });
    if (editable)
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c, field, letters](const QString& typed) {
            QString t = typed;
            if (letters != LetterCase::AsTyped) {
                t = letters == LetterCase::Upper ? upperAscii(t) : lowerAscii(t);
                if (t != typed) {
                    QLineEdit* e = c->lineEdit();
                    const int at = e->cursorPosition();
                    e->setText(t);
                    e->setCursorPosition(at);
                }
            }
            guard(c->window(), [&] { write(field, Value(t)); });
        });
    add(field, c, [this, c, field] {
        const QString t = current(field).toText();
        const int i = c->findText(t, Qt::MatchFixedString);
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(t);
        else
            c->setCurrentIndex(-1);
    });
    return c;
}

QPlainTextEdit* Binder::memo(const QString& field, const QString& objectName)
{
    auto* m = new QPlainTextEdit;
    m->setObjectName(objectName);
    connect(m, &QPlainTextEdit::textChanged, this, [this, m, field] {
        if (loading_)
            return;
        guard(m->window(), [&] { write(field, Value(m->toPlainText())); });
    });
    add(field, m, [this, m, field] {
        // The same text again keeps the caret where it is (the row a first keystroke inserts is shown anew).
        const QString t = current(field).toText();
        if (m->toPlainText() != t)
            m->setPlainText(t);
    });
    return m;
}

void Binder::custom(const QString& field, QWidget* editor, std::function<void(const Value&)> show)
{
    add(field, editor, [this, field, show = std::move(show)] { show(current(field)); });
}

void Binder::edited(const QString& field, const Value& value)
{
    write(field, value);
}

void offerCalendar(DateBox* box)
{
    QAction* open = box->addAction(ui::themeIcon(QStringLiteral("view-calendar-day")), QLineEdit::TrailingPosition);
    open->setObjectName(box->objectName() + QStringLiteral(".calendar"));
    open->setToolTip(QStringLiteral("Pick a day"));
    QObject::connect(open, &QAction::triggered, box, [box] {
        auto* days = new QCalendarWidget(box);
        days->setObjectName(box->objectName() + QStringLiteral(".days"));
        days->setWindowFlags(Qt::Popup);
        days->setAttribute(Qt::WA_DeleteOnClose);
        days->setGridVisible(true);
        QDate shown;
        try {
            shown = box->date();
        } catch (const Error&) {
        }
        days->setSelectedDate(shown.isValid() ? shown : q::today());
        const auto pick = [box, days](const QDate& day) {
            days->close();
            box->setDate(day);
            box->setModified(true);
            box->setFocus();
            Q_EMIT box->editingFinished(); // the bound box writes the day as it writes a typed date
        };
        QObject::connect(days, &QCalendarWidget::clicked, box, pick);
        QObject::connect(days, &QCalendarWidget::activated, box, pick);
        // Under the box, or over it where the screen ends below.
        const QSize size = days->sizeHint();
        QPoint at = box->mapToGlobal(QPoint(0, box->height()));
        if (const QScreen* screen = box->screen()) {
            const QRect free = screen->availableGeometry();
            if (at.y() + size.height() > free.bottom())
                at.setY(box->mapToGlobal(QPoint(0, 0)).y() - size.height());
            at.setX(std::max(free.left(), std::min(at.x(), free.right() - size.width())));
        }
        days->move(at);
        days->show();
    });
}

} // namespace q::ui
