#include "data_exchange/feeds/feed_reading.h"

#include "platform/base/text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace q::data_exchange {

FeedRecord::FeedRecord(int slotCount, int line) : slots_(slotCount), line_(line)
{
}

QString FeedRecord::slot(int k) const
{
    if (k < 1 || k > slots_)
        return {};
    for (const auto& [slot, value] : derived_)
        if (slot == k)
            return value;
    if (k > stored_)
        return {};
    const quint32 begin = text_->bounds[first_ + static_cast<size_t>(k) - 1];
    const quint32 end = text_->bounds[first_ + static_cast<size_t>(k)];
    if (begin == end)
        return {};
    const char* s = text_->chars.constData() + begin;
    const auto length = static_cast<qsizetype>(end - begin);
    for (qsizetype i = 0; i < length; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return fromWindows1252(QByteArray(s, length));
    return QString::fromLatin1(s, length);
}

void FeedRecord::setSlot(int k, const QString& value)
{
    if (k < 1 || k > slots_)
        return;
    for (auto& [slot, stored] : derived_)
        if (slot == k) {
            stored = value;
            return;
        }
    derived_.append({k, value});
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

// Stage 2: one walk over a clean copy, character by character, filling the slots of one record at a time. The fields
// of every record are written one after the other into one buffer, which no field outgrows: each character written
// stands for one character read.
class FeedSplitter {
public:
    FeedSplitter(const FeedLayout& layout, const FeedWalkRules& rules)
        : layout_(layout), rules_(rules), caseKept_(static_cast<size_t>(layout.slotCount) + 1, false)
    {
        for (int k : layout.caseKept)
            if (k >= 1 && k <= layout.slotCount)
                caseKept_[static_cast<size_t>(k)] = true;
        for (int b = 0; b < 256; ++b)
            kinds_[static_cast<size_t>(b)] = rules.kept.has(static_cast<unsigned char>(b)) ? Kept : Dropped;
        for (int b = 0; b < 256; ++b) {
            asIs_[static_cast<size_t>(b)] = static_cast<char>(b);
            upper_[static_cast<size_t>(b)] = static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
        }
        kinds_['"'] = Quote;
        kinds_[','] = Comma;
        kinds_['\r'] = LineEnd;
        kinds_['\n'] = LineEnd;
    }

    QList<FeedRecord> run(const QByteArray& text)
    {
        p_ = text.constData();
        n_ = text.size();
        auto shared = std::make_shared<FeedRecord::Text>();
        shared->chars = QByteArray(n_ + 1, Qt::Uninitialized);
        base_ = shared->chars.data();
        o_ = fieldStart_ = base_;
        bounds_.reserve(static_cast<size_t>(n_ / 4) + 64);
        records_.reserve(n_ / 64 + 16);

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
            switch (kinds_[static_cast<unsigned char>(p_[i])]) {
            case Kept: {
                // The bulk of every field, kept in locals: a write through a character could be any member.
                char* o = o_;
                const char* const p = p_;
                const qsizetype n = n_;
                const Kind* const kinds = kinds_.data();
                const char* const map = map_;
                do
                    *o++ = map[static_cast<unsigned char>(p[i++])];
                while (i < n && kinds[static_cast<unsigned char>(p[i])] == Kept);
                o_ = o;
                break;
            }
            case Dropped:
                ++i;
                break;
            case Comma:
                quoting_ ? void(*o_++ = ',') : endField();
                ++i;
                break;
            case Quote:
                i = quote(i) + 1;
                break;
            case LineEnd: {
                const bool ended = lineEnd(i);
                i = afterLineEnd(i);
                ++line_;
                lineStart_ = i;
                if (ended)
                    startRecord(i);
                break;
            }
            }
        }
        // A last line without its end is a line all the same.
        if (lineStart_ < n_)
            lineEnd(n_);
        // Only now that the text is whole do the records share it.
        shared->chars.truncate(keptChars_);
        bounds_.resize(keptBounds_);
        shared->bounds = std::move(bounds_);
        const std::shared_ptr<const FeedRecord::Text> walkText = std::move(shared);
        for (FeedRecord& r : records_)
            r.text_ = walkText;
        return std::move(records_);
    }

private:
    enum Kind : unsigned char { Dropped, Kept, Quote, Comma, LineEnd };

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
            *o_++ = map_[static_cast<unsigned char>(p_[j])];
        }
        return j;
    }

    // The field in hand, [fieldStart_, o_), into the next slot: cut to the slot's width and trimmed (it was
    // upper-cased as it was written, unless its slot keeps its case). A field beyond the last slot is dropped.
    void endField()
    {
        const int k = ++fields_;
        nextField();
        if (k > layout_.slotCount) {
            o_ = fieldStart_;
            return;
        }
        if (layout_.slotWidth > 0 && o_ - fieldStart_ > layout_.slotWidth)
            o_ = fieldStart_ + layout_.slotWidth;
        if (layout_.trimsSlots) {
            while (o_ > fieldStart_ && o_[-1] == ' ')
                --o_;
            char* s = fieldStart_;
            while (s < o_ && *s == ' ')
                ++s;
            if (s != fieldStart_) {
                std::memmove(fieldStart_, s, static_cast<size_t>(o_ - s));
                o_ -= s - fieldStart_;
            }
        }
        fieldStart_ = o_;
        bound(o_);
    }

    // The case of the field that comes next.
    void nextField()
    {
        const int k = fields_ + 1;
        map_ = k <= layout_.slotCount && caseKept_[static_cast<size_t>(k)] ? asIs_.data() : upper_.data();
    }

    void bound(const char* at) { bounds_.push_back(static_cast<quint32>(at - base_)); }

    // The line end at `at`; true when it ended the record.
    bool lineEnd(qsizetype at)
    {
        if (rules_.quotes == QuoteRule::TakesNext) {
            if (quoting_) {
                *o_++ = ' '; // the field goes on with the next line
                return false;
            }
            endField();
        } else if (!quoting_) {
            endField();
        } else if (rules_.quotedLineEnd == QuotedLineEnd::FieldDropped) {
            o_ = fieldStart_;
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
        nextField();
        recordFirst_ = bounds_.size();
        bound(fieldStart_);
    }

    // The record ends; a field still open goes on into the next.
    void endRecord(qsizetype at)
    {
        if (fields_ < layout_.minFields) {
            // No record: its fields give their room back, and an open field moves down to where they began.
            const qsizetype open = o_ - fieldStart_;
            std::memmove(base_ + keptChars_, fieldStart_, static_cast<size_t>(open));
            fieldStart_ = base_ + keptChars_;
            o_ = fieldStart_ + open;
            bounds_.resize(keptBounds_);
            return;
        }
        FeedRecord record(layout_.slotCount, recordLine_);
        record.first_ = recordFirst_;
        record.stored_ = qMin(fields_, layout_.slotCount);
        record.fields_ = fields_;
        if (layout_.keepsLine)
            record.lineText_ = fromWindows1252(QByteArray(p_ + recordStart_, at - recordStart_));
        records_.append(std::move(record));
        keptChars_ = fieldStart_ - base_;
        keptBounds_ = bounds_.size();
    }

    const FeedLayout& layout_;
    const FeedWalkRules& rules_;
    std::vector<bool> caseKept_;
    std::array<Kind, 256> kinds_ {};
    std::array<char, 256> asIs_ {};
    std::array<char, 256> upper_ {};
    const char* map_ = nullptr; // the case of the field in hand
    const char* p_ = nullptr;
    qsizetype n_ = 0;
    int line_ = 1;
    qsizetype lineStart_ = 0;
    qsizetype recordStart_ = 0;
    int recordLine_ = 1;
    bool quoting_ = false;
    int fields_ = 0;
    // The stored fields of every record, one after the other, and per record where its first field starts and
    // where each field ends.
    char* base_ = nullptr;
    char* o_ = nullptr; // where the next character goes
    char* fieldStart_ = nullptr;
    std::vector<quint32> bounds_;
    size_t recordFirst_ = 0;
    qsizetype keptChars_ = 0; // the end of the last record kept
    size_t keptBounds_ = 0;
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
    layout.slotCount = 66;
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
    layout.slotCount = 100;
    layout.slotWidth = 0;
    layout.keepsLine = true;
    // The import drops the heading and summary lines itself and hands on the records alone.
    layout.skipsHeading = false;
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
