// A fill job on a worker thread of its own, so that the windows keep
// answering. It talks to the window's thread only by queued signals: a
// picture of the search now and then, and its end once.
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "filler/FillJob.h"
#include "grid/Grid.h"

class QThread;

namespace quill {

// What the search shows of itself: its grid's letters and its count.
struct FillPicture {
    RingLayer Letters;
    bool HasLetters = false;  // only a count so far
    std::int32_t Count = 0;
};

class FillRunner : public QObject {
    Q_OBJECT
public:
    explicit FillRunner(std::unique_ptr<FillJob> job, QObject* parent = nullptr);
    // Stops the job and waits for its thread.
    ~FillRunner() override;

    // Runs the job on the worker. around, when given, stands between the
    // search and the runner's own services (tests); it must outlive the run.
    void start(ProgressServices* around = nullptr);
    bool isRunning() const { return running_; }

    FillJob& job() { return *job_; }
    // The runner's services, which publish the pictures (what around wraps).
    ProgressServices& services();

    // Copies the latest picture; false when nothing new was published.
    bool takePicture(FillPicture& out);

    enum class Failure { None, OutOfMemory, Other };
    // Valid once finished() has come.
    const FillResult& result() const { return result_; }
    Failure failure() const { return failure_; }
    const std::string& failureText() const { return failureText_; }

signals:
    // A new picture waits; a few pictures may come as one signal.
    void progressed();
    // The job has ended and its thread is gone: result() holds how.
    void finished();

private:
    class Publisher;
    void work() noexcept;
    void publishCount(std::int32_t count);
    void publishLetters(const Grid& g);
    void announce();

    std::unique_ptr<FillJob> job_;
    std::unique_ptr<Publisher> publisher_;
    ProgressServices* around_ = nullptr;
    QThread* thread_ = nullptr;
    bool running_ = false;

    std::mutex mutex_;
    FillPicture picture_;
    std::uint64_t published_ = 0;
    std::uint64_t taken_ = 0;
    std::atomic<bool> signalled_{false};

    FillResult result_;
    Failure failure_ = Failure::None;
    std::string failureText_;
};

} // namespace quill
