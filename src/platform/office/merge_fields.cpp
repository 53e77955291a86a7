#include "platform/office/merge_fields.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace q::office::fields {

QList<Token> tokenize(const QList<Piece>& instruction)
{
    QList<Token> tokens;
    Token current;
    bool inToken = false;
    bool inQuotes = false;
    const auto finish = [&] {
        if (inToken)
            tokens.append(current);
        current = Token();
        inToken = false;
    };
    for (const Piece& piece : instruction) {
        if (piece.isValue) {
            if (!inToken) {
                inToken = true;
                current = Token();
            }
            current.text += piece.text;
            continue;
        }
        const QString& s = piece.text;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (inQuotes) {
                if (c == u'\\' && i + 1 < s.size() && (s[i + 1] == u'"' || s[i + 1] == u'\\')) {
                    current.text += s[++i];
                } else if (c == u'"') {
                    inQuotes = false;
                    finish();
                } else {
                    current.text += c;
                }
                continue;
            }
            if (c.isSpace()) {
                finish();
            } else if (c == u'"') {
                finish();
                inToken = true;
                inQuotes = true;
                current.quoted = true;
            } else if (c == u'\\' && !(inToken && current.text == u"\\")) {
                // A switch starts a word of its own: "Name\* Upper" is the name and a switch.
                finish();
                inToken = true;
                current.text = c;
            } else {
                if (!inToken) {
                    inToken = true;
                    current = Token();
                }
                current.text += c;
            }
        }
    }
    finish();
    return tokens;
}

QList<Token> tokenize(const QString& instruction)
{
    return tokenize(QList<Piece> {Piece {instruction, false}});
}

QString kind(const QString& instruction)
{
    const QList<Token> t = tokenize(instruction);
    return t.isEmpty() || t[0].quoted ? QString() : t[0].text.toUpper();
}

namespace {

// Reads the switches from the words that follow a field's subject.
Switches readSwitches(const QList<Token>& tokens, qsizetype from)
{
    Switches s;
    for (qsizetype i = from; i < tokens.size(); ++i) {
        if (!tokens[i].isSwitch())
            continue;
        const QString name = tokens[i].text.mid(1).toLower();
        const QString arg = i + 1 < tokens.size() && !tokens[i + 1].isSwitch() ? tokens[i + 1].text : QString();
        if (name == u"b")
            s.before = arg;
        else if (name == u"f")
            s.after = arg;
        else if (name == u"*") {
            const QString f = arg.toUpper();
            if (f == u"UPPER" || f == u"LOWER" || f == u"CAPS" || f == u"FIRSTCAP")
                s.textCase = f;
        } else if (name == u"#")
            s.numberPicture = arg;
        else if (name == u"@")
            s.datePicture = arg;
        else
            continue; // \m, \v and the like take no argument here
        ++i;
    }
    return s;
}

} // namespace

MergeField parseMergeField(const QString& instruction)
{
    const QList<Token> tokens = tokenize(instruction);
    MergeField f;
    qsizetype i = 1;
    if (i < tokens.size() && !tokens[i].isSwitch()) {
        f.name = tokens[i].text.trimmed();
        ++i;
        while (i < tokens.size() && !tokens[i].isSwitch())
            f.words.append(tokens[i++].text);
    }
    f.switches = readSwitches(tokens, i);
    return f;
}

namespace {

QString capitalised(const QString& text, bool everyWord)
{
    QString out = everyWord ? text.toLower() : text;
    bool start = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].isLetterOrNumber()) {
            if (start)
                out[i] = out[i].toUpper();
            start = false;
            if (!everyWord)
                break;
        } else {
            start = out[i].isSpace() || out[i] == u'-';
        }
    }
    return out;
}

bool readNumber(const QString& value, double& number)
{
    QString s = value.trimmed();
    bool negative = false;
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2);
    }
    s.remove(u',');
    s.remove(u' ');
    s.remove(u'$');
    if (s.startsWith(u'-')) {
        negative = !negative;
        s.remove(0, 1);
        s.remove(u'$');
    }
    if (s.isEmpty())
        return false;
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    if (!ok)
        return false;
    number = negative ? -d : d;
    return true;
}

// Splits a picture at ';' outside single quotes.
QStringList sections(const QString& picture)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (const QChar c : picture) {
        if (c == u'\'')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            out.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    out.append(current);
    return out;
}

bool placeholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u'x';
}

QString literal(const QString& text)
{
    QString out = text;
    out.remove(u'\'');
    return out;
}

QString numberUnder(double magnitude, const QString& section)
{
    // The picture's digits run from its first to its last placeholder outside quotes; text round them is kept.
    qsizetype first = -1, last = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (section[i] == u'\'')
            quoted = !quoted;
        else if (!quoted && placeholder(section[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return literal(section);
    const QString core = section.mid(first, last - first + 1);
    const qsizetype point = core.indexOf(u'.');
    const QString whole = point < 0 ? core : core.left(point);
    const QString fraction = point < 0 ? QString() : core.mid(point + 1);
    const int decimals = int(std::count_if(fraction.begin(), fraction.end(), placeholder));
    const int required = int(fraction.indexOf(u'#') < 0 ? decimals : fraction.indexOf(u'#'));
    const int minWhole = int(whole.count(u'0'));
    const bool grouped = whole.contains(u',');

    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(magnitude * scale) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    QString intPart = digits.section(u'.', 0, 0);
    QString fracPart = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    while (fracPart.size() > required && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    if (intPart == u"0" && minWhole == 0)
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(u'0');
    if (grouped)
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    QString number = intPart;
    if (!fracPart.isEmpty())
        number += u'.' + fracPart;
    return literal(section.left(first)) + number + literal(section.mid(last + 1));
}

} // namespace

QString formatNumber(const QString& value, const QString& picture)
{
    double number = 0;
    if (picture.isEmpty() || !readNumber(value, number))
        return value;
    const QStringList s = sections(picture);
    if (number < 0 && s.size() >= 2)
        return numberUnder(-number, s[1]);
    if (number == 0 && s.size() >= 3)
        return numberUnder(0, s[2]);
    const QString shown = numberUnder(std::fabs(number), s[0]);
    return number < 0 && std::round(std::fabs(number) * 1e9) != 0 ? u'-' + shown : shown;
}

namespace {

QDateTime readMoment(const QString& value)
{
    const QLocale english(QLocale::English, QLocale::Australia);
    const QString v = value.trimmed();
    static const QStringList dateTimes {"dd MMMM yyyy h:mm AP", "d MMMM yyyy h:mm AP", "dd/MM/yyyy h:mm AP",
        "dd/MM/yyyy HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss"};
    static const QStringList dates {"dd MMMM yyyy", "d MMMM yyyy", "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd",
        "dd MMM yyyy", "d MMM yyyy", "MMMM d, yyyy", "dddd, MMMM d, yyyy"};
    static const QStringList times {"h:mm AP", "hh:mm AP", "h:mm:ss AP", "HH:mm", "HH:mm:ss"};
    for (const QString& f : dateTimes) {
        const QDateTime m = english.toDateTime(v, f);
        if (m.isValid())
            return m;
    }
    for (const QString& f : dates) {
        const QDate d = english.toDate(v, f);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const QString& f : times) {
        const QTime t = english.toTime(v, f);
        if (t.isValid())
            return QDateTime(QDate(1899, 12, 30), t);
    }
    return {};
}

} // namespace

QString formatDate(const QString& value, const QString& picture)
{
    const QDateTime m = readMoment(value);
    if (!m.isValid() || picture.isEmpty())
        return value;
    const QLocale english(QLocale::English, QLocale::Australia);
    const QDate d = m.date();
    const QTime t = m.time();
    QString out;
    const qsizetype n = picture.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = picture[i];
        qsizetype run = 1;
        while (i + run < n && picture[i + run] == c)
            ++run;
        const auto starts
            = [&](const char* word) { return picture.mid(i).startsWith(QLatin1String(word), Qt::CaseInsensitive); };
        if (c == u'\'') {
            const qsizetype close = picture.indexOf(u'\'', i + 1);
            out += picture.mid(i + 1, (close < 0 ? n : close) - i - 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (starts("AM/PM")) {
            const bool upper = picture[i].isUpper();
            const QString s = t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += upper ? s.toUpper() : s;
            i += 5;
            continue;
        }
        if (starts("A/P")) {
            const bool upper = picture[i].isUpper();
            const QString s = t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            out += upper ? s.toUpper() : s;
            i += 3;
            continue;
        }
        const bool twelve = picture.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
            || picture.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        switch (c.unicode()) {
        case 'd':
        case 'D':
            out += run == 1 ? QString::number(d.day())
                : run == 2  ? two(d.day())
                : run == 3  ? english.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                            : english.dayName(d.dayOfWeek());
            break;
        case 'M':
            out += run == 1 ? QString::number(d.month())
                : run == 2  ? two(d.month())
                : run == 3  ? english.monthName(d.month(), QLocale::ShortFormat)
                            : english.monthName(d.month());
            break;
        case 'y':
        case 'Y':
            out += run <= 2 ? two(d.year() % 100) : QString::number(d.year());
            break;
        case 'h': {
            const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            out += run == 1 ? QString::number(twelve ? h : t.hour()) : two(twelve ? h : t.hour());
            break;
        }
        case 'H':
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
            break;
        case 'm':
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            break;
        case 's':
        case 'S':
            out += run == 1 ? QString::number(t.second()) : two(t.second());
            break;
        default:
            out += picture.mid(i, run);
        }
        i += run;
    }
    return out;
}

QString applySwitches(const QString& value, const Switches& s)
{
    QString v = value;
    if (!s.numberPicture.isEmpty())
        v = formatNumber(v, s.numberPicture);
    if (!s.datePicture.isEmpty())
        v = formatDate(v, s.datePicture);
    if (s.textCase == u"UPPER")
        v = v.toUpper();
    else if (s.textCase == u"LOWER")
        v = v.toLower();
    else if (s.textCase == u"CAPS")
        v = capitalised(v, true);
    else if (s.textCase == u"FIRSTCAP")
        v = capitalised(v, false);
    if (v.isEmpty())
        return v;
    return s.before + v + s.after;
}

QString evaluateIf(const QList<Piece>& instruction)
{
    QList<Token> t = tokenize(instruction);
    // The field's own switches (\* MERGEFORMAT) say nothing about its choice.
    for (qsizetype i = 0; i < t.size();) {
        if (t[i].isSwitch()) {
            t.remove(i, std::min<qsizetype>(2, t.size() - i));
        } else {
            ++i;
        }
    }
    if (t.size() < 4)
        return {};
    const QString left = t[1].text;
    const QString op = t[2].text;
    const QString right = t[3].text;
    const QString yes = t.value(4).text;
    const QString no = t.value(5).text;
    static const QStringList operators {"=", "<>", "<", ">", "<=", ">="};
    if (!operators.contains(op))
        return {};
    double a = 0, b = 0;
    int cmp = 0;
    bool wildcard = (op == u"=" || op == u"<>") && (right.contains(u'*') || right.contains(u'?'));
    if (wildcard) {
        QString pattern;
        for (const QChar c : right)
            pattern += c == u'*' ? QStringLiteral(".*")
                : c == u'?'      ? QStringLiteral(".")
                                 : QRegularExpression::escape(QString(c));
        const QRegularExpression re(
            QRegularExpression::anchoredPattern(pattern), QRegularExpression::DotMatchesEverythingOption);
        cmp = re.match(left).hasMatch() ? 0 : 1;
    } else if (readNumber(left, a) && readNumber(right, b)) {
        cmp = a < b ? -1 : a > b ? 1 : 0;
    } else {
        cmp = QString::compare(left, right, Qt::CaseSensitive);
        cmp = cmp < 0 ? -1 : cmp > 0 ? 1 : 0;
    }
    bool holds = false;
    if (op == u"=")
        holds = cmp == 0;
    else if (op == u"<>")
        holds = cmp != 0;
    else if (op == u"<")
        holds = cmp < 0;
    else if (op == u">")
        holds = cmp > 0;
    else if (op == u"<=")
        holds = cmp <= 0;
    else
        holds = cmp >= 0;
    return holds ? yes : no;
}

} // namespace q::office::fields
