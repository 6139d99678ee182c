#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZUNO
{

// The story of a game: one fixed-width sample of the world's and every country's figures per game day
// crossed. The world feeds it from its update; the history screen, the console table and the CSV read it.
class History
{
public:
    static constexpr long long SECONDS_PER_DAY = 86400;
    // Countries a sample has room for (the world has 18).
    static constexpr int MAX_COUNTRIES = 18;
    // Days kept at most: a whole game (2022-01-24 to 2038-01-09 is about 5,830 days) and some room for a
    // save from an earlier calendar. Days beyond it are dropped, so memory stays bounded whatever happens.
    static constexpr int MAX_SAMPLES = 6144;

    // What a country sample's flags tell.
    enum CountryFlag : std::uint8_t
    {
        HAS_INSTANCE = 1,
        AT_WAR_WITH_ZUNO = 2,
        HAS_DISCOVERED_ZUNO = 4
    };

    struct CountrySample
    {
        std::int64_t population = 0;
        std::int32_t radioactivity = 0;
        std::uint8_t flags = 0;

        bool operator==(const CountrySample& o) const
        {
            return population == o.population && radioactivity == o.radioactivity && flags == o.flags;
        }
    };

    // Counts that cannot exceed 65535 in a real game are kept in 16 bits, saturated.
    struct Sample
    {
        std::int64_t population = 0;
        // Days since 1970-01-01 UTC: the sample belongs to the game day that began at day * SECONDS_PER_DAY.
        std::int32_t day = 0;
        std::int32_t itpower = 0;
        std::int32_t weapons = 0;
        std::int32_t nukes = 0;
        std::uint16_t instances = 0;
        std::uint16_t discovered = 0;
        std::uint16_t hacking = 0;
        std::uint16_t wars = 0;
        std::uint16_t armies = 0;
        std::uint16_t missiles = 0;
        std::uint16_t extinction = 0;
        std::array<CountrySample, MAX_COUNTRIES> countries{};
    };

    History() = default;
    // The codes of the countries, in the order of a sample's country entries (at most MAX_COUNTRIES).
    explicit History(const std::vector<std::string>& codes);
    History(History&&) = default;
    History& operator=(History&&) = default;
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // Game days begun since the previous call, calendar in seconds; the first call after construction or
    // restart only sets the starting day and returns 0. Costs O(1) and never allocates; a call within the
    // day of the previous one (most updates) is told inline.
    long long daysCrossed(long long worldtime)
    {
        const long long daystart = lastday * SECONDS_PER_DAY;
        if (started && worldtime >= daystart && worldtime - daystart < SECONDS_PER_DAY)
            return 0;
        return crossDays(worldtime);
    }
    // Records one sample for each of count days crossed, all with the values of sample, dated from the
    // day after the last one recorded. Days beyond MAX_SAMPLES are dropped (logged once).
    void record(const Sample& sample, long long count);
    // Forgets every sample: the history starts again at the next daysCrossed.
    void restart();
    // The calendar now stands at worldtime with the samples held so far (a history read from a file).
    void continueAt(long long worldtime);

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Sample& at(size_t i) const;
    const std::vector<std::string>& getCountryCodes() const;
    // Index of a country's entry in a sample, -1 when there is none.
    int countryIndex(const std::string& code) const;
    // Bytes held by the samples and their index.
    size_t memoryUsage() const;

    // Narrows a count to its 16-bit field.
    static std::uint16_t saturate16(long long value);
    static std::int32_t saturate32(long long value);

    // The whole history as bytes, bound to a save by savehash (the hash of the save file) and the calendar
    // it was saved at; fromBytes refuses anything that does not check out and then leaves this history
    // as it was, with the reason in why.
    std::string toBytes(std::uint64_t savehash, long long worldtime) const;
    bool fromBytes(const std::string& bytes, std::uint64_t savehash, long long worldtime, std::string& why);

    // FNV-1a, 64 bits: the hash that binds a history to its save.
    static std::uint64_t hash(const std::string& bytes);

private:
    static constexpr size_t BLOCK_SAMPLES = 128;
    using Block = std::array<Sample, BLOCK_SAMPLES>;

    void append(const Sample& sample);
    // daysCrossed where the calendar left the day of the previous call, or the first call.
    long long crossDays(long long worldtime);

private:
    std::vector<std::string> codes;
    // Samples in blocks that never move, so that growing costs one allocation per 128 days.
    std::vector<std::unique_ptr<Block>> blocks;
    size_t count = 0;
    long long lastday = 0;
    bool started = false;
    bool fullwarned = false;
};

} // namespace ZUNO
