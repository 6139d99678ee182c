// zuno-sim: Z.U.N.O. without a window or a terminal game, as fast as the core goes. Replays recordings,
// plays one seeded game with a scripted player, or a batch of them on several processes.
#include "AtomicFile.h"
#include "Config.h"
#include "Country.h"
#include "HistoryReport.h"
#include "KnownCountries.h"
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

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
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
    // The population at the end less the world's at the start: below 0 when people died, above when the
    // growth outran the losses.
    long long change = 0;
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
    r.change = r.population - KnownCountries::startingPopulation();
    r.instances = world.getTotalInstances();
    // A world that grew has lost no share of its people.
    r.extinction = std::min(100, std::max(0, world.calcExtinctionRate()));
    r.unveiled = world.getUnveilCount();
    r.wars = world.getWarCount();
    r.updates = driver.getUpdates();
    return r;
}

std::string resultLine(const Result& r)
{
    std::ostringstream out;
    out << "seed " << r.seed << ": " << r.outcome << " at " << isoDate(r.endtime) << " (population "
        << r.population << ", ";
    if (r.change > 0)
        out << "population grew";
    else
        out << r.extinction << "% killed";
    out << ", instances " << r.instances << ", updates " << r.updates << ")";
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

// Why a file could not be written at path, asked before a game runs so that a mistyped name costs no game;
// empty when it can. A failure at the end still says so.
std::string unwritable(const std::string& path)
{
    struct stat info = {};
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? "it is a directory" : "it is no regular file";
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "no such directory: " + dir;
    if (access(dir.c_str(), W_OK | X_OK) != 0)
        return std::string("can't write in ") + dir + ": " + strerror(errno);
    return std::string();
}

// Each output option that names a file which cannot be written gets a message; false when any does.
bool checkOutputs(const std::vector<std::pair<const char*, std::string>>& outputs)
{
    bool ok = true;
    for (const auto& output : outputs)
    {
        if (output.second.empty())
            continue;
        const std::string why = unwritable(output.second);
        if (!why.empty())
        {
            errout << "Error: " << output.first << ": can't write " << output.second << ": " << why
                   << std::endl;
            ok = false;
        }
    }
    return ok;
}

int replayCommand(const std::string& file, long long untildate, const std::string& out, bool verbose)
{
    if (!checkOutputs({{"--save", out}}))
        return 2;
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

// Frames in a row without the calendar moving after which a game is given up: each frame moves the clock,
// so a calendar that stands that long is paused, or its speed too slow for the step, for good (a
// strategy's later lines wait for a date that will not come).
const long long STALL_FRAMES = 1000;
const char* const STALLED = "stalled";

// One game with a scripted player; false, with the message printed, when it could not be recorded.
bool playGame(unsigned seed, Strategy& strategy, long long step, long long untildate,
              const std::string& record, bool verbose, Result& result)
{
    SimInitializer init;
    Zuno::destroy();
    Zuno& driver = *Zuno::instance();
    driver.setSeed(seed);
    if (!record.empty() && !driver.record(record))
    {
        errout << "Error: --record: can't write " << record << std::endl;
        return false;
    }
    driver.initialize(&init);
    init.ui->verbose = verbose;
    long long frames = 0;
    bool stopped = false;
    long long lastdate = -1;
    long long still = 0;
    // The clock moves before each frame's update, so that it stands at the last update's reading when the
    // game ends, as it does at the end of a replay.
    init.ui->onstartupdate = [&]() { init.clock->advance(step); };
    init.ui->onendupdate = [&]()
    {
        ++frames;
        if (stopped)
            return;
        const long long date = driver.getWorld()->getWorldTime();
        if (untildate > 0 && date >= untildate)
        {
            init.ui->queueCommand(Config::COMMAND_QUIT);
            stopped = true;
            return;
        }
        strategy.play(driver, frames);
        still = date == lastdate && !init.ui->hasCommands() ? still + 1 : 0;
        lastdate = date;
        if (still >= STALL_FRAMES && init.ui->outcome.empty())
        {
            init.ui->outcome = STALLED;
            init.ui->queueCommand(Config::COMMAND_QUIT);
            stopped = true;
        }
    };
    driver.exec();
    result = describe(seed, init.ui->outcome, driver);
    return true;
}

void reportStall(const Result& r)
{
    errout << "Error: seed " << r.seed << ": the calendar stood at " << isoDate(r.endtime) << " for "
           << STALL_FRAMES << " frames (paused, or a speed too slow for the step); the game was stopped"
           << std::endl;
}

int runCommand(unsigned seed, const std::string& strategyname, long long step, long long untildate,
               const std::string& save, const std::string& record, const std::string& history, bool verbose)
{
    Strategy strategy;
    std::string error;
    if (!strategy.load(strategyname, false, error))
    {
        errout << "Error: " << error << std::endl;
        return 2;
    }
    if (!checkOutputs({{"--save", save}, {"--record", record}, {"--history", history}}))
        return 2;
    Result r;
    if (!playGame(seed, strategy, step, untildate, record, verbose, r))
        return 1;
    std::cout << resultLine(r) << std::endl;
    int status = 0;
    if (r.outcome == STALLED)
    {
        reportStall(r);
        status = 1;
    }
    std::string why;
    if (!history.empty() && !HistoryReport::saveCsv(Zuno::instance()->getWorld()->getHistory(), history, why))
    {
        errout << "Error: can't write the history to " << history << ": " << why << std::endl;
        status = 1;
    }
    if (!save.empty() && !savePlain(save))
    {
        errout << "Error: can't save to " << save << std::endl;
        status = 1;
    }
    return status;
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
    out << r.seed << ' ' << r.outcome << ' ' << r.endtime << ' ' << r.population << ' ' << r.change << ' '
        << r.instances << ' ' << r.extinction << ' ' << r.unveiled << ' ' << r.wars << ' ' << r.updates
        << '\n';
    return out.str();
}

bool decode(const std::string& line, Result& r)
{
    std::istringstream in(line);
    return static_cast<bool>(in >> r.seed >> r.outcome >> r.endtime >> r.population >> r.change >>
                             r.instances >> r.extinction >> r.unveiled >> r.wars >> r.updates);
}

const char* const CSV_HEADER =
    "seed,outcome,end_date,end_time,population,killed_percent,instances,unveiled,wars,updates,"
    "population_change\n";

// The batch's table: the header, then the games in the order of their seeds, whatever order they ended in.
std::string csvTable(std::vector<Result> results)
{
    std::sort(results.begin(), results.end(),
              [](const Result& a, const Result& b) { return a.seed < b.seed; });
    std::ostringstream out;
    out << CSV_HEADER;
    for (const Result& r : results)
        out << r.seed << ',' << r.outcome << ',' << isoDate(r.endtime) << ',' << r.endtime << ','
            << r.population << ',' << r.extinction << ',' << r.instances << ',' << r.unveiled << ',' << r.wars
            << ',' << r.updates << ',' << r.change << '\n';
    return out.str();
}

// The signal that asked a batch to stop, and the pipe that wakes its wait for the games: the handler only
// stores the number and writes a byte.
volatile sig_atomic_t stopsignal = 0;
int wakepipe[2] = {-1, -1};

void onStopSignal(int signo)
{
    const int saved = errno;
    stopsignal = signo;
    const char byte = 0;
    if (write(wakepipe[1], &byte, 1) < 0)
    {
        // The pipe is full: a wake-up is waiting already.
    }
    errno = saved;
}

bool catchStopSignals()
{
    if (pipe(wakepipe) != 0)
        return false;
    for (const int fd : wakepipe)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

// A game's process: the default answer to the signals, and the end of the batch ends it too.
void becomeGameProcess(pid_t batch)
{
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    close(wakepipe[0]);
    close(wakepipe[1]);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != batch)
        _exit(1);
}

int batchCommand(long long games, int jobs, unsigned firstseed, const std::string& strategyname,
                 long long step, const std::string& csv)
{
    Strategy strategy;
    std::string error;
    if (!strategy.load(strategyname, true, error))
    {
        errout << "Error: " << error << std::endl;
        return 2;
    }
    // The table is written whole at the end; its header now, so that a file that cannot be written costs no
    // game.
    std::string why;
    if (!checkOutputs({{"--csv", csv}}))
        return 2;
    if (!csv.empty() && !AtomicFile::write(csv, CSV_HEADER, why))
    {
        errout << "Error: --csv: can't write " << csv << ": " << why << std::endl;
        return 2;
    }
    if (!catchStopSignals())
    {
        errout << "Error: can't catch the signals that stop a batch" << std::endl;
        return 1;
    }
    const pid_t self = getpid();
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
    // A game whose process has ended: its result, or a failure (none when the batch killed it).
    auto finish = [&](Job& job, bool killed)
    {
        for (char buffer[512];;)
        {
            const ssize_t got = read(job.fd, buffer, sizeof(buffer));
            if (got > 0)
                job.text.append(buffer, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
        close(job.fd);
        int status = 0;
        while (waitpid(job.pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        Result r;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && decode(job.text, r))
        {
            if (r.outcome == STALLED)
            {
                reportStall(r);
                ++failures;
            }
            else
                results.push_back(r);
        }
        // A game ended by the batch, or by the same signal as the batch (Ctrl-C reaches them all), is no
        // failure.
        else if (!killed && !stopsignal)
            ++failures;
    };
    while ((started < games && !stopsignal) || !running.empty())
    {
        while (started < games && !stopsignal && static_cast<int>(running.size()) < jobs)
        {
            const unsigned seed = firstseed + static_cast<unsigned>(started++);
            int fds[2];
            if (pipe(fds) != 0)
            {
                errout << "Error: can't start a game's process" << std::endl;
                stopsignal = SIGTERM;
                break;
            }
            fflush(nullptr);
            // The signals wait until the new process has given up the batch's handler.
            sigset_t stops, before;
            sigemptyset(&stops);
            sigaddset(&stops, SIGINT);
            sigaddset(&stops, SIGTERM);
            sigprocmask(SIG_BLOCK, &stops, &before);
            const pid_t pid = fork();
            if (pid == 0)
            {
                becomeGameProcess(self);
                sigprocmask(SIG_SETMASK, &before, nullptr);
                close(fds[0]);
                for (const Job& job : running)
                    close(job.fd);
                Result r;
                playGame(seed, strategy, step, 0, std::string(), false, r);
                const std::string line = encode(r);
                if (write(fds[1], line.data(), line.size()) < 0)
                    _exit(1);
                _exit(0);
            }
            sigprocmask(SIG_SETMASK, &before, nullptr);
            close(fds[1]);
            if (pid < 0)
            {
                close(fds[0]);
                errout << "Error: can't start a game's process" << std::endl;
                stopsignal = SIGTERM;
                break;
            }
            running.push_back({pid, fds[0], std::string()});
        }
        if (stopsignal)
        {
            // Games that have ended keep their results; the others are ended here.
            for (Job& job : running)
            {
                kill(job.pid, SIGKILL);
                finish(job, true);
            }
            running.clear();
            break;
        }
        std::vector<pollfd> polls;
        for (const Job& job : running)
            polls.push_back({job.fd, POLLIN, 0});
        polls.push_back({wakepipe[0], POLLIN, 0});
        if (poll(polls.data(), polls.size(), 1000) < 0)
            continue;
        for (char byte; read(wakepipe[0], &byte, 1) > 0;)
        {
        }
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
            if (got < 0 && errno == EINTR)
                continue;
            finish(running[i], false);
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
    int status = 0;
    if (!csv.empty() && !AtomicFile::write(csv, csvTable(results), why))
    {
        errout << "Error: --csv: can't write " << csv << ": " << why << std::endl;
        status = 1;
    }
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
    if (stopsignal)
        std::cout << "Interrupted:  " << (stopsignal == SIGINT ? "SIGINT" : "SIGTERM") << " after " << n
                  << " of " << games << " games; the summary is of those" << std::endl;
    std::cout << "Games:        " << n << " (strategy " << strategyname << ", seeds " << firstseed << " to "
              << firstseed + static_cast<unsigned long long>(games) - 1 << ")" << std::endl;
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
        status = 1;
    }
    if (stopsignal)
        return 128 + stopsignal;
    return status;
}

// A check for CLI11 that refuses an empty value, which would otherwise read as no option or as 0.
const CLI::Validator NOT_EMPTY([](std::string& value)
                               { return value.empty() ? std::string("an empty value") : std::string(); },
                               "");

// A count for CLI11 as digits alone, read in decimal: its own reading also takes "0x10", "+5" and " 5", and
// reads "010" as 8.
const CLI::Validator DECIMAL(
    [](std::string& value)
    {
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
            return "not a whole number: " + value;
        value.erase(0, std::min(value.find_first_not_of('0'), value.size() - 1));
        return std::string();
    },
    "");

// A seed option's text as a seed; a bad one is thrown as CLI11's own error, so it reads like the others.
unsigned seedOption(const char* option, const std::string& text)
{
    unsigned value = 0;
    std::string why;
    if (!ProgramOptions::parseSeed(text, value, why))
        throw CLI::ValidationError(option, why);
    return value;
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
    replay->add_option("FILE", file, "The recording (.zrec)")->required()->check(NOT_EMPTY);
    replay->add_option("--until", until, "Stop at DATE (YYYY-MM-DD [HH:MM])")->check(NOT_EMPTY);
    replay->add_option("--save", save, "Save the game at the end, plain, to OUT")->check(NOT_EMPTY);

    CLI::App* run = app.add_subcommand("run", "Play one game with a scripted player");
    std::string seedtext;
    std::string strategy = "quiet";
    long long step = 1000;
    run->add_option("--seed", seedtext, "Seed of the game, 1 to 4294967295")->required();
    run->add_option("--strategy", strategy, "quiet, aggressive, or a strategy file")
        ->default_val("quiet")
        ->check(NOT_EMPTY);
    run->add_option("--step", step, "Clock milliseconds per frame")
        ->default_val(1000)
        ->transform(DECIMAL)
        ->check(CLI::Range(1, 86400000));
    run->add_option("--until", until, "Stop at DATE (YYYY-MM-DD [HH:MM])")->check(NOT_EMPTY);
    run->add_option("--save", save, "Save the game at the end, plain, to FILE")->check(NOT_EMPTY);
    run->add_option("--record", record, "Record the game to FILE")->check(NOT_EMPTY);
    std::string history;
    run->add_option("--history", history, "Write the game's history, one row per game day, to FILE.csv")
        ->check(NOT_EMPTY);

    CLI::App* batch = app.add_subcommand("batch", "Play many seeds on several processes and sum them up");
    long long games = 100;
    int jobs = 2;
    std::string firstseedtext = "1";
    std::string csv;
    batch->add_option("--games", games, "Number of games")
        ->default_val(100)
        ->transform(DECIMAL)
        ->check(CLI::Range(1LL, 100000000LL));
    batch->add_option("--jobs", jobs, "Processes at a time")
        ->default_val(2)
        ->transform(DECIMAL)
        ->check(CLI::Range(1, 256));
    batch->add_option("--first-seed", firstseedtext, "Seed of the first game, the others follow")
        ->default_val("1");
    batch->add_option("--strategy", strategy, "quiet, aggressive, or a strategy file")
        ->default_val("quiet")
        ->check(NOT_EMPTY);
    batch->add_option("--step", step, "Clock milliseconds per frame")
        ->default_val(1000)
        ->transform(DECIMAL)
        ->check(CLI::Range(1, 86400000));
    batch->add_option("--csv", csv, "Write one row per game to FILE")->check(NOT_EMPTY);
    unsigned seed = 0;
    unsigned firstseed = 1;
    long long untildate = 0;
    try
    {
        app.parse(argc, argv);
        if (run->parsed())
            seed = seedOption("--seed", seedtext);
        if (batch->parsed())
        {
            firstseed = seedOption("--first-seed", firstseedtext);
            if (firstseed + static_cast<unsigned long long>(games) - 1 > ProgramOptions::MAX_SEED)
                throw CLI::ValidationError("--games", "seeds " + std::to_string(firstseed) +
                                                          " on: " + std::to_string(games) +
                                                          " games would pass the last seed, 4294967295");
        }
        std::string why;
        if (!until.empty() && !ProgramOptions::parseGameDate(until, untildate, why))
            throw CLI::ValidationError("--until", why);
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
        return replayCommand(file, untildate, save, verbose);
    if (run->parsed())
        return runCommand(seed, strategy, step, untildate, save, record, history, verbose);
    return batchCommand(games, jobs, firstseed, strategy, step, csv);
}
