// Random and mutated KVX ownership files, read and each record prepared, checked against what the merge relies
// on: no crash, title parts within their fields, owners reordered or kept, photo counts that are whole numbers.
//
// In the test program it runs a few thousand inputs. Built alone with libFuzzer and the sanitizers
// (run_kvx_ownership.sh beside this file) it runs for as long as it is let.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/kvx/ownership_record.h"
#include "fuzz_harness.h"

namespace {

using namespace q::data_exchange;

const q::fuzz::Require require {"KVX ownership fuzz"};

void checkRecord(FeedRecord r)
{
    const QString owners = r.slot(30);
    prepareKvxOwnershipRecord(r);
    require(r.slot(14).size() <= 80, "a volume keeps 80 characters", r.slot(14));
    require(r.slot(66).size() <= 20, "a folio keeps 20 characters", r.slot(66));
    require(!r.slot(13).contains(u' '), "the plan is one word", r.slot(13));
    for (int k = 67; k <= 70; ++k)
        require(r.slot(k).isEmpty() || owners.contains(r.slot(k)) || r.slot(k).contains(QStringLiteral(", ")),
            "an owner is reordered or kept", owners + u" -> " + r.slot(k));
    require(r.slot(70).isEmpty() || !r.slot(69).isEmpty(), "owners fill their slots in order", owners);
    const KvxPhotoIds photos = kvxPhotoIds(r);
    require(photos.count >= 0 && (photos.count == 0) == photos.photoId.isEmpty(), "photos are counted", r.slot(35));
    require(kvxOwnershipReportLine(r).size() == 8, "a report line has eight values");
    if (const std::optional<QString> area = kvxLandArea(r.slot(9)))
        require(!area->contains(u'M'), "an area has lost its unit", r.slot(9) + u" -> " + *area);
    const QString name = r.slot(30).left(100);
    const QString reordered = ReorderOwnerName(name);
    require(reordered == name || reordered.size() <= name.size() + 2, "a reordered name", name);
}

void checkOne(const QByteArray& input)
{
    const FeedLayout layout = kvxOwnershipLayout();
    const CleanCopy clean = cleanCopy(input, layout);
    for (const FeedRecord& r : splitRecords(clean.text, layout, FeedWalk::Processing))
        checkRecord(r);
    // The same bytes as the slots of one record, a field each between commas.
    FeedRecord direct(layout.slotCount, 2);
    const QList<QByteArray> fields = input.split(',');
    for (int k = 0; k < fields.size() && k < layout.slotCount; ++k)
        direct.setSlot(k + 1, QString::fromLatin1(fields.at(k).left(100)).toUpper());
    checkRecord(direct);
}

} // namespace

QUANDREL_FUZZ_TARGET(checkOne)

#ifndef QUANDREL_LIBFUZZER

namespace {

// Pieces that make the preparation's decisions: blanks, commas, quotes, line ends, the units of an area, "<BR>",
// the words that keep a name as it is.
const QList<QByteArray> pieces = {"\"", ",", "\r\n", "\n", " ", "  ", "M", "H", "M2", ".", "<BR>", "<", ">", "0", "9",
    "A", "PTY", "CLUB ", "ESTATE", "RD", "ST", "1234 567", "\xe9", QByteArray(1, '\0')};

TEST(KvxOwnershipFuzz, RandomFilesAndSlotsKeepThePreparationsPromises)
{
    QRandomGenerator random(20261229);
    for (int i = 0; i < 2000; ++i)
        checkOne(q::fuzz::randomInput(random, pieces, 200, 5));
}

} // namespace

#endif
