#pragma once
// DataSet: a cursor over rows, with browse, edit and insert states, master-detail links and events.
//
// A data set reads the keys of its rows first and fetches a row's values when they are first read, so a list of
// any length opens at once. It holds no statement and no lock between calls. Edit state lives in memory, and a
// post writes only the fields that changed. Rows stay listed until the data set is reopened or refreshed, except
// that a table cursor takes in the inserts and deletes that this program makes through any cursor on its table.
#include "platform/base/value.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace q::db {

class DataSet;

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // a text matches when the field starts with it
};

struct Column {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    const FieldDef* def = nullptr; // the table field behind it, when there is one
    bool calculated = false;
};

// The values of one row, by field name, for calculated fields: they may be asked of any row, not only the current.
class RowView {
public:
    RowView(const DataSet* ds, const QList<Value>* row) : ds_(ds), row_(row) { }
    Value value(const QString& name) const;
    QString text(const QString& name) const { return value(name).toText(); }

private:
    const DataSet* ds_;
    const QList<Value>* row_;
};

// A field of the current row, by name: ds.field("NAME 1").asText().
class Field {
public:
    Field(DataSet* ds, int index) : ds_(ds), index_(index) { }
    QString name() const;
    Value value() const;
    bool isNull() const { return value().isNull(); }
    QString asText() const { return value().toText(); }
    qint64 asInteger() const { return value().toInteger(); }
    int asInt() const { return value().toInt(); }
    double asFloat() const { return value().toFloat(); }
    bool asBool() const { return value().toBool(); }
    Money asMoney() const { return value().toMoney(); }
    QDate asDate() const { return value().toDate(); }
    QDateTime asDateTime() const { return value().toDateTime(); }
    QTime asTime() const { return value().toTime(); }
    void set(const Value& v) const;
    void clear() const { set(Value()); }
    const Column& column() const;

private:
    DataSet* ds_;
    int index_;
};

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using LocateOptions = q::db::LocateOptions;

    explicit DataSet(Database& db, QObject* parent = nullptr);
    ~DataSet() override;

    Database& database() const { return *db_; }

    // --- opening
    void open();
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    // Reads the rows again (others' changes become visible) and stays on the same row when it is still there.
    void refresh();

    // --- position
    bool isEmpty() const;
    int recordCount() const;
    int recNo() const; // 0-based position of the current row; -1 when empty
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const; // past the last row: after next() on it, or empty

    // --- fields
    const QList<Column>& columns() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const; // -1 when there is no such field; any case, the first wins
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    Field field(const QString& name); // throws q::Error for an unknown field
    Value value(const QString& name) const;
    Value value(int column) const;
    // A field of another row, without moving the cursor (grids).
    Value valueAt(int row, const QString& name) const;
    Value valueAt(int row, int column) const;
    void setValue(const QString& name, const Value& value);
    void setValue(int column, const Value& value);

    // --- editing
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }
    bool isModified() const;
    bool fieldModified(const QString& name) const;
    void edit();
    void insert();
    void append() { insert(); }
    void post();
    // Posts the edit or insert in progress; nothing when there is none.
    void postIfEditing()
    {
        if (isEditing())
            post();
    }
    void cancel();
    void remove();
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // --- finding
    // Moves to the first row, in the current order, whose fields hold the values; stays put when none does.
    bool locate(const QStringList& fields, const QList<Value>& values, LocateOptions options = {});

    // --- links
    // Shows only the rows whose detail fields equal the master fields of master's current row, and follows it.
    void follow(DataSet* master, const QStringList& masterFields, const QStringList& detailFields);
    void unfollow();
    // Catches up with the master's current row now: for a listener of the master's move that runs before this
    // data set has heard of it. Nothing when the link is as it was.
    void followMaster() { masterMoved(); }
    DataSet* master() const { return master_; }
    const QStringList& masterFields() const { return masterFields_; }
    const QStringList& detailFields() const { return detailFields_; }

    // --- calculated fields
    // Declared before open(); computed from the row's other values.
    void addCalculated(const QString& name, FieldType type, int size, std::function<Value(const RowView&)> compute);

    // --- events; each may throw to stop what it precedes
    std::function<void(DataSet&)> onNewRecord;
    std::function<void(DataSet&)> beforePost;
    std::function<void(DataSet&)> afterPost;
    std::function<void(DataSet&)> beforeDelete;
    std::function<void(DataSet&)> afterDelete;
    std::function<void(DataSet&)> afterScroll;
    std::function<void(DataSet&)> afterOpen;

Q_SIGNALS:
    void opened();
    void closed();
    void scrolled(); // another row became current, or the current one was read again
    void rowsChanged(); // rows were added, removed or read again: counts may differ
    void stateChanged();
    void fieldChanged(int column); // a field of the edit buffer was set

protected:
    using Row = QList<Value>;

    // What a kind of data set provides.
    virtual QList<Column> describe() = 0;
    virtual int keyStride() const = 0;
    // The keys of the rows in order, flat, keyStride() numbers per row.
    virtual std::vector<qint64> readKeys() = 0;
    // The stored values of one row (without calculated fields); nullopt when it is gone.
    virtual std::optional<Row> fetchRow(const qint64* key) = 0;
    // Writes a new row and answers its key; may set values in the buffer (a new key).
    virtual std::vector<qint64> writeInsert(Row& buffer, const QList<bool>& changed);
    virtual void writeUpdate(const qint64* key, const Row& buffer, const QList<bool>& changed);
    virtual void writeDelete(const qint64* key);
    // The versions of the stored rows, to tell when what is held is stale. 0 when never stale.
    virtual quint64 rowsVersion() const { return 0; }
    virtual quint64 membershipVersion() const { return 0; }
    // The link of a detail: how readKeys() limits the rows. Empty when not following.
    QList<Value> linkValues() const { return linkValues_; }
    bool linkIsEmpty() const { return linkEmpty_; }
    // The values a new row starts with (defaults); overridden by tables.
    virtual Row newRow() const;
    // Finds a row; the generic search reads the rows in order, a table asks SQL.
    virtual int findRow(const QStringList& fields, const QList<Value>& values, LocateOptions options) const;
    // Moves to a row by its key after the keys were read again; false when it is no longer listed.
    bool moveToKey(const std::vector<qint64>& key);
    int positionOfKey(const std::vector<qint64>& key) const; // -1 when not listed
    std::vector<qint64> currentKey() const;
    // Reads the keys again now, keeping the current row when it is still listed.
    void reload();
    void markStale() { keysStale_ = true; }
    // Makes the row at the position current, with the events of a move; posts pending edits first.
    void moveTo(int row);
    // Posts the pending edits of this data set and of its details, as every move does first.
    void checkBrowse();
    int columnCount() const { return static_cast<int>(columns_.size()); }
    void checkOpen() const;

private:
    void ensureFresh() const;
    void readKeysKeeping(const std::vector<qint64>& key, int fallbackRow);
    void notifyLater() const;
    void ensureOrdered();
    const Row& rowAt(int row) const;
    const Row* currentRow() const;
    void computeCalculated(Row& row) const;
    void setPosition(int row);
    void masterMoved();
    // The master's current row changed without a move this data set heard of: read the link again when next asked.
    void linkChanged();
    void notifyDetails();
    void postNewMaster();
    void updateLinkValues();
    int checkedColumn(const QString& name) const;

    Database* db_;
    State state_ = State::Inactive;
    bool readOnly_ = false;
    QList<Column> columns_;
    struct CalcDef {
        Column column;
        std::function<Value(const RowView&)> compute;
    };
    QList<CalcDef> calcDefs_;
    std::vector<qint64> keys_;
    int stride_ = 1;
    int pos_ = -1;
    bool eof_ = true;
    mutable bool keysStale_ = false;
    bool orderStale_ = false; // a row this cursor added stands where it was added until the next move
    mutable quint64 keysVersion_ = 0;
    // Rows read so far, by position; each remembers the version of the data it was read at.
    struct Cached {
        Row row;
        quint64 version = 0;
        bool gone = false;
    };
    mutable QHash<int, Cached> cache_;
    Row buffer_;
    QList<bool> changed_;
    std::vector<qint64> editKey_; // the key of the row in edit
    int insertAt_ = -1; // where an inserted row will be listed
    int beforeInsertPos_ = -1;

    QPointer<DataSet> master_;
    QStringList masterFields_;
    QStringList detailFields_;
    QList<Value> linkValues_;
    bool linkEmpty_ = false;
    QMetaObject::Connection masterConnection_;
    QList<DataSet*> details_;
    bool linkMoved_ = false;
    std::vector<qint64> shownKey_; // the key of the row last announced as current
    mutable bool notifyPending_ = false;

    friend class Field;
    friend class RowView;
};

} // namespace q::db
