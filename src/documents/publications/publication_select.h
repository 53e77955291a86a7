#pragma once
// "Properties for publication" (`TPubselDLg`): the own agency's current listings with a picture, to tick those that
// the buyer guide shows. The ticks are stored in the table `select`, which the dialog empties when it opens; they
// are stored however the dialog is closed, and only OK ("Preview buyer guide") goes on to the guide.
#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace q::db {
class Database;
}

namespace q::documents {

struct PublicationListing {
    qint64 id = 0;
    QString caption; // "[" + ID + "] " + NUMBER + " " + STREET + " " + SUBURB
};

// The listings the dialog offers: own-agency listings with a picture and a current price or at auction, not sold,
// withdrawn or under offer, by suburb and price.
QList<PublicationListing> publicationListings(db::Database& db);

// The ID an item names: the text between its first "[" and first "]"; -1 when there is none.
qint64 itemId(const QString& caption);

// A picture of w x h fitted into 200 x 150, keeping its proportions: the limiting side gets 200 or 150 exactly.
QSize fittedPictureSize(const QSize& picture);

class TPubselDLg : public QDialog {
    Q_OBJECT
public:
    // Empties `select` and lists the listings (FormCreate).
    TPubselDLg(db::Database& db, const QString& NetDrive, QWidget* parent = nullptr);

    // SellistClickCheck: the ticked or unticked item's picture is shown, or hidden when it has none.
    void SellistClickCheck(QListWidgetItem* item);

    void done(int result) override; // the ticks into `select`, by either button (FormHide, FormClose)

private:
    db::Database& db_;
    QString netDrive_;
    QListWidget* list_;
    QLabel* picture_;
    QLabel* shadow_;
    bool stored_ = false;
};

} // namespace q::documents
