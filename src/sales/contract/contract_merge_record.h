#pragma once
// The contract's record of "merge.dat" and "contractreport.dat" (ContractMergeRecord): the standard column line,
// then one record per contract in the same column order. It differs from the standard record in a few columns
// (the address and suburb as stored, the single prices, two decimals for the sale price and the rates, the memos
// with their lines joined but every character kept, the agency, representative and settlement agent groups that
// take a missing key for the own agency's 0, staff photos by their stored paths) and ends after the
// representatives' commission pairs: it has no fields for the six closing columns of the line.
//
// Each record is read by the property's ID, so that a list of contracts ("All purchasers") gives each contract
// its own property, owner, purchaser and sale record; the contract window posts what is typed at once.
#include "documents/merge_files.h"

#include <QDate>
#include <QList>

#include <memory>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

class ContractMergeRecord {
public:
    ContractMergeRecord(db::Database& db, documents::MergeSettings settings);
    ~ContractMergeRecord();

    // Standard_Merge_Header: the address engine check and the standard column line.
    documents::DataFile header();
    // Standard_contract_merge_File: the record of the property's contract, six fields short of the column line.
    void append(documents::DataFile& file, qint64 propertyId);
    // The records of several contracts in their order, read a slice at a time.
    void appendAll(documents::DataFile& file, const QList<qint64>& propertyIds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The properties whose contract settles after today, in the order of their sale records' key.
QList<qint64> contractsSettlingAfter(db::Database& db, const QDate& today);

// Writes the data file at path with the column line and the record of each property's contract, and answers it
// as written. No comma-separated twin is made of a contract's data file.
documents::DataFile writeContractData(
    mainwindow::MainContext& c, const QString& path, const QList<qint64>& propertyIds);

} // namespace q::sales
