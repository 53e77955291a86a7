#pragma once
// A record navigator: four buttons (first, prior, next, last) over a data set. Each disables itself at the
// start (first, prior) or the end (next, last) of its data set, while the data set is being edited, and when it
// is empty.
#include "platform/db/dataset.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace q::mainwindow {

class NavigatorButtons : public QObject {
    Q_OBJECT
public:
    // buttons: first, prior, next, last.
    NavigatorButtons(QList<QAction*> buttons, QObject* parent = nullptr);
    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return ds_; }
    void refresh();

private:
    QList<QAction*> buttons_;
    QPointer<db::DataSet> ds_;
    QList<QMetaObject::Connection> links_;
};

} // namespace q::mainwindow
