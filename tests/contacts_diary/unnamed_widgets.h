#pragma once
// The widgets and actions of a window that have no objectName, each as its class and its parent's name. Qt's own
// parts of a widget (scroll bars, grid headers, a combo box's list and line edit, the menu bar's overflow menu) are
// not the window's to name.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStringList>
#include <QWidget>

namespace q::test {

inline QStringList unnamedWidgets(const QWidget* window)
{
    const auto qtsOwn = [](const QWidget* w) {
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        const auto* menu = qobject_cast<const QMenu*>(w);
        return cls == u"QScrollBar" || cls == u"QHeaderView" || cls == u"QTableCornerButton"
            || cls.startsWith(u"QComboBox") || qobject_cast<const QComboBox*>(w->parentWidget())
            || (menu && menu->title().isEmpty());
    };
    QStringList out;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (w->objectName().isEmpty() && !qtsOwn(w))
            out << QStringLiteral("%1 in %2")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->parentWidget()->objectName());
    for (const QAction* a : window->findChildren<QAction*>()) {
        const auto* menu = qobject_cast<const QMenu*>(a->parent());
        if (a->objectName().isEmpty() && !a->isSeparator() && !(menu && qtsOwn(menu)))
            out << QStringLiteral("action ") + a->text();
    }
    return out;
}

} // namespace q::test
