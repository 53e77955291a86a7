#include "platform/ui/focus.h"

#include "platform/ui/prompts.h"

#include <QApplication>
#include <QWidget>

namespace q::ui {

FocusRules::FocusRules(QWidget* window) : QObject(window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusRules::focusChanged);
}

void FocusRules::onEnter(QWidget* control, std::function<void()> rule)
{
    enter_.insert(control, rule);
    connect(control, &QObject::destroyed, this, [this, control] { enter_.remove(control); });
}

void FocusRules::onExit(QWidget* control, std::function<void()> rule)
{
    exit_.insert(control, rule);
    connect(control, &QObject::destroyed, this, [this, control] { exit_.remove(control); });
}

void FocusRules::leaveCurrent()
{
    if (!window_)
        return;
    // The window's focus widget is kept while another window or a menu is active.
    QWidget* current = window_->focusWidget();
    if (!current || current->window() != window_)
        return;
    if (QWidget* control = registered(current, exit_)) {
        const auto rule = exit_.value(control);
        guard(window_, rule);
    }
}

QWidget* FocusRules::registered(QWidget* w, const QHash<QWidget*, std::function<void()>>& rules) const
{
    // A control's inner editor (the line edit of a combo box) counts as the control.
    for (; w && w != window_; w = w->parentWidget())
        if (rules.contains(w))
            return w;
    return nullptr;
}

void FocusRules::focusChanged(QWidget* old, QWidget* now)
{
    if (!window_ || !old || !now || QApplication::activePopupWidget())
        return;
    if (old->window() != window_ || now->window() != window_)
        return;
    QWidget* left = registered(old, exit_);
    QWidget* entered = registered(now, enter_);
    if (left && left == registered(now, exit_))
        left = nullptr; // moved inside one control
    if (left) {
        const auto rule = exit_.value(left);
        guard(window_, rule);
    }
    if (entered && entered != registered(old, enter_)) {
        const auto rule = enter_.value(entered);
        guard(window_, rule);
    }
}

} // namespace q::ui
