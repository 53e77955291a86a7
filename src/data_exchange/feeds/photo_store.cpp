#include "data_exchange/feeds/photo_store.h"

#include "data_exchange/feeds/stored_form.h"
#include "mainwindow/pictures/picture_files.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QFileInfo>

namespace q::data_exchange::photo_store {

namespace {

const QString ID = QStringLiteral("ID");

bool yes(const Value& v)
{
    return upperAscii(v.toText().trimmed()) == u"YES";
}

// The path in picture field `slot` of the property's row.
QString slotPath(db::Database& db, qint64 propertyId, int slot)
{
    return stored::field(db, "housepic", "ID", propertyId, mainwindow::slotField(slot).toLatin1().constData()).toText();
}

} // namespace

Choice choice(db::Database& db)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT IMAGEDIR1, IMAGEDIR2, IMAGEDIR3 FROM %1 WHERE AGENTID = 0 ORDER BY rowid LIMIT 1")
            .arg(db.qualified("agentid")));
    if (!st.step())
        return Choice::All;
    if (yes(st.value(0)))
        return Choice::None;
    if (yes(st.value(1)))
        return Choice::First;
    // Nothing chosen, null or blank, is all photos.
    if (yes(st.value(2)) || st.value(2).toText().trimmed().isEmpty())
        return Choice::All;
    return Choice::None;
}

QString folder(const QString& imagesDir, const QString& suburb)
{
    return joinPath(imagesDir, safeComponent(lowerAscii(suburb.trimmed())));
}

QString fileName(QString stem)
{
    stem.remove(u'/').remove(u'\\');
    return safeComponent(stem + QStringLiteral(".jpg"));
}

bool registerPhoto(db::Database& db, qint64 propertyId, const QString& path)
{
    if (!mainwindow::rowExists(db, QStringLiteral("housepic"), ID, propertyId))
        mainwindow::insertRow(db, QStringLiteral("housepic"), {{ID, propertyId}});
    int free = -1;
    for (int slot = 0; slot < storedSlots; ++slot) {
        const QString stored = slotPath(db, propertyId, slot);
        if (stored == path)
            return false;
        if (stored.isEmpty() && free < 0)
            free = slot;
    }
    if (free < 0)
        return false;
    mainwindow::updateRows(db, QStringLiteral("housepic"), ID, propertyId, {{mainwindow::slotField(free), path}});
    return true;
}

bool hasPictureOnDisk(db::Database& db, qint64 propertyId, const QString& dataRoot, qint64 minimumBytes)
{
    for (int slot = 0; slot < mainwindow::pictureSlotCount; ++slot) {
        const QString stored = slotPath(db, propertyId, slot);
        if (stored.isEmpty())
            continue;
        const QString file = mainwindow::resolvePicture(stored, dataRoot);
        if (!file.isEmpty() && QFileInfo(file).size() >= minimumBytes)
            return true;
    }
    return false;
}

} // namespace q::data_exchange::photo_store
