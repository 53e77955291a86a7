#include "platform/db/dataset.h"

#include "platform/base/text.h"
#include "platform/db/storage.h"

namespace q::db {

// ---------------------------------------------------------------------------------------------------------------
// Field and RowView

QString Field::name() const
{
    return column().name;
}

const Column& Field::column() const
{
    return ds_->columns().at(index_);
}

Value Field::value() const
{
    return ds_->value(index_);
}

void Field::set(const Value& v) const
{
    ds_->setValue(index_, v);
}

Value RowView::value(const QString& name) const
{
    const int i = ds_->fieldIndex(name);
    if (i < 0 || i >= row_->size())
        return {};
    return row_->at(i);
}

// ---------------------------------------------------------------------------------------------------------------

DataSet::DataSet(Database& db, QObject* parent) : QObject(parent), db_(&db)
{
}

DataSet::~DataSet()
{
    // Going away is no move: the cursor leaves its master without telling anyone, since by now the part of it
    // that could answer their reads is gone.
    if (master_) {
        master_->details_.removeAll(this);
        disconnect(masterConnection_);
        master_ = nullptr;
    }
    for (DataSet* d : std::as_const(details_))
        d->master_ = nullptr;
}

void DataSet::checkOpen() const
{
    if (!isOpen())
        throw Error(QStringLiteral("The list %1 is not open.").arg(objectName()));
}

void DataSet::addCalculated(const QString& name, FieldType type, int size, std::function<Value(const RowView&)> compute)
{
    Column c;
    c.name = name;
    c.type = type;
    c.size = size;
    c.calculated = true;
    calcDefs_.append({c, std::move(compute)});
}

void DataSet::open()
{
    if (isOpen())
        return;
    columns_ = describe();
    for (const CalcDef& c : std::as_const(calcDefs_))
        columns_.append(c.column);
    stride_ = keyStride();
    updateLinkValues();
    keys_ = linkEmpty_ ? std::vector<qint64>() : readKeys();
    keysVersion_ = membershipVersion();
    keysStale_ = false;
    linkMoved_ = false;
    cache_.clear();
    state_ = State::Browse;
    pos_ = keys_.empty() ? -1 : 0;
    shownKey_ = currentKey();
    eof_ = keys_.empty();
    Q_EMIT opened();
    Q_EMIT stateChanged();
    Q_EMIT rowsChanged();
    Q_EMIT scrolled();
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::close()
{
    if (!isOpen())
        return;
    state_ = State::Inactive;
    keys_.clear();
    cache_.clear();
    buffer_.clear();
    changed_.clear();
    pos_ = -1;
    eof_ = true;
    Q_EMIT closed();
    Q_EMIT stateChanged();
    Q_EMIT rowsChanged();
    Q_EMIT scrolled();
}

void DataSet::refresh()
{
    checkOpen();
    checkBrowse();
    reload();
}

void DataSet::reload()
{
    readKeysKeeping(currentKey(), pos_);
    shownKey_ = currentKey();
    Q_EMIT rowsChanged();
    Q_EMIT scrolled();
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::notifyLater() const
{
    if (notifyPending_)
        return;
    notifyPending_ = true;
    auto* self = const_cast<DataSet*>(this);
    QMetaObject::invokeMethod(
        self,
        [self] {
            self->notifyPending_ = false;
            Q_EMIT self->rowsChanged();
            Q_EMIT self->scrolled();
        },
        Qt::QueuedConnection);
}

void DataSet::ensureFresh() const
{
    if (!isOpen())
        return;
    if (!keysStale_ && membershipVersion() == keysVersion_)
        return;
    auto* self = const_cast<DataSet*>(this);
    const std::vector<qint64> before = currentKey();
    self->readKeysKeeping(before, pos_);
    if (currentKey() != before) {
        self->shownKey_ = currentKey();
        self->notifyDetails();
    }
    notifyLater();
}

void DataSet::ensureOrdered()
{
    if (!orderStale_ || !isOpen())
        return;
    readKeysKeeping(currentKey(), pos_);
    shownKey_ = currentKey();
    notifyLater();
}

void DataSet::readKeysKeeping(const std::vector<qint64>& key, int fallbackRow)
{
    orderStale_ = false;
    updateLinkValues();
    keys_ = linkEmpty_ ? std::vector<qint64>() : readKeys();
    keysVersion_ = membershipVersion();
    keysStale_ = false;
    cache_.clear();
    const int count = static_cast<int>(keys_.size()) / stride_;
    if (linkMoved_) {
        linkMoved_ = false;
        pos_ = count > 0 ? 0 : -1;
        eof_ = count == 0;
        return;
    }
    if (!key.empty() && moveToKey(key))
        return;
    pos_ = count == 0 ? -1 : std::clamp(fallbackRow, 0, count - 1);
    eof_ = count == 0;
}

int DataSet::positionOfKey(const std::vector<qint64>& key) const
{
    if (static_cast<int>(key.size()) != stride_)
        return -1;
    const size_t n = keys_.size() / static_cast<size_t>(stride_);
    for (size_t i = 0; i < n; ++i)
        if (std::equal(
                key.begin(), key.end(), keys_.begin() + static_cast<std::ptrdiff_t>(i * static_cast<size_t>(stride_))))
            return static_cast<int>(i);
    return -1;
}

bool DataSet::moveToKey(const std::vector<qint64>& key)
{
    const int p = positionOfKey(key);
    if (p < 0)
        return false;
    pos_ = p;
    eof_ = false;
    return true;
}

std::vector<qint64> DataSet::currentKey() const
{
    if (pos_ < 0 || (static_cast<size_t>(pos_) + 1) * static_cast<size_t>(stride_) > keys_.size())
        return {};
    const auto begin = keys_.begin() + static_cast<std::ptrdiff_t>(pos_) * stride_;
    return {begin, begin + stride_};
}

// ---------------------------------------------------------------------------------------------------------------
// Rows

void DataSet::computeCalculated(Row& row) const
{
    const int stored = columnCount() - static_cast<int>(calcDefs_.size());
    while (row.size() < columnCount())
        row.append(Value());
    const RowView view(this, &row);
    for (qsizetype i = 0; i < calcDefs_.size(); ++i)
        row[stored + static_cast<int>(i)] = calcDefs_[i].compute(view);
}

const DataSet::Row& DataSet::rowAt(int row) const
{
    const quint64 version = rowsVersion();
    auto it = cache_.find(row);
    if (it != cache_.end() && it->version == version)
        return it->row;
    if (cache_.size() > 1024)
        cache_.clear();
    Cached c;
    c.version = version;
    const qint64* key = keys_.data() + static_cast<size_t>(row) * static_cast<size_t>(stride_);
    auto* self = const_cast<DataSet*>(this);
    std::optional<Row> fetched = self->fetchRow(key);
    if (fetched) {
        c.row = std::move(*fetched);
    } else {
        c.gone = true;
        for (int i = 0; i < columnCount(); ++i)
            c.row.append(Value());
    }
    computeCalculated(c.row);
    return cache_.insert(row, c)->row;
}

const DataSet::Row* DataSet::currentRow() const
{
    if (isEditing())
        return &buffer_;
    if (pos_ < 0)
        return nullptr;
    return &rowAt(pos_);
}

// ---------------------------------------------------------------------------------------------------------------
// Position

bool DataSet::isEmpty() const
{
    return recordCount() == 0 && state_ != State::Insert;
}

int DataSet::recordCount() const
{
    if (!isOpen())
        return 0;
    ensureFresh();
    return static_cast<int>(keys_.size()) / stride_;
}

int DataSet::recNo() const
{
    ensureFresh();
    return pos_;
}

void DataSet::setPosition(int row)
{
    const std::vector<qint64> before = shownKey_;
    pos_ = row;
    shownKey_ = currentKey();
    if (shownKey_ == before && row >= 0)
        return;
    Q_EMIT scrolled();
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::moveTo(int row)
{
    checkOpen();
    checkBrowse();
    ensureFresh();
    ensureOrdered();
    const int count = recordCount();
    if (count == 0)
        return;
    setPosition(std::clamp(row, 0, count - 1));
    eof_ = false;
}

void DataSet::linkChanged()
{
    if (!isOpen())
        return;
    keysStale_ = true;
    linkMoved_ = true;
    cache_.clear();
    notifyLater();
}

void DataSet::notifyDetails()
{
    for (DataSet* d : std::as_const(details_))
        d->linkChanged();
}

void DataSet::checkBrowse()
{
    for (DataSet* d : std::as_const(details_))
        if (d->isOpen())
            d->checkBrowse();
    if (isEditing())
        post();
}

void DataSet::setRecNo(int row)
{
    moveTo(row);
}

void DataSet::first()
{
    checkOpen();
    checkBrowse();
    ensureFresh();
    ensureOrdered();
    const int count = recordCount();
    setPosition(count ? 0 : -1);
    eof_ = count == 0;
}

void DataSet::last()
{
    checkOpen();
    checkBrowse();
    ensureFresh();
    ensureOrdered();
    const int count = recordCount();
    setPosition(count - 1);
    eof_ = true;
}

void DataSet::next()
{
    checkOpen();
    checkBrowse();
    ensureFresh();
    ensureOrdered();
    const int count = recordCount();
    if (pos_ + 1 < count) {
        setPosition(pos_ + 1);
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void DataSet::prior()
{
    checkOpen();
    checkBrowse();
    ensureFresh();
    ensureOrdered();
    if (pos_ > 0) {
        setPosition(pos_ - 1);
        eof_ = false;
    }
}

bool DataSet::eof() const
{
    ensureFresh();
    return eof_ || recordCount() == 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Fields

const QList<Column>& DataSet::columns() const
{
    return columns_;
}

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const Column& c : columns_)
        out.append(c.name);
    return out;
}

int DataSet::fieldIndex(const QString& name) const
{
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (equalsNoCase(columns_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

int DataSet::checkedColumn(const QString& name) const
{
    checkOpen();
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("%1: field '%2' not found.").arg(objectName(), name));
    return i;
}

Field DataSet::field(const QString& name)
{
    return Field(this, checkedColumn(name));
}

Value DataSet::value(const QString& name) const
{
    return value(checkedColumn(name));
}

Value DataSet::value(int column) const
{
    checkOpen();
    ensureFresh();
    const Row* row = currentRow();
    if (!row || column < 0 || column >= row->size())
        return {};
    return row->at(column);
}

Value DataSet::valueAt(int row, const QString& name) const
{
    return valueAt(row, checkedColumn(name));
}

Value DataSet::valueAt(int row, int column) const
{
    checkOpen();
    ensureFresh();
    if (row == pos_ && isEditing())
        return buffer_.value(column);
    if (row < 0 || row >= recordCount())
        return {};
    return rowAt(row).value(column);
}

void DataSet::setValue(const QString& name, const Value& v)
{
    setValue(checkedColumn(name), v);
}

void DataSet::setValue(int column, const Value& v)
{
    checkOpen();
    const Column& c = columns_.at(column);
    if (c.calculated)
        throw Error(QStringLiteral("%1 is calculated and cannot be changed.").arg(c.name));
    if (!isEditing())
        edit();
    const Value stored = c.def ? toStorage(*c.def, v) : v;
    buffer_[column] = stored;
    changed_[column] = true;
    computeCalculated(buffer_);
    Q_EMIT fieldChanged(column);
}

// ---------------------------------------------------------------------------------------------------------------
// Editing

bool DataSet::isModified() const
{
    return isEditing() && std::any_of(changed_.begin(), changed_.end(), [](bool b) { return b; });
}

bool DataSet::fieldModified(const QString& name) const
{
    const int i = fieldIndex(name);
    return isEditing() && i >= 0 && changed_.value(i);
}

DataSet::Row DataSet::newRow() const
{
    Row row;
    for (int i = 0; i < columnCount(); ++i)
        row.append(Value());
    return row;
}

void DataSet::edit()
{
    checkOpen();
    if (readOnly_)
        throw Error(QStringLiteral("This list cannot be changed here."));
    if (isEditing())
        return;
    postNewMaster();
    ensureFresh();
    if (recordCount() == 0) {
        insert();
        return;
    }
    buffer_ = *currentRow();
    changed_ = QList<bool>(columnCount(), false);
    editKey_ = currentKey(); // the row edited, whatever moves under it before the post
    state_ = State::Edit;
    Q_EMIT stateChanged();
}

void DataSet::insert()
{
    checkOpen();
    if (readOnly_)
        throw Error(QStringLiteral("This list cannot be changed here."));
    checkBrowse();
    postNewMaster();
    // The keys need not be read again to add a row: the post reads them when they are next asked for. A loop that
    // adds rows through one cursor so never reads the table between its rows.
    updateLinkValues();
    beforeInsertPos_ = pos_;
    insertAt_ = std::max(pos_, 0);
    buffer_ = newRow();
    changed_ = QList<bool>(columnCount(), false);
    for (int i = 0; i < columnCount(); ++i)
        if (!buffer_[i].isNull())
            changed_[i] = true;
    if (master_ && !linkEmpty_) {
        for (qsizetype i = 0; i < detailFields_.size(); ++i) {
            const int col = fieldIndex(detailFields_[i]);
            if (col >= 0) {
                buffer_[col]
                    = columns_[col].def ? toStorage(*columns_[col].def, linkValues_.value(i)) : linkValues_.value(i);
                changed_[col] = true;
            }
        }
    }
    computeCalculated(buffer_);
    state_ = State::Insert;
    if (onNewRecord)
        onNewRecord(*this);
    Q_EMIT stateChanged();
    Q_EMIT scrolled();
}

void DataSet::post()
{
    if (!isEditing())
        return;
    if (beforePost)
        beforePost(*this);
    const Row unwritten = buffer_;
    if (state_ == State::Insert) {
        std::vector<qint64> key;
        const bool fresh = membershipVersion() == keysVersion_;
        try {
            db_->transact([&] { key = writeInsert(buffer_, changed_); });
        } catch (...) {
            buffer_ = unwritten;
            throw;
        }
        const int at = std::clamp(insertAt_, 0, static_cast<int>(keys_.size()) / stride_);
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at) * stride_, key.begin(), key.end());
        cache_.clear();
        pos_ = at;
        eof_ = false;
        // A table lists its rows in index order: its keys are read again, on the new row, at the next move. Until
        // then the new row is listed where it was added, and reading it reads nothing else.
        if (membershipVersion() != 0) {
            orderStale_ = true;
            if (fresh)
                keysVersion_ = membershipVersion();
        }
        state_ = State::Browse;
        Q_EMIT rowsChanged();
    } else {
        const std::vector<qint64> key = editKey_.empty() ? currentKey() : editKey_;
        if (key.empty() || key.front() < 0)
            throw Error(QStringLiteral("The record being changed is no longer in the list; the change is kept."));
        const quint64 before = membershipVersion();
        const bool fresh = before == keysVersion_;
        try {
            db_->transact([&] { writeUpdate(key.data(), buffer_, changed_); });
        } catch (...) {
            buffer_ = unwritten;
            throw;
        }
        cache_.remove(pos_);
        // A change of an indexed field may move the row: a table reads its order again.
        if (fresh && membershipVersion() != before)
            keysStale_ = true;
        state_ = State::Browse;
    }
    buffer_.clear();
    changed_.clear();
    Q_EMIT stateChanged();
    Q_EMIT scrolled();
    if (afterPost)
        afterPost(*this);
}

void DataSet::postNewMaster()
{
    // A detail row needs its master's key: a master still being inserted is saved first.
    if (master_ && master_->state() == State::Insert)
        master_->post();
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = state_ == State::Insert;
    state_ = State::Browse;
    buffer_.clear();
    changed_.clear();
    if (inserting)
        pos_ = std::min(beforeInsertPos_, recordCount() - 1);
    shownKey_ = currentKey();
    Q_EMIT stateChanged();
    Q_EMIT scrolled();
}

void DataSet::remove()
{
    checkOpen();
    if (readOnly_)
        throw Error(QStringLiteral("This list cannot be changed here."));
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    for (DataSet* d : std::as_const(details_))
        if (d->isOpen())
            d->checkBrowse();
    ensureFresh();
    if (recordCount() == 0)
        return;
    if (beforeDelete)
        beforeDelete(*this);
    const std::vector<qint64> key = currentKey();
    const bool fresh = membershipVersion() == keysVersion_;
    db_->transact([&] { writeDelete(key.data()); });
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(pos_) * stride_,
        keys_.begin() + static_cast<std::ptrdiff_t>(pos_ + 1) * stride_);
    if (fresh)
        keysVersion_ = membershipVersion();
    cache_.clear();
    const int count = static_cast<int>(keys_.size()) / stride_;
    pos_ = count == 0 ? -1 : std::min(pos_, count - 1);
    shownKey_ = currentKey();
    eof_ = count == 0;
    Q_EMIT rowsChanged();
    Q_EMIT scrolled();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

std::vector<qint64> DataSet::writeInsert(Row&, const QList<bool>&)
{
    throw Error(QStringLiteral("Rows cannot be added to this list."));
}

void DataSet::writeUpdate(const qint64*, const Row&, const QList<bool>&)
{
    throw Error(QStringLiteral("This list cannot be changed."));
}

void DataSet::writeDelete(const qint64*)
{
    throw Error(QStringLiteral("Rows cannot be deleted from this list."));
}

// ---------------------------------------------------------------------------------------------------------------
// Finding

namespace {
bool matches(const Column& c, const Value& stored, const Value& wanted, DataSet::LocateOptions options)
{
    if (wanted.isNull())
        return stored.isNull();
    const bool text = c.type == FieldType::String || c.type == FieldType::Memo;
    if (text || stored.kind() == Value::Kind::Text) {
        QString a = stored.toText();
        QString b = c.def ? toStorage(*c.def, wanted).toText() : trimTrailingBlanks(wanted.toText());
        if (options.caseInsensitive) {
            a = upperAscii(a);
            b = upperAscii(b);
        }
        return options.partialKey ? a.startsWith(b) : a == b;
    }
    if (stored.isNull())
        return false;
    const Value w = c.def ? toStorage(*c.def, wanted) : wanted;
    switch (c.type) {
    case FieldType::Date:
        return stored.toDate() == w.toDate();
    case FieldType::DateTime:
        return stored.toDateTime() == w.toDateTime();
    case FieldType::Time:
        return stored.toTime() == w.toTime();
    case FieldType::Boolean:
        return stored.toBool() == w.toBool();
    case FieldType::Currency:
        return stored.toMoney() == w.toMoney();
    case FieldType::Float:
        return stored.toFloat() == w.toFloat();
    default:
        return stored.toInteger() == w.toInteger() && stored.toFloat() == w.toFloat();
    }
}
} // namespace

int DataSet::findRow(const QStringList& fields, const QList<Value>& values, LocateOptions options) const
{
    QList<int> cols;
    for (const QString& f : fields)
        cols.append(checkedColumn(f));
    const int count = recordCount();
    for (int r = 0; r < count; ++r) {
        const Row& row = rowAt(r);
        bool all = true;
        for (qsizetype i = 0; i < cols.size() && all; ++i)
            all = matches(columns_[cols[i]], row.value(cols[i]), values.value(i), options);
        if (all)
            return r;
    }
    return -1;
}

bool DataSet::locate(const QStringList& fields, const QList<Value>& values, LocateOptions options)
{
    checkOpen();
    checkBrowse();
    ensureFresh();
    ensureOrdered();
    const int r = findRow(fields, values, options);
    if (r < 0)
        return false;
    setPosition(r);
    eof_ = false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Links

void DataSet::follow(DataSet* master, const QStringList& masterFields, const QStringList& detailFields)
{
    if (!master) {
        unfollow();
        return;
    }
    const QStringList details = detailFields.isEmpty() ? masterFields : detailFields;
    if (master == master_ && masterFields == masterFields_ && details == detailFields_)
        return;
    if (isEditing())
        post();
    // Moved from one master to the next in one step: in between, the whole table would be listed, and every
    // detail of this one would read its keys.
    if (master_) {
        master_->details_.removeAll(this);
        disconnect(masterConnection_);
    }
    master_ = master;
    masterFields_ = masterFields;
    detailFields_ = details;
    linkValues_.clear();
    linkEmpty_ = false;
    master->details_.append(this);
    masterConnection_ = connect(master, &DataSet::scrolled, this, &DataSet::masterMoved);
    if (!isOpen())
        return;
    keysStale_ = true;
    linkMoved_ = true;
    cache_.clear();
    Q_EMIT scrolled();
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::unfollow()
{
    if (master_) {
        master_->details_.removeAll(this);
        disconnect(masterConnection_);
    }
    const bool was = master_ != nullptr;
    master_ = nullptr;
    masterFields_.clear();
    detailFields_.clear();
    linkValues_.clear();
    linkEmpty_ = false;
    if (was && isOpen()) {
        keysStale_ = true;
        linkMoved_ = true;
        Q_EMIT scrolled();
    }
}

void DataSet::updateLinkValues()
{
    linkValues_.clear();
    linkEmpty_ = false;
    if (!master_)
        return;
    if (!master_->isOpen() || (master_->recordCount() == 0 && master_->state() != State::Insert)) {
        linkEmpty_ = true;
        return;
    }
    for (const QString& f : std::as_const(masterFields_)) {
        const Value v = master_->value(f);
        if (v.isNull())
            linkEmpty_ = true;
        linkValues_.append(v);
    }
}

void DataSet::masterMoved()
{
    if (!isOpen())
        return;
    // The master has already posted its details before it moved; what is left is a row in edit that the master
    // did not move away from, such as one being inserted beside it.
    const QList<Value> before = linkValues_;
    const bool wasEmpty = linkEmpty_;
    updateLinkValues();
    if (before == linkValues_ && wasEmpty == linkEmpty_ && !keys_.empty())
        return;
    keysStale_ = true;
    if (isEditing())
        return;
    linkMoved_ = true;
    cache_.clear();
    Q_EMIT scrolled();
    if (afterScroll)
        afterScroll(*this);
}

} // namespace q::db
