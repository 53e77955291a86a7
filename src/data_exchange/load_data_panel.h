#pragma once
// The Load data panel (`AdvToolPanel10`): each item starts one download or import, and the items whose command
// is not built are drawn disabled. The Print menu's entries open the report files of the last download
// (`LastDownloadClick`).
#include "mainwindow/main_context.h"

#include <QHash>
#include <QPair>

#include <functional>

namespace q::data_exchange {

// The panel's sections.
constexpr int QorvaSection = 0, KvxSection = 1;

class LoadDataItems {
public:
    using Run = std::function<void(mainwindow::MainContext&)>;
    void add(int section, int item, const Run& run) { items_.insert({section, item}, run); }
    bool has(int section, int item) const { return items_.contains({section, item}); }
    // `AdvToolPanel10ItemClick`: the advanced search window closes, the centre shows "Load data", the item runs.
    void click(mainwindow::MainContext& c, int section, int item) const;

private:
    QHash<QPair<int, int>, Run> items_;
};

// The report file of a Print menu entry's Tag, as the data root names it; empty for another Tag.
QString lastDownloadFile(int tag);
// `LastDownloadClick`: opens that file of the data root in the desktop's program for it.
void LastDownloadClick(mainwindow::MainContext& c, int tag);

} // namespace q::data_exchange
