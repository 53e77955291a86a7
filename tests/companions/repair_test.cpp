// The repair program on a real program folder and data root: healthy files, files with damaged pages, an index
// dropped by hand, and others at work on the data.
#include "companions/repair/repair_window.h"
#include "foundation/agency.h"
#include "foundation/schema/tables.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/db/presence.h"
#include "platform/ui/scripted_prompts.h"
#include "support/printers.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace q;
using repair::FileReport;

namespace {
const QDateTime repairTime(QDate(2026, 3, 2), QTime(9, 15, 30));
constexpr int propertyRows = 3000;

// A program folder whose Local Data names a data root beside it, with 3,000 properties.
struct Workstation {
    QTemporaryDir dir;
    QString programDir = dir.path() + "/program";
    QString root = dir.path() + "/root";
    ui::ScriptedPrompts prompts;
    FixedClock clock {repairTime};

    Workstation()
    {
        setClock(&clock);
        foundation::prepareDataRoot(foundation::DataRoot(root), root);
        {
            auto local = foundation::openLocal(programDir + "/Local Data");
            foundation::recordWorkstation(*local, root, root + "/images/", 6200);
            local->exec("INSERT INTO tag (SEQUENCE, ID) VALUES (1, 17), (2, 18)");
        }
        auto db = shared();
        db->transact([&] {
            for (int i = 0; i < propertyRows; ++i)
                db->exec("INSERT INTO property (ID, STREET, SUBURB) VALUES (?, ?, 'SANDY BAY')",
                    {Value(i), Value(QString("%1 ESPLANADE OF THE LONG HARBOUR").arg(i, 5, 10, QChar('0')))});
        });
    }
    ~Workstation() { setClock(nullptr); }

    std::unique_ptr<db::Database> shared() const { return foundation::openShared(foundation::DataRoot(root)); }
    QString file(const QString& relative) const
    {
        return relative.startsWith("Local Data") ? resolvePath(joinPath(programDir, relative))
                                                 : foundation::DataRoot(root).path(relative);
    }
    QString copyFolder() const { return joinPath(root, "backup/repair 2026-03-02 09.15.30"); }
};

const QStringList files = {"data/property.dat", "diary data/task.dat", "config data/config.dat",
    "Local Data/netspec.dat", "Local Data/tag.dat"};

QString aliasOf(const QString& file)
{
    if (file.startsWith("data/"))
        return "VOXDATA";
    if (file.startsWith("diary"))
        return "THEDIARY";
    if (file.startsWith("config"))
        return "CONFIGDATA";
    return "NET";
}

std::unique_ptr<db::Database> openFile(const QString& path, const QString& alias)
{
    return db::Database::open(
        {{"main", path}}, foundation::catalogue(), {{alias, "main"}}, db::Database::Mode::ReadOnly);
}

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Every table's rows and every stored statement, as one digest.
QByteArray content(const QString& path, const QString& alias)
{
    auto db = openFile(path, alias);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QStringList tables;
    {
        db::Statement st = db->prepare("SELECT type, name, sql FROM sqlite_master ORDER BY name");
        while (st.step()) {
            hash.addData((st.value(0).toText() + st.value(1).toText() + st.value(2).toText()).toUtf8());
            if (st.value(0).toText() == "table")
                tables << st.value(1).toText();
        }
    }
    for (const QString& t : tables) {
        db::Statement st = db->prepare("SELECT rowid, * FROM " + db::quoteName(t) + " ORDER BY rowid");
        while (st.step())
            for (int c = 0; c < st.columnCount(); ++c)
                hash.addData(st.value(c).debugText().toUtf8());
    }
    return hash.result();
}

QString integrity(const QString& path, const QString& alias)
{
    return openFile(path, alias)->scalar("PRAGMA integrity_check").toText();
}

// The page number where a table or index of the file starts.
int rootPage(const QString& path, const QString& name)
{
    return static_cast<int>(openFile(path, "VOXDATA")
                                ->scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {Value(name)})
                                .toInteger());
}

// The n-th child of an interior b-tree page: a page in the middle of a table or index with rows on both sides.
int childPage(const QByteArray& file, int page, int n)
{
    const int pageSize = qFromBigEndian<quint16>(file.constData() + 16);
    const char* p = file.constData() + qint64(page - 1) * pageSize;
    EXPECT_TRUE(p[0] == 0x05 || p[0] == 0x02) << "page " << page << " is no interior page";
    const int cell = qFromBigEndian<quint16>(p + 12 + 2 * n);
    return static_cast<int>(qFromBigEndian<quint32>(p + cell));
}

// Overwrites the head of a page, as a failing disk or a cut-off write would leave it.
void damagePage(const QString& path, int page)
{
    QByteArray file = bytes(path);
    const int pageSize = qFromBigEndian<quint16>(file.constData() + 16);
    const qint64 at = qint64(page - 1) * pageSize;
    ASSERT_LT(at + 64, file.size());
    for (int i = 0; i < 64; ++i)
        file[at + i] = char(0xA5);
    writeBytes(path, file);
}

QString reportText(const repair::RepairWindow& w)
{
    return w.findChild<QTextBrowser*>("Report")->toPlainText();
}

const FileReport& reportOf(const repair::RepairWindow& w, const QString& name)
{
    for (const FileReport& r : w.reports())
        if (r.file.name == name)
            return r;
    ADD_FAILURE() << "no report of " << name.toStdString();
    return w.reports().first();
}

qint64 rowsOf(const FileReport& r, const QString& table)
{
    for (const repair::TableCount& t : r.tables)
        if (t.name == table)
            return t.rows;
    return -2;
}

void press(QWidget& w, const QString& button)
{
    w.findChild<QPushButton*>(button)->click();
}
} // namespace

TEST(Repair, AHealthyDataRootIsCopiedAndLeftAsItWas)
{
    Workstation ws;
    QHash<QString, QByteArray> before, digest;
    for (const QString& f : files) {
        before[f] = bytes(ws.file(f));
        digest[f] = content(ws.file(f), aliasOf(f));
    }
    repair::RepairWindow w(ws.programDir);
    w.show();
    EXPECT_EQ(w.findChild<QLabel*>("DataFolder")->text(), QDir::toNativeSeparators(ws.root).toUpper());
    press(w, "Start");

    ASSERT_EQ(w.reports().size(), 5);
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        const FileReport& r = reportOf(w, f);
        EXPECT_EQ(r.outcome, FileReport::Outcome::Clean) << r.problems.join('\n').toStdString();
        const QString copy = joinPath(ws.copyFolder(), QFileInfo(f).fileName());
        EXPECT_EQ(r.copy, copy);
        EXPECT_EQ(bytes(copy), before[f]);
        EXPECT_EQ(content(ws.file(f), aliasOf(f)), digest[f]);
        EXPECT_EQ(r.size, before[f].size());
    }
    EXPECT_EQ(rowsOf(reportOf(w, "data/property.dat"), "property"), propertyRows);
    EXPECT_EQ(rowsOf(reportOf(w, "Local Data/tag.dat"), "tag"), 2);
    EXPECT_EQ(reportOf(w, "data/property.dat").tables.size(), foundation::catalogue().tablesOf("VOXDATA").size());

    ASSERT_EQ(ws.prompts.messages.size(), 1);
    EXPECT_EQ(ws.prompts.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(ws.prompts.messages[0].text,
        "No problems were found. A copy of each database is in " + QDir::toNativeSeparators(ws.copyFolder()) + ".");
    const QString text = reportText(w);
    EXPECT_EQ(text.count("No problems found"), 5) << text.toStdString();
    EXPECT_TRUE(text.contains("property (3,000)")) << text.toStdString();
    EXPECT_TRUE(w.findChild<QPushButton*>("Close")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The data is given back: Quandrel can open it again.
    db::Presence quandrel(foundation::DataRoot(ws.root).presenceFile());
    EXPECT_NO_THROW(quandrel.join(500));
}

TEST(Repair, ADamagedPageIsRepairedFromWhatCanBeRead)
{
    struct Case {
        const char* what;
        std::function<int(const Workstation&)> page; // the page of property.dat to damage
        bool rowsLost; // the damage lies in the table's own pages
        const char* found; // a problem the report names
    };
    const Case cases[] = {
        {"a page in the middle of the property table",
            [](const Workstation& ws) {
                const QString path = ws.file("data/property.dat");
                return childPage(bytes(path), rootPage(path, "property"), 2);
            },
            true, "In property the rows stored between row "},
        {"a page of an index",
            [](const Workstation& ws) {
                const QString path = ws.file("data/property.dat");
                return childPage(bytes(path), rootPage(path, "property$STREET INDEX"), 1);
            },
            false, "Page "},
        {"page 3, whatever it holds", [](const Workstation&) { return 3; }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workstation ws;
        const QString path = ws.file("data/property.dat");
        damagePage(path, c.page(ws));
        const QByteArray damaged = bytes(path);

        repair::RepairWindow w(ws.programDir);
        w.show();
        EXPECT_TRUE(w.run());
        const FileReport& r = reportOf(w, "data/property.dat");
        EXPECT_EQ(r.outcome, FileReport::Outcome::Repaired);
        EXPECT_TRUE(r.problems.join('\n').contains(c.found)) << r.problems.join('\n').toStdString();
        EXPECT_EQ(bytes(joinPath(ws.copyFolder(), "property.dat")), damaged); // the damaged file, as it was
        EXPECT_EQ(integrity(path, "VOXDATA"), "ok");
        EXPECT_FALSE(QFileInfo::exists(path + ".rebuilding"));

        auto db = ws.shared();
        const qint64 rows = db->scalar("SELECT count(*) FROM property").toInteger();
        EXPECT_EQ(rows, rowsOf(r, "property"));
        if (c.rowsLost) {
            EXPECT_LT(rows, propertyRows);
            EXPECT_GT(rows, propertyRows - 200); // one page of rows, not the rest of the table
            EXPECT_EQ(db->scalar("SELECT max(ID) FROM property").toInt(), propertyRows - 1);
            EXPECT_TRUE(r.actions.join('\n').contains("rebuilt from what could be read"));
        } else {
            EXPECT_EQ(rows, propertyRows);
        }
        // Every declared index is there again, and the rest of the data with it.
        EXPECT_EQ(
            db->scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'property'").toInt(),
            foundation::catalogue().get("property").indexes.size());
        EXPECT_EQ(db->scalar("SELECT count(*) FROM agents WHERE AGENTID = 0").toInt(), 1);
        EXPECT_EQ(
            db->scalar("SELECT count(*) FROM property WHERE STREET = '02999 ESPLANADE OF THE LONG HARBOUR'").toInt(),
            1);

        ASSERT_EQ(ws.prompts.messages.size(), 1);
        EXPECT_EQ(ws.prompts.messages[0].icon, ui::Icon::Warning);
        EXPECT_TRUE(ws.prompts.messages[0].text.startsWith("Problems were found and repaired in data/property.dat."))
            << ws.prompts.messages[0].text.toStdString();
        EXPECT_TRUE(reportText(w).contains("data/property.dat — Repaired"));
    }
}

TEST(Repair, AFileThatCannotBeOpenedIsLeftAsItIsAndSaidSo)
{
    Workstation ws;
    const QString path = ws.file("diary data/task.dat");
    writeBytes(path, QByteArray(8192, 'x'));
    repair::RepairWindow w(ws.programDir);
    w.show();
    EXPECT_FALSE(w.run());

    const FileReport& r = reportOf(w, "diary data/task.dat");
    EXPECT_EQ(r.outcome, FileReport::Outcome::Failed);
    EXPECT_TRUE(r.problems.join('\n').contains("Restore it from the last backup"))
        << r.problems.join('\n').toStdString();
    EXPECT_EQ(bytes(path), QByteArray(8192, 'x'));
    EXPECT_EQ(bytes(joinPath(ws.copyFolder(), "task.dat")), QByteArray(8192, 'x'));
    EXPECT_EQ(reportOf(w, "data/property.dat").outcome, FileReport::Outcome::Clean); // the others still checked
    ASSERT_EQ(ws.prompts.messages.size(), 1);
    EXPECT_EQ(ws.prompts.messages[0].icon, ui::Icon::Error);
    EXPECT_TRUE(ws.prompts.messages[0].text.contains("diary data/task.dat: Not repaired"));
}

TEST(Repair, AnIndexDroppedByHandIsBuiltAgain)
{
    Workstation ws;
    ws.shared()->exec("DROP INDEX \"property$NAME INDEX\"");
    {
        auto local = foundation::openLocal(ws.programDir + "/Local Data");
        local->exec("DROP INDEX tag.\"tag$IDX\"");
    }
    repair::RepairWindow w(ws.programDir);
    w.show();
    EXPECT_TRUE(w.run());

    const FileReport& property = reportOf(w, "data/property.dat");
    EXPECT_EQ(property.outcome, FileReport::Outcome::Repaired);
    EXPECT_EQ(property.problems, QStringList {"The index \"NAME INDEX\" of property is missing."});
    EXPECT_TRUE(property.actions.contains("The indexes of property were brought to their declaration."));
    EXPECT_EQ(reportOf(w, "Local Data/tag.dat").problems, QStringList {"The index \"IDX\" of tag is missing."});
    EXPECT_EQ(reportOf(w, "diary data/task.dat").outcome, FileReport::Outcome::Clean);

    auto db = ws.shared();
    EXPECT_EQ(db->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'property$NAME INDEX'").toInt(), 1);
    EXPECT_EQ(openFile(ws.file("Local Data/tag.dat"), "NET")
                  ->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'tag$IDX'")
                  .toInt(),
        1);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM property").toInt(), propertyRows);
}

TEST(Repair, RefusesWhileOthersAreAtWork)
{
    Workstation ws;
    const QByteArray before = bytes(ws.file("data/property.dat"));
    db::Presence other(foundation::DataRoot(ws.root).presenceFile());
    other.join();
    repair::RepairWindow w(ws.programDir);
    w.show();
    ws.prompts.answers = {ui::Answer::Yes, ui::Answer::No}; // try again once, then stop
    EXPECT_FALSE(w.run());

    ASSERT_EQ(ws.prompts.messages.size(), 2);
    for (const auto& m : ws.prompts.messages) {
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        EXPECT_TRUE(m.text.startsWith("Quandrel is open on another computer that uses the data in "))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.contains("Close it there first."));
    }
    EXPECT_TRUE(w.reports().isEmpty());
    EXPECT_TRUE(reportText(w).contains("Nothing was checked"));
    EXPECT_FALSE(QFileInfo::exists(ws.copyFolder()));
    EXPECT_EQ(bytes(ws.file("data/property.dat")), before);

    other.leave();
    ws.prompts.messages.clear();
    EXPECT_TRUE(w.run());
    EXPECT_EQ(w.reports().size(), 5);
}

TEST(Repair, SaysWhyWithoutADataRoot)
{
    struct Case {
        const char* what;
        std::function<void(Workstation&)> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"no settings", [](Workstation& ws) { QFile::remove(ws.file("Local Data/netspec.dat")); },
            "This computer has not been set up"},
        {"no data root named",
            [](Workstation& ws) {
                foundation::openLocal(ws.programDir + "/Local Data")->exec("UPDATE netspec SET Netdrive = NULL");
            },
            "name no data folder"},
        {"the data root gone", [](Workstation& ws) { QDir(ws.root).removeRecursively(); }, "could not be found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workstation ws;
        c.prepare(ws);
        repair::RepairWindow w(ws.programDir);
        w.show();
        EXPECT_TRUE(reportText(w).contains(c.message)) << reportText(w).toStdString();
        EXPECT_FALSE(w.run());
        ASSERT_EQ(ws.prompts.messages.size(), 1);
        EXPECT_EQ(ws.prompts.messages[0].icon, ui::Icon::Error);
        EXPECT_TRUE(ws.prompts.messages[0].text.contains(c.message));
        EXPECT_TRUE(w.reports().isEmpty());
    }
}
