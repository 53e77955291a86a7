// The sample agencies that the benchmarks measure on, made once and kept in the bench cache.
#include "figures.h"
#include "foundation/schema/tables.h"
#include "platform/base/error.h"
#include "sample/sample_agency.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace q::bench {

namespace {

// What a sample is made of: the generator's format, its size, what the benchmark adds and every declared table.
// A sample made by another generator or for another layout is made again.
QByteArray sampleStamp(int properties, int version)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArray(QByteArray::number(sample::SampleFormat) + ' ' + QByteArray::number(properties)));
    if (version != 0)
        h.addData(QByteArray(" +" + QByteArray::number(version)));
    for (const db::TableDef* t : foundation::catalogue().tables()) {
        h.addData(t->name.toUtf8());
        for (const db::FieldDef& f : t->fields)
            h.addData(QByteArray(f.name.toUtf8() + QByteArray::number(static_cast<int>(f.type))
                + QByteArray::number(f.size) + f.defaultValue.toUtf8()));
        for (const db::IndexDef& ix : t->indexes)
            h.addData(QByteArray(
                ix.name.toUtf8() + ix.fields.join(u',').toUtf8() + QByteArray::number(static_cast<int>(ix.kind))));
    }
    return h.result().toHex();
}

} // namespace

QString cachedSample(
    const QString& name, int properties, const std::function<void(const QString&)>& finish, int version)
{
    const QString dir = cacheDir() + u'/' + name;
    const QString stampFile = dir + QStringLiteral("/sample.stamp");
    const QByteArray stamp = sampleStamp(properties, version);
    QFile file(stampFile);
    if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == stamp)
        return dir;
    file.close();
    QDir(dir).removeRecursively();
    std::fprintf(stderr, "%s: making the sample of %d properties (once)\n", name.toUtf8().constData(), properties);
    QElapsedTimer t;
    t.start();
    sample::makeSampleAgency(dir, properties);
    if (finish)
        finish(dir);
    std::fprintf(
        stderr, "%s: sample made in %.1f s\n", name.toUtf8().constData(), static_cast<double>(t.elapsed()) / 1000.0);
    if (!file.open(QIODevice::WriteOnly) || file.write(stamp) < 0)
        throw Error(QStringLiteral("The sample stamp could not be written."));
    return dir;
}

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            throw Error(QStringLiteral("The sample could not be copied to %1.").arg(target));
    }
}

} // namespace q::bench
