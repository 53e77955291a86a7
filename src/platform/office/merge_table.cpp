#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/office/merge.h"

#include <QFile>

namespace q::office {

int MergeTable::column(const QString& name) const
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (equalsNoCase(columns[i], name))
            return int(i);
    return -1;
}

QString MergeTable::value(int record, const QString& name) const
{
    const int c = column(name);
    if (c < 0 || record < 0 || record >= records.size())
        return {};
    return records[record].value(c);
}

namespace {

// The fields of the text, record by record. A field that begins with a double quote runs to the quote that a tab,
// a line end or the end follows, with a doubled quote inside read as one; anything else runs to the next tab or
// line end. Quotes inside an unquoted field are text.
QList<QStringList> splitRecords(const QString& text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool lineHasContent = false;
    const auto endField = [&] {
        fields.append(field);
        field.clear();
    };
    const auto endRecord = [&] {
        endField();
        if (lineHasContent)
            records.append(fields);
        fields.clear();
        lineHasContent = false;
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'"' && field.isEmpty()) {
            // A quoted field.
            lineHasContent = true;
            ++i;
            while (i < n) {
                const QChar d = text[i];
                if (d == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field.append(u'"');
                        i += 2;
                        continue;
                    }
                    if (i + 1 >= n || text[i + 1] == u'\t' || text[i + 1] == u'\r' || text[i + 1] == u'\n') {
                        ++i;
                        break;
                    }
                }
                field.append(d);
                ++i;
            }
            continue;
        }
        if (c == u'\t') {
            lineHasContent = true;
            endField();
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            endRecord();
            i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
        } else {
            lineHasContent = true;
            field.append(c);
            ++i;
        }
    }
    if (lineHasContent || !field.isEmpty())
        endRecord();
    return records;
}

} // namespace

MergeTable readMergeTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The data file %1 cannot be read: %2.").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QList<QStringList> records = splitRecords(fromWindows1252(bytes));
    MergeTable table;
    if (records.isEmpty())
        return table;
    table.columns = records.takeFirst();
    table.records = std::move(records);
    return table;
}

} // namespace q::office
