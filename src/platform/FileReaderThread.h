#pragma once
// One thread, for the life of the scene manager, that reads and parses the scene files loaded in
// the background. A thread per load would leave a malloc arena behind for each one, so memory
// grew with every scene switch; this one is started once and its arena is reused.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/Reflection.h"

namespace mf {

class FileReaderThread {
public:
    using Result = std::pair<Json, std::string>;  // the document, or what went wrong ("" when read)

    FileReaderThread();
    ~FileReaderThread();
    FileReaderThread(const FileReaderThread&) = delete;
    FileReaderThread& operator=(const FileReaderThread&) = delete;

    // Reads and parses the file on the thread, after the files asked for before it.
    std::future<Result> Read(std::filesystem::path file);

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Result()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace mf
