// Stored rich text as plain text. Memos of the property notes and inspection arrangements were written by a
// rich-text box as RTF; some come as HTML; most are plain.
#include "platform/base/text.h"
#include "platform/report/report.h"

#include <QStringDecoder>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <vector>

namespace q::report {

namespace {

// The destinations whose text is none of the document's: tables, pictures, hidden fields' codes and the like.
bool skippedDestination(QStringView word)
{
    static const QStringList skipped {QStringLiteral("fonttbl"), QStringLiteral("colortbl"),
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("object"),
        QStringLiteral("fldinst"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"), QStringLiteral("generator"), QStringLiteral("xmlnstbl"), QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
        QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("headerl"), QStringLiteral("headerr"),
        QStringLiteral("headerf"), QStringLiteral("footerl"), QStringLiteral("footerr"), QStringLiteral("footerf"),
        QStringLiteral("footnote"), QStringLiteral("annotation"), QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"), QStringLiteral("filetbl"), QStringLiteral("revtbl"), QStringLiteral("pgdsctbl"),
        QStringLiteral("userprops"), QStringLiteral("nonshppict"), QStringLiteral("shpinst"), QStringLiteral("comment"),
        QStringLiteral("template")};
    return skipped.contains(word);
}

// What a control word writes into the text, if anything.
QString written(QStringView word)
{
    if (word == u"par" || word == u"line" || word == u"sect" || word == u"row")
        return QStringLiteral("\n");
    if (word == u"tab" || word == u"cell")
        return QStringLiteral("\t");
    if (word == u"emdash")
        return QStringLiteral("\u2014");
    if (word == u"endash")
        return QStringLiteral("\u2013");
    if (word == u"bullet")
        return QStringLiteral("\u2022");
    if (word == u"lquote")
        return QStringLiteral("\u2018");
    if (word == u"rquote")
        return QStringLiteral("\u2019");
    if (word == u"ldblquote")
        return QStringLiteral("\u201C");
    if (word == u"rdblquote")
        return QStringLiteral("\u201D");
    return {};
}

QString fromRtf(const QString& rtf)
{
    struct State {
        bool skip = false;
        int skipAfterUnicode = 1; // \ucN: characters that stand in for each \u
    };
    std::vector<State> stack {State()};
    QString out;
    QByteArray bytes; // \'hh characters waiting to be decoded together
    int codePage = 1252;
    int pendingSkip = 0; // characters still to drop after a \u
    bool ignorable = false; // the group began with \*

    const auto flushBytes = [&] {
        if (bytes.isEmpty())
            return;
        if (codePage == 65001) {
            out += QString::fromUtf8(bytes);
        } else if (codePage == 1252) {
            out += fromWindows1252(bytes);
        } else {
            const QByteArray name = QByteArray("windows-") + QByteArray::number(codePage);
            QStringDecoder decode(name.constData());
            out += decode.isValid() ? QString(decode(bytes)) : fromWindows1252(bytes);
        }
        bytes.clear();
    };
    const auto put = [&](const QString& text) {
        if (stack.back().skip)
            return;
        flushBytes();
        out += text;
    };

    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = rtf[i];
        if (c == u'{') {
            flushBytes();
            stack.push_back(stack.back());
            ignorable = false;
            ++i;
        } else if (c == u'}') {
            flushBytes();
            if (stack.size() > 1)
                stack.pop_back();
            ignorable = false;
            ++i;
        } else if (c == u'\\') {
            ++i;
            if (i >= n)
                break;
            const QChar d = rtf[i];
            if (d.isLetter() && d.unicode() < 128) {
                const qsizetype wordStart = i;
                while (i < n && rtf[i].isLetter() && rtf[i].unicode() < 128)
                    ++i;
                const QStringView word = QStringView(rtf).mid(wordStart, i - wordStart);
                const qsizetype numberStart = i;
                if (i < n && (rtf[i] == u'-' || rtf[i].isDigit()))
                    ++i;
                while (i < n && rtf[i].isDigit())
                    ++i;
                const bool hasNumber = i > numberStart;
                const int number = hasNumber ? QStringView(rtf).mid(numberStart, i - numberStart).toInt() : 0;
                if (i < n && rtf[i] == u' ')
                    ++i; // the delimiter belongs to the word
                State& state = stack.back();
                if (word == u"ansicpg" && hasNumber) {
                    codePage = number;
                } else if (word == u"uc" && hasNumber) {
                    state.skipAfterUnicode = number;
                } else if (word == u"u" && hasNumber) {
                    if (!state.skip) {
                        flushBytes();
                        out += QChar(static_cast<char16_t>(number < 0 ? number + 65536 : number));
                    }
                    pendingSkip = state.skipAfterUnicode;
                    continue;
                } else if (skippedDestination(word) || ignorable) {
                    // An unknown destination after \* is skipped whole, as readers that do not know it must.
                    if (skippedDestination(word) || written(word).isEmpty())
                        state.skip = true;
                } else {
                    put(written(word));
                }
                ignorable = false;
            } else if (d == u'\'') {
                const bool ok = i + 2 < n;
                bool hex = false;
                const int value = ok ? QStringView(rtf).mid(i + 1, 2).toInt(&hex, 16) : 0;
                i += 3;
                if (pendingSkip > 0) {
                    --pendingSkip;
                    continue;
                }
                if (hex && !stack.back().skip)
                    bytes.append(static_cast<char>(value));
            } else {
                ++i;
                if (d == u'*')
                    ignorable = true;
                else if (d == u'~')
                    put(QStringLiteral("\u00A0"));
                else if (d == u'_')
                    put(QStringLiteral("-"));
                else if (d == u'\\' || d == u'{' || d == u'}')
                    put(QString(d));
                else if (d == u'\n' || d == u'\r')
                    put(QStringLiteral("\n")); // a paragraph, as \par
                // \- (an optional hyphen) and the others write nothing
            }
            continue;
        } else if (c == u'\r' || c == u'\n') {
            ++i; // line ends of the RTF itself
        } else {
            ++i;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            put(QString(c));
        }
        pendingSkip = 0;
    }
    flushBytes();
    return out;
}

} // namespace

QString plainText(const QString& stored)
{
    const QString head = stored.left(64).trimmed();
    QString text;
    if (head.startsWith(QLatin1String("{\\rtf")))
        text = fromRtf(stored);
    else if (head.startsWith(u'<') && Qt::mightBeRichText(stored))
        text = QTextDocumentFragment::fromHtml(stored).toPlainText();
    else
        return stored;
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    while (text.endsWith(u'\n') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace q::report
