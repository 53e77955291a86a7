#include "mainwindow/window/navigator_buttons.h"

#include "platform/ui/prompts.h"

#include <QAction>
#include <QApplication>

namespace q::mainwindow {

NavigatorButtons::NavigatorButtons(QList<QAction*> buttons, QObject* parent)
    : QObject(parent), buttons_(std::move(buttons))
{
    for (int i = 0; i < buttons_.size(); ++i)
        connect(buttons_[i], &QAction::triggered, this, [this, i] {
            if (!ds_)
                return;
            ui::guard(QApplication::activeWindow(), [&] {
                switch (i) {
                case 0:
                    ds_->first();
                    break;
                case 1:
                    ds_->prior();
                    break;
                case 2:
                    ds_->next();
                    break;
                default:
                    ds_->last();
                    break;
                }
            });
            refresh();
        });
    refresh();
}

void NavigatorButtons::setDataSet(db::DataSet* dataSet)
{
    for (const QMetaObject::Connection& c : std::as_const(links_))
        disconnect(c);
    links_.clear();
    ds_ = dataSet;
    if (ds_)
        for (auto signal : {&db::DataSet::scrolled, &db::DataSet::rowsChanged, &db::DataSet::stateChanged,
                 &db::DataSet::opened, &db::DataSet::closed})
            links_.append(connect(ds_, signal, this, &NavigatorButtons::refresh));
    refresh();
}

void NavigatorButtons::refresh()
{
    const bool usable = ds_ && ds_->isOpen() && !ds_->isEmpty() && !ds_->isEditing();
    const int row = usable ? ds_->recNo() : -1;
    const int last = usable ? ds_->recordCount() - 1 : -1;
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setEnabled(usable && (i < 2 ? row > 0 : row < last));
}

} // namespace q::mainwindow
