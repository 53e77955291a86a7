// Random and mutated input for the KVX listing records: the file read into records and each record made ready,
// and records of random slots made ready, checked against what the merge relies on: no crash, a price that is a
// number, a range of numbers, a street number without a blank.
//
// In the test program it runs a few thousand inputs. Built alone with libFuzzer and the sanitizers (kvx_run.sh
// beside this file) it runs for as long as it is let.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/kvx/listing_record.h"
#include "fuzz_harness.h"
#include "platform/base/text.h"

namespace {

using namespace q::data_exchange;
using namespace q::data_exchange::kvx;

const q::fuzz::Require require {"kvx fuzz"};
using q::fuzz::isNumber;

void checkPrepared(FeedRecord r)
{
    prepareKvxRecord(r);
    require(!r.slot(Price).isEmpty() && isNumber(r.slot(Price)), "a price", r.slot(Price));
    require(isNumber(r.slot(PriceLow)) && isNumber(r.slot(PriceHigh)), "a range",
        r.slot(PriceLow) + u' ' + r.slot(PriceHigh));
    require(!r.slot(Number).contains(u' '), "a street number", r.slot(Number));
    require(r.slot(Street).size() <= 80 + 50, "a street", r.slot(Street));
    (void)kvxReportLine(r, {});
    (void)statusClass(r.slot(Status));
    (void)splitStreetAddress(r.slot(Address), false);
}

// The input as slot values: each part up to a byte 0x01 goes to the slot that its first byte names.
FeedRecord randomSlots(const QByteArray& input)
{
    FeedRecord r(100, 1);
    for (const QByteArray& part : input.split('\x01'))
        if (!part.isEmpty())
            r.setSlot(1 + static_cast<unsigned char>(part[0]) % 81, q::upperAscii(QString::fromLatin1(part.mid(1))));
    return r;
}

void checkOne(const QByteArray& input)
{
    for (const FeedRecord& r : readKvxRecords(cleanCopy(input, kvxListingLayout()).text))
        checkPrepared(r);
    checkPrepared(randomSlots(input));
}

} // namespace

QUANDREL_FUZZ_TARGET(checkOne)

#ifndef QUANDREL_LIBFUZZER

namespace {

// Pieces that make the preparation's decisions: prices, ranges, codes, street addresses, quotes and separators.
const QList<QByteArray> pieces
    = {"\"", ",", "\x01", "\x02", "\x0f", "\x11", "\x14", " ", "-", "K", "M", ".", "0", "450", "AUCTION", "SOLD", "CR",
        "10", "H", "/", "12 SMITH ST", "5/12 ST GEORGES TCE", "<br>", "<b", "\r\n", "$", "\xe9"};

TEST(KvxFuzz, RandomRecordsAndSlotsAreMadeReady)
{
    QRandomGenerator random(20261229);
    for (int i = 0; i < 2000; ++i)
        checkOne(q::fuzz::randomInput(random, pieces, 200, 5));
}

} // namespace

#endif
