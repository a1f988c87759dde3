#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace swirl
{

// Copies the preference database's write-ahead log back into the database file on a thread of its
// own, so that the game's writes never wait for the disk: every checkpoint syncs the log and the
// database, and a sync can take milliseconds on a phone's flash. It also makes the first write
// after a complete checkpoint, the one that starts the log over and must sync its new header.
// It has its own SQLite connection and never touches game state; failures are handed over
// through TakeLastError() instead of being logged, because the log belongs to the main thread.
class WalCheckpointer
{
public:
    struct Settings
    {
        /// A small write that changes nothing the game reads, used to start the log over.
        std::string startOverWrite;
        /// The log is trimmed to this many bytes when it starts over.
        long long logSizeLimit = 0;
        /// Requests come once the log holds this many frames; a log shorter than this has been
        /// started over already.
        int requestFrames = 0;
    };

    WalCheckpointer() = default;
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Opens its own connection to the database file and starts the thread; false when the
    /// connection could not be made (the store then relies on its own checkpoints at Flush).
    bool Start(const std::filesystem::path& databaseFile, Settings settings);
    /// Finishes the checkpoint in progress, stops the thread and closes the connection.
    void Stop();
    bool IsRunning() const { return worker.joinable(); }

    /// Asks for a checkpoint soon. Never blocks: safe to call from inside a commit.
    void Request();
    /// Tells the thread the game just wrote, so checkpoints go between bursts. Never blocks.
    void NoteWrite();
    /// Held while a checkpoint runs; whoever checkpoints on another connection takes it first so
    /// the two never collide. Without waiting, the lock is not owned when a checkpoint is running.
    std::unique_lock<std::mutex> Hold(bool wait = true)
    {
        return wait ? std::unique_lock<std::mutex>(checkpointMutex)
                    : std::unique_lock<std::mutex>(checkpointMutex, std::try_to_lock);
    }
    /// Blocks until every request made so far has been served (tests and benchmarks).
    void WaitIdle();
    /// The SQLite result code of the last failed checkpoint, 0 when none failed; reading clears it.
    int TakeLastError() { return lastError.exchange(0); }

private:
    using Clock = std::chrono::steady_clock;
    void Run();
    bool CatchUp();
    void WaitForQuiet();
    bool StartLogOver();
    static int OnCommit(void* self, sqlite3* db, const char* name, int frames);

    sqlite3* db = nullptr;
    Settings settings;
    int framesAfterCommit = 0;
    std::thread worker;
    std::mutex checkpointMutex;
    std::atomic<std::uint32_t> requested{0};
    std::atomic<std::uint32_t> served{0};
    std::atomic<bool> stopping{false};
    std::atomic<bool> waiting{false};
    std::atomic<int> lastError{0};
    std::atomic<Clock::rep> lastWrite{0};
};

} // namespace swirl
