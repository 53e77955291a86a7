#pragma once
// The KVX merge's reads and writes of single fields by key: the feeds' shared ones.
#include "data_exchange/feeds/row_writes.h"

namespace q::data_exchange::kvx {

using data_exchange::RowFields;
using data_exchange::rowValue;

} // namespace q::data_exchange::kvx
