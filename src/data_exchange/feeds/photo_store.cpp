#include "data_exchange/feeds/photo_store.h"

#include "data_exchange/feeds/row_writes.h"
#include "mainwindow/pictures/picture_files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

const QString ID = QStringLiteral("ID");

bool yes(const Value& v)
{
    return upperAscii(v.toText().trimmed()) == u"YES";
}

} // namespace

PhotoChoice photoChoice(db::Database& db)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT IMAGEDIR1, IMAGEDIR2, IMAGEDIR3 FROM %1 ORDER BY AGENTID, rowid LIMIT 1")
            .arg(db.qualified("agentid")));
    if (!st.step())
        return PhotoChoice::All;
    if (yes(st.value(0)))
        return PhotoChoice::None;
    if (yes(st.value(1)))
        return PhotoChoice::First;
    if (yes(st.value(2)) || st.value(2).isNull())
        return PhotoChoice::All;
    return PhotoChoice::None;
}

QString photoFolder(const QString& imagesDir, const QString& suburb)
{
    return joinPath(imagesDir, safeComponent(lowerAscii(suburb.trimmed())));
}

bool registerPhoto(db::Database& db, qint64 propertyId, const QString& path)
{
    if (rowValue(db, "housepic", ID, ID, propertyId).isNull())
        RowWrite(db, "housepic").set(ID, propertyId).insert();
    int free = -1;
    for (int slot = 0; slot < storedPhotoSlots; ++slot) {
        const QString stored = rowValue(db, "housepic", mainwindow::slotField(slot), ID, propertyId).toText();
        if (stored == path)
            return false;
        if (stored.isEmpty() && free < 0)
            free = slot;
    }
    if (free < 0)
        return false;
    RowWrite(db, "housepic").set(mainwindow::slotField(free), path).update(ID, propertyId);
    return true;
}

bool hasPictureOnDisk(db::Database& db, qint64 propertyId, const QString& dataRoot)
{
    for (int slot = 0; slot < mainwindow::pictureSlotCount; ++slot) {
        const QString stored = rowValue(db, "housepic", mainwindow::slotField(slot), ID, propertyId).toText();
        if (!stored.isEmpty() && !mainwindow::resolvePicture(stored, dataRoot).isEmpty())
            return true;
    }
    return false;
}

} // namespace q::data_exchange
