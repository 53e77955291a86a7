#include "data_exchange/feeds/feed_reading.h"

#include "platform/base/text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace q::data_exchange {

FeedRecord::FeedRecord(int slots, int line) : slots_(slots), line_(line)
{
}

QString FeedRecord::slot(int k) const
{
    if (k < 1 || k > slots_ || k > values_.size())
        return {};
    return values_.at(k - 1);
}

void FeedRecord::setSlot(int k, const QString& value)
{
    if (k < 1 || k > slots_)
        return;
    if (values_.size() < k)
        values_.resize(k);
    values_[k - 1] = value;
}

ByteSet ByteSet::of(const char* chars, bool digits, bool letters)
{
    ByteSet set = ByteSet().with(chars);
    for (int b = 0; b < 256; ++b)
        if ((digits && b >= '0' && b <= '9') || (letters && ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))))
            set.bits_[static_cast<size_t>(b)] = true;
    return set;
}

ByteSet ByteSet::with(const char* chars) const
{
    ByteSet set = *this;
    for (const char* c = chars; *c; ++c)
        set.bits_[static_cast<unsigned char>(*c)] = true;
    return set;
}

ByteSet ByteSet::without(const char* chars) const
{
    ByteSet set = *this;
    for (const char* c = chars; *c; ++c)
        set.bits_[static_cast<unsigned char>(*c)] = false;
    return set;
}

const FeedWalkRules& FeedLayout::rules(FeedWalk walk) const
{
    switch (walk) {
    case FeedWalk::Dates:
        return dates;
    case FeedWalk::Photos:
        return photos;
    case FeedWalk::Processing:
        break;
    }
    return processing;
}

namespace {

// What the listing feed keeps of a line: the blank, "#", "&", "+", ",", "-", ".", "/", the digits, ":", ";", "=",
// the letters of both cases and "_". The other feeds' sets are this one with a few characters more or less.
ByteSet feedCharacters()
{
    return ByteSet::of(" #&+,-./:;=_", true, true);
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The tags of a line break or bold text that the KVX listing file puts in its descriptions, dropped whole; a "<"
// that starts anything else stays.
qsizetype tagLength(const char* p, qsizetype left)
{
    for (const char* tag : {"<br>", "<br/>", "<br />", "<b>"}) {
        const auto length = static_cast<qsizetype>(std::strlen(tag));
        if (left >= length && std::memcmp(p, tag, static_cast<size_t>(length)) == 0)
            return length;
    }
    return 0;
}

// Room for the clean copy: every line end may grow to CR LF and take the suffix, and so may a last line without one.
qsizetype cleanCapacity(const QByteArray& raw, const QByteArray& suffix)
{
    const auto ends = static_cast<qsizetype>(std::count_if(raw.cbegin(), raw.cend(), isLineEnd));
    return raw.size() + (ends + 1) * (2 + suffix.size());
}

CleanCopy cleanLines(const QByteArray& raw, const FeedLayout& layout)
{
    CleanCopy copy;
    QByteArray out(cleanCapacity(raw, layout.lineSuffix), Qt::Uninitialized);
    char* o = out.data();
    char* lineStart = o;
    const char* p = raw.constData();
    const qsizetype n = raw.size();
    const auto endLine = [&] {
        std::memcpy(o, layout.lineSuffix.constData(), static_cast<size_t>(layout.lineSuffix.size()));
        o += layout.lineSuffix.size();
        *o++ = '\r';
        *o++ = '\n';
        lineStart = o;
        ++copy.lines;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '\r') {
            endLine();
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            endLine();
        } else if (c == '"' && layout.cleanQuoteTakesNext) {
            if (i + 1 < n && p[i + 1] == '"') {
                ++i; // two in a row are dropped
            } else {
                *o++ = c;
                // The quote takes what follows it, unless that is the line's end: a quoted last field ends its
                // line as any other does.
                if (i + 1 < n && !isLineEnd(p[i + 1]))
                    *o++ = p[++i];
            }
        } else if (layout.cleanKept.has(static_cast<unsigned char>(c))) {
            *o++ = c;
        }
    }
    if (o != lineStart)
        endLine();
    out.truncate(o - out.constData());
    copy.text = std::move(out);
    return copy;
}

CleanCopy cleanQuotedRecords(const QByteArray& raw, const FeedLayout& layout)
{
    // The file's kept characters as one stream: its line ends mean nothing.
    QByteArray kept(raw.size(), Qt::Uninitialized);
    char* k = kept.data();
    for (char c : raw)
        if (!isLineEnd(c) && layout.cleanKept.has(static_cast<unsigned char>(c)))
            *k++ = c;
    kept.truncate(k - kept.constData());

    CleanCopy copy;
    QByteArray out(kept.size() + (kept.size() / qMax(1, layout.recordFields) + 1) * (2 + layout.lineSuffix.size()),
        Qt::Uninitialized);
    char* o = out.data();
    char* recordStart = o;
    bool quoted = false;
    int fields = 0;
    const char* p = kept.constData();
    const qsizetype n = kept.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '<' && layout.dropsTags)
            if (const qsizetype length = tagLength(p + i, n - i); length > 0) {
                i += length - 1;
                continue;
            }
        *o++ = c;
        if (c != '"')
            continue;
        quoted = !quoted;
        if (!quoted && ++fields == layout.recordFields) {
            std::memcpy(o, layout.lineSuffix.constData(), static_cast<size_t>(layout.lineSuffix.size()));
            o += layout.lineSuffix.size();
            *o++ = '\r';
            *o++ = '\n';
            recordStart = o;
            fields = 0;
            ++copy.lines;
        }
    }
    // What follows the last complete record is no record.
    out.truncate(recordStart - out.constData());
    copy.text = std::move(out);
    return copy;
}

} // namespace

CleanCopy cleanCopy(const QByteArray& raw, const FeedLayout& layout)
{
    switch (layout.cleaning) {
    case FeedLayout::Cleaning::QuotedRecords:
        return cleanQuotedRecords(raw, layout);
    case FeedLayout::Cleaning::None: {
        CleanCopy copy {raw, 0};
        for (qsizetype i = 0; i < raw.size(); ++i)
            if (raw.at(i) == '\n' || (raw.at(i) == '\r' && (i + 1 == raw.size() || raw.at(i + 1) != '\n')))
                ++copy.lines;
        if (!raw.isEmpty() && !isLineEnd(raw.back()))
            ++copy.lines;
        return copy;
    }
    case FeedLayout::Cleaning::Lines:
        break;
    }
    return cleanLines(raw, layout);
}

// Stage 2: one walk over a clean copy, character by character, filling the slots of one record at a time.
class FeedSplitter {
public:
    FeedSplitter(const FeedLayout& layout, const FeedWalkRules& rules)
        : layout_(layout), rules_(rules), caseKept_(static_cast<size_t>(layout.slots) + 1, false)
    {
        for (int k : layout.caseKept)
            if (k >= 1 && k <= layout.slots)
                caseKept_[static_cast<size_t>(k)] = true;
        field_.reserve(256);
    }

    QList<FeedRecord> run(const QByteArray& text)
    {
        p_ = text.constData();
        n_ = text.size();
        qsizetype i = 0;
        if (layout_.skipsHeading) {
            while (i < n_ && !isLineEnd(p_[i]))
                ++i;
            i = afterLineEnd(i);
            ++line_;
        }
        lineStart_ = i;
        startRecord(i);
        while (i < n_) {
            const char c = p_[i];
            if (isLineEnd(c)) {
                const bool ended = lineEnd(i);
                i = afterLineEnd(i);
                ++line_;
                lineStart_ = i;
                if (ended)
                    startRecord(i);
                continue;
            }
            if (c == '"')
                i = quote(i);
            else if (c == ',')
                quoting_ ? append(c) : endField();
            else if (rules_.kept.has(static_cast<unsigned char>(c)))
                append(c);
            ++i;
        }
        // A last line without its end is a line all the same.
        if (lineStart_ < n_)
            lineEnd(n_);
        return std::move(records_);
    }

private:
    qsizetype afterLineEnd(qsizetype i) const
    {
        if (i < n_ && p_[i] == '\r' && i + 1 < n_ && p_[i + 1] == '\n')
            return i + 2;
        return qMin(i + 1, n_);
    }

    // The quote at i; returns the position of the last character it took.
    qsizetype quote(qsizetype i)
    {
        if (rules_.quotes == QuoteRule::Toggle) {
            quoting_ = !quoting_;
            return i;
        }
        qsizetype j = i + 1;
        if (rules_.doubledQuoteSkipped && j < n_ && p_[j] == '"')
            ++j;
        if (j >= n_ || isLineEnd(p_[j])) {
            // A quoted last field: the line end that follows ends the record, as it would after a comma.
            quoting_ = false;
            return j - 1;
        }
        if (p_[j] == ',') {
            quoting_ = false;
            endField();
        } else {
            quoting_ = true;
            append(p_[j]);
        }
        return j;
    }

    void append(char c)
    {
        field_.push_back(c);
        high_ = high_ || static_cast<unsigned char>(c) >= 0x80;
    }

    void clearField()
    {
        field_.clear();
        high_ = false;
    }

    void endField()
    {
        ++fields_;
        if (fields_ <= layout_.slots)
            values_.append(value(fields_));
        clearField();
    }

    // The field in hand as slot k holds it: cut to the slot's width, trimmed, upper-cased unless the slot keeps its
    // case.
    QString value(int k)
    {
        char* s = field_.data();
        auto length = static_cast<qsizetype>(field_.size());
        if (layout_.slotWidth > 0)
            length = qMin<qsizetype>(length, layout_.slotWidth);
        if (layout_.trimsSlots) {
            while (length > 0 && *s == ' ')
                ++s, --length;
            while (length > 0 && s[length - 1] == ' ')
                --length;
        }
        if (length == 0)
            return {};
        if (!caseKept_[static_cast<size_t>(k)])
            for (char* c = s; c != s + length; ++c)
                if (*c >= 'a' && *c <= 'z')
                    *c = static_cast<char>(*c - 32);
        return high_ ? fromWindows1252(QByteArray(s, length)) : QString::fromLatin1(s, length);
    }

    // The line end at `at`; true when it ended the record.
    bool lineEnd(qsizetype at)
    {
        if (rules_.quotes == QuoteRule::TakesNext) {
            if (quoting_) {
                append(' '); // the field goes on with the next line
                return false;
            }
            endField();
        } else if (!quoting_) {
            endField();
        } else if (rules_.quotedLineEnd == QuotedLineEnd::FieldDropped) {
            clearField();
        }
        if (rules_.quotingEndsWithLine)
            quoting_ = false;
        endRecord(at);
        return true;
    }

    void startRecord(qsizetype at)
    {
        recordStart_ = at;
        recordLine_ = line_;
        fields_ = 0;
        values_.clear();
    }

    void endRecord(qsizetype at)
    {
        if (fields_ < layout_.minFields)
            return;
        FeedRecord record(layout_.slots, recordLine_);
        record.values_ = QList<QString>(values_.cbegin(), values_.cend());
        record.fields_ = fields_;
        if (layout_.keepsLine)
            record.text_ = fromWindows1252(QByteArray(p_ + recordStart_, at - recordStart_));
        records_.append(std::move(record));
    }

    const FeedLayout& layout_;
    const FeedWalkRules& rules_;
    std::vector<bool> caseKept_;
    const char* p_ = nullptr;
    qsizetype n_ = 0;
    int line_ = 1;
    qsizetype lineStart_ = 0;
    qsizetype recordStart_ = 0;
    int recordLine_ = 1;
    std::string field_;
    bool high_ = false;
    bool quoting_ = false;
    int fields_ = 0;
    QList<QString> values_; // the stored fields of the record in hand
    QList<FeedRecord> records_;
};

QList<FeedRecord> splitRecords(const QByteArray& clean, const FeedLayout& layout, FeedWalk walk)
{
    return FeedSplitter(layout, layout.rules(walk)).run(clean);
}

FeedLayout listingFeedLayout()
{
    FeedLayout layout;
    layout.cleanKept = feedCharacters();
    layout.cleanQuoteTakesNext = true;
    layout.caseKept = {20, 21, 24}; // description, features, inspection times
    layout.trimsSlots = true;
    layout.dates.kept = feedCharacters().without(",");
    layout.processing = layout.dates;
    layout.processing.doubledQuoteSkipped = true;
    layout.photos = layout.processing;
    return layout;
}

FeedLayout vgoFeedLayout()
{
    FeedLayout layout;
    layout.cleanKept = feedCharacters().with("\"");
    layout.slots = 66;
    layout.slotWidth = 80;
    layout.processing.kept = feedCharacters().without(",");
    layout.processing.quotes = QuoteRule::Toggle;
    layout.dates = layout.processing;
    layout.photos = layout.processing;
    return layout;
}

FeedLayout vgoExportLayout()
{
    FeedLayout layout = vgoFeedLayout();
    layout.cleaning = FeedLayout::Cleaning::None;
    layout.slots = 100;
    layout.slotWidth = 0;
    layout.keepsLine = true;
    return layout;
}

FeedLayout kvxListingLayout()
{
    FeedLayout layout = listingFeedLayout();
    layout.cleaning = FeedLayout::Cleaning::QuotedRecords;
    layout.cleanKept = feedCharacters().with("\"<>?@");
    layout.cleanQuoteTakesNext = false;
    layout.recordFields = 81;
    layout.dropsTags = true;
    layout.lineSuffix = ",";
    layout.skipsHeading = false;
    layout.caseKept = {14, 24}; // description, inspection times
    layout.dates = layout.processing;
    return layout;
}

FeedLayout ownershipFeedLayout()
{
    FeedLayout layout;
    layout.cleanKept = feedCharacters().with("\"<>");
    layout.slotWidth = 100;
    layout.dates.kept = feedCharacters().without(",");
    layout.dates.quotes = QuoteRule::Toggle;
    layout.dates.quotedLineEnd = QuotedLineEnd::FieldDropped;
    layout.processing = layout.dates;
    layout.processing.kept = feedCharacters().without(",").with("<>"); // the "<BR>" between owners and phones
    layout.processing.quotingEndsWithLine = true;
    layout.photos = layout.processing;
    return layout;
}

FeedLayout kvxOwnershipLayout()
{
    FeedLayout layout;
    layout.cleanKept = feedCharacters().with("\"<>");
    layout.lineSuffix = ",";
    layout.slotWidth = 100;
    layout.trimsSlots = true;
    layout.processing.kept = feedCharacters().without(",").with("<>");
    layout.processing.doubledQuoteSkipped = true;
    layout.dates = layout.processing;
    layout.photos = layout.processing;
    layout.photos.kept = feedCharacters().without(",");
    return layout;
}

FeedLayout phoneFileLayout()
{
    FeedLayout layout = vgoFeedLayout();
    layout.cleanKept = feedCharacters().with("\"<>");
    return layout;
}

} // namespace q::data_exchange
