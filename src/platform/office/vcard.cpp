#include "platform/office/vcard.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/office/content_line.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace q::office {

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Reading

// A file of many broken cards would bury the user in lines; past this many the rest are only counted.
constexpr int maxWarnings = 20;

bool isFoldBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// Text in the charset that a card names; without one, UTF-8 when the bytes are valid UTF-8, else Windows-1252, which
// is what older address books wrote.
QString decodeText(const QByteArray& bytes, const QByteArray& charset)
{
    const QByteArray cs = charset.toLower();
    if (cs == "windows-1252" || cs == "cp1252" || cs == "iso-8859-1" || cs == "latin1" || cs == "us-ascii"
        || cs == "ascii")
        return fromWindows1252(bytes);
    if (!cs.isEmpty() && cs != "utf-8" && cs != "utf8") {
        QStringDecoder decoder(cs.constData(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) {
            const QString text = decoder(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    return isUtf8(bytes) ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Soft line breaks were joined when the lines were unfolded; an '=' that starts no escape stays as it is.
QByteArray decodeQuotedPrintable(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '=' && i + 2 < bytes.size() && hexDigit(bytes.at(i + 1)) >= 0 && hexDigit(bytes.at(i + 2)) >= 0) {
            out.append(static_cast<char>(hexDigit(bytes.at(i + 1)) * 16 + hexDigit(bytes.at(i + 2))));
            i += 2;
        } else if (c == '=' && i + 1 == bytes.size()) {
            break; // a soft break at the very end
        } else {
            out.append(c);
        }
    }
    return out;
}

// The header of a logical line, "TEL;ENCODING=QUOTED-PRINTABLE", in upper case.
QByteArray headerOf(const QByteArray& line)
{
    const qsizetype colon = line.indexOf(':');
    return (colon < 0 ? line : line.left(colon)).toUpper();
}

bool isQuotedPrintable(const QByteArray& line)
{
    return headerOf(line).contains("QUOTED-PRINTABLE");
}

bool isCardBoundary(const QByteArray& line)
{
    const QByteArray upper = line.trimmed().toUpper();
    return upper == "BEGIN:VCARD" || upper == "END:VCARD";
}

struct Line {
    QByteArray bytes;
    int number = 0; // 1-based, of the first physical line
};

// The logical lines: physical lines end at CR LF, LF or CR alone; a line that starts with a blank or a tab continues
// the one before (the blank is dropped), and so does any line after a quoted-printable value that ends in '='.
QList<Line> logicalLines(const QByteArray& bytes)
{
    QList<Line> lines;
    int number = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        const QByteArray physical = bytes.mid(pos, end - pos);
        ++number;
        if (end < bytes.size() && bytes.at(end) == '\r' && end + 1 < bytes.size() && bytes.at(end + 1) == '\n')
            ++end;
        pos = end + 1;

        if (!lines.isEmpty()) {
            QByteArray& last = lines.last().bytes;
            const bool softBreak = last.endsWith('=') && isQuotedPrintable(last);
            if (!physical.isEmpty() && isFoldBlank(physical.at(0))) {
                if (softBreak)
                    last.chop(1);
                last += physical.mid(1);
                continue;
            }
            if (softBreak && !isCardBoundary(physical)) {
                last.chop(1);
                last += physical;
                continue;
            }
        }
        lines.append({physical, number});
    }
    return lines;
}

struct Property {
    int line = 0;
    QByteArray name; // upper case, without its group
    QStringList types; // lower case
    QByteArray encoding; // upper case
    QByteArray charset;
    QByteArray valueType; // lower case, the VALUE parameter
    int pref = 0; // 1 is the most preferred; 0 when none is given
    QStringList sortAs;
    QByteArray value;
};

// A parameter value as written: quotes removed, and the caret escapes of 4.0 (^n, ^', ^^) taken back.
QString paramText(QByteArray raw)
{
    raw = raw.trimmed();
    if (raw.size() >= 2 && raw.startsWith('"') && raw.endsWith('"'))
        raw = raw.mid(1, raw.size() - 2);
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == '^' && i + 1 < raw.size()) {
            const char next = raw.at(i + 1);
            if (next == 'n' || next == 'N') {
                out.append('\n');
                ++i;
                continue;
            }
            if (next == '\'' || next == '^') {
                out.append(next == '\'' ? '"' : '^');
                ++i;
                continue;
            }
        }
        out.append(raw.at(i));
    }
    return decodeText(out, {});
}

// Splits at the separator where it stands outside double quotes.
QList<QByteArray> splitOutsideQuotes(const QByteArray& bytes, char separator)
{
    QList<QByteArray> parts;
    QByteArray part;
    bool quoted = false;
    for (char c : bytes) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts.append(part);
            part.clear();
        } else {
            part.append(c);
        }
    }
    parts.append(part);
    return parts;
}

void addParameter(Property& p, const QByteArray& param)
{
    const qsizetype eq = param.indexOf('=');
    const QByteArray key = (eq < 0 ? param : param.left(eq)).trimmed().toUpper();
    if (eq < 0) {
        // A bare parameter of 2.1: "TEL;WORK;VOICE", "NOTE;QUOTED-PRINTABLE".
        if (key == "QUOTED-PRINTABLE" || key == "BASE64" || key == "8BIT" || key == "7BIT")
            p.encoding = key;
        else if (key == "PREF")
            p.pref = 1;
        else if (!key.isEmpty())
            p.types << QString::fromLatin1(key).toLower();
        return;
    }
    const QList<QByteArray> values = splitOutsideQuotes(param.mid(eq + 1), ',');
    if (key == "TYPE") {
        // TYPE="cell,voice" is written quoted by some exporters; the values inside count one by one.
        for (const QByteArray& value : values)
            for (const QString& type : paramText(value).split(u','))
                if (!trimBlanks(type).isEmpty())
                    p.types << lowerAscii(trimBlanks(type));
    } else if (key == "ENCODING") {
        p.encoding = paramText(values.value(0)).toLatin1().toUpper();
    } else if (key == "CHARSET") {
        p.charset = paramText(values.value(0)).toLatin1();
    } else if (key == "VALUE") {
        p.valueType = paramText(values.value(0)).toLatin1().toLower();
    } else if (key == "PREF") {
        bool ok = false;
        const int pref = paramText(values.value(0)).toInt(&ok);
        p.pref = ok && pref > 0 ? pref : 1;
    } else if (key == "SORT-AS") {
        // One sort text for each part of the name, "Mann,James", quoted or not.
        for (const QByteArray& value : values)
            for (const QString& part : paramText(value).split(u','))
                if (!trimBlanks(part).isEmpty())
                    p.sortAs << trimBlanks(part);
    }
}

// "group.NAME;PARAM=X;PARAM:value"; nothing when the line has no name or no colon.
std::optional<Property> parseProperty(const Line& line)
{
    const QByteArray& s = line.bytes;
    qsizetype i = 0;
    while (i < s.size() && s.at(i) != ';' && s.at(i) != ':')
        ++i;
    QByteArray name = s.left(i).trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1);
    if (name.isEmpty() || i == s.size())
        return std::nullopt;
    Property p;
    p.line = line.number;
    p.name = name.toUpper();
    while (i < s.size() && s.at(i) == ';') {
        const qsizetype start = ++i;
        bool quoted = false;
        while (i < s.size() && (quoted || (s.at(i) != ';' && s.at(i) != ':'))) {
            if (s.at(i) == '"')
                quoted = !quoted;
            ++i;
        }
        addParameter(p, s.mid(start, i - start));
    }
    if (i == s.size())
        return std::nullopt; // an unclosed quote or no colon: not a property
    p.value = s.mid(i + 1);
    return p;
}

bool looksLikeBase64(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (t.isEmpty())
        return false;
    for (char c : t)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
                || c == '='))
            return false;
    return true;
}

enum class Version { V21, V30, V40 };

// The value as text: quoted-printable or base64 taken back, in its charset, with line breaks as '\n'. Escapes stay.
QString rawText(const Property& p)
{
    QByteArray bytes = p.value;
    if (p.encoding == "QUOTED-PRINTABLE")
        bytes = decodeQuotedPrintable(bytes);
    else if (p.encoding == "BASE64" || p.encoding == "B")
        bytes = QByteArray::fromBase64(bytes);
    return normalLineBreaks(decodeText(bytes, p.charset));
}

// Takes back the escapes of a text value. Version 2.1 escapes only the semicolon; an escape that no version knows
// keeps its backslash, so that "C:\temp" reads as written.
QString unescape(QStringView text, Version version)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 == text.size()) {
            out.append(c);
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == u';' || (version != Version::V21 && (next == u',' || next == u'\\' || next == u':'))) {
            out.append(next);
            ++i;
        } else if (version != Version::V21 && (next == u'n' || next == u'N')) {
            out.append(u'\n');
            ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

// Splits at the separator where it is not escaped, and takes back the escapes of each part.
QStringList splitEscaped(const QString& text, QChar separator, Version version)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\') {
            ++i;
        } else if (text.at(i) == separator) {
            parts << unescape(QStringView(text).mid(start, i - start), version);
            start = i + 1;
        }
    }
    parts << unescape(QStringView(text).mid(start), version);
    return parts;
}

Uses usesOf(const Property& p)
{
    Uses uses;
    for (const QString& type : p.types) {
        if (type == u"home")
            uses |= Use::Home;
        else if (type == u"work")
            uses |= Use::Work;
        else if (type == u"cell" || type == u"mobile")
            uses |= Use::Cell;
        else if (type == u"fax")
            uses |= Use::Fax;
        else if (type == u"voice")
            uses |= Use::Voice;
        else if (type == u"pager")
            uses |= Use::Pager;
        else if (type == u"text" || type == u"msg")
            uses |= Use::Text;
    }
    return uses;
}

bool isPreferred(const Property& p)
{
    return p.pref == 1 || p.types.contains(u"pref");
}

// "1970-03-15", "19700315", either with a time after it; a day and month without a year give no date.
QDate parseBirthday(const QString& text)
{
    QString day = trimBlanks(text);
    if (const qsizetype t = day.indexOf(u'T'); t >= 0)
        day = day.left(t);
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyyMMdd")})
        if (const QDate date = QDate::fromString(day, format); date.isValid())
            return date;
    return {};
}

QString withoutScheme(QString text, QStringView scheme)
{
    text = trimBlanks(text);
    if (text.startsWith(scheme, Qt::CaseInsensitive))
        text.remove(0, scheme.size());
    return text;
}

Version versionOf(const QList<Property>& properties)
{
    for (const Property& p : properties)
        if (p.name == "VERSION") {
            const QByteArray v = p.value.trimmed();
            if (v == "2.1")
                return Version::V21;
            if (v.startsWith('4'))
                return Version::V40;
        }
    return Version::V30;
}

Contact contactOf(const QList<Property>& properties)
{
    const Version version = versionOf(properties);
    Contact c;
    for (const Property& p : properties) {
        if (p.name == "PHOTO" || p.name == "LOGO" || p.name == "SOUND" || p.name == "KEY")
            continue; // pictures and keys are not kept, and their base64 is not worth decoding
        const QString text = rawText(p);
        if (p.name == "FN") {
            c.formattedName = trimBlanks(unescape(text, version));
        } else if (p.name == "N") {
            const QStringList parts = splitEscaped(text, u';', version);
            c.name = {trimBlanks(parts.value(0)), trimBlanks(parts.value(1)), trimBlanks(parts.value(2)),
                trimBlanks(parts.value(3)), trimBlanks(parts.value(4))};
            if (!p.sortAs.isEmpty() && c.fileAs.isEmpty())
                c.fileAs = p.sortAs.join(QStringLiteral(", "));
        } else if (p.name == "SORT-STRING") {
            c.fileAs = trimBlanks(unescape(text, version));
        } else if (p.name == "ORG") {
            QStringList parts = splitEscaped(text, u';', version);
            c.organisation = trimBlanks(parts.takeFirst());
            parts.removeAll(QString());
            c.department = trimBlanks(parts.join(QStringLiteral("; ")));
        } else if (p.name == "TITLE") {
            c.title = trimBlanks(unescape(text, version));
        } else if (p.name == "ADR") {
            const QStringList parts = splitEscaped(text, u';', version);
            Address a {parts.value(0), parts.value(1), parts.value(2), parts.value(3), parts.value(4), parts.value(5),
                parts.value(6), usesOf(p) & (Uses(Use::Home) | Use::Work), isPreferred(p)};
            for (QString* part : {&a.poBox, &a.extended, &a.street, &a.locality, &a.region, &a.postcode, &a.country})
                *part = trimBlanks(*part);
            if (!a.isEmpty())
                c.addresses << a;
        } else if (p.name == "TEL") {
            const QString number = withoutScheme(unescape(text, version), u"tel:");
            if (!number.isEmpty())
                c.phones << Phone {number, usesOf(p), isPreferred(p)};
        } else if (p.name == "EMAIL") {
            const QString address = withoutScheme(unescape(text, version), u"mailto:");
            if (!address.isEmpty())
                c.emails << Email {address, usesOf(p) & (Uses(Use::Home) | Use::Work), isPreferred(p)};
        } else if (p.name == "CATEGORIES") {
            // Some 2.1 writers separate categories with semicolons.
            QString list = text;
            if (version == Version::V21)
                list.replace(u';', u',');
            for (const QString& category : splitEscaped(list, u',', version))
                if (!trimBlanks(category).isEmpty())
                    c.categories << trimBlanks(category);
        } else if (p.name == "NOTE") {
            const QString note = unescape(text, version);
            c.note = c.note.isEmpty() ? note : c.note + u'\n' + note;
        } else if (p.name == "BDAY") {
            c.birthday = parseBirthday(text);
        } else if (p.name == "UID") {
            c.uid = trimBlanks(unescape(text, version));
        }
    }
    return c;
}

class Reader {
public:
    VCardRead read(const QByteArray& bytes);

private:
    void warn(int line, const QString& text);
    void finishCard(int endLine);

    VCardRead result_;
    int dropped_ = 0;
    bool inCard_ = false;
    int cardLine_ = 0;
    QList<Property> properties_;
};

void Reader::warn(int line, const QString& text)
{
    if (result_.warnings.size() < maxWarnings)
        result_.warnings << QStringLiteral("Line %1: %2").arg(line).arg(text);
    else
        ++dropped_;
}

void Reader::finishCard(int endLine)
{
    Contact contact = contactOf(properties_);
    if (contact.isEmpty())
        warn(cardLine_,
            QStringLiteral("the card that ends on line %1 has no name, phone, e-mail or address and was skipped.")
                .arg(endLine));
    else
        result_.contacts << contact;
    inCard_ = false;
    properties_.clear();
}

VCardRead Reader::read(const QByteArray& input)
{
    QByteArray bytes = input;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        bytes = QString(decoder(bytes.mid(2))).toUtf8();
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }

    bool sawCard = false;
    bool outsideNoted = false; // one warning for each stretch of text between cards
    bool afterBase64 = false;
    int lastLine = 0;
    for (const Line& line : logicalLines(bytes)) {
        lastLine = line.number;
        if (line.bytes.trimmed().isEmpty())
            continue;
        const std::optional<Property> p = parseProperty(line);
        const QByteArray value = p ? p->value.trimmed().toUpper() : QByteArray();
        if (p && p->name == "BEGIN" && value == "VCARD") {
            if (inCard_)
                warn(cardLine_,
                    QStringLiteral("the card that starts here has no END:VCARD before line %1 and was skipped.")
                        .arg(line.number));
            inCard_ = true;
            sawCard = true;
            cardLine_ = line.number;
            properties_.clear();
            afterBase64 = false;
            outsideNoted = false;
            continue;
        }
        if (!inCard_) {
            if (!outsideNoted && !(p && p->name == "END"))
                warn(line.number, QStringLiteral("text outside a card was ignored."));
            outsideNoted = true;
            continue;
        }
        if (p && p->name == "END" && value == "VCARD") {
            finishCard(line.number);
            outsideNoted = false;
            continue;
        }
        if (!p) {
            // Version 2.1 writers may leave the lines of a base64 picture unindented.
            if (!(afterBase64 && looksLikeBase64(line.bytes)))
                warn(line.number, QStringLiteral("a line that is not a card property was ignored."));
            continue;
        }
        afterBase64 = p->encoding == "BASE64" || p->encoding == "B";
        properties_ << *p;
    }
    if (inCard_) {
        warn(cardLine_,
            QStringLiteral("the card that starts here has no END:VCARD before the end of the file (line %1) and was "
                           "skipped.")
                .arg(lastLine));
        inCard_ = false;
    }
    if (!sawCard)
        result_.warnings.prepend(QStringLiteral("The file holds no contact card (no line BEGIN:VCARD)."));
    if (dropped_ > 0)
        result_.warnings << QStringLiteral("... and %1 more problems.").arg(dropped_);
    return result_;
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

// Escapes a text value; in a compound value (and anywhere in 3.0) the semicolon too.
QString escape(const QString& text, bool semicolon)
{
    return escapeText(text, semicolon);
}

// A parameter value of 4.0, quoted, with its caret escapes.
QString quotedParam(const QString& text)
{
    QString out;
    for (QChar c : normalLineBreaks(text)) {
        if (c == u'^')
            out.append(QStringLiteral("^^"));
        else if (c == u'"')
            out.append(QStringLiteral("^'"));
        else if (c == u'\n')
            out.append(QStringLiteral("^n"));
        else
            out.append(c);
    }
    return u'"' + out + u'"';
}

class Writer {
public:
    explicit Writer(VCardVersion version) : v4_(version == VCardVersion::V4) { }
    void card(const Contact& c);
    QByteArray bytes() const { return out_; }

private:
    void line(const QString& nameAndParams, const QString& value);
    QString text(const QString& value) const { return escape(value, !v4_); }
    QString compound(const QStringList& parts) const;
    QString typed(const QString& name, QStringList types, bool preferred) const;

    bool v4_;
    QByteArray out_;
};

void Writer::line(const QString& nameAndParams, const QString& value)
{
    appendContentLine(out_, nameAndParams, value);
}

QString Writer::compound(const QStringList& parts) const
{
    QStringList escaped;
    for (const QString& part : parts)
        escaped << escape(part, true);
    return escaped.join(u';');
}

QString Writer::typed(const QString& name, QStringList types, bool preferred) const
{
    QString head = name;
    if (v4_) {
        if (!types.isEmpty())
            head += QStringLiteral(";TYPE=") + (types.size() > 1 ? u'"' + types.join(u',') + u'"' : types.first());
        if (preferred)
            head += QStringLiteral(";PREF=1");
    } else {
        if (preferred)
            types << QStringLiteral("pref");
        if (!types.isEmpty())
            head += QStringLiteral(";TYPE=") + upperAscii(types.join(u','));
    }
    return head;
}

QStringList typeNames(Uses uses, bool v4)
{
    QStringList names;
    const std::pair<Use, const char*> table[] = {{Use::Home, "home"}, {Use::Work, "work"}, {Use::Cell, "cell"},
        {Use::Fax, "fax"}, {Use::Voice, "voice"}, {Use::Pager, "pager"}, {Use::Text, v4 ? "text" : "msg"}};
    for (const auto& [use, typeName] : table)
        if (uses.testFlag(use))
            names << QString::fromLatin1(typeName);
    return names;
}

void Writer::card(const Contact& c)
{
    line(QStringLiteral("BEGIN"), QStringLiteral("VCARD"));
    line(QStringLiteral("VERSION"), v4_ ? QStringLiteral("4.0") : QStringLiteral("3.0"));
    line(QStringLiteral("FN"), text(c.formattedName.isEmpty() ? c.displayName() : c.formattedName));
    const QString n = compound({c.name.family, c.name.given, c.name.additional, c.name.prefixes, c.name.suffixes});
    if (v4_) {
        if (!c.name.isEmpty() || !c.fileAs.isEmpty())
            line(c.fileAs.isEmpty() ? QStringLiteral("N") : QStringLiteral("N;SORT-AS=") + quotedParam(c.fileAs), n);
    } else {
        line(QStringLiteral("N"), n); // required in 3.0
        if (!c.fileAs.isEmpty())
            line(QStringLiteral("SORT-STRING"), text(c.fileAs));
    }
    if (!c.organisation.isEmpty() || !c.department.isEmpty())
        line(QStringLiteral("ORG"),
            c.department.isEmpty() ? compound({c.organisation}) : compound({c.organisation, c.department}));
    if (!c.title.isEmpty())
        line(QStringLiteral("TITLE"), text(c.title));
    for (const Phone& p : c.phones)
        line(typed(QStringLiteral("TEL"), typeNames(p.uses, v4_), p.preferred), text(p.number));
    for (const Email& e : c.emails) {
        QStringList types = typeNames(e.uses, v4_);
        if (!v4_)
            types.prepend(QStringLiteral("internet"));
        line(typed(QStringLiteral("EMAIL"), types, e.preferred), text(e.address));
    }
    for (const Address& a : c.addresses)
        line(typed(QStringLiteral("ADR"), typeNames(a.uses, v4_), a.preferred),
            compound({a.poBox, a.extended, a.street, a.locality, a.region, a.postcode, a.country}));
    if (!c.categories.isEmpty()) {
        QStringList escaped;
        for (const QString& category : c.categories)
            escaped << escape(category, !v4_);
        line(QStringLiteral("CATEGORIES"), escaped.join(u','));
    }
    if (!c.note.isEmpty())
        line(QStringLiteral("NOTE"), text(c.note));
    if (c.birthday.isValid())
        line(QStringLiteral("BDAY"),
            c.birthday.toString(v4_ ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy-MM-dd")));
    if (!c.uid.isEmpty())
        line(QStringLiteral("UID"), text(c.uid));
    line(QStringLiteral("END"), QStringLiteral("VCARD"));
}

} // namespace

VCardRead readVCards(const QByteArray& bytes)
{
    return Reader().read(bytes);
}

QByteArray writeVCards(const QList<Contact>& contacts, VCardVersion version)
{
    Writer writer(version);
    for (const Contact& c : contacts)
        writer.card(c);
    return writer.bytes();
}

VCardRead readVCardFile(const QString& path)
{
    QFile file(resolvePath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open the contacts file %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot read the contacts file %1: %2").arg(path, file.errorString()));
    return readVCards(bytes);
}

void writeVCardFile(const QString& path, const QList<Contact>& contacts, VCardVersion version)
{
    try {
        writeFileAtomically(path, writeVCards(contacts, version));
    } catch (const std::runtime_error& e) {
        throw Error(
            QStringLiteral("Cannot write the contacts file %1: %2").arg(path, QString::fromStdString(e.what())));
    }
}

} // namespace q::office
