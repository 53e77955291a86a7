#include "mainwindow/window/task_grid.h"

#include "mainwindow/lists/task_list.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace q::mainwindow {

namespace {

// The completion box, drawn as the style draws a check box, for the on and the off state.
QIcon checkBoxIcon(const QWidget* grid, bool on)
{
    QStyleOptionButton option;
    option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    const QStyle* style = grid->style();
    const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, grid);
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        option.rect = QRect(0, 0, size, size);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, grid);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The kind of task, as IMAGE numbers it: 1 a letter, 2 a call, 3 an e-mail, 4 an SMS, 5 anything else. A task
// without a picture number (a plan's, a new one) shows the picture of its ACTION.
QIcon kindIcon(const Value& image, const QString& action)
{
    static const char* const names[] = {nullptr, "mail-message", "call-start", "mail-send", "smartphone", "view-task"};
    qint64 i = image.isNull() ? 0 : image.toInteger();
    if (i <= 0 || i >= 6) {
        const QString a = upperAscii(action.trimmed());
        i = a == u"MAIL" || a == u"LETTER" ? 1 : a == u"PHONE" ? 2 : a == u"EMAIL" ? 3 : a == u"SMS" ? 4 : 5;
    }
    return ui::themeIcon(QString::fromLatin1(names[i]));
}

QIcon priorityIcon(const Value& priority)
{
    static const char* const names[] = {"arrow-down-double", "arrow-down", nullptr, "arrow-up", "arrow-up-double"};
    const qint64 p = priority.isNull() ? -1 : priority.toInteger();
    return p >= 0 && p < 5 && names[p] ? ui::themeIcon(QString::fromLatin1(names[p])) : QIcon();
}

ui::GridColumn column(const char* title, const char* field, int width)
{
    ui::GridColumn c;
    c.title = QString::fromUtf8(title);
    c.field = QString::fromLatin1(field);
    c.width = width;
    return c;
}

} // namespace

QList<ui::GridColumn> taskListColumns(const QWidget* grid)
{
    const QIcon done = checkBoxIcon(grid, true);
    const QIcon open = checkBoxIcon(grid, false);
    ui::GridColumn kind = column("", "IMAGE", 28);
    kind.format = [](const Value&) { return QString(); };
    kind.icon = [](const db::DataSet& rows, int row) {
        return kindIcon(
            rows.valueAt(row, QStringLiteral("IMAGE")), rows.valueAt(row, QStringLiteral("ACTION")).toText());
    };
    ui::GridColumn completed = column("", "COMPLETED", 28);
    completed.format = [](const Value&) { return QString(); };
    completed.icon = [done, open](const db::DataSet& rows, int row) {
        return rows.valueAt(row, QStringLiteral("COMPLETED")).toBool() ? done : open;
    };
    ui::GridColumn priority = column("Priority", "PRIORITY", 100);
    priority.format = [](const Value& v) { return priorityName(v); };
    priority.icon
        = [](const db::DataSet& rows, int row) { return priorityIcon(rows.valueAt(row, QStringLiteral("PRIORITY"))); };
    ui::GridColumn due = column("Due date", "THISDAY", 100);
    due.format = [](const Value& v) {
        return v.isNull() ? QStringLiteral("None") : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    return {kind, completed, priority, column("Reponsibility", "TASK OWNER", 150), due, column("Action", "ACTION", 90),
        column("Phone", "PHONE", 120), column("Client", "NAME", 220),
        column("Activity or text of SMS message", "ACTIVITY", 0)};
}

} // namespace q::mainwindow
