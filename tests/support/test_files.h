#pragma once
// Files as the tests make and read them.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace q::test {

// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the file and the folders on its way; one that cannot be written fails the test. A valid `when` becomes
// its time of change.
inline void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& when = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    if (when.isValid()) {
        f.flush();
        f.setFileTime(when, QFileDevice::FileModificationTime);
    }
}

} // namespace q::test
