#include "mainwindow/setup/setup_rules.h"

#include "foundation/text/names.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QDate>
#include <QRegularExpression>

#include <limits>

namespace q::mainwindow {

QString defaultDisclaimer()
{
    return QStringLiteral(
        "The particulars contained here in are supplied for information only and shall not be taken as a "
        "representation in any respect on the part of the vendor or its agent. Interested parties should contact "
        "the nominated person or office for full and current details.");
}

QString defaultAuctionDisclaimer()
{
    return defaultDisclaimer() + QStringLiteral("\r\n")
        + QStringLiteral("The Vendors statements relating to matters affecting the advertised property may be "
                         "inspected at the agents office three days prior to the auction and at the place of "
                         "auction 30 minutes before the sale.");
}

QString defaultAlertIntro()
{
    return QStringLiteral(
        "Please find details of properties that may suit your requirements. We have other properties that match "
        "your needs so please contact us to discuss purchasing any of these or the other properties that are "
        "currently available.");
}

QString withFinalSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('\\');
}

QString rebaseImagePath(const QString& path, const QString& oldFolder, const QString& newFolder)
{
    if (path.isEmpty() || oldFolder.isEmpty() || !path.startsWith(oldFolder))
        return path;
    // The old folder as a whole: "P:\IMAGES" is not the beginning of "P:\IMAGES2\7.JPG".
    auto separator = [](QChar ch) { return ch == QLatin1Char('\\') || ch == QLatin1Char('/'); };
    if (!separator(oldFolder.back()) && path.size() > oldFolder.size() && !separator(path.at(oldFolder.size())))
        return path;
    // One separator after the new folder, whichever kind the two sides use ("/srv/images" made "/srv/images\").
    QString rest = path.mid(oldFolder.size());
    if (!newFolder.isEmpty() && separator(newFolder.back()))
        while (!rest.isEmpty() && separator(rest.front()))
            rest.remove(0, 1);
    const QString moved = newFolder + rest;
    // A network folder keeps its leading "\\"; elsewhere one backslash separates.
    static const QRegularExpression runs(QStringLiteral("\\\\{2,}"));
    return moved.left(2) + moved.mid(2).replace(runs, QStringLiteral("\\"));
}

int moveImagePaths(db::Database& data, const QString& oldFolder, const QString& newFolder)
{
    if (oldFolder.isEmpty() || oldFolder == newFolder)
        return 0;
    QStringList fields {QStringLiteral("NAME"), QStringLiteral("SNAME")};
    for (int i = 1; i <= 20; ++i)
        fields.append(QStringLiteral("NAME%1").arg(i));
    const db::TableDef& def = data.catalogue().get(QStringLiteral("housepic"));
    QStringList columns;
    for (const QString& f : fields)
        columns.append(QLatin1Char('"') + f + QLatin1Char('"'));
    QStringList sets;
    for (const QString& c : std::as_const(columns))
        sets.append(c + QStringLiteral(" = ?"));
    const QString update = QStringLiteral("UPDATE ") + data.qualified(def) + QStringLiteral(" SET ") + sets.join(u',')
        + QStringLiteral(" WHERE rowid = ?");
    const QString read = QStringLiteral("SELECT rowid, ") + columns.join(u',') + QStringLiteral(" FROM ")
        + data.qualified(def) + QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT 500");
    // A block of rows at a time: a folder of a quarter of a million pictures moves in little memory.
    int changed = 0;
    qint64 after = std::numeric_limits<qint64>::min();
    db::Database::Slices slices(data);
    for (;;) {
        QList<QList<Value>> block;
        int seen = 0;
        {
            db::Statement st = data.prepare(read);
            st.bind(1, after);
            while (st.step()) {
                ++seen;
                after = st.integer(0);
                QList<Value> values;
                bool differs = false;
                for (int i = 0; i < fields.size(); ++i) {
                    const QString before = st.value(i + 1).toText();
                    const QString moved = rebaseImagePath(before, oldFolder, newFolder);
                    differs = differs || moved != before;
                    values.append(moved.isEmpty() ? Value() : Value(moved));
                }
                if (differs) {
                    values.append(after);
                    block.append(values);
                }
            }
        }
        for (const QList<Value>& values : std::as_const(block))
            slices.record([&] { data.exec(update, values); });
        changed += static_cast<int>(block.size());
        if (seen == 0)
            break;
    }
    slices.finish();
    return changed;
}

ImageChoice storedImageChoice(const Value& dir1, const Value& dir2, const Value& dir3)
{
    ImageChoice c = ImageChoice::Unset;
    if (equalsNoCase(dir1.toText(), QStringLiteral("YES")))
        c = ImageChoice::None;
    if (equalsNoCase(dir2.toText(), QStringLiteral("YES")))
        c = ImageChoice::One;
    if (dir3.toText().isEmpty() || equalsNoCase(dir3.toText(), QStringLiteral("YES")))
        c = ImageChoice::All;
    return c;
}

QStringList imageChoiceFields(ImageChoice choice)
{
    const QString yes = QStringLiteral("YES"), no = QStringLiteral("NO");
    return {choice == ImageChoice::None ? yes : no, choice == ImageChoice::One ? yes : no,
        choice == ImageChoice::All ? yes : no};
}

QStringList saveDownloadSuburbs(db::Database& data, const foundation::DataRoot& root, const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines) {
        const QString name = foundation::ProperCase(line.trimmed());
        if (!name.isEmpty() && !kept.contains(name))
            kept.append(name);
    }
    const QString suburbs = data.qualified(data.catalogue().get(QStringLiteral("suburbs")));
    // The list is replaced whole: another workstation never sees it empty.
    data.transact([&] {
        data.exec(QStringLiteral("DELETE FROM ") + suburbs);
        for (const QString& name : std::as_const(kept))
            data.exec(QStringLiteral("INSERT INTO ") + suburbs + QStringLiteral(" (SUBURB) VALUES (?)"), {name});
    });
    writeTextLines(
        resolvePath(joinPath(root.path(QStringLiteral("text files")), QStringLiteral("mysuburbs.txt"))), kept);
    return kept;
}

void addServiceSuburb(db::Database& data, const QString& id, const QString& name)
{
    bool ok = false;
    const qint64 number = id.trimmed().toLongLong(&ok);
    if (!ok || name.trimmed().isEmpty())
        throw Error(QStringLiteral("Enter both the number and the name of the new suburb."));
    data.exec(QStringLiteral("INSERT INTO ") + data.qualified(data.catalogue().get(QStringLiteral("qorvasuburbs")))
            + QStringLiteral(" (SUBID, SUBNAME) VALUES (?, ?)"),
        {number, name.trimmed()});
}

bool backupReminderOn(const Value& lastBack)
{
    return !lastBack.isNull();
}

Value lastBackFor(bool remind, const Value& lastBack, const QDate& today)
{
    if (!remind)
        return {};
    return lastBack.isNull() ? Value(today) : lastBack;
}

} // namespace q::mainwindow
