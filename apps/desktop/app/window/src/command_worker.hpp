// The one thread the window's commands run on, so the window keeps drawing
// while a long one (detection, the final check, an export) works: jobs run
// one at a time in the order given, and each job's completion runs on the
// window's thread (the default main context) when it is done.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zandrelo::window {

class CommandWorker {
 public:
  // `work` runs on the worker; the `done` it gives runs on the window's thread.
  using Job = std::function<std::function<void()>()>;

  CommandWorker();
  CommandWorker(const CommandWorker&) = delete;
  CommandWorker& operator=(const CommandWorker&) = delete;
  // Waits for the job that is running; jobs not started are dropped.
  ~CommandWorker();

  void post(Job work);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zandrelo::window
