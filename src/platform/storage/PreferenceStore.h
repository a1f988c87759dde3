#pragma once

#include "platform/storage/ProfileLock.h"
#include "platform/storage/WalCheckpointer.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace swirl
{

// The saved key-value store of integers and strings: one SQLite database ("prefs.db") in the
// player's profile folder, with an in-memory copy that answers every read.
//
// Durability: every write is committed to the write-ahead log before the call returns, so a
// killed process never loses an acknowledged value; commits do not sync, so a write costs
// microseconds, never a frame. Flush() syncs everything written so far to the disk itself
// (survives a power loss) and is meant for the few moments that matter: level end, purchases;
// FlushSoon() has the checkpointer thread do those syncs, for moments in the middle of play.
// Copying the log back into the file, which does sync, runs on the engine's own checkpointer
// thread (WalCheckpointer); the store itself is used from the main thread only.
//
// Changes made inside a SaveBatch are committed together when the outermost batch ends, so one player
// action is on disk whole or not at all.
//
// Failures never stop the game. A damaged file is moved aside (kept) and the store starts fresh;
// a folder or file that cannot be written (read-only, missing, locked) or a full disk leaves the
// values in memory: one line says saving stopped and why, every Flush() tries again, and the first
// write that works saves every change the session made since, in one transaction, and says so.
// Every read keeps working throughout. One process at a time plays a profile (ProfileLock).
//
// With the debug log on (SWIRL_LOG=debug) every commit is told twice: "preferences: saving #N {changes}"
// before it is written ("*": null when every key was deleted first, a key's null when it was deleted)
// and "preferences: saved #N" once it is in the log, so a kill after that line never loses those values.
class PreferenceStore
{
public:
    using Value = std::variant<int, std::string>;
    static constexpr const char* FILE_NAME = "prefs.db";
    /// The layout of the saved file this build writes, kept in the file's header. A file of an older
    /// layout is brought up to this one when opened, keeping every value; a file from a newer build is
    /// refused and left exactly as it is, since this build cannot know what its values mean.
    static constexpr int SCHEMA_VERSION = 1;

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Where the player's profile lives by default: $XDG_DATA_HOME/swirl when XDG_DATA_HOME is an
    /// absolute path (a relative value is ignored), else ~/.local/share/swirl. Empty when neither
    /// the environment nor the account database names a home folder.
    static std::filesystem::path DefaultProfileDir();

    /// Opens (creating the folder and file as needed) the store in a profile folder, closing any
    /// store opened before. Never throws; true when the store is usable, which it is even when the
    /// disk is not (see IsPersistent). False when another process plays the profile (OpenProblem
    /// names it), when the file was written by a newer build (see SCHEMA_VERSION) or when nothing could
    /// be set up at all.
    bool Open(const std::filesystem::path& profileDir);
    /// Why the last Open returned false.
    const std::string& OpenProblem() const { return openProblem; }
    /// Saves what is pending, stops the background checkpoints and forgets every value.
    void Close();
    /// True while writes reach the database file.
    bool IsPersistent() const { return state == State::Saving; }
    /// The database file in use, empty when running in memory only.
    const std::filesystem::path& FilePath() const { return file; }
    /// Why changes are not reaching the disk ("the disk is full", "the profile is read-only", ...),
    /// empty while saving works or before a profile was opened.
    const std::string& SavingProblem() const { return problem; }

    /// Batches nest; the outermost end commits every change made inside. Use SaveBatch.
    void BeginBatch() { ++batchDepth; }
    void EndBatch();

    /// The saved integer, or the default when the key is absent or holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The saved string, or the default when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    /// Each key holds one value of one kind; setting the other kind replaces it.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Every key with its value, sorted by key.
    std::vector<std::pair<std::string, Value>> All() const;

    /// Makes everything written so far survive a power loss. Blocks for the disk syncs (a few
    /// milliseconds); when earlier saves failed, tries again to save every change since first. Inside
    /// a batch it waits for the batch to end.
    void Flush();
    /// The same as Flush, without the wait: the background checkpointer syncs everything written so
    /// far within a few milliseconds, so a frame that ends a level never waits for the disk. Falls
    /// back to Flush when there is no checkpointer or earlier saves failed (those are retried here).
    void FlushSoon();
    /// Called on the main thread after each commit and each flush, so a platform whose files live in
    /// memory (a browser's) can copy them to lasting storage; empty for none.
    void SetCommitListener(std::function<void()> listener) { commitListener = std::move(listener); }

    /// Test hook: runs one SQL statement on the store's own connection (for example
    /// "PRAGMA query_only=1" to make the file read-only, or a tiny "PRAGMA max_page_count" to fill
    /// the disk). False when it failed or no database is open.
    bool ExecuteForTesting(std::string_view sql);
    /// Test hook: waits until the background checkpointer has served every request so far.
    void WaitForCheckpointForTesting() { checkpointer.WaitIdle(); }
    /// Test hook: frames in the write-ahead log after the last commit.
    int WalFramesForTesting() const { return walFrames; }

    /// A checkpoint is asked for once the log holds this many frames (one frame is about one
    /// write, 4 KiB), which bounds the log at a few MiB.
    static constexpr int CHECKPOINT_FRAMES = 1000;

private:
    enum class State
    {
        MemoryOnly, // no database: values live in memory until the game quits
        Saving,     // every write goes to the database
        Failing,    // the disk refused: changes wait in memory for Flush to retry
    };
    enum class FlushWanted
    {
        None,
        Soon,
        Now,
    };
    enum class Setup
    {
        Ready,
        Damaged,
        Unwritable,
        TooNew,
    };
    using Map = std::map<std::string, Value, std::less<>>;

    Setup OpenDatabase(std::string& problem, bool readOnly = false);
    int PrepareForWriting();
    int ReadSchemaVersion(int& version);
    int UpgradeSchema();
    long long ReportSaving();
    void ReportSaved(long long save) const;
    int PrepareStatements();
    int LoadValues(std::string& problem);
    void CloseDatabase(bool keepLog);
    void MoveAside(std::string_view why);
    int WriteValue(std::string_view key, const Value* value);
    int RewriteAll();
    int WritePending();
    void CommitPending();
    bool Reopen();
    void StopSaving(int rc, int systemError, std::string_view doing);
    void NoteSetupFailure(int rc, int systemError)
    {
        if (setupRc != 0)
            return;
        setupRc = rc;
        setupErrno = systemError;
    }
    int MarkSaved();
    int CopyLogAndStartOver(int mode, bool waitForCheckpointer);
    void Persist(std::string_view key);
    void HandleFailure(int rc, std::string_view doing);
    void CheckCheckpointer();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);

    Map values;
    State state = State::MemoryOnly;
    std::filesystem::path folder;
    std::filesystem::path file;
    ProfileLock lock;
    std::string problem;
    std::string openProblem;
    // Keys changed since the last commit (and whether every key was deleted first).
    std::set<std::string, std::less<>> pending;
    bool pendingClear = false;
    int batchDepth = 0;
    // The first failure while opening, which names the condition better than the fallbacks after it.
    int setupRc = 0;
    int setupErrno = 0;
    FlushWanted flushWanted = FlushWanted::None;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* markSaved = nullptr;
    WalCheckpointer checkpointer;
    int walFrames = 0;
    // Commits told to the debug log so far.
    long long savesReported = 0;
    std::function<void()> commitListener;
};

} // namespace swirl
