#pragma once
// Query: a data set over a statement. A plain join reads the row keys of its tables first and fetches each row's
// columns when they are first read; a statement that groups or counts is read whole when it opens.
#include "platform/db/dataset.h"
#include "platform/db/select.h"

namespace q::db {

class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(Database& db, QObject* parent = nullptr);

    // Replaces the statement; an open query is closed first.
    void setStatement(const Select& statement);
    const Select& statement() const { return statement_; }
    // Binds a named parameter of the statement (":BRANCH"); takes effect at the next open.
    void setParam(const QString& name, const Value& value);

    // A live query returns an editable result: its rows can be changed, added and deleted. Only a statement over
    // one table can be live.
    void setLive(bool live) { live_ = live; }
    bool isLive() const { return live_; }

    // Called with 0 before the rows are read and 100 once they all are; no read is open during the call.
    std::function<void(int)> progress;

    // A statement typed or stored by a user (a saved search) may only read: anything else is refused when it is
    // prepared or run (DbError::Kind::Refused).
    void setReadOnlyStatement(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnlyStatement() const { return readOnly_; }

    // Read whole on open (grouping, counting, DISTINCT, or a FROM clause that is not a plain list of tables).
    bool isMaterialised() const { return materialised_; }

protected:
    QList<Column> describe() override;
    int keyStride() const override;
    std::vector<qint64> readKeys() override;
    std::optional<Row> fetchRow(const qint64* key) override;
    std::vector<qint64> writeInsert(Row& buffer, const QList<bool>& changed) override;
    void writeUpdate(const qint64* key, const Row& buffer, const QList<bool>& changed) override;
    void writeDelete(const qint64* key) override;
    quint64 rowsVersion() const override;

private:
    struct Source {
        QString table;
        QString alias;
        const TableDef* def = nullptr;
    };
    void analyse();
    void bindAll(Statement& st, const Select& statement) const;
    Select linked() const;
    // The statement that reads the row keys in the statement's order.
    QString keysSql(const Select& statement);
    const TableDef& liveTable() const;

    Select statement_;
    bool live_ = false;
    bool readOnly_ = false;
    bool materialised_ = false;
    QList<Source> sources_;
    QString fetchSql_;
    QString keysFor_, keysSql_; // the keys statement, and the statement it was made for
    std::vector<Row> rows_; // the rows of a materialised query
};

} // namespace q::db
