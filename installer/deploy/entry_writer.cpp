/*
 * Carries out an unpack's file work on one thread, in the order the steps were queued. The
 * caller's methods only append a step under the mutex and wake the thread, so a failure shows
 * later, through Failed or Finish. One file is open at a time, so its steps must come as begin,
 * writes, end. After the first failure the remaining steps are taken off the queue without being
 * done.
 */
#include "deploy/entry_writer.h"

EntryWriter::EntryWriter(const InsideFolder& folder, std::function<void(char*)> give_back)
    : folder_(folder), give_back_(std::move(give_back)), thread_([this] { Run(); }) {}

EntryWriter::~EntryWriter() { Finish(); }

void EntryWriter::MakeFolders(std::wstring relative) { Hand({Step::kFolders, std::move(relative)}); }

void EntryWriter::BeginFile(std::wstring relative) { Hand({Step::kBegin, std::move(relative)}); }

void EntryWriter::Write(char* block, size_t size) { Hand({Step::kWrite, {}, block, size}); }

void EntryWriter::EndFile(bool keep) { Hand({Step::kEnd, {}, nullptr, 0, keep}); }

void EntryWriter::Hand(Step step) {
  {
    std::lock_guard<SlimLock> lock(mutex_);
    steps_.push_back(std::move(step));
  }
  changed_.NotifyAll();
}

bool EntryWriter::Failed() {
  std::lock_guard<SlimLock> lock(mutex_);
  return failed_;
}

// Closing drops nothing: the thread leaves its loop only once the queue is empty. After the join
// no other thread writes the result, so it is read without the lock.
bool EntryWriter::Finish() {
  {
    std::unique_lock<SlimLock> lock(mutex_);
    closing_ = true;
  }
  changed_.NotifyAll();
  thread_.Join();
  return !failed_;
}

void EntryWriter::Run() {
  for (;;) {
    Step step;
    bool skip;
    {
      std::unique_lock<SlimLock> lock(mutex_);
      changed_.Wait(lock, [this] { return closing_ || !steps_.empty(); });
      if (steps_.empty()) break;  // closing, and everything is done
      step = std::move(steps_.front());
      steps_.pop_front();
      skip = failed_;
    }
    const bool ok = skip || Do(step);
    // Skipped and failed writes return their block too, or its lender would never get it back.
    if (step.block) give_back_(step.block);
    if (!ok) {
      std::lock_guard<SlimLock> lock(mutex_);
      failed_ = true;
    }
  }
  if (file_) {  // handed over without its end: the unpack stopped inside it
    DeleteOnClose(file_.get());
    file_.reset();
  }
}

bool EntryWriter::Do(const Step& step) {
  switch (step.kind) {
    case Step::kFolders:
      return folder_.MakeFolders(step.relative);
    case Step::kBegin: {
      const size_t cut = step.relative.rfind(L'\\');
      // For "a\b\c.txt" the folders "a\b" are made first; a name without a backslash needs none.
      if (cut != std::wstring::npos && !folder_.MakeFolders(step.relative.substr(0, cut))) return false;
      file_ = folder_.OpenForWriting(step.relative);
      return static_cast<bool>(file_);
    }
    case Step::kWrite: {
      DWORD written = 0;
      if (WriteFile(file_.get(), step.block, static_cast<DWORD>(step.size), &written, nullptr) && written == step.size) {
        return true;
      }
      DeleteOnClose(file_.get());  // a file that could not be written whole is not left
      file_.reset();
      return false;
    }
    case Step::kEnd:
      // The mark needs the open handle, so it precedes the reset. An unwanted file also counts as
      // a failure, which makes the thread skip all later steps.
      if (!step.keep) DeleteOnClose(file_.get());
      file_.reset();
      return step.keep;
  }
  return false;
}
