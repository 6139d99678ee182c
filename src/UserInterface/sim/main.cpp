// zuno-sim: Z.U.N.O. without a window or a terminal game, as fast as the core goes. Replays recordings,
// plays one seeded game with a scripted player, or a batch of them on several processes.
#include "Config.h"
#include "HistoryReport.h"
#include "Country.h"
#include "Logger.h"
#include "ProgramOptions.h"
#include "Recording.h"
#include "SaveLoad.h"
#include "UserInterface/sim/SimClock.h"
#include "UserInterface/sim/SimInitializer.h"
#include "UserInterface/sim/SimUserInterface.h"
#include "UserInterface/sim/Strategy.h"
#include "World.h"
#include "Zuno.h"

#include <CLI/CLI.hpp>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace ZUNO;

namespace
{

// The simulator's own messages; the game's log lines on standard error are dropped unless --verbose.
std::ostream errout(std::cerr.rdbuf());

// How one game ended, as the summary and the CSV need it.
struct Result
{
    unsigned seed = 0;
    std::string outcome;
    long long endtime = 0;
    long long population = 0;
    int instances = 0;
    int extinction = 0;
    int unveiled = 0;
    int wars = 0;
    long long updates = 0;
};

std::string isoDate(long long seconds)
{
    const time_t t = static_cast<time_t>(seconds);
    struct tm parts = {};
    gmtime_r(&t, &parts);
    char text[32];
    strftime(text, sizeof(text), "%Y-%m-%d", &parts);
    return text;
}

Result describe(unsigned seed, const std::string& outcome, Zuno& driver)
{
    World& world = *driver.getWorld();
    Result r;
    r.seed = seed;
    r.outcome = outcome.empty() ? "stopped" : outcome;
    r.endtime = world.getWorldTime();
    r.population = world.totalPopulation();
    r.instances = world.getTotalInstances();
    r.extinction = world.calcExtinctionRate();
    r.unveiled = world.getUnveilCount();
    r.wars = world.getWarCount();
    r.updates = driver.getUpdates();
    return r;
}

std::string resultLine(const Result& r)
{
    std::ostringstream out;
    out << "seed " << r.seed << ": " << r.outcome << " at " << isoDate(r.endtime) << " (population "
        << r.population << ", " << r.extinction << "% killed, instances " << r.instances << ", updates "
        << r.updates << ")";
    return out.str();
}

// The world's and the countries' records in a plain save. A game that has ended is written directly, as the
// game itself refuses to save it over a player's file; so is a paused one, as it stands: the save's pause
// would run one more update, and a recorded game that paused and saved last has run that update already
// in its own save, so its replay's save holds the same moment as the player's.
bool savePlain(const std::string& path)
{
    World* world = Zuno::instance()->getWorld();
    SaveLoad saveload;
    if (!world->hasEnded() && !world->isPaused())
        return saveload.save(path.c_str(), false);
    if (!saveload.startSave(path.c_str(), false))
        return false;
    bool ok = saveload.addData(world->getSaveString());
    for (const auto& entry : world->getCountryList())
        ok = ok && saveload.addData(entry.second->getSaveString());
    return saveload.finishSave() && ok;
}

int replayCommand(const std::string& file, const std::string& until, const std::string& out, bool verbose)
{
    long long untildate = 0;
    if (!until.empty() && !ProgramOptions::parseDate(until, untildate))
    {
        errout << "Error: --until: not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM): " << until << std::endl;
        return 2;
    }
    Recording recording;
    if (!recording.read(file))
    {
        errout << "Error: " << recording.problem << std::endl;
        return 2;
    }
    if (recording.version != Config::VERSION)
        errout << "Warning: recorded by version " << recording.version << ", replayed by " << Config::VERSION
               << std::endl;
    SimInitializer init;
    Zuno& driver = *Zuno::instance();
    driver.replay(&recording, untildate, false, false);
    driver.initialize(&init);
    init.ui->verbose = verbose;
    driver.exec();
    std::cout << resultLine(describe(recording.seed, init.ui->outcome, driver)) << std::endl;
    int status = 0;
    if (!recording.problem.empty())
    {
        errout << "Error: the replay stopped early: " << recording.problem << std::endl;
        status = 1;
    }
    if (!out.empty() && !savePlain(out))
    {
        errout << "Error: can't save to " << out << std::endl;
        status = 1;
    }
    return status;
}

// One game with a scripted player; the result, or nothing when it could not start.
Result playGame(unsigned seed, Strategy& strategy, long long step, long long untildate,
                const std::string& record, bool verbose)
{
    SimInitializer init;
    Zuno::destroy();
    Zuno& driver = *Zuno::instance();
    driver.setSeed(seed);
    if (!record.empty() && !driver.record(record))
        errout << "Warning: the game is not recorded: can't write " << record << std::endl;
    driver.initialize(&init);
    init.ui->verbose = verbose;
    long long frames = 0;
    bool stopped = false;
    // The clock moves before each frame's update, so that it stands at the last update's reading when the
    // game ends, as it does at the end of a replay.
    init.ui->onstartupdate = [&]() { init.clock->advance(step); };
    init.ui->onendupdate = [&]()
    {
        ++frames;
        if (untildate > 0 && driver.getWorld()->getWorldTime() >= untildate)
        {
            if (!stopped)
                init.ui->queueCommand(Config::COMMAND_QUIT);
            stopped = true;
            return;
        }
        strategy.play(driver, frames);
    };
    driver.exec();
    return describe(seed, init.ui->outcome, driver);
}

int runCommand(unsigned seed, const std::string& strategyname, long long step, const std::string& until,
               const std::string& save, const std::string& record, const std::string& history, bool verbose)
{
    long long untildate = 0;
    if (!until.empty() && !ProgramOptions::parseDate(until, untildate))
    {
        errout << "Error: --until: not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM): " << until << std::endl;
        return 2;
    }
    Strategy strategy;
    std::string error;
    if (!strategy.load(strategyname, error))
    {
        errout << "Error: " << error << std::endl;
        return 2;
    }
    const Result r = playGame(seed, strategy, step, untildate, record, verbose);
    std::cout << resultLine(r) << std::endl;
    std::string why;
    if (!history.empty() && !HistoryReport::saveCsv(Zuno::instance()->getWorld()->getHistory(), history, why))
    {
        errout << "Error: can't write the history to " << history << ": " << why << std::endl;
        return 1;
    }
    if (!save.empty() && !savePlain(save))
    {
        errout << "Error: can't save to " << save << std::endl;
        return 1;
    }
    return 0;
}

// Wilson's 95% interval of a proportion, in percent.
std::string interval(long long hits, long long n)
{
    const double z = 1.96;
    const double p = n ? static_cast<double>(hits) / n : 0;
    const double denom = 1 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / denom;
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / denom;
    char text[96];
    snprintf(text, sizeof(text), "%5lld (%5.1f%%, 95%% interval %5.1f%% to %5.1f%%)", hits, 100 * p,
             100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half));
    return text;
}

std::string duration(double seconds)
{
    const long long s = static_cast<long long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        snprintf(text, sizeof(text), "%lldh%02lldm", s / 3600, (s / 60) % 60);
    else
        snprintf(text, sizeof(text), "%lldm%02llds", s / 60, s % 60);
    return text;
}

// The result as one line through the pipe from a game's process.
std::string encode(const Result& r)
{
    std::ostringstream out;
    out << r.seed << ' ' << r.outcome << ' ' << r.endtime << ' ' << r.population << ' ' << r.instances << ' '
        << r.extinction << ' ' << r.unveiled << ' ' << r.wars << ' ' << r.updates << '\n';
    return out.str();
}

bool decode(const std::string& line, Result& r)
{
    std::istringstream in(line);
    return static_cast<bool>(in >> r.seed >> r.outcome >> r.endtime >> r.population >> r.instances >>
                             r.extinction >> r.unveiled >> r.wars >> r.updates);
}

int batchCommand(long long games, int jobs, unsigned firstseed, const std::string& strategyname,
                 long long step, const std::string& csv)
{
    Strategy strategy;
    std::string error;
    if (!strategy.load(strategyname, error))
    {
        errout << "Error: " << error << std::endl;
        return 2;
    }
    std::ofstream csvout;
    if (!csv.empty())
    {
        csvout.open(csv);
        if (!csvout)
        {
            errout << "Error: can't write " << csv << std::endl;
            return 2;
        }
        csvout
            << "seed,outcome,end_date,end_time,population,killed_percent,instances,unveiled,wars,updates\n";
    }
    const bool terminal = isatty(STDERR_FILENO) != 0;
    const auto start = std::chrono::steady_clock::now();
    // The core is one instance per process: every game gets a process of its own, jobs at a time.
    struct Job
    {
        pid_t pid;
        int fd;
        std::string text;
    };
    std::vector<Job> running;
    std::vector<Result> results;
    long long started = 0;
    long long lastreport = -1;
    int failures = 0;
    while (started < games || !running.empty())
    {
        while (started < games && static_cast<int>(running.size()) < jobs)
        {
            const unsigned seed = firstseed + static_cast<unsigned>(started++);
            int fds[2];
            if (pipe(fds) != 0)
            {
                errout << "Error: can't start a game's process" << std::endl;
                return 1;
            }
            fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0)
            {
                close(fds[0]);
                const std::string line = encode(playGame(seed, strategy, step, 0, std::string(), false));
                if (write(fds[1], line.data(), line.size()) < 0)
                    _exit(1);
                _exit(0);
            }
            close(fds[1]);
            if (pid < 0)
            {
                close(fds[0]);
                errout << "Error: can't start a game's process" << std::endl;
                return 1;
            }
            running.push_back({pid, fds[0], std::string()});
        }
        std::vector<pollfd> polls;
        for (const Job& job : running)
            polls.push_back({job.fd, POLLIN, 0});
        poll(polls.data(), polls.size(), 1000);
        for (size_t i = running.size(); i-- > 0;)
        {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[512];
            const ssize_t got = read(running[i].fd, buffer, sizeof(buffer));
            if (got > 0)
            {
                running[i].text.append(buffer, static_cast<size_t>(got));
                continue;
            }
            close(running[i].fd);
            int status = 0;
            waitpid(running[i].pid, &status, 0);
            Result r;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && decode(running[i].text, r))
            {
                results.push_back(r);
                if (csvout)
                    csvout << r.seed << ',' << r.outcome << ',' << isoDate(r.endtime) << ',' << r.endtime
                           << ',' << r.population << ',' << r.extinction << ',' << r.instances << ','
                           << r.unveiled << ',' << r.wars << ',' << r.updates << '\n';
            }
            else
                ++failures;
            running.erase(running.begin() + static_cast<long>(i));
        }
        const long long done = static_cast<long long>(results.size()) + failures;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double left = done ? elapsed / done * (games - done) : 0;
        if (terminal)
        {
            const int width = 40;
            const int filled = static_cast<int>(width * done / std::max(1LL, games));
            errout << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << done
                   << "/" << games << "  ETA " << duration(left) << "   " << std::flush;
        }
        else if (done / std::max(1LL, games / 10) != lastreport / std::max(1LL, games / 10) || done == games)
        {
            if (done != lastreport)
                errout << done << "/" << games << " games, about " << duration(left) << " left" << std::endl;
        }
        lastreport = done;
    }
    if (terminal)
        errout << std::endl;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long n = static_cast<long long>(results.size());
    std::map<std::string, long long> counts;
    std::vector<long long> ends;
    for (const Result& r : results)
    {
        ++counts[r.outcome];
        ends.push_back(r.endtime);
    }
    std::sort(ends.begin(), ends.end());
    auto quantile = [&](double q)
    { return ends.empty() ? 0 : ends[static_cast<size_t>(q * (ends.size() - 1) + 0.5)]; };
    std::cout << "Games:        " << n << " (strategy " << strategyname << ", seeds " << firstseed << " to "
              << firstseed + games - 1 << ")" << std::endl;
    std::cout << "Wins:         " << interval(counts["win"], n) << std::endl;
    std::cout << "Losses:       " << interval(counts["loss"], n) << std::endl;
    std::cout << "Armageddons:  " << interval(counts["armageddon"], n) << std::endl;
    std::cout << "End date:     median " << isoDate(quantile(0.5)) << ", quartiles "
              << isoDate(quantile(0.25)) << " and " << isoDate(quantile(0.75)) << std::endl;
    char rate[64];
    snprintf(rate, sizeof(rate), "%.2f games per second (%d jobs, %.1f s)", elapsed > 0 ? n / elapsed : 0.0,
             jobs, elapsed);
    std::cout << "Speed:        " << rate << std::endl;
    if (failures)
    {
        errout << "Error: " << failures << " games failed" << std::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Logger::setVerbosity(WARNING);
    CLI::App app(
        "zuno-sim: Z.U.N.O. headless, as fast as the core goes: replays, scripted games and batches.",
        "zuno-sim");
    app.set_version_flag("--version", std::string(Config::VERSION));
    app.require_subcommand(1);
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Print the game's messages and log lines");

    CLI::App* replay = app.add_subcommand("replay", "Replay a recording and print how it ended");
    std::string file, until, save, record;
    replay->add_option("FILE", file, "The recording (.zrec)")->required();
    replay->add_option("--until", until, "Stop at DATE (YYYY-MM-DD [HH:MM])");
    replay->add_option("--save", save, "Save the game at the end, plain, to OUT");

    CLI::App* run = app.add_subcommand("run", "Play one game with a scripted player");
    unsigned seed = 0;
    std::string strategy = "quiet";
    long long step = 1000;
    run->add_option("--seed", seed, "Seed of the game")->required();
    run->add_option("--strategy", strategy, "quiet, aggressive, or a strategy file")->default_val("quiet");
    run->add_option("--step", step, "Clock milliseconds per frame")
        ->default_val(1000)
        ->check(CLI::Range(1, 86400000));
    run->add_option("--until", until, "Stop at DATE (YYYY-MM-DD [HH:MM])");
    run->add_option("--save", save, "Save the game at the end, plain, to FILE");
    run->add_option("--record", record, "Record the game to FILE");
    std::string history;
    run->add_option("--history", history, "Write the game's history, one row per game day, to FILE.csv");

    CLI::App* batch = app.add_subcommand("batch", "Play many seeds on several processes and sum them up");
    long long games = 100;
    int jobs = 2;
    unsigned firstseed = 1;
    std::string csv;
    batch->add_option("--games", games, "Number of games")
        ->default_val(100)
        ->check(CLI::Range(1LL, 100000000LL));
    batch->add_option("--jobs", jobs, "Processes at a time")->default_val(2)->check(CLI::Range(1, 256));
    batch->add_option("--first-seed", firstseed, "Seed of the first game, the others follow")->default_val(1);
    batch->add_option("--strategy", strategy, "quiet, aggressive, or a strategy file")->default_val("quiet");
    batch->add_option("--step", step, "Clock milliseconds per frame")
        ->default_val(1000)
        ->check(CLI::Range(1, 86400000));
    batch->add_option("--csv", csv, "Write one row per game to FILE");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (verbose)
        Logger::setVerbosity(DEBUG);
    else
    {
        Logger::setVerbosity(ERROR);
        std::cerr.rdbuf(nullptr);
    }
    if (replay->parsed())
        return replayCommand(file, until, save, verbose);
    if (run->parsed())
        return runCommand(seed, strategy, step, until, save, record, history, verbose);
    return batchCommand(games, jobs, firstseed, strategy, step, csv);
}
