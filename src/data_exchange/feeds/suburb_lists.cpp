#include "data_exchange/feeds/suburb_lists.h"

#include "data_exchange/feeds/feed_run.h"
#include "foundation/dataroot.h"
#include "foundation/text/names.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace q::data_exchange {

QStringList agencySuburbs(db::Database& db)
{
    QStringList names;
    for (const QString& s : db.texts(QStringLiteral("SELECT SUBURB FROM ") + db.qualified("suburbs")
             + QStringLiteral(" ORDER BY SUBURB, rowid")))
        if (!s.isEmpty() && s != QStringLiteral(" "))
            names.append(s);
    return names;
}

QStringList suburbItems(const QString& list)
{
    QStringList items;
    for (const QString& part : list.split(u','))
        if (const QString name = trimBlanks(part); !name.isEmpty())
            items.append(name);
    return items;
}

void EditStandardSuburbs(db::Database& db, const foundation::DataRoot& root, const QString& suburb)
{
    const QString name = foundation::ProperCase(suburb);
    if (name.isEmpty())
        return;
    const QString folder = root.path(QStringLiteral("text files"));
    const QString path = resolvePath(joinPath(folder, QStringLiteral("mysuburbs.txt")));
    const QString wanted = upperAscii(name);
    bool listed = false;
    for (const QString& line : readTextLinesIfAny(path))
        if (upperAscii(trimBlanks(line)) == wanted) {
            listed = true;
            break;
        }
    const QString suburbs = db.qualified("suburbs");
    db.exec(QStringLiteral("INSERT INTO ") + suburbs
            + QStringLiteral(" (SUBURB) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM ") + suburbs
            + QStringLiteral(" WHERE SUBURB = ? COLLATE NOCASE)"),
        {name, name});
    if (!listed) {
        try {
            QDir().mkpath(folder);
            appendTextLines(path, {name});
        } catch (const std::exception& e) {
            throw Error(QStringLiteral("The suburb list \"%1\" could not be written: %2")
                            .arg(QDir::toNativeSeparators(path), messageOf(e)));
        }
    }
}

std::optional<QString> qorvaSuburbNumber(db::Database& db, const QString& suburb)
{
    const Value id = db.scalar(QStringLiteral("SELECT SUBID FROM ") + db.qualified("qorvasuburbs")
            + QStringLiteral(" WHERE SUBNAME = ? ORDER BY rowid LIMIT 1"),
        {foundation::ProperCase(suburb)});
    if (id.isNull())
        return std::nullopt;
    return id.toText();
}

void joinAgencySuburbs(db::Database& db, const foundation::DataRoot& root, const QString& suburb, FeedRun& run)
{
    try {
        EditStandardSuburbs(db, root, suburb);
    } catch (const std::exception& e) {
        run.warnOnce(QStringLiteral("The suburb list could not be kept: ") + messageOf(e));
    }
}

} // namespace q::data_exchange
