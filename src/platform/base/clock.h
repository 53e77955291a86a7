#pragma once
// Every "now" of the program comes from here, so that tests can set the time.
#include <QDateTime>

namespace q {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

QDateTime now();
QDate today();

// Replaces the clock for the rest of the run (tests); nullptr restores the system clock.
void setClock(const Clock* clock);

// A clock that stands still at a set moment until moved.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) { }
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }
    void advanceSecs(qint64 secs) { at_ = at_.addSecs(secs); }

private:
    QDateTime at_;
};

} // namespace q
