// A connection's allowance of player ids, refilled with time.
#include "net/JoinAllowance.h"

bool JoinAllowance::Take(NetClock::time_point now) {
    const auto gained = (now - refilled_) / kNetJoinRefill;
    if (left_ + gained >= kNetJoinsAtOnce) {
        left_ = kNetJoinsAtOnce;
        refilled_ = now;
    } else if (gained > 0) {
        left_ += static_cast<std::int32_t>(gained);
        refilled_ += gained * kNetJoinRefill;
    }
    if (left_ == 0) return false;
    --left_;
    return true;
}
