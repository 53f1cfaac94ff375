#include "command_worker.hpp"

#include <glib.h>

#include <memory>
#include <utility>

namespace zandrelo::window {

namespace {

gboolean run_done(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void free_done(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

CommandWorker::CommandWorker() : thread_([this] { run(); }) {}

CommandWorker::~CommandWorker() {
  std::deque<Job> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_one();
  thread_.join();
  // `dropped` goes here, on the window's thread, with whatever its jobs hold.
}

void CommandWorker::post(Job work) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void CommandWorker::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    auto done = std::make_unique<std::function<void()>>(job());
    job = nullptr;  // what the job held goes with its completion, not here
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_done, done.release(), free_done);
  }
}

}  // namespace zandrelo::window
