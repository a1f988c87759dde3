#include "platform/storage/PreferenceStore.h"

#include "platform/core/Log.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sqlite3.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace swirl
{
namespace
{
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS store_info (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID;"
    "INSERT OR IGNORE INTO store_info VALUES ('sync_count', 0);";

// The checkpointer trims the log back to this size whenever it starts the log over.
constexpr long long LOG_SIZE_LIMIT = PreferenceStore::CHECKPOINT_FRAMES * 4096LL;

// Past this many frames the game's own thread copies the log back (see Persist).
constexpr int LOG_FRAMES_LIMIT = 4 * PreferenceStore::CHECKPOINT_FRAMES;

// Bumps a counter: a write that changes nothing the game reads, used to start the log over.
constexpr const char* MARK_SAVED = "UPDATE store_info SET value = value + 1 WHERE name = 'sync_count'";

// The background checkpointer holds the write lock only for the one small write that starts the
// log over; waiting in short sleeps ends the wait as soon as it lets go.
int WaitBriefly(void*, int count)
{
    constexpr int MAX_WAITS = 2500; // about 50 ms of sleeps, then the write waits in memory instead
    if (count >= MAX_WAITS)
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
    return 1;
}

WalCheckpointer::Settings CheckpointSettings()
{
    return {MARK_SAVED, LOG_SIZE_LIMIT, PreferenceStore::CHECKPOINT_FRAMES};
}

int Primary(int rc)
{
    return rc & 0xff;
}

bool IsDamage(int rc)
{
    return Primary(rc) == SQLITE_CORRUPT || Primary(rc) == SQLITE_NOTADB;
}

std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

int Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a statement that returns one text row (a pragma's answer).
int QueryText(sqlite3* db, const char* sql, std::string& answer)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK)
    {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
        {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            answer = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
        else if (rc == SQLITE_DONE)
        {
            answer.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// A path as the path part of an SQLite "file:" URI.
std::string EncodeUriPath(const std::string& path)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            encoded += c;
        else
        {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 15];
        }
    }
    return encoded;
}

int Step(sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// What keeps the saved data off the disk, in the player's terms: the result code says "full" or
// "read-only" itself; an I/O or open error is told by the system error behind it.
std::string Condition(int rc, int systemError)
{
    if (Primary(rc) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT)
        return "the disk is full";
    if (Primary(rc) == SQLITE_READONLY || systemError == EROFS || systemError == EACCES ||
        systemError == EPERM)
        return "the profile is read-only";
    if (systemError == ENOENT || systemError == ENOTDIR)
        return "the profile folder is missing";
    if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED)
        return "another program holds the saved data locked";
    if (rc != SQLITE_OK)
        return Str("the disk refused the write (", sqlite3_errstr(rc), ")");
    return Str("the disk refused the write (", std::strerror(systemError), ")");
}

int SystemError(sqlite3* db)
{
    return db ? sqlite3_system_errno(db) : 0;
}
} // namespace

PreferenceStore::~PreferenceStore()
{
    // The process may be exiting and the log with it: save what waits, quietly.
    batchDepth = 0;
    CommitPending();
    if (state == State::Failing)
        Reopen();
    CloseDatabase(false);
}

std::filesystem::path PreferenceStore::DefaultProfileDir()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / "swirl";
    std::filesystem::path home;
    if (const char* env = std::getenv("HOME"); env && *env && std::filesystem::path(env).is_absolute())
        home = env;
    else
    {
        passwd entry{};
        passwd* found = nullptr;
        char buffer[4096];
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
            std::filesystem::path(found->pw_dir).is_absolute())
            home = found->pw_dir;
    }
    if (home.empty())
        return {};
    return home / ".local" / "share" / "swirl";
}

bool PreferenceStore::Open(const std::filesystem::path& profileDir)
{
    try
    {
        Close();
        openProblem.clear();
        if (profileDir.empty())
        {
            problem = "no profile folder was given";
            Log::Warning("preferences: no profile folder was given; this session's values are kept in memory "
                         "only");
            return true;
        }
        folder = profileDir;
        file = profileDir / FILE_NAME;
        std::error_code error;
        std::filesystem::create_directories(profileDir, error);
        if (!error && !std::filesystem::is_directory(profileDir, error))
            error = std::make_error_code(std::errc::not_a_directory);
        if (error)
        {
            // Nothing was saved there, so the first write that works later starts the file afresh.
            state = State::Failing;
            StopSaving(SQLITE_CANTOPEN, error.value(),
                       Str("cannot create the profile folder ", profileDir, ": ", error.message()));
            return true;
        }
        if (lock.Acquire(profileDir) == ProfileLock::Outcome::Taken)
        {
            const pid_t owner = lock.OwnerPid();
            openProblem = Str("the profile ", profileDir, " is in use by another copy of the game",
                              owner > 0 ? Str(" (process ", owner, ")") : std::string(),
                              "; quit that copy first, or give this one its own --profile");
            folder.clear();
            file.clear();
            return false;
        }

        std::string why;
        setupRc = SQLITE_OK;
        setupErrno = 0;
        Setup setup = OpenDatabase(why);
        if (setup == Setup::TooNew)
        {
            // Not a byte of the file or its log is changed: the newer build that wrote it reads it again.
            CloseDatabase(true);
            lock.Release();
            values.clear();
            openProblem = Str(file, " ", why,
                              "; play this profile with that version, or give this one its own --profile");
            folder.clear();
            file.clear();
            return false;
        }
        if (setup == Setup::Damaged)
        {
            // Whatever could be read before the damage showed is not trusted: start fresh.
            values.clear();
            MoveAside(Str("is damaged (", why, ")"));
            if (!db)
                return true;
            setup = Setup::Ready;
        }
        if (setup == Setup::Unwritable)
        {
            std::error_code ignored;
            if (!db && std::filesystem::exists(file, ignored))
            {
                // A file that could not even be read is never written over: its values would be lost.
                problem = Str(Condition(setupRc, setupErrno), "; the saved file cannot be read");
                Log::Warning(Str("preferences: cannot open ", file, " (", why,
                                 "); this session's values are kept in memory only"));
                file.clear();
                return true;
            }
            // The saved values were read (or there were none): changes wait in memory for a write that
            // works.
            state = State::Failing;
            StopSaving(setupRc, setupErrno, Str("cannot write ", file, ": ", why));
            return true;
        }
        state = State::Saving;
        checkpointer.Start(file, CheckpointSettings());
        // Copying back what a killed session left in the log and starting the log over cost a few
        // syncs: pay them here rather than in the first write of a level.
        if (const int rc = CopyLogAndStartOver(SQLITE_CHECKPOINT_FULL, true); rc != SQLITE_OK)
            HandleFailure(rc, "opening");
        return true;
    }
    catch (...)
    {
        CloseDatabase(false);
        values.clear();
        file.clear();
        state = State::MemoryOnly;
        openProblem = "the saved data could not be set up";
        return false;
    }
}

PreferenceStore::Setup PreferenceStore::OpenDatabase(std::string& problem, bool readOnly)
{
    // Read-only means the folder cannot take the lock files either, so the file is read as a
    // snapshot that nobody changes.
    const std::string name =
        readOnly ? "file:" + EncodeUriPath(file.string()) + "?immutable=1" : file.string();
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        NoteSetupFailure(rc, db ? SystemError(db) : errno);
        CloseDatabase(false);
        return Setup::Unwritable;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, &WaitBriefly, nullptr);

    // Check and read before writing anything: a damaged file, or one holding some other program's
    // tables, is kept exactly as it was found.
    std::string verdict;
    rc = QueryText(db, "PRAGMA quick_check(1)", verdict);
    if (rc == SQLITE_OK && verdict != "ok")
    {
        problem = verdict;
        return Setup::Damaged;
    }
    // A newer build may have changed what the values mean or where they live (tables this build would
    // take for a foreign program's): before anything is read or written, it is told apart.
    int version = 0;
    if (rc == SQLITE_OK)
        rc = ReadSchemaVersion(version);
    if (rc == SQLITE_OK && version > SCHEMA_VERSION)
    {
        problem = Str("was written by a newer version of the game (saved-data layout ", version,
                      "; this version reads layouts up to ", SCHEMA_VERSION, ")");
        return Setup::TooNew;
    }
    if (rc == SQLITE_OK)
        rc = LoadValues(problem);
    if (rc != SQLITE_OK)
    {
        if (problem.empty())
            problem = sqlite3_errmsg(db);
        if (IsDamage(rc) || Primary(rc) == SQLITE_ERROR)
            return Setup::Damaged;
        NoteSetupFailure(rc, SystemError(db));
        CloseDatabase(false);
        std::error_code error;
        if (!readOnly && std::filesystem::exists(file, error))
        {
            std::string again;
            const Setup snapshot = OpenDatabase(again, true);
            if (snapshot == Setup::TooNew)
            {
                problem = again;
                return Setup::TooNew;
            }
            if (snapshot == Setup::Unwritable && db)
            {
                problem = again;
                return Setup::Unwritable;
            }
        }
        return Setup::Unwritable;
    }
    rc = PrepareForWriting();
    if (IsDamage(rc))
    {
        problem = sqlite3_errmsg(db);
        return Setup::Damaged;
    }
    if (rc != SQLITE_OK)
    {
        NoteSetupFailure(rc, SystemError(db));
        // The values were read; changes wait in memory.
        problem = Primary(rc) == SQLITE_READONLY ? std::string("the file is read-only") : sqlite3_errstr(rc);
        return Setup::Unwritable;
    }
    return Setup::Ready;
}

int PreferenceStore::PrepareForWriting()
{
    if (sqlite3_db_readonly(db, "main") == 1)
        return SQLITE_READONLY;
    std::string mode;
    int rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK)
        return rc;
    if (mode != "wal")
        Log::Warning(Str("preferences: ", file, " cannot use a write-ahead log (journal mode \"", mode,
                         "\"); every save will wait for the disk"));
    // The log is reused from its start once copied back. Trimming it after a long burst frees
    // megabytes and can take milliseconds, so only the checkpointer's connection trims it.
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = Exec(db, "PRAGMA journal_size_limit=-1")) != SQLITE_OK ||
        (rc = Exec(db, SCHEMA)) != SQLITE_OK || (rc = UpgradeSchema()) != SQLITE_OK ||
        (rc = PrepareStatements()) != SQLITE_OK)
        return rc;
    // Checkpoints belong to the background checkpointer and to Flush, never to a commit.
    sqlite3_wal_autocheckpoint(db, 0);
    sqlite3_wal_hook(db, &PreferenceStore::OnWalCommit, this);
    return SQLITE_OK;
}

int PreferenceStore::ReadSchemaVersion(int& version)
{
    std::string text;
    const int rc = QueryText(db, "PRAGMA user_version", text);
    version = rc == SQLITE_OK ? std::atoi(text.c_str()) : 0;
    return rc;
}

int PreferenceStore::UpgradeSchema()
{
    int version = 0;
    int rc = ReadSchemaVersion(version);
    if (rc != SQLITE_OK || version >= SCHEMA_VERSION)
        return rc;
    // Layout 0 is the first one, from before files carried a layout number: the same two tables, so
    // recording the number is the whole upgrade. A later layout adds its steps here, one transaction
    // with the new number, so a kill in the middle leaves the old layout whole.
    rc = Exec(db, Str("PRAGMA user_version = ", SCHEMA_VERSION).c_str());
    if (rc == SQLITE_OK)
        Log::Debug(
            Str("preferences: ", file, " brought from saved-data layout ", version, " to ", SCHEMA_VERSION));
    return rc;
}

int PreferenceStore::PrepareStatements()
{
    const auto prepare = [this](const char* sql, sqlite3_stmt*& statement)
    {
        return statement ? SQLITE_OK
                         : sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    };
    int rc;
    if ((rc = prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                      upsert)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs WHERE key = ?1", erase)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs", eraseAll)) != SQLITE_OK)
        return rc;
    // Absent from a file that could only be read; nothing is written to it then anyway.
    if (!markSaved)
        sqlite3_prepare_v3(db, MARK_SAVED, -1, SQLITE_PREPARE_PERSISTENT, &markSaved, nullptr);
    return SQLITE_OK;
}

int PreferenceStore::LoadValues(std::string& problem)
{
    std::string foreign;
    int rc = QueryText(db,
                       "SELECT group_concat(name, ', ') FROM sqlite_schema "
                       "WHERE name NOT IN ('prefs', 'store_info') AND name NOT LIKE 'sqlite_%'",
                       foreign);
    if (rc != SQLITE_OK)
        return rc;
    if (!foreign.empty())
    {
        problem = Str("not a preference database: it holds ", foreign);
        return SQLITE_ERROR;
    }
    std::string found;
    rc = QueryText(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", found);
    if (rc != SQLITE_OK || found.empty())
        return rc;
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc == SQLITE_OK)
        rc = PrepareStatements();
    if (Primary(rc) == SQLITE_ERROR)
        problem = Str("not a preference database: ", sqlite3_errmsg(db));
    int skipped = 0;
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW)
    {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_type(select, 1);
        if (type == SQLITE_INTEGER)
        {
            const sqlite3_int64 number = sqlite3_column_int64(select, 1);
            if (number >= INT_MIN && number <= INT_MAX)
                values.insert_or_assign(std::move(key), static_cast<int>(number));
            else
                ++skipped;
        }
        else if (type == SQLITE_TEXT)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 1));
            values.insert_or_assign(std::move(key), std::string(text ? text : "", size));
        }
        else
            ++skipped;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE)
        return rc;
    if (skipped > 0)
        Log::Warning(Str("preferences: ", file, " holds ", skipped,
                         " value(s) that are neither a 32-bit integer nor a text; they were ignored"));
    return SQLITE_OK;
}

void PreferenceStore::CloseDatabase(bool keepLog)
{
    checkpointer.Stop();
    for (sqlite3_stmt** statement : {&upsert, &erase, &eraseAll, &markSaved})
    {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db)
    {
        // Closing normally copies the log into the file; a damaged file is kept exactly as found.
        if (keepLog)
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        db = nullptr;
    }
    walFrames = 0;
}

void PreferenceStore::MoveAside(std::string_view why)
{
    CloseDatabase(true);
    std::error_code error;
    const std::string base = file.string() + ".damaged-" + Timestamp();
    std::filesystem::path aside = base;
    for (int n = 2;
         std::filesystem::exists(aside, error) || std::filesystem::exists(aside.string() + "-wal", error);
         ++n)
        aside = Str(base, "-", n);
    std::filesystem::rename(file, aside, error);
    // A log left behind would be replayed into the fresh file, so it must go with the database.
    if (!error && std::filesystem::exists(file.string() + "-wal"))
        std::filesystem::rename(file.string() + "-wal", aside.string() + "-wal", error);
    if (!error)
    {
        std::error_code ignored;
        if (std::filesystem::exists(file.string() + "-shm", ignored))
            std::filesystem::rename(file.string() + "-shm", aside.string() + "-shm", ignored);
    }
    std::string problem;
    const Setup setup = error ? Setup::Unwritable : OpenDatabase(problem);
    if (setup != Setup::Ready)
    {
        if (db)
            CloseDatabase(setup == Setup::Damaged);
        Log::Warning(Str("preferences: ", file, " ", why, " and ",
                         error ? Str("could not be moved aside (", error.message(), ")")
                               : Str("a fresh file could not be made (", problem, ")"),
                         "; this session's values are kept in memory only"));
        file.clear();
        state = State::MemoryOnly;
        problem = "the saved file is damaged and no fresh one could be made";
        return;
    }
    Log::Warning(
        Str("preferences: ", file, " ", why, "; moved it aside to ", aside, " and started a fresh file"));
}

int PreferenceStore::WriteValue(std::string_view key, const Value* value)
{
    sqlite3_stmt* statement = value ? upsert : erase;
    if (!statement)
        return SQLITE_CANTOPEN;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value)
    {
        if (const int* number = std::get_if<int>(value))
            sqlite3_bind_int(statement, 2, *number);
        else
        {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    return Step(statement);
}

int PreferenceStore::RewriteAll()
{
    if (!upsert || !eraseAll)
    {
        const int rc = PrepareForWriting();
        if (rc != SQLITE_OK)
            return rc;
    }
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK)
        rc = Step(eraseAll);
    for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it)
        rc = WriteValue(it->first, &it->second);
    if (rc == SQLITE_OK)
        rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
        Exec(db, "ROLLBACK");
    return rc;
}

int PreferenceStore::MarkSaved()
{
    return markSaved ? Step(markSaved) : SQLITE_OK;
}

int PreferenceStore::WritePending()
{
    if (!upsert || !eraseAll)
        return SQLITE_CANTOPEN;
    // One change is one statement, atomic by itself; several go in one transaction.
    const bool transaction = pendingClear || pending.size() != 1;
    int rc = transaction ? Exec(db, "BEGIN IMMEDIATE") : SQLITE_OK;
    if (rc == SQLITE_OK && pendingClear)
        rc = Step(eraseAll);
    for (auto key = pending.begin(); rc == SQLITE_OK && key != pending.end(); ++key)
    {
        const auto it = values.find(*key);
        rc = WriteValue(*key, it == values.end() ? nullptr : &it->second);
    }
    if (rc == SQLITE_OK && transaction)
        rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
        Exec(db, "ROLLBACK");
    return rc;
}

void PreferenceStore::CommitPending()
{
    if ((pending.empty() && !pendingClear) || state != State::Saving)
        return;
    CheckCheckpointer();
    if (state != State::Saving)
        return;
    const long long save = ReportSaving();
    if (const int rc = WritePending(); rc != SQLITE_OK)
    {
        HandleFailure(rc, pending.size() == 1 ? Str("saving \"", *pending.begin(), "\"")
                                              : Str("saving ", pending.size(), " values"));
        return;
    }
    ReportSaved(save);
    pending.clear();
    pendingClear = false;
    // Writes with never a pause for the checkpointer (a headless run stepping frames back to back)
    // would grow the log without end: then copy it here, at the cost of a few syncs this once, unless
    // the checkpointer is at it right now.
    if (walFrames >= LOG_FRAMES_LIMIT)
        if (const int rc = CopyLogAndStartOver(SQLITE_CHECKPOINT_PASSIVE, false); rc != SQLITE_OK)
            HandleFailure(rc, "copying the log into the file");
}

void PreferenceStore::Persist(std::string_view key)
{
    if (state == State::MemoryOnly)
        return;
    if (pending.find(key) == pending.end())
        pending.emplace(key);
    if (batchDepth == 0)
        CommitPending();
}

void PreferenceStore::EndBatch()
{
    if (batchDepth == 0 || --batchDepth > 0)
        return;
    CommitPending();
    const FlushWanted wanted = flushWanted;
    flushWanted = FlushWanted::None;
    if (wanted == FlushWanted::Now)
        Flush();
    else if (wanted == FlushWanted::Soon)
        FlushSoon();
}

bool PreferenceStore::Reopen()
{
    // A fresh connection: the one from start-up may be a read-only snapshot, or hold a file handle
    // that a remount or a new folder has left behind.
    CloseDatabase(false);
    setupRc = SQLITE_OK;
    setupErrno = 0;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        NoteSetupFailure(SQLITE_CANTOPEN, error.value());
        return false;
    }
    if (!lock.IsHeld() && lock.Acquire(folder) == ProfileLock::Outcome::Taken)
    {
        NoteSetupFailure(SQLITE_BUSY, 0);
        return false;
    }
    int rc = sqlite3_open_v2(file.string().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
    {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_handler(db, &WaitBriefly, nullptr);
        rc = PrepareForWriting();
    }
    if (rc == SQLITE_OK)
    {
        // Everything the session changed since saving stopped, in one transaction.
        rc = WritePending();
    }
    if (rc != SQLITE_OK)
    {
        NoteSetupFailure(rc, SystemError(db));
        CloseDatabase(false);
        return false;
    }
    return true;
}

void PreferenceStore::StopSaving(int rc, int systemError, std::string_view doing)
{
    const bool wasSaving = problem.empty();
    problem = Condition(rc, systemError);
    // SQLite's last system error may be a side file it looked for and did not find; with the folder
    // there, opening the file itself for writing tells what is really wrong.
    std::error_code ignored;
    if ((systemError == ENOENT || systemError == ENOTDIR) && std::filesystem::is_directory(folder, ignored))
    {
        const int probe = open(file.c_str(), O_RDWR | O_CLOEXEC);
        const int probeError = probe < 0 ? errno : 0;
        if (probe >= 0)
            close(probe);
        problem = probeError != 0 && probeError != ENOENT ? Condition(SQLITE_OK, probeError)
                                                          : Condition(rc == SQLITE_OK ? SQLITE_IOERR : rc, 0);
    }
    state = State::Failing;
    if (wasSaving)
        Log::Warning(Str("preferences: saving stopped: ", problem, " (", doing,
                         "); this session's changes are kept in memory and saved as soon as writing works "
                         "again"));
}

int PreferenceStore::CopyLogAndStartOver(int mode, bool waitForCheckpointer)
{
    int rc;
    {
        // A checkpoint syncs the log, copies it into the file and syncs the file.
        std::unique_lock<std::mutex> hold = checkpointer.Hold(waitForCheckpointer);
        if (!hold.owns_lock())
            return SQLITE_OK;
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, nullptr, nullptr);
    }
    // Starting the log over syncs its header: do it now rather than in some later write.
    return rc == SQLITE_OK ? MarkSaved() : rc;
}

void PreferenceStore::HandleFailure(int rc, std::string_view doing)
{
    if (IsDamage(rc))
    {
        // What is in memory is the whole truth: move the file aside and write it all to a fresh one.
        MoveAside(Str("turned out damaged while ", doing, " (", sqlite3_errstr(rc), ")"));
        if (!db)
            return;
        state = State::Saving;
        if (const int again = RewriteAll(); again != SQLITE_OK)
        {
            HandleFailure(IsDamage(again) ? SQLITE_IOERR : again, "saving to the fresh file");
            return;
        }
        pending.clear();
        pendingClear = false;
        checkpointer.Start(file, CheckpointSettings());
        MarkSaved();
        return;
    }
    if (state != State::Saving)
        return;
    StopSaving(rc, SystemError(db), Str(doing, " in ", file, ": ", sqlite3_errstr(rc)));
}

void PreferenceStore::CheckCheckpointer()
{
    const int rc = checkpointer.TakeLastError();
    if (rc == SQLITE_OK)
        return;
    if (IsDamage(rc))
        HandleFailure(rc, "copying the log into the file");
    else
        Log::Debug(Str("preferences: background checkpoint of ", file, " failed (", sqlite3_errstr(rc), ")"));
}

long long PreferenceStore::ReportSaving()
{
    if (Log::MinimumLevel() > LogLevel::Debug)
        return 0;
    nlohmann::json changes = nlohmann::json::object();
    if (pendingClear)
        changes["*"] = nullptr;
    for (const std::string& key : pending)
    {
        const auto it = values.find(key);
        if (it == values.end())
            changes[key] = nullptr;
        else
            std::visit([&](const auto& value) { changes[key] = value; }, it->second);
    }
    const long long save = ++savesReported;
    Log::Debug(Str("preferences: saving #", save, " ", changes.dump()));
    return save;
}

void PreferenceStore::ReportSaved(long long save) const
{
    // Written once the commit is in the log: from this line on a kill keeps these values.
    if (save > 0)
        Log::Debug(Str("preferences: saved #", save));
}

int PreferenceStore::OnWalCommit(void* self, sqlite3*, const char*, int frames)
{
    auto* store = static_cast<PreferenceStore*>(self);
    store->walFrames = frames;
    store->checkpointer.NoteWrite();
    if (frames >= CHECKPOINT_FRAMES)
        store->checkpointer.Request();
    if (store->commitListener)
        store->commitListener();
    return SQLITE_OK;
}

void PreferenceStore::Close()
{
    batchDepth = 0;
    flushWanted = FlushWanted::None;
    CommitPending();
    if (state == State::Failing)
        Flush();
    CloseDatabase(false);
    lock.Release();
    values.clear();
    pending.clear();
    pendingClear = false;
    folder.clear();
    file.clear();
    problem.clear();
    state = State::MemoryOnly;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const auto it = values.find(key);
    const int* number = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto it = values.find(key);
    const std::string* text = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return values.find(key) != values.end();
}

void PreferenceStore::SetInt(std::string_view key, int value)
{
    auto it = values.find(key);
    if (it == values.end())
        it = values.emplace(std::string(key), value).first;
    else if (const int* old = std::get_if<int>(&it->second); old && *old == value)
        return;
    else
        it->second = value;
    Persist(it->first);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    auto it = values.find(key);
    if (it == values.end())
        it = values.emplace(std::string(key), std::string(value)).first;
    else if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value)
        return;
    else
        it->second = std::string(value);
    Persist(it->first);
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    const auto it = values.find(key);
    if (it == values.end())
        return;
    const std::string erased = it->first;
    values.erase(it);
    Persist(erased);
}

void PreferenceStore::DeleteAll()
{
    values.clear();
    if (state == State::MemoryOnly)
        return;
    pending.clear();
    pendingClear = true;
    if (batchDepth == 0)
        CommitPending();
}

std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::All() const
{
    return {values.begin(), values.end()};
}

void PreferenceStore::Flush()
{
    if (batchDepth > 0)
    {
        flushWanted = FlushWanted::Now;
        return;
    }
    if (state == State::MemoryOnly)
        return;
    CommitPending();
    CheckCheckpointer();
    if (state == State::Failing)
    {
        const std::size_t changes = pending.size();
        // A connection that can write (the disk filled up during play) simply tries again; one from a
        // start-up that could only read is replaced.
        const bool writable = db && upsert && sqlite3_db_readonly(db, "main") == 0;
        const int rc = writable ? WritePending() : (Reopen() ? SQLITE_OK : setupRc);
        if (rc != SQLITE_OK)
        {
            if (IsDamage(rc))
                HandleFailure(rc, "saving again");
            else
                problem = Condition(rc, writable ? SystemError(db) : setupErrno);
            return;
        }
        state = State::Saving;
        pending.clear();
        pendingClear = false;
        problem.clear();
        checkpointer.Start(file, CheckpointSettings());
        Log::Warning(Str("preferences: saving works again: ", changes,
                         " value(s) this session changed are "
                         "saved to ",
                         file));
    }
    if (state != State::Saving || !db)
        return;
    if (const int rc = CopyLogAndStartOver(SQLITE_CHECKPOINT_FULL, true); rc != SQLITE_OK)
        HandleFailure(rc, "flushing");
    if (commitListener)
        commitListener();
}

void PreferenceStore::FlushSoon()
{
    if (batchDepth > 0)
    {
        if (flushWanted == FlushWanted::None)
            flushWanted = FlushWanted::Soon;
        return;
    }
    if (state == State::MemoryOnly)
        return;
    CommitPending();
    if (!db && state != State::Failing)
        return;
    CheckCheckpointer();
    if (state != State::Saving || !checkpointer.IsRunning())
    {
        Flush();
        return;
    }
    // The checkpointer's checkpoint syncs the log, copies it into the file and syncs the file, as
    // Flush does; it runs once the game has paused writing for a moment.
    checkpointer.Request();
}

bool PreferenceStore::ExecuteForTesting(std::string_view sql)
{
    return db && Exec(db, std::string(sql).c_str()) == SQLITE_OK;
}

} // namespace swirl
