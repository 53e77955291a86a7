#pragma once
// The reading of a feed file into records of numbered fields, in two stages as the services' files need it:
// stage 1 makes the clean copy (the characters a feed keeps, one line per line of the file, or for the KVX listing
// file one line per record), stage 2 splits the clean copy into records of slots numbered from 1. Every feed reads
// this way; what differs (the characters kept, the quoting, the number and width of the slots, the slots kept in
// their case) is the feed's `FeedLayout`, one per feed below.
//
// Both stages work on bytes in memory: the callers write the work files ("QORVA.txt", "QORVA1.txt") themselves.
// The bytes are Windows-1252; case changes touch the ASCII letters only. A file may end its lines in CR LF, LF or
// CR, and its last line may have no end at all.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace q::data_exchange {

// One record of a feed: slots numbered 1 to N, as the feed's layout numbers them. The records of one walk share
// its text, so a record is cheap to copy and a walk over half a million lines makes few allocations.
class FeedRecord {
public:
    FeedRecord() = default;
    FeedRecord(int slotCount, int line);

    QString slot(int k) const; // empty outside 1..N
    void setSlot(int k, const QString& value); // derived values; ignored outside 1..N
    int size() const { return slots_; } // N
    // How many fields the line held, those beyond N included.
    int fields() const { return fields_; }
    // The record's line in the clean copy (the heading is line 1), for messages; the first line of a record that a
    // quoted line end carried over several.
    int line() const { return line_; }
    // The line as it was read (without its line end), for the layouts that keep it (`FeedLayout::keepsLine`).
    QString lineText() const { return lineText_; }

private:
    friend class FeedSplitter;
    // The walk's text: the fields of all its records one after the other, and where each record's first field
    // starts and each field ends. Field k is chars[bounds[first_ + k - 1], bounds[first_ + k]), for k up to stored_.
    struct Text {
        QByteArray chars;
        std::vector<quint32> bounds;
    };
    std::shared_ptr<const Text> text_;
    size_t first_ = 0;
    int stored_ = 0;
    QList<std::pair<int, QString>> derived_; // the slots set since, in the order they were first set
    int slots_ = 0;
    int fields_ = 0;
    int line_ = 0;
    QString lineText_;
};

// A set of bytes.
class ByteSet {
public:
    constexpr ByteSet() = default;
    // The listed characters, with the digits and the ASCII letters when asked.
    static ByteSet of(const char* chars, bool digits = false, bool letters = false);
    ByteSet with(const char* chars) const;
    ByteSet without(const char* chars) const;
    bool has(unsigned char b) const { return bits_[b]; }

private:
    std::array<bool, 256> bits_ {};
};

// How a double quote in the field split behaves.
enum class QuoteRule {
    // A quote takes the character after it: a comma ends quoting and ends the field, a line end ends quoting and
    // the record, any other character starts quoting and joins the field. A line end inside quoting is a blank and
    // the field goes on with the next line.
    TakesNext,
    // Every quote turns quoting on or off and is dropped.
    Toggle,
};

// What a line end inside quoting does under `QuoteRule::Toggle`.
enum class QuotedLineEnd {
    // The line end is dropped and the open field goes on into the next line, which is a record of its own.
    FieldGoesOn,
    // The record ends without its open field.
    FieldDropped,
};

// The rules of one walk over the clean copy.
struct FeedWalkRules {
    ByteSet kept; // the characters that join a field; the comma and the double quote are handled apart
    QuoteRule quotes = QuoteRule::TakesNext;
    // Under `TakesNext`: a quote followed by another reads the character after the second.
    bool doubledQuoteSkipped = false;
    QuotedLineEnd quotedLineEnd = QuotedLineEnd::FieldGoesOn; // under `Toggle`
    // Quoting is turned off at every line end; when not, an odd number of quotes carries it into the next line.
    bool quotingEndsWithLine = false;
};

// The walks an importer makes over one clean copy.
enum class FeedWalk {
    Dates, // the date check that settles the file's date format
    Processing, // the records merged
    Photos, // the photo pass
};

struct FeedLayout {
    // Stage 1.
    enum class Cleaning {
        Lines, // one clean line per line of the file
        QuotedRecords, // the KVX listing file: a record is `recordFields` quoted fields, line ends mean nothing
        None, // the file is split as it is
    };
    Cleaning cleaning = Cleaning::Lines;
    ByteSet cleanKept; // the characters of the clean copy (a double quote among them is kept as it is)
    // The quote of the listing feed: two in a row are dropped, one takes the character after it, whatever it is.
    bool cleanQuoteTakesNext = false;
    QByteArray lineSuffix; // added to every clean line ("," for the KVX ownership file)
    int recordFields = 0; // `QuotedRecords`: the fields of one record
    // `QuotedRecords`: the tags "<br>", "<br/>", "<br />" and "<b>" are dropped.
    bool dropsTags = false;

    // Stage 2.
    bool skipsHeading = true; // the first line holds the column headings
    int slotCount = 100;
    int slotWidth = 0; // a longer field keeps its first `slotWidth` characters; 0: any length
    QList<int> caseKept; // slots kept in their case; every other slot is upper-cased
    bool trimsSlots = false; // every slot loses its leading and trailing blanks
    int minFields = 2; // a line with fewer fields is no record
    bool keepsLine = false; // each record keeps its line as read (`FeedRecord::lineText`)
    FeedWalkRules processing;
    FeedWalkRules dates; // used only by feeds with a date walk
    FeedWalkRules photos; // used only by feeds with a photo pass

    const FeedWalkRules& rules(FeedWalk walk) const;
};

// The QORVA listing and sales feed ("data_house"), and its photo pass: the listing feed's own rules, which the
// other layouts vary.
FeedLayout listingFeedLayout();
// The QORVA valuer-general sales feed ("vgo_download"): 66 slots of 80 characters, quotes toggled.
FeedLayout vgoFeedLayout();
// The valuer-general export file a user imports: no clean copy (the caller drops the heading and summary lines),
// each record keeping its line for the removal of repeated titles.
FeedLayout vgoExportLayout();
// The KVX listing and sales file, and its photo pass: records of 81 quoted fields whatever the line ends, slots 14
// and 24 kept in their case.
FeedLayout kvxListingLayout();
// The QORVA whole-suburb ownership feed ("owner_download"): a date walk without "<" and ">", a processing walk
// with them, 100 slots of 100 characters.
FeedLayout ownershipFeedLayout();
// The KVX whole-suburb ownership file, and its photo pass: each clean line ends in "," so that its last field is
// ended by a comma.
FeedLayout kvxOwnershipLayout();
// The phone-number file of the phone import: 66 slots of 80 characters, quotes toggled.
FeedLayout phoneFileLayout();

struct CleanCopy {
    QByteArray text; // lines ended by CR LF, as "QORVA1.txt" is written
    int lines = 0; // the lines written, the heading included: what sizes the importer's progress bar
};

// Stage 1.
CleanCopy cleanCopy(const QByteArray& raw, const FeedLayout& layout);

// Stage 2 over the clean copy (or over the raw bytes, for feeds without a clean copy): the records in file order.
QList<FeedRecord> splitRecords(const QByteArray& clean, const FeedLayout& layout, FeedWalk walk = FeedWalk::Processing);

} // namespace q::data_exchange
