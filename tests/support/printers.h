#pragma once
// Readable test failures for Qt and Quandrel values.
#include "platform/base/value.h"

#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace q {
inline void PrintTo(const Value& v, std::ostream* os)
{
    *os << v.debugText().toStdString();
}
} // namespace q
