// The data files on disk: the column line and records as tab-separated Windows-1252 text, the ".txt" copy and the
// comma-separated twin; and the subjects of a list, and the settings of a command.
#include "documents/barcodes.h"
#include "documents/data_file_support.h"
#include "documents/merge_files.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSet>

#include <utility>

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

QList<Field> agencyFields(const Finder& find)
{
    return {lookedUp(find, properOfField(QStringLiteral("AGENT"))),
        lookedUp(find, properOfField(QStringLiteral("ADDRESS"))), lookedUp(find, textOfField(QStringLiteral("SUBURB"))),
        lookedUp(find, textOfField(QStringLiteral("PHONE"))), lookedUp(find, textOfField(QStringLiteral("FAX"))),
        lookedUp(find, textOfField(QStringLiteral("EMAIL")))};
}

QList<Field> repFields(const Finder& find, int count)
{
    const QList<Field> all {lookedUp(find, properOfField(QStringLiteral("REP"))),
        lookedUp(find, textOfField(QStringLiteral("PHONE"))), lookedUp(find, textOfField(QStringLiteral("MOBILE"))),
        lookedUp(find, textOfField(QStringLiteral("EMAIL")))};
    return all.first(count);
}

QList<Field> settlementAgentFields(const Finder& find)
{
    QList<Field> fields;
    for (const char* f : {"AGENT", "ADDRESS", "ADDRESS2", "SUBURB", "CONTACT", "PHONE", "FAX", "EMAIL"}) {
        const QString field = QString::fromLatin1(f);
        fields << lookedUp(
            find, field.startsWith(QLatin1String("ADDRESS")) ? properOfField(field) : textOfField(field));
    }
    return fields;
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
        values.append(c.keepsLines ? c.value(rows) : oneLine(c.value(rows)));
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

void appendList(db::Database& db, const QList<MergeSubject>& subjects, const ExtraValues& extra,
    const Progress& progress, const std::function<void(const MergeSubject&, const QStringList&)>& append)
{
    db::Database::ReadSlices reading(db);
    for (qsizetype i = 0; i < subjects.size(); ++i) {
        append(subjects.at(i), extra ? extra(i) : QStringList());
        reading.next();
        if (progress && i % 100 == 99)
            progress(i + 1);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Writing and converting

namespace {

// A value as it stands in the file. Outside quotes a tab or a line break would shift the columns or end the
// record, so each becomes a blank; a double quote is written as it is, for the merge reads quotes within a value
// as text, but a value that begins with one would be read as a quoted value running on to a closing quote, so
// such a value is quoted and reads back as it is stored. Inside quotes an inner quote is doubled and, in a quoted
// column, a line break (the advertisement's text keeps its lines) is written as CR LF, for a record ends at a
// line end outside quotes.
QString fileField(const QString& value, bool quoted)
{
    const bool enclosed = quoted || value.startsWith(u'"');
    QString out;
    out.reserve(value.size() + (enclosed ? 2 : 0));
    if (enclosed)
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
            out.append(enclosed ? QStringLiteral("\"\"") : QStringLiteral("\""));
        } else {
            out.append(c);
        }
    }
    if (enclosed)
        out.append(u'"');
    return out;
}

// The records of a data file as they are read: each ends at a line end outside double quotes. The fields are
// split at tabs; the quotes stay, for the twin takes them away itself. As the merge reads it, only a quote that
// begins a field opens a quoted value; one within an unquoted value is text.
class RecordReader {
public:
    explicit RecordReader(std::function<void(const QStringList&)> record) : record_(std::move(record)) { }

    void feed(QStringView text)
    {
        for (const QChar c : text) {
            if (afterCr_) {
                afterCr_ = false;
                if (c == u'\n')
                    continue; // the second half of a CR LF, which may begin the next slice
            }
            if (c == u'"' && (quotedField_ || field_.isEmpty())) {
                quotedField_ = true;
                inQuotes_ = !inQuotes_;
                field_.append(c);
            } else if (!inQuotes_ && c == u'\t') {
                fields_.append(std::exchange(field_, QString()));
                quotedField_ = false;
            } else if (!inQuotes_ && (c == u'\r' || c == u'\n')) {
                afterCr_ = c == u'\r';
                fields_.append(std::exchange(field_, QString()));
                quotedField_ = false;
                record_(fields_);
                fields_.clear();
                any_ = false;
                continue;
            } else {
                field_.append(c);
            }
            any_ = true;
        }
    }
    // The last record when the file does not end with a line end.
    void finish()
    {
        if (!any_)
            return;
        fields_.append(std::exchange(field_, QString()));
        record_(fields_);
        fields_.clear();
        any_ = false;
    }

private:
    std::function<void(const QStringList&)> record_;
    QStringList fields_;
    QString field_;
    bool inQuotes_ = false;
    bool quotedField_ = false; // the field began with a quote
    bool afterCr_ = false;
    bool any_ = false;
};

} // namespace

void writeDataFile(const QString& path, const DataFile& file)
{
    // Written line by line into a file beside the old one, which a rename replaces at the end: a list of a
    // quarter of a million records never stands in memory twice, and a file cut short never stands in for it.
    const auto fail = [&](const QString& reason) {
        throw Error(
            QStringLiteral("The data file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason));
    };
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        fail(out.errorString());
    QString line;
    const auto put = [&] {
        line.append(QStringLiteral("\r\n"));
        const QByteArray bytes = toWindows1252(line);
        if (out.write(bytes) != bytes.size())
            fail(out.errorString());
        line.clear();
    };
    line = file.table.columns.join(u'\t');
    put();
    for (const QStringList& record : file.table.records) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (i > 0)
                line.append(u'\t');
            line.append(fileField(record.at(i), file.quoted.value(i)));
        }
        put();
    }
    if (!out.commit())
        fail(out.errorString());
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
    const QString base = QFileInfo(dat).path() + u'/' + QFileInfo(dat).completeBaseName();
    const QString txtPath = base + QStringLiteral(".txt");
    const QString csvPath = base + QStringLiteral(".csv");
    const auto cannotCreate = [](const QString& path) {
        return Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
    };
    // Both companions are written beside their old copies as the data file is read, a slice at a time, and
    // replace them by rename once it has been read whole.
    QSaveFile txt(txtPath), csv(csvPath);
    if (!txt.open(QIODevice::WriteOnly))
        throw cannotCreate(txtPath);
    if (!csv.open(QIODevice::WriteOnly))
        throw cannotCreate(csvPath);
    bool csvWritten = true;
    RecordReader records([&](const QStringList& fields) {
        const QByteArray bytes = toWindows1252(TabsToCsv(fields) + QStringLiteral("\r\n"));
        csvWritten = csvWritten && csv.write(bytes) == bytes.size();
    });
    while (!in.atEnd()) {
        const QByteArray slice = in.read(1 << 16);
        if (slice.isEmpty())
            throw Error(QStringLiteral("Cannot read file %1: %2").arg(QDir::toNativeSeparators(dat), in.errorString()));
        if (txt.write(slice) != slice.size())
            throw cannotCreate(txtPath);
        records.feed(fromWindows1252(slice)); // one byte a character: a slice never splits one
        if (!csvWritten)
            throw cannotCreate(csvPath);
    }
    records.finish();
    if (!csvWritten)
        throw cannotCreate(csvPath);
    if (!txt.commit())
        throw cannotCreate(txtPath);
    if (!csv.commit())
        throw cannotCreate(csvPath);
}

QString CleanMemoText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t c = ch.unicode();
        // One blank for each line end, whatever its form: a memo typed in the program keeps LF alone, one
        // imported or typed elsewhere CR LF or CR.
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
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

namespace {

// The address engine's messages that the running command has shown: a command that writes several data files
// (a letter for each buyer) shows each at most once. The memory ends with the command.
class CommandMessages : public QObject {
public:
    explicit CommandMessages(mainwindow::Commands& commands) : QObject(&commands)
    {
        setObjectName(QStringLiteral("documentsCommandMessages"));
        connect(&commands, &mainwindow::Commands::ran, this, [this] { shown.clear(); });
    }
    QSet<QString> shown;
};

CommandMessages& commandMessages(mainwindow::Commands& commands)
{
    auto* found = dynamic_cast<CommandMessages*>(
        commands.findChild<QObject*>(QStringLiteral("documentsCommandMessages"), Qt::FindDirectChildrenOnly));
    return found ? *found : *new CommandMessages(commands);
}

} // namespace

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
    QPointer<CommandMessages> messages = &commandMessages(c.commands);
    s.inform = [window, messages](const QString& text) {
        if (messages) {
            if (messages->shown.contains(text))
                return;
            messages->shown.insert(text);
        }
        ui::prompts().message(window, text, ui::Icon::Information, ui::Answer::Ok, ui::Answer::Ok);
    };
    return s;
}

} // namespace q::documents
