#pragma once

#include "IClock.h"

#include <cstddef>
#include <vector>

namespace ZUNO
{

class RecordingWriter;

// Stands between the world and a front end's clock. Recording, it passes every reading on and writes it
// down; replaying, it hands out the recorded readings in order instead, so the world sees the same time
// as in the recorded game, and it ignores reset and setTime, whose effect the readings already hold.
class RecordedClock final : public IClock
{
public:
    // Takes ownership of inner.
    explicit RecordedClock(IClock* inner);
    ~RecordedClock() override;
    RecordedClock(const RecordedClock&) = delete;
    RecordedClock& operator=(const RecordedClock&) = delete;

    void recordTo(RecordingWriter* writer);
    void replayFrom(const std::vector<long long>* readings);
    // Replaying with readings left to hand out.
    bool hasReadings() const;
    // Ends the replay: the front end's clock goes on from the last reading handed out.
    void goLive();

    long long getTime() override;
    void reset() override;
    void setTime(long long t) override;

private:
    IClock* inner;
    RecordingWriter* writer = nullptr;
    const std::vector<long long>* readings = nullptr;
    size_t next = 0;
    long long last = 0;
};

} // namespace ZUNO
