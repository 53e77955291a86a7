#include "navigation/search/date_windows.h"

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace q::navigation {

DatePicker::DatePicker(const QString& objectName, QWidget* parent)
    : QWidget(parent), box_(new ui::DateBox), calendar_(new QToolButton)
{
    setObjectName(objectName);
    box_->setObjectName(objectName + QStringLiteral(".text"));
    box_->setMinimumWidth(box_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    box_->installEventFilter(this);
    calendar_->setObjectName(objectName + QStringLiteral(".calendar"));
    calendar_->setIcon(ui::themeIcon(QStringLiteral("view-calendar-day")));
    calendar_->setToolTip(QStringLiteral("Pick a day"));
    calendar_->setAutoRaise(true);
    calendar_->setFocusPolicy(Qt::NoFocus);
    calendar_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(calendar_);
    auto* days = new QCalendarWidget;
    days->setGridVisible(true);
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(days);
    menu->addAction(holder);
    calendar_->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, days, [this, days] {
        QDate shown;
        try {
            shown = date();
        } catch (const Error&) {
        }
        days->setSelectedDate(shown.isValid() ? shown : q::now().date());
    });
    connect(days, &QCalendarWidget::clicked, this, [this, menu](const QDate& day) {
        menu->close();
        pick(day);
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(box_);
    row->addWidget(calendar_);
    setFocusProxy(box_);
}

QDate DatePicker::date() const
{
    return box_->date();
}

void DatePicker::setDate(const QDate& date)
{
    box_->setDate(date);
    box_->setModified(false);
}

void DatePicker::clear()
{
    setDate({});
}

void DatePicker::pick(const QDate& day)
{
    setDate(day);
    Q_EMIT picked();
}

void DatePicker::takeTyped()
{
    if (!box_->isModified())
        return;
    box_->setModified(false);
    // A text that is no date is a pick too: the search names it rather than passing over it.
    if (!box_->isBlank())
        Q_EMIT picked();
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------

DateWindows::DateWindows(ui::FocusRules* focus, QObject* parent) : QObject(parent), focus_(focus)
{
}

QWidget* DateWindows::range(DateKind kind, const QString& lower, const QString& upper)
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (int bound = 0; bound < 2; ++bound) {
        auto* picker = new DatePicker(bound == 0 ? lower : upper);
        pickers_[kind][bound] = picker;
        connect(picker, &DatePicker::picked, this, [this, kind] { picked(kind); });
        // Left for another box of this window; leaving the window for another does not count.
        focus_->onExit(picker->box(), [picker] { picker->takeTyped(); });
        if (bound == 1) {
            auto* to = new QLabel(QStringLiteral("to"));
            to->setAlignment(Qt::AlignCenter);
            row->addWidget(to);
        }
        row->addWidget(picker);
    }
    showSwitches();
    return holder;
}

QComboBox* DateWindows::quickBox(DateKind kind, const QString& name)
{
    auto* quick = new QComboBox;
    quick->setObjectName(name);
    quick->addItems(quickSelections());
    connect(quick, &QComboBox::activated, this,
        [this, kind, quick](int item) { quickSelection(kind, quick->itemText(item)); });
    return quick;
}

DateWindow DateWindows::window(DateKind kind, const QString& label) const
{
    DateWindow w;
    w.on = on_[kind];
    // The dates of a window that takes no part are not read: they may hold anything.
    if (!w.on)
        return w;
    const char* const which[] = {"from", "to"};
    for (int bound = 0; bound < 2; ++bound) {
        QDate d;
        try {
            d = pickers_[kind][bound]->date();
        } catch (const Error&) {
            throw Error(QStringLiteral("%1 (%2): \"%3\" is not a date. Type it as day/month/year, such as "
                                       "31/03/2026, or leave the box empty.")
                            .arg(label, QLatin1String(which[bound]), pickers_[kind][bound]->box()->text().trimmed()));
        }
        (bound == 0 ? w.lower : w.upper) = d;
    }
    return w;
}

void DateWindows::takeTyped()
{
    // The box with the focus is taken last, so that its window is the one that stays on.
    DatePicker* focused = nullptr;
    for (auto& bounds : pickers_)
        for (DatePicker* p : bounds) {
            if (!p)
                continue;
            if (p->box()->hasFocus())
                focused = p;
            else
                p->takeTyped();
        }
    if (focused)
        focused->takeTyped();
}

void DateWindows::picked(DateKind kind)
{
    // A pick makes its window the only one.
    for (int k = 0; k < 3; ++k)
        on_[k] = k == kind;
    showSwitches();
    Q_EMIT periodChosen(QStringLiteral("Period"));
}

void DateWindows::quickSelection(DateKind kind, const QString& selection)
{
    const QuickRange r = quickRange(selection, q::now());
    if (!r.lower.isValid())
        return;
    // A quick selection adds its window to the others.
    on_[kind] = true;
    showSwitches();
    pickers_[kind][0]->setDate(r.lower);
    pickers_[kind][1]->setDate(r.upper);
    if (kind != Appraised)
        Q_EMIT periodChosen(r.periodButton);
}

void DateWindows::showSwitches()
{
    // The dates of a window that takes no part in the search are greyed, so that nobody counts on them.
    for (int k = 0; k < 3; ++k)
        for (DatePicker* p : pickers_[k]) {
            if (!p)
                continue;
            QPalette colours = p->box()->palette();
            colours.setColor(QPalette::Text,
                on_[k] ? p->palette().color(QPalette::Text) : p->palette().color(QPalette::Disabled, QPalette::Text));
            p->box()->setPalette(colours);
            p->box()->setToolTip(on_[k] ? QString()
                                        : QStringLiteral("Not part of the search: pick a day or a quick "
                                                         "selection to search by this date"));
        }
}

} // namespace q::navigation
