#include "documents/reports/report_input.h"

#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/db/database.h"

namespace q::documents {

AgencyHeading readAgencyHeading(db::Database& db)
{
    AgencyHeading h;
    db::Statement st = db.prepare(QStringLiteral("SELECT * FROM agentid WHERE AGENTID = 0 ORDER BY rowid LIMIT 1"));
    if (!st.step())
        return h;
    for (int col = 0; col < st.columnCount(); ++col) {
        const QString name = st.columnName(col).toUpper();
        const Value v = st.value(col);
        if (name == u"LOGO" || name == u"LOGO3" || name == u"LOGO4") {
            QImage picture;
            if (!v.isNull())
                picture.loadFromData(v.toBytes());
            (name == u"LOGO" ? h.LOGO : name == u"LOGO3" ? h.LOGO3 : h.LOGO4) = picture;
        } else if (v.kind() != Value::Kind::Bytes) {
            h.fields.insert(name, v);
        }
    }
    return h;
}

ReportInput reportInput(mainwindow::MainContext& c)
{
    return reportInput(c, c.lists.walkKeys(mainwindow::Subject::Properties));
}

ReportInput reportInput(mainwindow::MainContext& c, const QList<qint64>& keys)
{
    ReportInput in;
    in.db = c.session.data.get();
    in.keys = keys;
    in.today = q::today();
    in.NetDrive = c.session.NetDrive;
    in.ImagesDir = c.session.ImagesDir;
    in.CurrentBranch = c.session.CurrentBranch;
    in.agency = readAgencyHeading(*in.db);
    return in;
}

} // namespace q::documents
