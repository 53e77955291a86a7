#pragma once
// The list of people on file of the entry windows: one panel per person with "NAME 1", "NAME 2", the mobile and the
// e-mail, and a picture that takes the person. It is a view over its own cursor on `name` in "name index" order,
// which reads the keys first and a person's fields only when the panel comes into view, so a table of a hundred
// thousand people opens at once.
#include "platform/base/value.h"

#include <QListView>

#include <memory>

namespace q::db {
class Database;
class Table;
} // namespace q::db

namespace q::ui {
class DataSetModel;
}

namespace q::contacts_diary {

class PeopleList : public QListView {
    Q_OBJECT
public:
    PeopleList(db::Database& db, int visiblePanels, const QString& pictureHint, QWidget* parent = nullptr);
    ~PeopleList() override;

    // Opens the cursor on "name index" when it is closed.
    void open();
    bool isOpen() const;
    // Moves to the first person whose names sort at or after the text (without regard to case); past the last
    // name, to the last person.
    void moveToNearest(const QString& text);
    // Reads the people again, keeping the position.
    void refresh();

    db::Table& table() const { return *table_; }
    // The NAMEID of a panel's person; null for a row out of range.
    Value nameIdAt(int row) const;
    // Where the picture of a panel is drawn, in viewport coordinates.
    QRect pictureRect(const QModelIndex& index) const;
    // The height of one panel.
    int panelHeight() const;

Q_SIGNALS:
    void picked(const Value& nameId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void pick(const QModelIndex& index);

    std::unique_ptr<db::Table> table_;
    ui::DataSetModel* model_;
    QString hint_;
};

} // namespace q::contacts_diary
