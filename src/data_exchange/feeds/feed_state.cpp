#include "data_exchange/feeds/feed_state.h"

namespace q::data_exchange {

FeedState& feedState()
{
    static FeedState state;
    return state;
}

} // namespace q::data_exchange
