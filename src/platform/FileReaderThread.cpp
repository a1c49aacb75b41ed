/*
 * Reads JSON files on one worker thread. Read queues a task and returns its future; Run takes
 * tasks from the front, so files are read in the order asked for. The destructor blocks until the
 * queued reads are done.
 */
#include "platform/FileReaderThread.h"

#include "platform/SceneLoader.h"

namespace mf {

FileReaderThread::FileReaderThread() : thread_([this] { Run(); }) {}

FileReaderThread::~FileReaderThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the change cannot fall between the worker's check and its sleep;
        // the wake-up would then be missed and join would hang.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::future<FileReaderThread::Result> FileReaderThread::Read(std::filesystem::path file) {
    std::packaged_task<Result()> job([file = std::move(file)] {
        Result result;
        result.second = SceneLoader::ReadJson(file, result.first);
        return result;
    });
    std::future<Result> done = job.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return done;
}

void FileReaderThread::Run() {
    for (;;) {
        std::packaged_task<Result()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Jobs asked for are finished even when stopping: their futures are waited on.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so Read can queue more files meanwhile. An exception from
        // the job ends up in its future and does not end the thread.
        job();
    }
}

}  // namespace mf
