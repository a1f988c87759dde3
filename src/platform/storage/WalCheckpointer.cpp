#include "platform/storage/WalCheckpointer.h"

#include <sqlite3.h>

namespace swirl
{
namespace
{
// The game writes in bursts (the coins of one frame). A checkpoint waits until the game has not
// written for QUIET, so it usually runs in the gap before the next burst; it never waits longer
// than MAX_QUIET_WAIT, so a burst that does not end cannot hold the log back for ever.
constexpr auto QUIET = std::chrono::microseconds(500);
constexpr auto QUIET_POLL = std::chrono::microseconds(100);
constexpr auto MAX_QUIET_WAIT = std::chrono::milliseconds(20);
// Rounds of one request before waiting for the next one, and the pause between them.
constexpr int MAX_ROUNDS = 200;
constexpr auto ROUND_PAUSE = std::chrono::milliseconds(1);

int Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}
} // namespace

WalCheckpointer::~WalCheckpointer()
{
    Stop();
}

bool WalCheckpointer::Start(const std::filesystem::path& databaseFile, Settings newSettings)
{
    Stop();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build has no threads: the store checkpoints at its own flushes instead.
    (void)databaseFile;
    (void)newSettings;
    return false;
#else
    if (sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
    {
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    settings = std::move(newSettings);
    // No busy wait: while the game is writing this thread steps back and tries again later.
    sqlite3_busy_timeout(db, 0);
    sqlite3_wal_hook(db, &WalCheckpointer::OnCommit, this);
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, ("PRAGMA journal_size_limit=" + std::to_string(settings.logSizeLimit)).c_str());
    stopping = false;
    requested = 0;
    served = 0;
    worker = std::thread([this] { Run(); });
    return true;
#endif
}

void WalCheckpointer::Stop()
{
    if (worker.joinable())
    {
        stopping = true;
        requested.fetch_add(1);
        requested.notify_one();
        worker.join();
    }
    if (db)
    {
        sqlite3_close(db);
        db = nullptr;
    }
    served.store(requested.load());
    served.notify_all();
}

void WalCheckpointer::Request()
{
    if (!worker.joinable())
        return;
    requested.fetch_add(1, std::memory_order_seq_cst);
    // Waking costs a system call; a thread at work sees the new count when it next looks.
    if (waiting.load(std::memory_order_seq_cst))
        requested.notify_one();
}

void WalCheckpointer::NoteWrite()
{
    lastWrite.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
}

void WalCheckpointer::WaitIdle()
{
    if (!worker.joinable())
        return;
    const std::uint32_t target = requested.load();
    // Counters wrap; "served is behind target" is a negative signed distance.
    for (std::uint32_t now = served.load(); static_cast<std::int32_t>(now - target) < 0; now = served.load())
        served.wait(now);
}

void WalCheckpointer::Run()
{
    std::uint32_t seen = 0;
    while (!stopping)
    {
        waiting = true;
        requested.wait(seen, std::memory_order_seq_cst);
        waiting = false;
        if (stopping)
            break;
        seen = requested.load(std::memory_order_acquire);
        for (int round = 0; round < MAX_ROUNDS && !stopping && !CatchUp(); ++round)
            std::this_thread::sleep_for(ROUND_PAUSE);
        // Requests made meanwhile came from the log this round just started over.
        seen = requested.load(std::memory_order_acquire);
        served.store(seen);
        served.notify_all();
    }
}

// One checkpoint; true when the log is short again (started over here or by the game) or when
// there is nothing more this thread can do about it.
bool WalCheckpointer::CatchUp()
{
    WaitForQuiet();
    int logFrames = 0;
    int copiedFrames = 0;
    std::lock_guard<std::mutex> hold(checkpointMutex);
    const int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if ((rc & 0xff) == SQLITE_BUSY)
        return false; // another checkpoint (another copy of the game) is running
    if (rc != SQLITE_OK)
    {
        lastError = rc;
        return true;
    }
    if (logFrames < 0)
        return true; // not a write-ahead log at all
    // A log shorter than a request has started over already; anything left is copied next time.
    if (logFrames != copiedFrames)
        return logFrames < settings.requestFrames;
    // Everything is copied, so the next write starts the log over: make it this thread's.
    return logFrames == 0 || StartLogOver();
}

void WalCheckpointer::WaitForQuiet()
{
    const auto start = Clock::now();
    while (!stopping && Clock::now() - start < MAX_QUIET_WAIT)
    {
        const Clock::time_point last{Clock::duration(lastWrite.load(std::memory_order_relaxed))};
        if (Clock::now() - last >= QUIET)
            return;
        std::this_thread::sleep_for(QUIET_POLL);
    }
}

// After a complete checkpoint the next write starts the log over from its beginning, and SQLite
// syncs the new log header before old frames can be overwritten. Making that write here keeps the
// sync off the game's thread. True when the log did start over (or cannot, for an error).
bool WalCheckpointer::StartLogOver()
{
    // Fails at once while the game is writing; then catch up again after its burst.
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if ((rc & 0xff) == SQLITE_BUSY)
        return false;
    framesAfterCommit = -1;
    if (rc == SQLITE_OK)
        rc = Exec(db, settings.startOverWrite.c_str());
    if (rc == SQLITE_OK)
        rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK)
    {
        if (!sqlite3_get_autocommit(db))
            Exec(db, "ROLLBACK");
        lastError = rc;
        return true;
    }
    // The game may have written between the checkpoint and this write: then the log went on
    // growing instead, and another round is needed.
    return framesAfterCommit >= 0 && framesAfterCommit < settings.requestFrames;
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int frames)
{
    static_cast<WalCheckpointer*>(self)->framesAfterCommit = frames;
    return SQLITE_OK;
}

} // namespace swirl
