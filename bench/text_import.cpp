// text-import: a text file of 50,000 lines of 20 columns imported into the sample of 250,000 properties with
// "Add records", half of its lines at properties the agency knows and half at new ones, against bare prepared
// statements writing the same rows (the imported copy's difference from the sample, row by row) in one transaction
// on a fresh copy, in the same run. The import may take at most eight times as long. FEED_PROFILE=1 prints the
// time of each statement.
#include "data_exchange/text_import/text_import.h"

#include "figures.h"
#include "foundation/session.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "sample/sample_agency.h"
#include "sample_copy.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace q::bench {

namespace {

constexpr int Lines = 50000;
constexpr double ImportLimit = 8;

// The import fields of the file's 20 columns, in column order.
constexpr int Fields[] = {0, 1, 2, 3, 5, 6, 20, 24, 25, 38, 42, 71, 72, 78, 79, 76, 77, 68, 16, 17};

QByteArray line(const QString& unit, const QString& number, const QString& street, const QString& suburb, int n)
{
    const QStringList columns {unit, number, street, suburb, QStringLiteral("IMPORTED %1").arg(n),
        QStringLiteral("ANN"), QStringLiteral("9000 %1").arg(n % 10000, 4, 10, QChar(u'0')),
        QStringLiteral("owner%1@example.com").arg(n), QStringLiteral("Investor"),
        QString::number(400000 + n % 500 * 1000), QStringLiteral("%1/03/2026").arg(n % 28 + 1),
        QString::number(n % 5 + 1), QString::number(n % 3 + 1), QStringLiteral("612.5"), QStringLiteral("R20"),
        QString::number(7000 + n / 1000), QString::number(n % 1000),
        QStringLiteral("A family home, close to schools, shops and the train"), QStringLiteral("PO Box %1").arg(n),
        QStringLiteral("PERTH")};
    QStringList quoted;
    for (const QString& c : columns)
        quoted.append(c.contains(u',') ? u'"' + c + u'"' : c);
    return quoted.join(u',').toLatin1() + "\r\n";
}

// The file: the first properties of the sample with a street, and as many on streets the sample does not have.
QByteArray importFile(db::Database& db)
{
    QByteArray file = "Unit,Number,Street,Suburb,Surname,First,Home,Email,Category,Price,Listed,Bed,Bath,Land,Zoning,"
                      "Volume,Folio,Description,Mail address,Mail suburb\r\n";
    db::Statement st = db.prepare(QStringLiteral("SELECT UNIT, NUMBER, STREET, SUBURB FROM property WHERE STREET IS "
                                                 "NOT NULL AND SUBURB IS NOT NULL AND NUMBER IS NOT NULL ORDER BY ID "
                                                 "LIMIT ?"));
    st.bind(1, Lines / 2);
    QStringList suburbs;
    int n = 0;
    while (st.step()) {
        const QString suburb = st.value(3).toText();
        if (!suburbs.contains(suburb))
            suburbs.append(suburb);
        file += line(foundation::UnpadNumber(st.value(0).toText()), foundation::UnpadNumber(st.value(1).toText()),
            st.value(2).toText(), suburb, n++);
    }
    st.reset();
    for (int i = 0; i < Lines / 2; ++i)
        file += line({}, QString::number(i % 200 + 1), QStringLiteral("IMPORT %1 STREET").arg(i / 200),
            suburbs.value(i % suburbs.size()), n++);
    return file;
}

} // namespace

QList<Figure> runTextImport()
{
    const QString root = sample::sampleDataRoot(largeSample());
    SampleCopy copy(root, QStringLiteral("text-import"));
    const QString path = joinPath(copy.dir.path(), QStringLiteral("import.csv"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(importFile(*copy.db)) < 0)
            throw Error(QStringLiteral("The import file could not be written to %1.").arg(path));
    }
    const qint64 before = copy.db->scalar(QStringLiteral("SELECT COUNT(*) FROM property")).toInteger();

    foundation::Session session;
    session.ProgramDir = copy.dir.path();
    session.data = std::move(copy.db);
    data_exchange::TextImportSettings settings;
    settings.path = path;
    settings.addRecords = true;
    settings.dateFormat = data_exchange::DdMmYyyy;
    int column = 0;
    for (const int f : Fields)
        settings.mapping[f] = column++;

    StatementProfile profile(*session.data);
    QElapsedTimer t;
    t.start();
    const data_exchange::FeedRun run = data_exchange::ReadRawData(session, settings, {});
    const double imported = static_cast<double>(t.elapsed());
    profile.print();
    const qint64 added = session.data->scalar(QStringLiteral("SELECT COUNT(*) FROM property")).toInteger() - before;

    const QList<RowChange> changes = changesAgainst(*session.data, joinPath(root, QStringLiteral("data/property.dat")),
        {"property", "name", "mailaddr", "title", "admin", "notes", "personal", "activity", "buyer", "agency"});
    const double bare = bareStatements(root, changes);
    QList<Figure> figures {{QStringLiteral("text-import"), imported / bare, QStringLiteral("x"), ImportLimit},
        {QStringLiteral("text-import-ms"), imported, QStringLiteral("ms"), {}},
        {QStringLiteral("text-import-bare-ms"), bare, QStringLiteral("ms"), {}},
        {QStringLiteral("text-import-rows"), static_cast<double>(changes.size()), QStringLiteral("rows"), {}}};
    // Every line imported, and only the new half added properties.
    if (!run.ok() || run.applied != Lines || added != Lines / 2) {
        std::fprintf(stderr, "text-import: %s\n%lld properties added\n", run.summary().toUtf8().constData(),
            static_cast<long long>(added));
        figures[0].failed = true;
    }
    for (const Figure& f : figures)
        print(f);
    return figures;
}

} // namespace q::bench
