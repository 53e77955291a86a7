#pragma once
// Enter and exit rules: they fire when the focus moves between the controls of one window, not when a pop-up
// opens or the window is activated or left.
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace q::ui {

class FocusRules : public QObject {
    Q_OBJECT
public:
    explicit FocusRules(QWidget* window);

    void onEnter(QWidget* control, std::function<void()> rule);
    void onExit(QWidget* control, std::function<void()> rule);
    // Runs the exit rule of the control that has the window's focus, as leaving it would, while the focus stays:
    // for a command that reads what the controls hold without the focus moving (a menu opened, the window closed).
    void leaveCurrent();

private:
    void focusChanged(QWidget* old, QWidget* now);
    QWidget* registered(QWidget* w, const QHash<QWidget*, std::function<void()>>& rules) const;

    QPointer<QWidget> window_;
    QHash<QWidget*, std::function<void()>> enter_;
    QHash<QWidget*, std::function<void()>> exit_;
};

} // namespace q::ui
