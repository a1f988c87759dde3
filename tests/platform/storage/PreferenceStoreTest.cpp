/*
 * Exercises a key-value store kept in an SQLite file: batches, survival of a kill, one process per
 * profile, checkpoints, damaged files, refused writes and layout upgrades. Tests write through one
 * store, then look at the result from outside: by reopening the folder, through a separate SQLite
 * connection, or from a copy of the database file without its log. Crashes and rival processes are
 * played by forked children, which end by a signal or _exit and so never run the rest of the test
 * program. Warnings are captured and counted, because reporting a problem just once is part of
 * what is checked.
 */
#include "platform/storage/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/storage/SaveBatch.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace swirl
{
namespace
{
namespace fs = std::filesystem;

// A fresh folder under /tmp, removed with everything in it.
struct TempDir
{
    fs::path path;
    TempDir()
    {
        // mkdtemp writes the chosen name over the X's in the buffer it is given, so the pattern
        // has to be a modifiable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "swirl-prefs-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ignored;
        // A test may have taken write permission off the folder, and nothing can be removed from
        // such a folder, so the permission is given back first. Errors go into a code that is
        // dropped, because a throw from a destructor would end the test program.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
};

// Collects warning and error lines while alive.
struct LogCapture
{
    std::vector<std::string> lines;
    LogCapture()
    {
        Log::SetSink(
            [this](LogLevel level, std::string_view line)
            {
                if (level >= LogLevel::Warning)
                    lines.emplace_back(line);
            });
    }
    // Installs an empty sink, not the one that was there before, so two captures must not overlap.
    // The sink holds a pointer to this object and has to be gone before `lines` is.
    ~LogCapture() { Log::SetSink({}); }
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes, std::streamoff at = 0)
{
    // Opening for both reading and writing keeps the existing bytes, so only the range starting at
    // `at` changes. That mode fails when the file does not exist, and the plain output mode below
    // then creates it.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out)
        out.open(path, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lists the databases that were moved aside. Their -wal and -shm companions are skipped, so one
// damaged profile counts as one copy even when its side files moved along with it.
std::vector<fs::path> DamagedCopies(const fs::path& dir)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find("prefs.db.damaged-") == 0 &&
            entry.path().filename().string().find("-wal") == std::string::npos &&
            entry.path().filename().string().find("-shm") == std::string::npos)
            found.push_back(entry.path());
    return found;
}

// The variant's text for failure messages.
std::string Show(const PreferenceStore::Value& value)
{
    return std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                              : "\"" + std::get<std::string>(value) + "\"";
}

// What another reader of the file sees: the committed values only, as a relaunch would.
std::map<std::string, std::string> CommittedValues(const fs::path& dir)
{
    std::map<std::string, std::string> found;
    sqlite3* db = nullptr;
    const std::string file = (dir / PreferenceStore::FILE_NAME).string();
    // A connection of its own sees only what has been committed, whatever the store under test
    // holds in memory or in an open transaction. If the file cannot be opened or has no such table
    // the map stays empty.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* select = nullptr;
        // SQLite converts a number to text when asked for text, so a saved coin of 60 comes back
        // as "60" and both kinds of value fit one map of strings.
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) == SQLITE_OK)
            while (sqlite3_step(select) == SQLITE_ROW)
                found[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        // The statement goes first, since SQLite will not close a connection that still has one.
        // Both calls accept null, so this also serves when opening or preparing failed.
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return found;
}

// Runs `writes` on a store of its own in a child process that is then killed where it stands, as a
// crashing game would be; true when it died that way.
bool KilledAfter(const fs::path& dir, const std::function<void(PreferenceStore&)>& writes)
{
    const pid_t child = fork();
    if (child == 0)
    {
        PreferenceStore store;
        store.Open(dir);
        writes(store);
        // SIGKILL cannot be caught, so no destructor, Close or Flush gets a chance to run in the
        // child. What the parent finds afterwards is just what the writes themselves left behind.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    // A failed fork gives -1 and ends the test here. Checking the signal as well tells the
    // intended death from a child that crashed or exited earlier, while still writing.
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

TEST(PreferenceStore, ABatchCommitsEveryChangeAtTheEndOfTheOutermostBatchAndNotBefore)
{
    TempDir dir;
    PreferenceStore store;
    store.Open(dir.path);
    store.SetInt("coin", 100);
    store.SetString("items", "0-0");
    // The state that must stay visible on disk for as long as the outer batch is open.
    const std::map<std::string, std::string> before{{"coin", "100"}, {"items", "0-0"}};
    {
        // The outer batch ends with this scope, the inner one with its own. After the inner end
        // one level is still open, so the coins (60) and the items must both remain uncommitted.
        SaveBatch purchase(store);
        store.SetInt("coin", 60);
        {
            SaveBatch grant(store);
            store.SetString("items", "0-0,3-0");
            store.SetString("active_items", "3-0");
        }
        store.Flush(); // waits for the batch
        EXPECT_EQ(store.GetInt("coin"), 60) << "reads see a change at once";
        EXPECT_EQ(CommittedValues(dir.path), before) << "a nested batch's end committed part of the purchase";
        // Written and deleted within the same batch, so the key must be absent from the single
        // commit that follows.
        store.DeleteKey("active_items");
    }
    EXPECT_EQ(CommittedValues(dir.path),
              (std::map<std::string, std::string>{{"coin", "60"}, {"items", "0-0,3-0"}}));
    {
        // The flush asked for inside the batch ran at its end: the database file alone holds the purchase.
        TempDir copy;
        // Only the main file is copied. A value that was still in the -wal file would be missing
        // from the copy, which is how a finished flush is told from a mere commit.
        fs::copy_file(store.FilePath(), copy.path / PreferenceStore::FILE_NAME);
        EXPECT_EQ(CommittedValues(copy.path).at("items"), "0-0,3-0");
    }

    // Moved into a longer-lived owner (an action spanning frames), a batch ends with its last owner.
    std::optional<SaveBatch> settlement;
    settlement.emplace(store);
    SaveBatch moved = std::move(*settlement);
    // Destroys the moved-from batch. It no longer owns anything, so this must not end the batch;
    // "level" stays uncommitted until `moved` commits.
    settlement.reset();
    store.SetInt("level", 2);
    EXPECT_EQ(CommittedValues(dir.path).count("level"), 0u);
    moved.Commit();
    EXPECT_EQ(CommittedValues(dir.path).at("level"), "2");
}

TEST(PreferenceStore, AKillInsideABatchLeavesEveryValueAsItWasBeforeTheBatch)
{
    TempDir dir;
    ASSERT_TRUE(KilledAfter(dir.path,
                            [](PreferenceStore& store)
                            {
                                store.SetInt("coin", 100);
                                // Begun by hand and never ended. The earlier coin value of 100 was
                                // committed outside the batch, so it must survive, while 60 and
                                // the items must vanish together.
                                store.BeginBatch(); // the kill comes before its end
                                store.SetInt("coin", 60);
                                store.SetString("items", "3-0");
                            }));
    PreferenceStore store;
    store.Open(dir.path);
    EXPECT_EQ(store.GetInt("coin"), 100);
    EXPECT_FALSE(store.HasKey("items"));
}

// A second copy of the game on the same profile would save over the first one's coins: it is refused,
// named, and admitted once the first has ended.
TEST(PreferenceStore, AProfileThatAnotherProcessPlaysIsRefusedNamingTheProfileAndTheProcess)
{
    TempDir dir;
    // Two pipes put the processes in step: a byte on `ready` says that the child has called Open,
    // and the child then blocks on `release`, keeping its store alive while the parent tries the
    // same folder.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        PreferenceStore store;
        store.Open(dir.path);
        char byte = 1;
        ssize_t io = write(ready[1], &byte, 1);
        io += read(release[0], &byte, 1);
        // One byte written and one read add up to 2; anything else means that a pipe call failed.
        _exit(io == 2 ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    {
        PreferenceStore second;
        EXPECT_FALSE(second.Open(dir.path));
        EXPECT_NE(second.OpenProblem().find(dir.path.string()), std::string::npos) << second.OpenProblem();
        EXPECT_NE(second.OpenProblem().find("process " + std::to_string(child)), std::string::npos)
            << second.OpenProblem();
        // A refused store still accepts calls, but it must go on saying that nothing is being
        // saved.
        second.SetInt("coin", 5);
        EXPECT_FALSE(second.IsPersistent());
    }
    ASSERT_EQ(write(release[1], &byte, 1), 1);
    int status = 0;
    // The child leaves through _exit, so its store is never closed; the hold on the profile has to
    // end with the process itself. Waiting for that end comes first, as an earlier Open could
    // still be refused.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    PreferenceStore after;
    EXPECT_TRUE(after.Open(dir.path));
    EXPECT_TRUE(after.IsPersistent());
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
}

TEST(PreferenceStore, KeepsOneValueOfOneKindPerKeyAndListsThemSortedByKey)
{
    TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path));
    EXPECT_TRUE(store.IsPersistent());

    EXPECT_FALSE(store.HasKey("coin"));
    EXPECT_EQ(store.GetInt("coin", 7), 7);
    EXPECT_EQ(store.GetString("name", "Player"), "Player");

    store.SetInt("coin", 120);
    store.SetString("name", "李雷");
    store.SetString("empty", "");
    store.SetInt("a-negative", -5);
    EXPECT_EQ(store.GetInt("coin", 0), 120);
    EXPECT_EQ(store.GetString("name"), "李雷");
    // An empty string is a value like any other: the key exists and the caller's default "x" is
    // not used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");

    // Reading the other kind gives the default; writing the other kind replaces the value.
    EXPECT_EQ(store.GetString("coin", "none"), "none");
    EXPECT_EQ(store.GetInt("name", -1), -1);
    store.SetString("coin", "many");
    // The string took the place of the number 120, so asking for a number now falls back to the
    // default instead of finding the old one.
    EXPECT_EQ(store.GetInt("coin", -1), -1);
    EXPECT_EQ(store.GetString("coin"), "many");

    const auto all = store.All();
    std::vector<std::string> keys;
    for (const auto& [key, value] : all)
        keys.push_back(key + "=" + Show(value));
    EXPECT_EQ(keys,
              (std::vector<std::string>{"a-negative=-5", "coin=\"many\"", "empty=\"\"", "name=\"李雷\""}));

    store.DeleteKey("coin");
    // Deleting a key that was never set is allowed and changes nothing.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("coin"));
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
}

TEST(PreferenceStore, ReopeningReadsBackWritesAndDeletions)
{
    TempDir dir;
    {
        PreferenceStore store;
        store.Open(dir.path);
        // The same key is written twice, and one key is written and then deleted, so reopening
        // must show the last state and not merely the first insert. The end of the scope closes
        // the store by its destructor.
        store.SetInt("coin", 1);
        store.SetInt("coin", 2);
        store.SetInt("level", 4);
        store.SetString("items", "3-0,5-1");
        store.SetInt("gone", 9);
        store.DeleteKey("gone");
        store.SetInt("big", 2147483647);
        // Spelled as a subtraction because 2147483648 does not fit an int, so the lowest value
        // cannot be written as one negated int literal.
        store.SetInt("small", -2147483647 - 1);
    }
    PreferenceStore store;
    store.Open(dir.path);
    EXPECT_EQ(store.GetInt("coin"), 2);
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_EQ(store.GetString("items"), "3-0,5-1");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("big"), 2147483647);
    EXPECT_EQ(store.GetInt("small"), -2147483647 - 1);

    store.DeleteAll();
    // Closing and opening again shows that the deletion reached the file and did not just empty
    // the values in memory.
    store.Close();
    store.Open(dir.path);
    EXPECT_TRUE(store.All().empty());
}

TEST(PreferenceStore, AWriteIsSavedTheMomentItReturnsEvenWhenTheGameIsKilled)
{
    TempDir dir;
    ASSERT_TRUE(KilledAfter(dir.path,
                            [](PreferenceStore& store)
                            {
                                // No Flush, Close or batch: every one of the 2500 writes has to be
                                // committed by the time it returns. If saving were put off, the
                                // kill would leave a lower number or lose the name.
                                for (int coin = 1; coin <= 2500; ++coin)
                                    store.SetInt("coin", coin);
                                store.SetString("player_name", "Killed");
                            }));

    PreferenceStore store;
    store.Open(dir.path);
    EXPECT_EQ(store.GetInt("coin"), 2500);
    EXPECT_EQ(store.GetString("player_name"), "Killed");
}

// Only the database file survives a power loss for sure once synced; its log may not. Flush syncs it
// on the spot, FlushSoon on the checkpointer's thread a moment later.
TEST(PreferenceStore, FlushAndFlushSoonLeaveEveryValueInTheDatabaseFileItself)
{
    struct Case
    {
        const char* name;
        bool soon;
    };
    for (const Case& c : {Case{"Flush", false}, Case{"FlushSoon", true}})
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PreferenceStore store;
        store.Open(dir.path);
        for (int i = 0; i < 50; ++i)
            store.SetInt("key" + std::to_string(i), i);
        store.SetString("player_name", "Flushed");
        if (c.soon)
        {
            store.FlushSoon();
            // FlushSoon returns before the other thread is done, so copying the file without this
            // wait could catch it before the values have arrived.
            store.WaitForCheckpointForTesting();
        }
        else
            store.Flush();

        // The copy leaves the log behind, and a store opened on it can only find what the database
        // file itself contains.
        TempDir copy;
        fs::copy_file(store.FilePath(), copy.path / PreferenceStore::FILE_NAME);
        PreferenceStore reader;
        reader.Open(copy.path);
        EXPECT_EQ(reader.GetInt("key49", -1), 49);
        EXPECT_EQ(reader.GetString("player_name"), "Flushed");
    }
}

TEST(PreferenceStore, TheLogStartsOverAndShrinksOnceTheBackgroundCheckpointCaughtUp)
{
    TempDir dir;
    PreferenceStore store;
    store.Open(dir.path);
    // A burst with no pause at all: the checkpointer can only catch up once it ends.
    for (int coin = 0; coin < 3 * PreferenceStore::CHECKPOINT_FRAMES; ++coin)
        store.SetInt("coin", coin);
    // Order matters here: the log can start over only when all of it has been copied into the
    // database, and it is the next write that does so. Hence the wait first, then one more write,
    // then the measurements.
    store.WaitForCheckpointForTesting();
    store.SetInt("coin", -1);
    EXPECT_LT(store.WalFramesForTesting(), 10);
    // Starting over reuses the log from its beginning but does not by itself make the file
    // shorter, so the size on disk is checked apart from the frame count. The limit allows
    // CHECKPOINT_FRAMES pages of 4096 bytes.
    EXPECT_LE(fs::file_size(store.FilePath().string() + "-wal"), PreferenceStore::CHECKPOINT_FRAMES * 4096u);
    store.Close();
    store.Open(dir.path);
    EXPECT_EQ(store.GetInt("coin"), -1);
}

struct EnvCase
{
    // Null means that the variable is not set at all, which is a different case from an empty
    // string.
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(PreferenceStore, DefaultProfileFolderUsesAnAbsoluteXdgDataHomeElseHome)
{
    // Copies the text, because the pointer from getenv may no longer be valid after setenv. An
    // empty optional records that the variable was unset, so that it can be unset again
    // afterwards.
    const auto saved = [](const char* name) -> std::optional<std::string>
    {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value)
    { value ? setenv(name, value->c_str(), 1) : unsetenv(name); };
    const auto oldXdg = saved("XDG_DATA_HOME");
    const auto oldHome = saved("HOME");
    const EnvCase cases[] = {
        {"/data/me", "/home/me", "/data/me/swirl"},
        {"relative/data", "/home/me", "/home/me/.local/share/swirl"},
        {"", "/home/me", "/home/me/.local/share/swirl"},
        {nullptr, "/home/me", "/home/me/.local/share/swirl"},
    };
    for (const EnvCase& c : cases)
    {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(PreferenceStore::DefaultProfileDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment belongs to the whole test process, so tests that run later would otherwise
    // see the last case's folders.
    restore("XDG_DATA_HOME", oldXdg);
    restore("HOME", oldHome);
}

TEST(PreferenceStore, OpenCreatesMissingFolders)
{
    TempDir dir;
    PreferenceStore store;
    // Neither "a" nor "b" exists yet, so Open has to make both levels.
    store.Open(dir.path / "a" / "b");
    store.SetInt("coin", 3);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(fs::exists(dir.path / "a" / "b" / PreferenceStore::FILE_NAME));
}

struct DamageCase
{
    const char* name;
    // Called with the path of a database that its store has already closed.
    void (*damage)(const fs::path& file);
};

// Overwrites the first bytes in place, including the 16-byte signature by which SQLite knows its
// files. The rest of the file and its length stay as they were.
void WriteTextOver(const fs::path& file)
{
    WriteFile(file, "these are not the saved values you are looking for\n");
}

// Changes bytes 4104 to 4615 only. The first page, with the file's own header, is untouched, so
// opening the file alone does not reveal the damage.
void ScribbleOverTheTablePage(const fs::path& file)
{
    // Page 2 holds the values' b-tree; keep the header valid so only a check of the pages notices.
    WriteFile(file, std::string(512, '\x5a'), 4096 + 8);
}

// The header survives in the first half and still describes a longer file, while the later pages
// are gone.
void CutInHalf(const fs::path& file)
{
    fs::resize_file(file, fs::file_size(file) / 2);
}

// Leaves a perfectly sound SQLite file that even has a table named prefs, but with columns `id`
// and `blob` where the store needs `key` and `value`. Its layout number is SQLite's default of 0,
// the same as in the game's own oldest files, so only the table's shape tells them apart.
void ReplaceWithAnotherProgramsDatabase(const fs::path& file)
{
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE prefs (id INTEGER PRIMARY KEY, blob BLOB); INSERT INTO prefs VALUES (1, x'00');",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST(PreferenceStore, ADamagedFileIsMovedAsideUntouchedAndTheGameStartsFresh)
{
    const DamageCase cases[] = {
        {"text instead of a database", WriteTextOver},
        {"scribbled table page", ScribbleOverTheTablePage},
        {"file cut in half", CutInHalf},
        {"another program's database", ReplaceWithAnotherProgramsDatabase},
    };
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path / PreferenceStore::FILE_NAME;
        {
            PreferenceStore store;
            store.Open(dir.path);
            // 200 values of 40 bytes make at least 8000 bytes, more than one 4096-byte page, so
            // the scribbling and the cutting both hit pages in use.
            for (int i = 0; i < 200; ++i)
                store.SetString("key" + std::to_string(i), std::string(40, 'v'));
        }
        c.damage(file);
        // Taken after the damage and before the store sees the file, so the comparison below shows
        // whether opening altered it.
        const std::string damagedBytes = ReadFile(file);

        LogCapture log;
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("moved it aside"), std::string::npos) << log.lines[0];

        const auto copies = DamagedCopies(dir.path);
        ASSERT_EQ(copies.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
        EXPECT_TRUE(ReadFile(copies[0]) == damagedBytes) << "the damaged file was changed";
        EXPECT_TRUE(store.All().empty());
        EXPECT_TRUE(store.IsPersistent());

        store.SetInt("coin", 11);
        store.Close();
        store.Open(dir.path);
        EXPECT_EQ(store.GetInt("coin"), 11);
        // Still the one line from the first Open: the fresh file must pass the check when it is
        // opened again.
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(PreferenceStore, AFolderThatCannotBeMadeKeepsTheGameRunningInMemoryWithOneLine)
{
    TempDir dir;
    // A regular file stands where a folder is needed. That stops even root from creating the path,
    // unlike permission bits.
    WriteFile(dir.path / "not-a-folder", "x");
    LogCapture log;
    PreferenceStore store;
    // Open succeeds here, unlike for a profile held by another process: the game may run, only
    // without saving.
    ASSERT_TRUE(store.Open(dir.path / "not-a-folder" / "swirl"));
    EXPECT_FALSE(store.IsPersistent());
    for (int coin = 0; coin < 20; ++coin)
        store.SetInt("coin", coin);
    store.SetString("player_name", "Memory");
    store.Flush();
    EXPECT_EQ(store.GetInt("coin"), 19);
    EXPECT_EQ(store.GetString("player_name"), "Memory");
    // Twenty-one changes and a flush that has nowhere to write must not add to the one line logged
    // at opening.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("not-a-folder"), std::string::npos) << log.lines[0];
}

struct RefusalCase
{
    const char* name;
    // SQL run on the store's own connection to make its writes fail, and undone by `allow`. Both
    // settings belong to a connection, not to the file, so another reader is not affected.
    const char* refuse;
    const char* allow;
    // How the log line and the on-screen notice name it.
    const char* condition;
    // Saved again by FlushSoon, which retries on the spot as Flush does.
    bool soon = false;
};

TEST(PreferenceStore, WritesTheDiskRefusesWaitInMemoryWithOneLineAndAreSavedAtTheNextFlushThatWorks)
{
    // Root writes through permission bits, so the refusals are made by SQLite itself.
    const RefusalCase cases[] = {
        {"read-only file", "PRAGMA query_only=1", "PRAGMA query_only=0", "the profile is read-only"},
        {"full disk", "PRAGMA max_page_count=4", "PRAGMA max_page_count=1000000", "the disk is full"},
        {"full disk, saved again soon", "PRAGMA max_page_count=4", "PRAGMA max_page_count=1000000",
         "the disk is full", true},
    };
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PreferenceStore store;
        store.Open(dir.path);
        store.SetInt("coin", 5);
        ASSERT_TRUE(store.ExecuteForTesting(c.refuse));

        LogCapture log;
        // 20000 bytes fill nearly five pages of 4096, which cannot fit into a database limited to
        // four.
        store.SetString("big", std::string(20000, 'b')); // needs pages the disk does not have
        for (int coin = 6; coin < 30; ++coin)
            store.SetInt("coin", coin);
        store.DeleteKey("missing");
        store.Flush(); // still refused: quiet
        EXPECT_EQ(store.GetInt("coin"), 29);
        EXPECT_EQ(store.GetString("big").size(), 20000u);
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.condition), std::string::npos) << log.lines[0];
        EXPECT_EQ(store.SavingProblem(), c.condition);

        {
            // What the disk holds meanwhile is the last value it accepted, intact.
            PreferenceStore reader;
            reader.Open(dir.path);
            // None of the values 6 to 29 arrived. Changes made after a refusal wait as well, even
            // in the full-disk cases, where replacing a small number would need no new page.
            EXPECT_EQ(reader.GetInt("coin"), 5);
        }

        ASSERT_TRUE(store.ExecuteForTesting(c.allow));
        if (c.soon)
            store.FlushSoon();
        else
            store.Flush();
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("level", 2);
        store.Close();
        store.Open(dir.path);
        EXPECT_EQ(store.GetInt("coin"), 29);
        EXPECT_EQ(store.GetString("big").size(), 20000u);
        EXPECT_EQ(store.GetInt("level"), 1 + 1);
        // One line when saving stopped, one when it worked again, naming how much was saved.
        ASSERT_EQ(log.lines.size(), 2u);
        // Waiting changes are counted by key: the 24 coin writes are one value and "big" is the
        // other. Deleting "missing" adds nothing.
        EXPECT_NE(log.lines[1].find("saving works again: 2 value(s)"), std::string::npos) << log.lines[1];
        EXPECT_EQ(store.SavingProblem(), "");
    }
}

// What a store opened on a write-protected profile does: "" when it reads the saved coins, keeps later
// changes in memory and says so once, else what went wrong.
std::string OpenWriteProtected(const fs::path& folder)
{
    // Problems are returned as text, not raised as test assertions, because this may run in a
    // forked child whose assertion results would never reach the parent.
    LogCapture log;
    PreferenceStore store;
    if (!store.Open(folder))
        return "the store did not open";
    if (store.GetInt("coin") != 40)
        return "the saved coins were not read";
    store.SetInt("coin", 41);
    store.SetInt("coin", 42);
    if (store.GetInt("coin") != 42)
        return "a change did not stay in memory";
    if (store.IsPersistent())
        return "the store claims to be saving";
    // Two changes were made, yet a single warning is expected, whether it comes at opening or at
    // the first change.
    if (log.lines.size() != 1)
        return "expected one warning, got " + std::to_string(log.lines.size());
    return "";
}

TEST(PreferenceStore, AWriteProtectedFileIsReadAndChangesStayInMemory)
{
    TempDir dir;
    {
        PreferenceStore store;
        store.Open(dir.path);
        store.SetInt("coin", 40);
    }
    // Root writes through permission bits, so as root the profile is handed to an unprivileged user and
    // opened by a child process that has given up root.
    const bool root = geteuid() == 0;
    constexpr uid_t NOBODY = 65534;
    if (root)
    {
        // Ownership is handed over while the folder can still be listed, and the owner's rights
        // are then cut below; those limits apply to the new owner but would not hold root back.
        ASSERT_EQ(chown(dir.path.c_str(), NOBODY, NOBODY), 0);
        for (const auto& entry : fs::directory_iterator(dir.path))
            ASSERT_EQ(chown(entry.path().c_str(), NOBODY, NOBODY), 0);
    }
    fs::permissions(dir.path / PreferenceStore::FILE_NAME, fs::perms::owner_read);
    // Read and search rights let the file be found and opened, but without write permission no log
    // or other side file can be created beside it.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    if (!root)
    {
        EXPECT_EQ(OpenWriteProtected(dir.path), "");
        return;
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(fds[0]);
        // The group is changed first, since a process that has given up root may no longer change
        // it. If either call fails the store is not tried, because as root it would simply succeed
        // in writing.
        std::string result = setgid(NOBODY) == 0 && setuid(NOBODY) == 0
                                 ? OpenWriteProtected(dir.path)
                                 : std::string("could not give up root");
        // An empty answer would look the same as a child that died before writing, so success is
        // sent as a word.
        if (result.empty())
            result = "ok";
        ssize_t written = write(fds[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    // The read loop ends only when no process holds the writing end any more. If the parent kept
    // its own copy open, it would wait forever after the child has exited.
    close(fds[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(answer, "ok");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

namespace schema
{
// Reads the layout number straight from the file, without a store that might upgrade it. A file in
// which none was ever set gives 0, and -1 means that it could not be read.
int FileLayout(const fs::path& file)
{
    sqlite3* db = nullptr;
    int version = -1;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        version = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    sqlite3_close(db);
    return version;
}

// Opens without the create flag, so a wrong path fails instead of leaving a new empty database.
// Several statements may be given; they run in order up to the first that fails.
bool RunSql(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
} // namespace schema

// The file in fixtures/ was written by the game as it was before saved files carried a layout number
// (fixtures/prefs-unversioned.jsonl is the script it ran): a player's progress must come through whole.
TEST(PreferenceStore, AFileFromBeforeLayoutNumbersOpensWithEveryValueAndIsBroughtToTheCurrentLayout)
{
    TempDir dir;
    const fs::path file = dir.path / PreferenceStore::FILE_NAME;
    fs::copy_file(fs::path(SWIRL_SOURCE_DIR) / "tests/platform/storage/fixtures/prefs-unversioned.db", file);
    // Makes sure that the copied file really has no layout number; otherwise the upgrade would not
    // be tested at all.
    ASSERT_EQ(schema::FileLayout(file), 0);
    // Listed in key order, because All returns its pairs sorted and the two lists are compared
    // element by element.
    const std::vector<std::pair<std::string, PreferenceStore::Value>> expected{
        {"active_items", std::string("5-0,3-1")},
        {"coin", 48213},
        {"haptic_muted", 0},
        {"items", std::string("2-0,5-0,3-1,6-0")},
        {"level", 17},
        {"music_muted", 1},
        {"player_name", std::string("Zo\u00eb \u65cb\u6da1")},
        {"sound_muted", 1},
        {"unlock_item_progress", 60},
        {"unlock_item_uid", std::string("6-1")},
        {"upgrade_status", std::string("4,2,3")},
    };
    // The first launch upgrades the file, the second opens it already upgraded; both must find the
    // same values and log nothing.
    for (int launch = 1; launch <= 2; ++launch)
    {
        LogCapture log;
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path)) << store.OpenProblem();
        EXPECT_TRUE(store.IsPersistent()) << "launch " << launch << ": " << store.SavingProblem();
        EXPECT_EQ(store.All(), expected) << "launch " << launch;
        EXPECT_TRUE(log.lines.empty()) << "launch " << launch << ": " << log.lines.front();
        // The upgraded file takes writes as any other.
        store.SetInt("coin", 48213 + launch - 1);
        // Puts the coins back, so that the second launch can be compared with the same expected
        // list.
        store.SetInt("coin", 48213);
        store.Close();
        EXPECT_EQ(schema::FileLayout(file), PreferenceStore::SCHEMA_VERSION) << "launch " << launch;
    }
    EXPECT_TRUE(DamagedCopies(dir.path).empty());
}

TEST(PreferenceStore, AFreshFileRecordsTheCurrentLayout)
{
    TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path));
    store.SetInt("coin", 5);
    store.Close();
    EXPECT_EQ(schema::FileLayout(dir.path / PreferenceStore::FILE_NAME), PreferenceStore::SCHEMA_VERSION);
}

// A newer build may keep its values elsewhere or mean other things by them: this build must neither read
// them as its own, nor take the newer tables for damage and move the file aside, nor write a byte.
TEST(PreferenceStore, AFileFromANewerBuildIsRefusedWithAClearMessageAndLeftByteForByte)
{
    TempDir dir;
    const fs::path file = dir.path / PreferenceStore::FILE_NAME;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path));
        store.SetInt("coin", 900);
        store.SetString("items", "1-0");
        store.Close();
    }
    // One above the current number is the nearest layout that this build does not know.
    const int newer = PreferenceStore::SCHEMA_VERSION + 1;
    ASSERT_TRUE(schema::RunSql(file, "CREATE TABLE wallet (currency TEXT PRIMARY KEY, amount INTEGER);"
                                     "INSERT INTO wallet VALUES ('gems', 12);"
                                     "PRAGMA user_version = " +
                                         std::to_string(newer)));
    // Taken after the SQL above has finished, so it holds the newer file just as the store will
    // find it.
    const std::string before = ReadFile(file);
    {
        LogCapture log;
        PreferenceStore store;
        EXPECT_FALSE(store.Open(dir.path));
        const std::string& why = store.OpenProblem();
        EXPECT_NE(why.find(file.string()), std::string::npos) << why;
        EXPECT_NE(why.find("newer version"), std::string::npos) << why;
        EXPECT_NE(why.find("layout " + std::to_string(newer)), std::string::npos) << why;
        EXPECT_TRUE(store.All().empty());
        // Nothing the game does after a refused start reaches the file.
        store.SetInt("coin", 1);
        store.Close();
    }
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(DamagedCopies(dir.path).empty());
    EXPECT_EQ(schema::FileLayout(file), newer);

    // The refusal let go of the profile: once the file is of a known layout again it opens with its values.
    ASSERT_TRUE(schema::RunSql(file, "DROP TABLE wallet; PRAGMA user_version = " +
                                         std::to_string(PreferenceStore::SCHEMA_VERSION)));
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path)) << store.OpenProblem();
    EXPECT_EQ(store.GetInt("coin"), 900);
    EXPECT_EQ(store.GetString("items"), "1-0");
}
} // namespace
} // namespace swirl
