// Random and mutated input for the feed reader and the price texts, checked against what every caller relies on:
// no crash, slots within their number and width, upper case where the feed wants it, prices that are numbers.
//
// In the test program it runs a few thousand inputs. Built alone with libFuzzer and the sanitizers (run.sh beside
// this file) it runs for as long as it is let.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_text.h"
#include "fuzz_harness.h"
#include "platform/base/text.h"

namespace {

using namespace q::data_exchange;

const q::fuzz::Require require {"feed fuzz"};
using q::fuzz::isNumber;

void checkReading(const QByteArray& raw, const FeedLayout& layout)
{
    const CleanCopy clean = cleanCopy(raw, layout);
    if (layout.cleaning != FeedLayout::Cleaning::None) {
        require(clean.text.count("\r\n") == clean.lines, "clean lines are counted");
        require(clean.text.isEmpty() || clean.text.endsWith("\r\n"), "every clean line is ended");
    }
    for (FeedWalk walk : {FeedWalk::Dates, FeedWalk::Processing, FeedWalk::Photos}) {
        int lastLine = 0;
        for (const FeedRecord& r : splitRecords(clean.text, layout, walk)) {
            require(r.size() == layout.slotCount, "a record has the layout's slots");
            require(r.fields() >= layout.minFields, "a record has enough fields");
            require(r.line() >= lastLine, "records come in file order");
            lastLine = r.line();
            for (int k = 0; k <= layout.slotCount + 1; ++k) {
                const QString value = r.slot(k);
                if (k < 1 || k > layout.slotCount)
                    require(value.isEmpty(), "no slot outside 1..N");
                if (layout.slotWidth > 0)
                    require(value.size() <= layout.slotWidth, "a slot keeps its width");
                if (!layout.caseKept.contains(k))
                    require(value == q::upperAscii(value), "a slot is upper-cased");
                if (layout.trimsSlots)
                    require(value == q::trimBlanks(value), "a slot is trimmed");
            }
        }
    }
}

void checkTexts(const QString& text)
{
    const QString upper = q::upperAscii(text);
    const PriceText price = ParsePriceText(upper);
    require(price.value == u"AUCTION" || price.value == u"UNDER OFFER" || isNumber(price.value), "a price",
        upper + u" -> " + price.value);
    require(!price.isRange || (isNumber(price.low) && isNumber(price.high)), "a range of numbers",
        upper + u" -> " + price.low + u" " + price.high);
    for (const char* status : {"CR", "SOLD"}) {
        const KvxPriceText kvx = ParseKvxPriceText(upper, QString::fromLatin1(status));
        require(!kvx.value.isEmpty() && isNumber(kvx.value), "a KVX price", upper + u" -> " + kvx.value);
        require(!kvx.isRange || (isNumber(kvx.low) && isNumber(kvx.high)), "a KVX range of numbers",
            upper + u" -> " + kvx.low + u" " + kvx.high);
    }
    const QDate date = readFeedDate(text, DetectDateFormat(text, DateOrder::DayFirst));
    require(!date.isValid() || (date.year() >= 1 && date.year() <= 9999), "a date");
    ExpandStreetType(upper);
}

const QList<FeedLayout>& layouts()
{
    static const QList<FeedLayout> all = {listingFeedLayout(), vgoFeedLayout(), vgoExportLayout(), kvxListingLayout(),
        ownershipFeedLayout(), kvxOwnershipLayout(), phoneFileLayout()};
    return all;
}

void checkOne(const QByteArray& input)
{
    for (const FeedLayout& layout : layouts())
        checkReading(input, layout);
    // The texts take one line of the input, as a field would bring them.
    checkTexts(q::fromWindows1252(input.left(200)));
}

} // namespace

QUANDREL_FUZZ_TARGET(checkOne)

#ifndef QUANDREL_LIBFUZZER

namespace {

// Pieces that make the reader's decisions: quotes, commas, every line end, tags, price words.
const QList<QByteArray> pieces = {"\"", "\"\"", ",", "\r\n", "\n", "\r", "<br>", "<b", "<", ">", " ", "a", "Z", "9",
    "K", "M", ".", "-", "+", "/", "FROM ", " TO ", "ASKING", "AUCTION", "UNDER OFFER", "$", "\xe9", "\x93", "\t",
    QByteArray(1, '\0'), "11/25/2004", "//"};

// A real-looking feed with a few of its bytes changed, cut or repeated.
QByteArray mutated(QRandomGenerator& random)
{
    QByteArray feed = "LISTNO,DATE,X\r\n1,\"SMITH, JOHN\",FROM $450K\r\n2,11/25/2004 0:00:00,\"a<br>b\",\"\"\r\n";
    for (int i = 0; i < 5; ++i)
        feed += "\"" + QByteArray::number(i) + "\",\"x, y\",\"<b>z</b>\"," + QByteArray(78, ',') + "\"last\"";
    const int changes = random.bounded(1, 8);
    for (int i = 0; i < changes; ++i) {
        const auto at = static_cast<qsizetype>(random.bounded(static_cast<int>(feed.size())));
        switch (random.bounded(3)) {
        case 0:
            feed[at] = static_cast<char>(random.bounded(256));
            break;
        case 1:
            feed.remove(at, random.bounded(1, 20));
            break;
        default:
            feed.insert(at, pieces.at(random.bounded(pieces.size())));
            break;
        }
    }
    return feed;
}

TEST(FeedFuzz, RandomAndMutatedInputKeepTheReadersPromises)
{
    QRandomGenerator random(20261229);
    for (int i = 0; i < 1000; ++i)
        checkOne(i % 2 ? q::fuzz::randomInput(random, pieces, 120, 4) : mutated(random));
}

} // namespace

#endif
