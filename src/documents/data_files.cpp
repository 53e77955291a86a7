// The data files on disk: the column line and records as tab-separated Windows-1252 text, the ".txt" copy and the
// comma-separated twin; and the subjects of a list, and the settings of a command.
#include "documents/barcodes.h"
#include "documents/data_file_support.h"
#include "documents/merge_files.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QFile>

namespace q::documents {

// ---------------------------------------------------------------------------------------------------------------
// Building a file

QList<BranchRep> branchRepresentatives(db::Database& db, int branch)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT REPID, REP FROM %1 WHERE AGENTID = ? ORDER BY AGENTID, rowid")
                                      .arg(db.qualified(db.catalogue().get(QStringLiteral("reps")))));
    st.bind(1, branch);
    QList<BranchRep> reps;
    while (st.step()) {
        const QString name = st.value(1).toText();
        const qsizetype blank = name.indexOf(u' ');
        reps.append({st.integer(0), blank < 0 ? name : name.left(blank)});
    }
    return reps;
}

QStringList commissionPair(const Row& sett, qint64 repId)
{
    struct Slot {
        const char* holder;
        const char* gross;
        const char* net;
    };
    static constexpr Slot slots[] = {{"VENREP", "REP1G", "REP1"}, {"VENREP1", "REP3G", "REP3"},
        {"PURREP", "REP4G", "REP4"}, {"PURREP1", "REP2G", "REP2"}};
    bool holds = false;
    Money gross, net;
    for (const Slot& s : slots) {
        const Value holder = sett[QString::fromLatin1(s.holder)];
        if (holder.isNull() || holder.toInteger() != repId)
            continue;
        holds = true;
        gross += sett[QString::fromLatin1(s.gross)].toMoney();
        net += sett[QString::fromLatin1(s.net)].toMoney();
    }
    if (!holds)
        return {QString(), QString()};
    return {amountOf(gross), amountOf(net)};
}

void addColumns(DataFile& file, const Layout& layout)
{
    for (const Column& c : layout) {
        file.table.columns.append(c.name);
        file.quoted.append(c.quoted);
    }
}

void addExtra(DataFile& file, const QStringList& extra)
{
    file.table.columns.append(extra);
    for (qsizetype i = 0; i < extra.size(); ++i)
        file.quoted.append(false);
}

QStringList valuesOf(const Layout& layout, const RecordRows& rows)
{
    QStringList values;
    values.reserve(layout.size());
    for (const Column& c : layout)
        values.append(c.value(rows));
    return values;
}

void appendRecord(DataFile& file, QStringList fields, const QStringList& extra)
{
    fields.append(extra);
    if (fields.size() != file.table.columns.size())
        throw Error(QStringLiteral("A record of %1 fields does not fit a column line of %2 names.")
                        .arg(fields.size())
                        .arg(file.table.columns.size()));
    file.table.records.append(std::move(fields));
}

// ---------------------------------------------------------------------------------------------------------------
// Writing and converting

namespace {

// A value as it stands in the file. Outside quotes a tab, a line break or a double quote would shift the columns
// or end the record, so each becomes a blank; inside quotes an inner quote is doubled and a line break (the
// advertisement's text keeps its lines) is written as CR LF, for a record ends at a line end outside quotes.
QString fileField(const QString& value, bool quoted)
{
    QString out;
    out.reserve(value.size() + (quoted ? 2 : 0));
    if (quoted)
        out.append(u'"');
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\t') {
            out.append(u' ');
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
                ++i;
            out.append(quoted ? QStringLiteral("\r\n") : QStringLiteral(" "));
        } else if (c == u'"') {
            out.append(quoted ? QStringLiteral("\"\"") : QStringLiteral(" "));
        } else {
            out.append(c);
        }
    }
    if (quoted)
        out.append(u'"');
    return out;
}

// The records of a data file: each ends at a line end outside double quotes. The fields are split at tabs; the
// quotes stay, for the twin takes them away itself.
QList<QStringList> splitRecords(const QString& text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool inQuotes = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            inQuotes = !inQuotes;
            field.append(c);
        } else if (!inQuotes && c == u'\t') {
            fields.append(field);
            field.clear();
        } else if (!inQuotes && (c == u'\r' || c == u'\n')) {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            fields.append(field);
            records.append(fields);
            fields.clear();
            field.clear();
            any = false;
            continue;
        } else {
            field.append(c);
        }
        any = true;
    }
    if (any) {
        fields.append(field);
        records.append(fields);
    }
    return records;
}

} // namespace

void writeDataFile(const QString& path, const DataFile& file)
{
    QString text;
    text.reserve(static_cast<qsizetype>(file.table.records.size() + 1) * 4096);
    text.append(file.table.columns.join(u'\t'));
    text.append(QStringLiteral("\r\n"));
    for (const QStringList& record : file.table.records) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (i > 0)
                text.append(u'\t');
            text.append(fileField(record.at(i), file.quoted.value(i)));
        }
        text.append(QStringLiteral("\r\n"));
    }
    try {
        writeFileAtomically(path, toWindows1252(text));
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("The data file %1 could not be written: %2")
                        .arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what())));
    }
}

QString TabsToCsv(const QStringList& fields)
{
    QString out;
    for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
        QString field;
        const QString& in = fields.at(i);
        field.reserve(in.size());
        for (qsizetype k = 0; k < in.size(); ++k) {
            const QChar c = in.at(k);
            if (c == u'"')
                continue;
            if (c == u'\r' || c == u'\n') {
                // A line break inside quotes ("Ad text") cannot stay in a one-line record: its lines are
                // joined by one blank rather than run together.
                if (c == u'\r' && k + 1 < in.size() && in.at(k + 1) == u'\n')
                    ++k;
                field.append(u' ');
                continue;
            }
            field.append(c);
        }
        if (field.contains(u','))
            out.append(u'"' + field + QStringLiteral("\","));
        else
            out.append(field + u',');
    }
    return out;
}

void CreateCSVFormat(const QString& ProgramDir, const QString& name)
{
    const QString dat = resolvePath(joinPath(ProgramDir, name + QStringLiteral(".dat")));
    QFile in(dat);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file %1").arg(QDir::toNativeSeparators(dat)));
    const QByteArray bytes = in.readAll();
    in.close();
    const QString base = QFileInfo(dat).path() + u'/' + QFileInfo(dat).completeBaseName();
    const QString txt = base + QStringLiteral(".txt");
    try {
        writeFileAtomically(txt, bytes);
    } catch (const std::exception&) {
        throw Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(txt)));
    }
    QString csv;
    for (const QStringList& record : splitRecords(fromWindows1252(bytes))) {
        csv.append(TabsToCsv(record));
        csv.append(QStringLiteral("\r\n"));
    }
    const QString csvPath = base + QStringLiteral(".csv");
    try {
        writeFileAtomically(csvPath, toWindows1252(csv));
    } catch (const std::exception&) {
        throw Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(csvPath)));
    }
}

QString CleanMemoText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\r') {
            out.append(u' ');
            continue;
        }
        if (c < 24 || c > 127)
            continue;
        const bool kept = c == 25 || c == 28 || c == 29 || c == u' ' || (c >= u'0' && c <= u'9')
            || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || QStringView(u"$()+,-./:;=[\\]_`").contains(ch);
        if (kept)
            out.append(ch);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Subjects and settings

QList<MergeSubject> propertySubjects(db::Database& db, const QList<qint64>& propertyIds)
{
    const QString sql = QStringLiteral("SELECT NAMEID FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                            .arg(db.qualified(db.catalogue().get(QStringLiteral("property"))));
    QList<MergeSubject> subjects;
    subjects.reserve(propertyIds.size());
    for (qint64 id : propertyIds) {
        db::Statement st = db.prepare(sql);
        st.bind(1, id);
        subjects.append({id, st.step() ? st.value(0) : Value()});
    }
    return subjects;
}

QList<MergeSubject> personSubjects(db::Database& db, const QList<qint64>& nameIds)
{
    // The property a person's name row names; a person whose row names none is taken with the first property
    // the person owns, as the window shows it.
    const QString named = QStringLiteral("SELECT N.ID FROM %1 N JOIN %2 P ON P.ID = N.ID WHERE N.NAMEID = ? LIMIT 1")
                              .arg(db.qualified(db.catalogue().get(QStringLiteral("name"))),
                                  db.qualified(db.catalogue().get(QStringLiteral("property"))));
    const QString owned = QStringLiteral("SELECT ID FROM %1 WHERE NAMEID = ? ORDER BY NAMEID, rowid LIMIT 1")
                              .arg(db.qualified(db.catalogue().get(QStringLiteral("property"))));
    QList<MergeSubject> subjects;
    subjects.reserve(nameIds.size());
    for (qint64 nameId : nameIds) {
        qint64 propertyId = -1;
        for (const QString& sql : {named, owned}) {
            db::Statement st = db.prepare(sql);
            st.bind(1, nameId);
            if (st.step() && !st.isNull(0)) {
                propertyId = st.integer(0);
                break;
            }
        }
        subjects.append({propertyId, nameId});
    }
    return subjects;
}

MergeSettings mergeSettings(mainwindow::MainContext& c)
{
    c.data.postPending();
    MergeSettings s;
    s.ProgramDir = c.session.ProgramDir;
    s.NetDrive = c.session.NetDrive;
    s.ImagesDir = c.session.ImagesDir;
    s.CurrentBranch = c.session.CurrentBranch;
    s.today = q::today();
    s.engine = workstationAddressEngine();
    QWidget* window = c.window;
    s.inform = [window](const QString& text) {
        ui::prompts().message(window, text, ui::Icon::Information, ui::Answer::Ok, ui::Answer::Ok);
    };
    return s;
}

} // namespace q::documents
