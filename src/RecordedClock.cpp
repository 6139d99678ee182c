/*
 * Wraps an owned clock so that time is either recorded as read or replayed from a list. getTime
 * hands out the next stored reading, or reads the inner clock and passes the reading to the
 * writer.
 */
#include "RecordedClock.h"

#include "RecordingWriter.h"

namespace ZUNO
{

RecordedClock::RecordedClock(IClock* inner) : inner(inner) {}

RecordedClock::~RecordedClock()
{
    delete inner;
}

void RecordedClock::recordTo(RecordingWriter* value)
{
    writer = value;
}

void RecordedClock::replayFrom(const std::vector<long long>* value)
{
    readings = value;
    next = 0;
}

bool RecordedClock::hasReadings() const
{
    return readings && next < readings->size();
}

void RecordedClock::goLive()
{
    readings = nullptr;
    // The inner clock resumes from the last reading handed out.
    inner->setTime(last);
}

// Past the last recorded reading the clock stands still.
long long RecordedClock::getTime()
{
    if (readings)
    {
        if (next < readings->size())
            last = (*readings)[next++];
        return last;
    }
    last = inner->getTime();
    if (writer)
        writer->clockReading(last);
    return last;
}

void RecordedClock::reset()
{
    if (!readings)
        inner->reset();
}

void RecordedClock::setTime(long long t)
{
    if (!readings)
        inner->setTime(t);
}

} // namespace ZUNO
