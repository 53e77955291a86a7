// The soak run's own rules: which folder a run may empty, and what its checks make of the data and the logs.
#include "foundation/dataroot.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "sample/sample_agency.h"
#include "soak.h"
#include "support/printers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray digestOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

soak::LogLine line(const char* state, qint64 seq, const char* kind, qint64 key)
{
    return {QString::fromLatin1(state), seq, QString::fromLatin1(kind), key, {}};
}

} // namespace

TEST(SoakRunFolder, IsMadeAfreshOnlyWhereARunMadeIt)
{
    QTemporaryDir base;
    const QString missing = joinPath(base.path(), "missing/run");
    soak::prepareRunFolder(missing);
    EXPECT_TRUE(QFileInfo(joinPath(missing, soak::RunMarker)).isFile());

    // An earlier run's folder is emptied: what it left is gone, the marker is back.
    writeFile(joinPath(missing, "ws1.log"), "left by the run");
    QDir().mkpath(joinPath(missing, "root/data"));
    soak::prepareRunFolder(missing);
    EXPECT_FALSE(QFileInfo::exists(joinPath(missing, "ws1.log")));
    EXPECT_FALSE(QFileInfo::exists(joinPath(missing, "root")));
    EXPECT_TRUE(QFileInfo(joinPath(missing, soak::RunMarker)).isFile());

    const QString empty = joinPath(base.path(), "empty");
    QDir().mkpath(empty);
    soak::prepareRunFolder(empty);
    EXPECT_TRUE(QFileInfo(joinPath(empty, soak::RunMarker)).isFile());

    // Anything else is refused and left as it is, hidden files and all.
    for (const char* name : {"notes.txt", ".profile"}) {
        SCOPED_TRACE(name);
        const QString other = joinPath(base.path(), QStringLiteral("other-") + name);
        QDir().mkpath(other);
        writeFile(joinPath(other, name), "someone's");
        EXPECT_THROW(soak::prepareRunFolder(other), Error);
        EXPECT_TRUE(QFileInfo::exists(joinPath(other, name)));
        EXPECT_FALSE(QFileInfo::exists(joinPath(other, soak::RunMarker)));
    }
    const QString file = joinPath(base.path(), "a file");
    writeFile(file, "x");
    EXPECT_THROW(soak::prepareRunFolder(file), Error);
    EXPECT_EQ(digestOf(file), QCryptographicHash::hash("x", QCryptographicHash::Sha1));
}

class SoakChecks : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setClock(&clock_);
        dir_ = new QTemporaryDir;
        sample::makeSampleAgency(dir_->path(), 60);
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        setClock(nullptr);
    }
    static QString root() { return sample::sampleDataRoot(dir_->path()); }
    static QString localData() { return joinPath(dir_->path(), "Local Data"); }
    static std::unique_ptr<db::Database> shared() { return foundation::openShared(foundation::DataRoot(root())); }

    // The first property and person of the sample, as a workstation's plan would name them.
    static qint64 firstOf(const char* table, const char* key)
    {
        return shared()
            ->scalar(QStringLiteral("SELECT min(\"%1\") FROM %2").arg(QLatin1String(key), QLatin1String(table)))
            .toInteger();
    }

    QStringList check(const QList<soak::LogLine>& log)
    {
        soak::WorkPlan plan;
        plan.index = 1;
        QStringList failures;
        soak::checkRun(root(), {plan}, {log}, failures);
        return failures;
    }

    static FixedClock clock_;
    static QTemporaryDir* dir_;
};

FixedClock SoakChecks::clock_ {QDateTime(QDate(2026, 12, 28), QTime(9, 0))};
QTemporaryDir* SoakChecks::dir_ = nullptr;

TEST_F(SoakChecks, AKeyHoldsItsLastConfirmedSaveOrOneUnderWayAtAKill)
{
    const qint64 property = firstOf("property", "ID");
    const qint64 person = firstOf("name", "NAMEID");
    auto db = shared();
    QHash<QString, Value> propertyBefore {
        {"GARDEN", db->scalar("SELECT GARDEN FROM property WHERE ID = ?", {property})},
        {"LIST", db->scalar("SELECT LIST FROM property WHERE ID = ?", {property})}};
    QHash<QString, Value> personBefore {{"WORK", db->scalar("SELECT WORK FROM name WHERE NAMEID = ?", {person})},
        {"EMAIL", db->scalar("SELECT EMAIL FROM name WHERE NAMEID = ?", {person})}};
    // A price of the sample's own that reads as the number of a save, as most do.
    db->exec("UPDATE property SET LIST = ? WHERE ID = ?", {Value(Money::whole(soak::propertyList(250000))), property});
    propertyBefore["LIST"] = db->scalar("SELECT LIST FROM property WHERE ID = ?", {property});

    struct Case {
        const char* what;
        QList<soak::LogLine> log;
        std::optional<qint64> propertySave, personSave; // what the rows hold: a save's fields, or the sample's
        const char* failure; // a failure's start, or nothing
    };
    const Case cases[] = {
        {"the first saves were under way at a kill and never written",
            {line("begin", 900, "property", property), line("begin", 901, "person", person)}, {}, {}, nullptr},
        {"the first saves were under way at a kill and written",
            {line("begin", 900, "property", property), line("begin", 901, "person", person)}, 900, 901, nullptr},
        {"a confirmed save", {line("begin", 3, "property", property), line("ok", 3, "property", property)}, 3, {},
            nullptr},
        {"a confirmed save and a later one under way",
            {line("begin", 3, "property", property), line("ok", 3, "property", property),
                line("begin", 7, "property", property)},
            7, {}, nullptr},
        {"a confirmed save lost", {line("begin", 3, "person", person), line("ok", 3, "person", person)}, {}, {},
            "Person"},
        {"an older save than the last confirmed",
            {line("begin", 3, "property", property), line("ok", 3, "property", property),
                line("begin", 5, "property", property), line("ok", 5, "property", property)},
            3, {}, "Property"},
        {"a failed save written", {line("begin", 4, "person", person), line("fail", 4, "person", person)}, {}, 4,
            "Person"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->exec("UPDATE property SET GARDEN = ?, LIST = ? WHERE ID = ?",
            {c.propertySave ? Value(soak::propertyText(*c.propertySave)) : propertyBefore["GARDEN"],
                c.propertySave ? Value(Money::whole(soak::propertyList(*c.propertySave))) : propertyBefore["LIST"],
                property});
        db->exec("UPDATE name SET WORK = ?, EMAIL = ? WHERE NAMEID = ?",
            {c.personSave ? Value(soak::personWork(*c.personSave)) : personBefore["WORK"],
                c.personSave ? Value(soak::personEmail(1, *c.personSave)) : personBefore["EMAIL"], person});
        const QStringList failures = check(c.log);
        if (!c.failure) {
            EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
        } else {
            ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
            EXPECT_TRUE(failures[0].startsWith(QLatin1String(c.failure))) << failures[0].toStdString();
        }
    }

    // Half of one save: each field on its own against the other's save.
    const QList<soak::LogLine> begun {line("begin", 900, "property", property), line("begin", 901, "person", person)};
    db->exec("UPDATE property SET GARDEN = ?, LIST = ? WHERE ID = ?",
        {Value(soak::propertyText(900)), propertyBefore["LIST"], property});
    db->exec("UPDATE name SET WORK = ?, EMAIL = ? WHERE NAMEID = ?",
        {personBefore["WORK"], Value(soak::personEmail(1, 901)), person});
    const QStringList failures = check(begun);
    EXPECT_EQ(failures,
        QStringList({QStringLiteral("Property %1 holds parts of two saves (900 and -1)").arg(property),
            QStringLiteral("Person %1 holds parts of two saves (-1 and 901)").arg(person)}));
}

TEST_F(SoakChecks, TheRepairCheckFailsAFileItWouldMendAndLeavesItAsItWas)
{
    QStringList failures;
    soak::checkFiles(root(), {localData()}, failures);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();

    shared()->exec("DROP INDEX \"property$NAME INDEX\"");
    const QString file = joinPath(root(), "data/property.dat");
    const QByteArray before = digestOf(file);
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        failures.clear();
        soak::checkFiles(root(), {localData()}, failures);
        ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
        EXPECT_TRUE(failures[0].startsWith("The repair check of data/property.dat")) << failures[0].toStdString();
        EXPECT_EQ(digestOf(file), before);
    }
    // Nor were the copies made in the data root.
    EXPECT_TRUE(QDir(joinPath(root(), "backup")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
