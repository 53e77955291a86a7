#pragma once
// The Load data panel (`AdvToolPanel10`): each item starts one download or import, and the items whose command
// is not built are drawn disabled. The Print menu's entries open the report files of the last download
// (`LastDownloadClick`).
#include "mainwindow/commands.h"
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
    // Where each item was added is kept for the index of commands (`notePlaces`).
    void add(int section, int item, const Run& run, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        items_.insert({section, item}, run);
        places_.insert({section, item}, {file, line});
    }
    bool has(int section, int item) const { return items_.contains({section, item}); }
    void notePlaces(mainwindow::Commands& commands, const QString& handler) const
    {
        for (auto i = places_.cbegin(); i != places_.cend(); ++i)
            commands.noteItemAt(handler, i.key().first, i.key().second, i->first, i->second);
    }
    // `AdvToolPanel10ItemClick`: the advanced search window closes, the centre shows "Load data", the item runs.
    void click(mainwindow::MainContext& c, int section, int item) const;

private:
    QHash<QPair<int, int>, Run> items_;
    QHash<QPair<int, int>, std::pair<const char*, int>> places_; // file and line, by section and item
};

// The report file of a Print menu entry's Tag, as the data root names it; empty for another Tag.
QString lastDownloadFile(int tag);
// `LastDownloadClick`: opens that file of the data root in the desktop's program for it.
void LastDownloadClick(mainwindow::MainContext& c, int tag);

} // namespace q::data_exchange
