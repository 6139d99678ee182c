#include "AtomicFile.h"

#include "RecordingWriter.h"
#include "support/ScratchDirectory.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& contents)
{
    std::ofstream(path, std::ios::binary) << contents;
}

// Everything under dir as lstat sees it: each entry's type, with a link's text and a regular file's bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
    {
        const std::string name = entry.path().lexically_relative(dir).string();
        struct stat info;
        if (lstat(entry.path().c_str(), &info) != 0)
            entries[name] = "gone";
        else if (S_ISLNK(info.st_mode))
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (S_ISREG(info.st_mode))
            entries[name] = "file holding " + readFile(entry.path());
        else if (S_ISDIR(info.st_mode))
            entries[name] = "directory";
        else if (S_ISFIFO(info.st_mode))
            entries[name] = "fifo";
        else if (S_ISSOCK(info.st_mode))
            entries[name] = "socket";
        else
            entries[name] = "other";
    }
    return entries;
}

// A fresh directory for one case, inside this process's scratch directory.
fs::path caseDirectory(const std::string& name)
{
    const fs::path dir = fs::path(scratchDirectory("zuno-atomicfile")) / name;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    return dir;
}

// A socket file at path, its descriptor kept open by the caller.
int bindSocket(const fs::path& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << std::strerror(errno);
    return fd;
}

// What may be at the named path "out" before a write, and what the write must do with it.
struct TargetCase
{
    const char* name;
    std::function<void(const fs::path& dir)> make;
    // The file that takes the new contents, relative to the case's directory; nullptr where the write is
    // refused and everything stays as it was.
    const char* landed;
    const char* why;
};

const std::vector<TargetCase>& targetCases()
{
    static const std::vector<TargetCase> cases = {
        {"missing file", [](const fs::path&) {}, "out", ""},
        {"regular file", [](const fs::path& d) { writeFile(d / "out", "old"); }, "out", ""},
        {"link to a regular file",
         [](const fs::path& d)
         {
             writeFile(d / "real", "old");
             fs::create_symlink("real", d / "out");
         },
         "real", ""},
        {"chain of relative and absolute links",
         [](const fs::path& d)
         {
             fs::create_directory(d / "sub");
             writeFile(d / "real", "old");
             fs::create_symlink(d / "first", d / "out");
             fs::create_symlink("sub/second", d / "first");
             // Relative to the directory that holds the link, not to the first one's.
             fs::create_symlink("../real", d / "sub" / "second");
         },
         "real", ""},
        {"dangling link into an existing directory",
         [](const fs::path& d)
         {
             fs::create_directory(d / "sub");
             fs::create_symlink("sub/new", d / "out");
         },
         "sub/new", ""},
        {"dangling link into a missing directory",
         [](const fs::path& d) { fs::create_symlink("nowhere/new", d / "out"); }, nullptr,
         "No such file or directory"},
        {"loop of links",
         [](const fs::path& d)
         {
             fs::create_symlink("other", d / "out");
             fs::create_symlink("out", d / "other");
         },
         nullptr, "too many levels of symbolic links"},
        {"fifo", [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "out").c_str(), 0666), 0); }, nullptr,
         "not a regular file"},
        {"directory",
         [](const fs::path& d)
         {
             fs::create_directory(d / "out");
             writeFile(d / "out" / "inside", "kept");
         },
         nullptr, "is a directory"},
        {"link to a directory",
         [](const fs::path& d)
         {
             fs::create_directory(d / "sub");
             fs::create_symlink("sub", d / "out");
         },
         nullptr, "is a directory"},
        {"socket", [](const fs::path& d) { close(bindSocket(d / "out")); }, nullptr, "not a regular file"},
        {"link to a character device", [](const fs::path& d) { fs::create_symlink("/dev/null", d / "out"); },
         nullptr, "not a regular file"},
    };
    return cases;
}

// Runs every case through one writer: what it returns and what is on disk afterwards. A refused write
// leaves every entry of the directory as it was (a link's text included); an accepted one changes
// exactly the file at the end of the links, and no temporary file stays behind.
void checkEveryTarget(const char* writer, const std::string& contents,
                      const std::function<bool(const std::string& path, std::string& why)>& write)
{
    for (const TargetCase& c : targetCases())
    {
        SCOPED_TRACE(std::string(writer) + ": " + c.name);
        const fs::path dir = caseDirectory(c.name);
        c.make(dir);
        std::map<std::string, std::string> expected = snapshot(dir);
        if (c.landed)
            expected[c.landed] = "file holding " + contents;

        std::string why;
        EXPECT_EQ(write((dir / "out").string(), why), c.landed != nullptr);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(snapshot(dir), expected);
    }
    struct stat devnull;
    ASSERT_EQ(stat("/dev/null", &devnull), 0);
    EXPECT_TRUE(S_ISCHR(devnull.st_mode));
}

TEST(AtomicFile, WriteFollowsLinksAndRefusesAnythingButARegularFile)
{
    const std::string contents = "new,contents\r\n";
    checkEveryTarget("AtomicFile", contents,
                     [&](const std::string& path, std::string& why)
                     { return AtomicFile::write(path, contents, why); });
}

// The recording is written as a stream, not renamed into place, but it goes where a whole-file write
// would and refuses the same targets.
TEST(AtomicFile, RecordingGoesWhereAWholeFileWriteWould)
{
    const fs::path reference = caseDirectory("reference") / "game.zrec";
    {
        RecordingWriter writer;
        ASSERT_TRUE(writer.open(reference.string()));
    }
    const std::string contents = readFile(reference);
    ASSERT_EQ(contents.compare(0, std::strlen(RecordingWriter::MAGIC), RecordingWriter::MAGIC), 0);
    checkEveryTarget("RecordingWriter", contents,
                     [](const std::string& path, std::string& why)
                     {
                         RecordingWriter writer;
                         StreamCapture errors(std::cerr);
                         const bool opened = writer.open(path);
                         // The log line names the file and gives the reason.
                         const std::string start = "ERROR: Can't write the recording " + path + ": ";
                         const std::string logged = errors.str();
                         EXPECT_EQ(logged.rfind(start, 0) == 0, !opened) << logged;
                         why = opened || logged.size() <= start.size()
                                   ? std::string()
                                   : logged.substr(start.size(), logged.size() - start.size() - 1);
                         return opened;
                     });
}

// A read opens nothing that could block or never end, and tells the causes apart.
TEST(AtomicFile, ReadRefusesAnythingButARegularFile)
{
    const fs::path dir = caseDirectory("reads");
    writeFile(dir / "file", "contents");
    fs::create_symlink("file", dir / "link");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0666), 0);
    fs::create_directory(dir / "directory");
    fs::create_symlink("/dev/zero", dir / "zero");

    struct Case
    {
        const char* name;
        long maxsize;
        bool ok;
        AtomicFile::ReadFailure failure;
        const char* why;
    };
    const Case cases[] = {
        {"file", 100, true, AtomicFile::READ_OK, ""},
        {"link", 100, true, AtomicFile::READ_OK, ""},
        {"file", 7, false, AtomicFile::TOO_LARGE, "too large"},
        {"missing", 100, false, AtomicFile::CANNOT_OPEN, "No such file or directory"},
        {"fifo", 100, false, AtomicFile::NOT_REGULAR, "not a regular file"},
        {"directory", 100, false, AtomicFile::NOT_REGULAR, "is a directory"},
        {"zero", 100, false, AtomicFile::NOT_REGULAR, "not a regular file"},
    };
    const std::map<std::string, std::string> before = snapshot(dir);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string contents = "left over";
        std::string why;
        AtomicFile::ReadFailure failure = AtomicFile::READ_ERROR;
        EXPECT_EQ(AtomicFile::read((dir / c.name).string(), c.maxsize, contents, why, &failure), c.ok);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(contents, c.ok ? "contents" : "");
    }
    EXPECT_EQ(snapshot(dir), before);
}

// A write in steps that is abandoned, or whose object goes away unfinished, leaves the old file and no
// temporary file.
TEST(AtomicFile, UnfinishedWriteKeepsTheOldFile)
{
    const fs::path dir = caseDirectory("unfinished");
    writeFile(dir / "real", "old");
    fs::create_symlink("real", dir / "out");
    const std::map<std::string, std::string> before = snapshot(dir);
    std::string why;
    {
        AtomicFile file;
        ASSERT_TRUE(file.begin((dir / "out").string(), why)) << why;
        EXPECT_TRUE(fs::exists(dir / "real.tmp"));
        EXPECT_TRUE(file.append("new", 3));
    }
    EXPECT_EQ(snapshot(dir), before);
    AtomicFile file;
    ASSERT_TRUE(file.begin((dir / "out").string(), why)) << why;
    file.abandon();
    EXPECT_FALSE(file.commit(why));
    EXPECT_EQ(snapshot(dir), before);
}

} // namespace
} // namespace ZUNO
