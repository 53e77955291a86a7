#include "platform/ui/spelling.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

namespace q::ui {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// The encoding that the affix file's SET line names; a file without one is ISO8859-1, as Hunspell takes it.
QByteArray affixEncoding(const QString& affPath)
{
    QFile file(affPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("SET") && line.size() > 3 && (line[3] == ' ' || line[3] == '\t'))
            return line.mid(4).trimmed();
    }
    return QByteArrayLiteral("ISO8859-1");
}

// Hunspell's names that the converters know by another.
QByteArray converterName(const QByteArray& encoding)
{
    if (encoding.compare("microsoft-cp1251", Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("windows-1251");
    return encoding;
}

} // namespace

std::optional<WordSpan> nextWord(const QString& text, qsizetype from)
{
    qsizetype i = std::max<qsizetype>(from, 0);
    const qsizetype n = text.size();
    while (i < n && !isWordChar(text[i]))
        ++i;
    if (i >= n)
        return std::nullopt;
    const qsizetype start = i;
    while (i < n) {
        if (isWordChar(text[i]))
            ++i;
        else if (isApostrophe(text[i]) && i + 1 < n && isWordChar(text[i + 1]))
            i += 2;
        else
            break;
    }
    return WordSpan {start, i - start};
}

struct SpellChecker::Engine {
    std::unique_ptr<Hunspell> hunspell;
    QString problem;
    QByteArray encoding;
    QSet<QString> userWords;

    // The word in the dictionary's encoding; nullopt when that encoding cannot hold it.
    std::optional<std::string> encode(const QString& word) const
    {
        QStringEncoder encoder(encoding.constData());
        const QByteArray bytes = encoder.encode(word);
        if (encoder.hasError())
            return std::nullopt;
        return bytes.toStdString();
    }

    QString decode(const std::string& bytes) const
    {
        QStringDecoder decoder(encoding.constData());
        return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }

    void addToRun(const QString& word)
    {
        if (const auto bytes = encode(word))
            hunspell->add(*bytes);
    }
};

SpellChecker::SpellChecker(const QString& userFolder, const QString& dictionaryFolder)
    : userFolder_(userFolder), dictionaryFolder_(dictionaryFolder)
{
}

SpellChecker::~SpellChecker() = default;

QString SpellChecker::systemDictionaryFolder()
{
#ifdef Q_OS_UNIX
    return QStringLiteral("/usr/share/hunspell");
#else
    return joinPath(QCoreApplication::applicationDirPath(), QStringLiteral("dictionaries"));
#endif
}

SpellChecker::Engine& SpellChecker::engine() const
{
    if (engine_)
        return *engine_;
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;
    const QString folder = dictionaryFolder_.isEmpty() ? systemDictionaryFolder() : dictionaryFolder_;
    QString aff;
    QString dic;
    for (const char* name : {"en_AU", "ENGLISH"}) {
        const QString a = resolvePath(joinPath(folder, QLatin1String(name) + QStringLiteral(".aff")));
        const QString d = resolvePath(joinPath(folder, QLatin1String(name) + QStringLiteral(".dic")));
        if (QFileInfo(a).isFile() && QFileInfo(d).isFile()) {
            aff = a;
            dic = d;
            break;
        }
    }
    if (aff.isEmpty()) {
        e.problem = QStringLiteral("The spelling dictionary (en_AU.aff and en_AU.dic) was not found in %1, so "
                                   "spelling cannot be checked.")
                        .arg(QDir::toNativeSeparators(folder));
        return e;
    }
    if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable()) {
        e.problem = QStringLiteral("The spelling dictionary in %1 cannot be read, so spelling cannot be checked.")
                        .arg(QDir::toNativeSeparators(folder));
        return e;
    }
    e.encoding = converterName(affixEncoding(aff));
    if (!QStringEncoder(e.encoding.constData()).isValid()) {
        e.problem = QStringLiteral("The spelling dictionary in %1 is written in %2, which this program cannot "
                                   "read, so spelling cannot be checked.")
                        .arg(QDir::toNativeSeparators(folder), QString::fromLatin1(e.encoding));
        return e;
    }
    e.hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    const QString userPath = userDictionaryPath();
    for (const QString& line : userPath.isEmpty() ? QStringList() : readTextLinesIfAny(userPath)) {
        const QString word = line.trimmed();
        if (word.isEmpty() || e.userWords.contains(word))
            continue;
        e.userWords.insert(word);
        e.addToRun(word);
    }
    return e;
}

bool SpellChecker::isReady() const
{
    return engine().hunspell != nullptr;
}

QString SpellChecker::problem() const
{
    return engine().problem;
}

QString SpellChecker::userDictionaryPath() const
{
    return userFolder_.isEmpty() ? QString() : resolvePath(joinPath(userFolder_, userDictionaryName));
}

bool SpellChecker::isCorrect(const QString& word) const
{
    if (ignored_.contains(word))
        return true;
    const Engine& e = engine();
    if (!e.hunspell)
        return false;
    if (e.userWords.contains(word))
        return true;
    const auto bytes = e.encode(word);
    return bytes && e.hunspell->spell(*bytes);
}

QStringList SpellChecker::suggestions(const QString& word, int max) const
{
    const Engine& e = engine();
    QStringList out;
    const auto bytes = e.hunspell ? e.encode(word) : std::nullopt;
    if (!bytes)
        return out;
    for (const std::string& s : e.hunspell->suggest(*bytes)) {
        if (out.size() >= max)
            break;
        const QString suggestion = e.decode(s);
        if (!out.contains(suggestion))
            out.append(suggestion);
    }
    return out;
}

void SpellChecker::addWord(const QString& word)
{
    const QString w = word.trimmed();
    if (w.isEmpty())
        return;
    if (fromWindows1252(toWindows1252(w)) != w || w.contains(u'\n') || w.contains(u'\r'))
        throw Error(QStringLiteral("\"%1\" cannot be kept in the user dictionary.").arg(w));
    if (!userFolder_.isEmpty()) {
        // Read again before writing: the file may have grown since it was loaded.
        const QString path = userDictionaryPath();
        QStringList lines = QFileInfo::exists(path) ? readTextLines(path) : QStringList();
        if (!lines.contains(w)) {
            lines.append(w);
            writeTextLines(path, lines);
        }
    }
    Engine& e = engine();
    e.userWords.insert(w);
    if (e.hunspell)
        e.addToRun(w);
}

void SpellChecker::ignoreAll(const QString& word)
{
    ignored_.insert(word);
}

} // namespace q::ui
