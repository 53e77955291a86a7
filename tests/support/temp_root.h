#pragma once
// A fresh data root in a temporary folder, made the way agency setup makes one.
#include "foundation/dataroot.h"
#include "support/printers.h"

#include <QTemporaryDir>

#include <memory>

namespace q::test {

class TempRoot {
public:
    // create: make the folders and the empty database files; schema: also bring the tables to their layout.
    explicit TempRoot(bool create = true, bool schema = true);
    QString path(const QString& relative = {}) const;
    foundation::DataRoot root() const { return foundation::DataRoot(dir_.path()); }
    // The three shared databases, opened as one.
    std::unique_ptr<db::Database> open() const;

private:
    QTemporaryDir dir_;
};

} // namespace q::test
