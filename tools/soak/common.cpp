#include "platform/base/error.h"
#include "soak.h"

#include <QFile>
#include <QRegularExpression>

namespace q::soak {

void writePlan(const WorkPlan& plan, const QString& path)
{
    QByteArray text = "index " + QByteArray::number(plan.index) + '\n';
    text += "suburb " + plan.importSuburb.toUtf8() + '\n';
    const auto keys = [&](const char* kind, const QList<qint64>& list) {
        for (const qint64 k : list)
            text += QByteArray(kind) + ' ' + QByteArray::number(k) + '\n';
    };
    keys("property", plan.properties);
    keys("person", plan.people);
    keys("sale", plan.sales);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        throw Error(QStringLiteral("The plan %1 cannot be written.").arg(path));
}

WorkPlan readPlan(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The plan %1 cannot be read.").arg(path));
    WorkPlan plan;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0)
            continue;
        const QByteArray kind = line.left(blank);
        const QByteArray rest = line.mid(blank + 1);
        if (kind == "index")
            plan.index = rest.toInt();
        else if (kind == "suburb")
            plan.importSuburb = QString::fromUtf8(rest);
        else if (kind == "property")
            plan.properties.append(rest.toLongLong());
        else if (kind == "person")
            plan.people.append(rest.toLongLong());
        else if (kind == "sale")
            plan.sales.append(rest.toLongLong());
    }
    return plan;
}

QString propertyText(qint64 seq)
{
    return QStringLiteral("Soak %1").arg(seq);
}

qint64 propertyList(qint64 seq)
{
    return 100000 + seq;
}

QString personWork(qint64 seq)
{
    return QStringLiteral("Soak %1").arg(seq);
}

QString personEmail(int worker, qint64 seq)
{
    return QStringLiteral("soak%1.%2@example.com").arg(worker).arg(seq);
}

QString importDescription(qint64 seq, int line)
{
    return QStringLiteral("Soak %1 line %2").arg(seq).arg(line);
}

QString importZoning(qint64 seq)
{
    return QStringLiteral("Z%1").arg(seq);
}

qint64 seqOf(const QString& text)
{
    static const QRegularExpression soak(QStringLiteral("^Soak (\\d+)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = soak.match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

QList<LogLine> readLog(const QString& path)
{
    QList<LogLine> lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray all = f.readAll();
    // What follows the last line end is a line the kill cut off.
    const QList<QByteArray> parts = all.left(all.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray& raw : parts) {
        const QStringList words = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 4)
            continue;
        LogLine l;
        l.state = words[0];
        l.seq = words[1].toLongLong();
        l.kind = words[2];
        l.key = words[3].toLongLong();
        l.extra = words.mid(4);
        lines.append(l);
    }
    return lines;
}

} // namespace q::soak
