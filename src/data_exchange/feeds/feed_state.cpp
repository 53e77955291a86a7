#include "data_exchange/feeds/feed_state.h"

#include "data_exchange/feeds/feed_run.h"
#include "platform/base/error.h"
#include "platform/base/textfile.h"

#include <exception>

namespace q::data_exchange {

FeedState& feedState()
{
    static FeedState state;
    return state;
}

QString addUpdateLines(const QStringList& lines)
{
    const FeedState& state = feedState();
    if (!state.AutoUpdateRunning || state.AutoUpdateFile.isEmpty() || lines.isEmpty())
        return {};
    try {
        appendTextLines(state.AutoUpdateFile, lines);
        return {};
    } catch (const std::exception& e) {
        return QStringLiteral("Lines of the update's file were lost: ") + messageOf(e);
    }
}

void addUpdateLines(const QStringList& lines, FeedRun& run)
{
    if (const QString lost = addUpdateLines(lines); !lost.isEmpty())
        run.warnOnce(lost);
}

} // namespace q::data_exchange
