#include "documents/publications/publication_select.h"

#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace q::documents {

namespace {

QString table(db::Database& db, const char* name)
{
    return db.qualified(db.catalogue().get(QString::fromLatin1(name)));
}

} // namespace

QList<PublicationListing> publicationListings(db::Database& db)
{
    // Imports store the class in full and older records its first 20 characters: both mean under offer.
    db::Statement st
        = db.prepare(QStringLiteral(
            "SELECT DISTINCT P.ID, P.NUMBER, P.STREET, P.SUBURB, P.REDUCTION, P.rowid FROM %1 P, %2 H, %3 A, "
            "%4 G WHERE P.ID = A.ID AND P.ID = H.ID AND P.ID = G.ID AND G.AGENTID = 0 "
            "AND H.NAME IS NOT NULL "
            "AND ((P.REDUCTION <> 0 AND P.REDUCTION IS NOT NULL) OR P.CLASS = 'AUCTION') "
            "AND (P.SALE = 0 OR P.SALE IS NULL) "
            "AND ((UPPER(P.CLASS) NOT LIKE 'WITHDRAWN FROM SALE' "
            "AND UPPER(P.CLASS) NOT LIKE 'MULTI-UNDER OFFER' "
            "AND UPPER(P.CLASS) NOT LIKE 'EXCLUSIVE-UNDER OFFE' "
            "AND UPPER(P.CLASS) NOT LIKE 'EXCLUSIVE-UNDER OFFER') OR P.CLASS IS NULL) "
            "ORDER BY P.SUBURB, P.REDUCTION, P.rowid")
                         .arg(table(db, "property"), table(db, "housepic"), table(db, "admin"), table(db, "agency")));
    QList<PublicationListing> out;
    while (st.step())
        out.append({st.integer(0),
            u'[' + QString::number(st.integer(0)) + QStringLiteral("] ") + st.value(1).toText() + u' '
                + st.value(2).toText() + u' ' + st.value(3).toText()});
    return out;
}

qint64 itemId(const QString& caption)
{
    const qsizetype open = caption.indexOf(u'[');
    const qsizetype close = caption.indexOf(u']');
    if (open < 0 || close <= open)
        return -1;
    bool ok = false;
    const qint64 id = caption.mid(open + 1, close - open - 1).trimmed().toLongLong(&ok);
    return ok ? id : -1;
}

QSize fittedPictureSize(const QSize& picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    const double byWidth = 200.0 / picture.width();
    const double byHeight = 150.0 / picture.height();
    if (byWidth <= byHeight)
        return {200, qRound(picture.height() * byWidth)};
    return {qRound(picture.width() * byHeight), 150};
}

TPubselDLg::TPubselDLg(db::Database& db, const QString& NetDrive, QWidget* parent)
    : QDialog(parent), db_(db), netDrive_(NetDrive)
{
    setObjectName(QStringLiteral("TPubselDLg"));
    setWindowTitle(QStringLiteral("Properties for publication"));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("Sellist"));
    list_->setUniformItemSizes(true);
    list_->setMinimumWidth(380);
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    memo->setPlainText(QStringLiteral("From the adjacent list select the properties \n"
                                      "that you want to display on the Buyer guide.\n"
                                      "To preview the buyer guide click preview \n"
                                      "buyer guide."));
    memo->setMaximumHeight(90);
    // The picture stands on its shadow, 3 pixels wider and taller.
    auto* stage = new QWidget;
    stage->setFixedSize(203, 153);
    shadow_ = new QLabel(stage);
    shadow_->setObjectName(QStringLiteral("shadow"));
    shadow_->setStyleSheet(QStringLiteral("background: palette(mid);"));
    picture_ = new QLabel(stage);
    picture_->setObjectName(QStringLiteral("PMultiMedia6"));
    shadow_->hide();
    picture_->hide();
    auto* ok = new QPushButton(
        ui::themeIcon(QStringLiteral("document-print-preview")), QStringLiteral("Preview buyer guide"));
    ok->setObjectName(QStringLiteral("BitBtn3"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("BitBtn1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemChanged, this,
        [this](QListWidgetItem* item) { ui::guard(this, [this, item] { SellistClickCheck(item); }); });
    ui::setLayout(
        this, ui::Column {ui::Row {list_, ui::Column {memo, stage, ui::Stretch {}}}, ui::Buttons {ok, cancel}});
    resize(720, 420);

    // FormCreate
    mainwindow::BusyCursor busy;
    db_.exec(QStringLiteral("DELETE FROM %1").arg(table(db_, "select")));
    const QIcon icon = ui::themeIcon(QStringLiteral("go-home"));
    const QSignalBlocker quiet(list_);
    for (const PublicationListing& l : publicationListings(db_)) {
        auto* item = new QListWidgetItem(icon, l.caption, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TPubselDLg::SellistClickCheck(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString stored
        = db_.scalar(
                 QStringLiteral("SELECT NAME FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1").arg(table(db_, "housepic")),
                 {itemId(item->text())})
              .toText();
    const QString file = stored.isEmpty() ? QString() : findUnderRoot(stored, netDrive_);
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QImage image = file.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        picture_->hide();
        shadow_->hide();
        return;
    }
    const QSize size = fittedPictureSize(image.size());
    picture_->setPixmap(QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    picture_->setGeometry(0, 0, size.width(), size.height());
    shadow_->setGeometry(0, 0, size.width() + 3, size.height() + 3);
    shadow_->show();
    picture_->show();
    picture_->raise();
}

void TPubselDLg::done(int result)
{
    if (!stored_) {
        // Marked stored only once written: a failed save leaves the window open, and the next close tries again.
        db_.transact([&] {
            const QString exists = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(table(db_, "select"));
            for (int i = 0; i < list_->count(); ++i) {
                const QListWidgetItem* item = list_->item(i);
                const qint64 id = itemId(item->text());
                if (item->checkState() != Qt::Checked || id < 0 || db_.scalar(exists, {id}).toInt() > 0)
                    continue;
                mainwindow::insertRow(db_, QStringLiteral("select"), {{QStringLiteral("ID"), id}});
            }
        });
        stored_ = true;
    }
    QDialog::done(result);
}

} // namespace q::documents
