#include "filler/gui/FillRunner.h"

#include <exception>
#include <new>

#include <QThread>

#include "platform/Platform.h"

namespace quill {

namespace {

// The placement search nests once per slot. A thread's default stack
// follows the system's limits; the worker asks for ample room of its own.
constexpr unsigned WorkerStackBytes = 64u << 20;

} // namespace

// On the worker: the platform's clock, and the count and the search's
// letters handed to the window's thread.
class FillRunner::Publisher : public ProgressServices {
public:
    explicit Publisher(FillRunner& runner) : runner_(runner) {}
    double Clock() override { return platform::Now(); }
    void ShowCount(std::int32_t count) override { runner_.publishCount(count); }
    void DispatchPending(FillState&) override { runner_.publishLetters(runner_.job_->Work()); }

private:
    FillRunner& runner_;
};

FillRunner::FillRunner(std::unique_ptr<FillJob> job, QObject* parent)
    : QObject(parent), job_(std::move(job)), publisher_(std::make_unique<Publisher>(*this))
{
}

FillRunner::~FillRunner()
{
    if (thread_) {
        job_->RequestStop(StopPressed);
        thread_->wait();
        delete thread_;
    }
}

ProgressServices& FillRunner::services() { return *publisher_; }

void FillRunner::start(ProgressServices* around)
{
    if (thread_)
        return;
    around_ = around;
    running_ = true;
    thread_ = QThread::create([this] { work(); });
    thread_->setStackSize(WorkerStackBytes);
    // The thread object lives here: its end arrives as a queued call.
    connect(thread_, &QThread::finished, this, [this] {
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
        running_ = false;
        emit finished();
    });
    thread_->start();
}

// Everything the search throws is caught here: nothing may escape a thread.
// The job has put its grid back as it stood by then.
void FillRunner::work() noexcept
{
    try {
        result_ = job_->Run(around_ ? around_ : publisher_.get());
    } catch (const std::bad_alloc&) {
        failure_ = Failure::OutOfMemory;
    } catch (const std::exception& e) {
        failure_ = Failure::Other;
        failureText_ = e.what();
    } catch (...) {
        failure_ = Failure::Other;
        failureText_ = "unknown error.";
    }
}

void FillRunner::publishCount(std::int32_t count)
{
    {
        const std::lock_guard lock(mutex_);
        picture_.Count = count;
        ++published_;
    }
    announce();
}

void FillRunner::publishLetters(const Grid& g)
{
    {
        const std::lock_guard lock(mutex_);
        picture_.Letters = g.Letters;
        picture_.HasLetters = true;
        ++published_;
    }
    announce();
}

// One signal waits at a time: a search that dispatches at every step
// does not flood the window's queue.
void FillRunner::announce()
{
    if (!signalled_.exchange(true))
        emit progressed();
}

bool FillRunner::takePicture(FillPicture& out)
{
    signalled_ = false;
    const std::lock_guard lock(mutex_);
    if (taken_ == published_)
        return false;
    taken_ = published_;
    out.Count = picture_.Count;
    out.HasLetters = picture_.HasLetters;
    if (picture_.HasLetters)
        out.Letters = picture_.Letters;
    return true;
}

} // namespace quill
