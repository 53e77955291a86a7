#include "contacts_diary/diary/tasks_report.h"

#include "contacts_diary/diary/tasks_panel.h"
#include "documents/report_preview.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/db/dataset.h"
#include "platform/ui/application.h"

#include <QIcon>

namespace q::contacts_diary {

using namespace q::report;

namespace {

const QStringList fields {QStringLiteral("TASK OWNER"), QStringLiteral("THISDAY"), QStringLiteral("ACTION"),
    QStringLiteral("ACTIVITY"), QStringLiteral("PHONE"), QStringLiteral("NAME"), QStringLiteral("COMPLETED"),
    QStringLiteral("PRIORITY")};

bool urgent(const Row& r)
{
    const qint64 p = r.isNull(QStringLiteral("PRIORITY")) ? -1 : r.integer(QStringLiteral("PRIORITY"));
    return p == 3 || p == 4;
}

} // namespace

Report TasksReport(db::DataSet& tasks, const QString& heading, TasksPrinted kind, const QDate& today)
{
    QList<QList<Value>> records;
    if (tasks.isOpen())
        for (int row = 0; row < tasks.recordCount(); ++row) {
            const bool completed = tasks.valueAt(row, QStringLiteral("COMPLETED")).toBool();
            if ((kind == TasksPrinted::OpenOnly && completed) || (kind == TasksPrinted::CompletedOnly && !completed))
                continue;
            QList<Value> r;
            for (const QString& f : fields)
                r.append(tasks.valueAt(row, f));
            records.append(r);
        }

    const QImage taskIcon = ui::themeIcon(QStringLiteral("view-task")).pixmap(64).toImage();
    const QImage diary = ui::themeIcon(QStringLiteral("view-calendar-tasks")).pixmap(128).toImage();
    auto cells = [&](const QColor& ink, bool struck) {
        auto v = [&](const char* field, Mm width) {
            Cell c = value([f = QString::fromLatin1(field)](const Row& r) { return r.value(f); })
                         .color(ink)
                         .strikeOut(struck);
            return width.value > 0 ? c.width(width) : c.grows();
        };
        return QList<Cell> {picture(taskIcon, 5_mm, 5_mm).width(7_mm), v("TASK OWNER", 32_mm), v("THISDAY", 22_mm),
            v("ACTION", 22_mm), v("ACTIVITY", Mm(0)), v("PHONE", 28_mm)};
    };
    auto done = [](const Row& r) { return r.flag(QStringLiteral("COMPLETED")); };
    const QColor red(Qt::red), blue(Qt::blue), black(Qt::black);
    Band detail {Line(cells(red, true)).when([=](const Row& r) { return urgent(r) && done(r); }),
        Line(cells(red, false)).when([=](const Row& r) { return urgent(r) && !done(r); }),
        Line(cells(blue, true)).when([=](const Row& r) { return !urgent(r) && done(r); }),
        Line(cells(black, false)).when([=](const Row& r) { return !urgent(r) && !done(r); }),
        Line {space(7_mm), field(QStringLiteral("NAME")).italic().grows()}};

    Report r(QStringLiteral("Tasks"), portrait.margins(10_mm));
    r.rows(Rows::of(fields, records))
        .titleBand(Band {picture(diary, 12_mm, 12_mm).width(16_mm), text(heading).size(14).bold().middle(),
            text(QStringLiteral("Date")).right().bottom().width(30_mm)}
                       .spaceBelow(3_mm))
        .columnHeader(
            Band {Line {space(7_mm), text(QStringLiteral("Responsibility")).bold().width(32_mm),
                      text(QStringLiteral("Due date")).bold().width(22_mm),
                      text(QStringLiteral("Subject")).bold().width(22_mm), text(QStringLiteral("Notes")).bold(),
                      text(QStringLiteral("Phone")).bold().width(28_mm)}}
                .ruleBelow())
        .detail(detail.spaceBelow(1_mm))
        .pageFooter(Band {Line {text(QStringLiteral("Printed on  ") + today.toString(QStringLiteral("dd/MM/yyyy"))),
                              pageNumber(QStringLiteral("Page %1")).right().width(30_mm)}}
                        .ruleAbove())
        .printedWhenEmpty();
    return r;
}

void PrintTasksClick(mainwindow::MainContext& c, int tag)
{
    const TasksPrinted kind = tag == 1 ? TasksPrinted::CompletedOnly
        : tag == 2                     ? TasksPrinted::OpenOnly
                                       : TasksPrinted::All;
    documents::previewReport(c, TasksReport(c.data.ALLtasks, taskListState(c).caption, kind, q::today()));
}

} // namespace q::contacts_diary
