#include "contacts_diary/window_parts.h"

#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace q::contacts_diary {

QMenu* menuOf(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* m = bar->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(m->objectName());
    return m;
}

QAction* menuItem(
    QWidget* menu, QWidget* window, const char* name, const char* caption, const char* icon, std::function<void()> run)
{
    auto* a = new QAction(ui::themeIcon(QString::fromLatin1(icon)), QString::fromUtf8(caption), menu);
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, window, [window, run = std::move(run)] { ui::guard(window, run); });
    menu->addAction(a);
    return a;
}

QLineEdit* namedBox(const char* name, const char* hint)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    if (hint)
        e->setToolTip(QString::fromUtf8(hint));
    return e;
}

QPushButton* namedButton(const char* name, const char* caption, const char* icon)
{
    auto* b = new QPushButton(ui::themeIcon(QString::fromLatin1(icon)), QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QWidget* recordNavigator(const char* name, db::DataSet& rows, const NavigatorHints& hints, QWidget* window,
    std::function<void()> before, std::function<void()> after)
{
    auto* navigator = new QWidget;
    navigator->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(navigator);
    row->setContentsMargins(0, 0, 0, 0);
    struct Step {
        const char* name;
        const char* icon;
        const char* hint;
        void (db::DataSet::*move)();
    };
    const Step steps[] = {{"first", "go-first", hints.first, &db::DataSet::first},
        {"prior", "go-previous", hints.prior, &db::DataSet::prior}, {"next", "go-next", hints.next, &db::DataSet::next},
        {"last", "go-last", hints.last, &db::DataSet::last}};
    for (const Step& s : steps) {
        auto* t = new QToolButton;
        t->setObjectName(navigator->objectName() + u'.' + QString::fromLatin1(s.name));
        t->setIcon(ui::themeIcon(QString::fromLatin1(s.icon)));
        t->setToolTip(QString::fromUtf8(s.hint));
        t->setAutoRaise(true);
        QObject::connect(t, &QToolButton::clicked, window, [window, &rows, move = s.move, before, after] {
            ui::guard(window, [&] {
                if (before)
                    before();
                (rows.*move)();
                if (after)
                    after();
            });
        });
        row->addWidget(t);
    }
    row->addStretch();
    return navigator;
}

bool saveAndClose(QDialog* window, const std::function<void()>& save)
{
    const bool done = ui::guard(window, [&] {
        ui::BusyCursor busy;
        save();
    });
    if (done)
        window->accept();
    return done;
}

} // namespace q::contacts_diary
