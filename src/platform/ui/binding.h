#pragma once
// Bound editors: widgets that show a field of a data set's current row and write what a person types into its
// edit buffer. Loading a row never counts as an edit, so change rules fire for a person's edit only, and tabbing
// through a form changes no data.
#include "platform/db/dataset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <functional>

class QCheckBox;
class QPlainTextEdit;

namespace q::ui {

enum class LetterCase { AsTyped, Upper, Lower };

// A line edit for dates: dd/mm/yyyy, and empty for no date.
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    // The date typed; an invalid QDate when empty; throws q::Error when the text is no date.
    QDate date() const;
    void setDate(const QDate& date);
    bool isBlank() const;
};
// A calendar button at the end of the date box: the day picked there is written as a typed date would be, when the
// box is left (the box is marked modified and its editing finished); typing a date stays as it was. The calendar
// opens under the box, or over it where the screen ends below.
void offerCalendar(DateBox* box);

// A combo box that says when its list is about to drop down, so that its items can be read afresh each time.
class DropDownBox : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownBox(QWidget* parent = nullptr);
    void showPopup() override;

protected:
    // A wheel turned over the box while the focus is elsewhere scrolls the page: it never changes the record.
    void wheelEvent(QWheelEvent* event) override;

Q_SIGNALS:
    void aboutToDropDown();
};

class Binder : public QObject {
    Q_OBJECT
public:
    explicit Binder(db::DataSet& dataSet, QObject* parent = nullptr);
    ~Binder() override;

    db::DataSet& dataSet() const { return *ds_; }

    // The binder an editor was made by, and the field it shows: nullptr and empty for any other widget. Rules
    // that belong to a field find its editors this way, whatever a page calls them.
    static Binder* of(const QWidget* editor);
    static QString fieldOf(const QWidget* editor);

    // Each editor is named objectName and shows the field; a mask is a Qt input mask.
    QLineEdit* text(const QString& field, const QString& objectName, LetterCase letters = LetterCase::AsTyped,
        const QString& mask = {});
    QLineEdit* password(const QString& field, const QString& objectName);
    DateBox* date(const QString& field, const QString& objectName);
    // Amounts show the currency symbol and `decimals` places; like numbers they are written when the box is left.
    QLineEdit* money(const QString& field, const QString& objectName, int decimals = 0);
    QLineEdit* number(const QString& field, const QString& objectName);
    // A time of day, shown as "10:30 am" and typed as "10:30", "14:15" or "2:15 pm".
    QLineEdit* time(const QString& field, const QString& objectName);
    QCheckBox* check(const QString& field, const QString& objectName, const QString& caption);
    DropDownBox* combo(const QString& field, const QString& objectName, const QStringList& items, bool editable = true,
        LetterCase letters = LetterCase::AsTyped);
    QPlainTextEdit* memo(const QString& field, const QString& objectName);

    // An editor of the caller's own: `show` puts the field's value into it whenever the row is shown, and the
    // caller hands a person's edit to edited(). A value written so counts as an edit; one shown does not.
    void custom(const QString& field, QWidget* editor, std::function<void(const Value&)> show);
    void edited(const QString& field, const Value& value);

    // An inactive binder shows nothing new: rows it would show meanwhile are shown when it becomes active again.
    // Editors that nobody can see need not read their rows.
    void setActive(bool active);
    bool isActive() const { return active_; }

    // Shows the current row again in every editor.
    void reload();
    // Writes what an editor still holds unwritten (a date being typed) into the edit buffer.
    void flush();

    // Runs after a person changed a field through one of these editors.
    std::function<void(const QString& field)> onUserChange;

private:
    struct Link {
        QString field;
        QPointer<QWidget> widget;
        std::function<void()> load;
        std::function<void()> store; // writes a pending edit; empty when edits are written at once
    };
    void add(const QString& field, QWidget* widget, std::function<void()> load, std::function<void()> store = {});
    void write(const QString& field, const Value& value);
    QLineEdit* numberBox(const QString& field, const QString& objectName, std::function<QString(const Value&)> show);
    Value current(const QString& field) const;

    QPointer<db::DataSet> ds_;
    QList<Link> links_;
    bool loading_ = false;
    bool writing_ = false;
    bool reloadPending_ = false; // the row changed under a write (an edit of an empty table inserts one)
    bool active_ = true;
    bool staleWhileInactive_ = false;
};

// Makes an unbound line edit turn what is typed into upper or lower case (ASCII letters).
void forceCase(QLineEdit* edit, LetterCase letters);

// The text that a value shows in an editor or a grid cell, by its field type.
QString displayText(const db::Column& column, const Value& value);

} // namespace q::ui
