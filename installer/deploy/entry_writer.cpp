#include "deploy/entry_writer.h"

#include <system_error>

EntryWriter::EntryWriter(const InsideFolder& folder) : folder_(folder) {
  for (size_t i = 0; i < kBlocks; ++i) {
    blocks_.push_back(std::make_unique<char[]>(kBlockSize));
    free_.push_back(blocks_.back().get());
  }
  constexpr SIZE_T kStack = 64 * 1024;
  thread_.reset(CreateThread(nullptr, kStack, &EntryWriter::ThreadMain, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  if (!thread_) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "writer thread");
}

DWORD WINAPI EntryWriter::ThreadMain(void* self) {
  static_cast<EntryWriter*>(self)->Run();
  return 0;
}

EntryWriter::~EntryWriter() { Finish(); }

void EntryWriter::MakeFolders(std::wstring relative) { Hand({Step::kFolders, std::move(relative)}); }

void EntryWriter::BeginFile(std::wstring relative) { Hand({Step::kBegin, std::move(relative)}); }

void EntryWriter::Write(char* block, size_t size) { Hand({Step::kWrite, {}, block, size}); }

void EntryWriter::EndFile(bool keep) { Hand({Step::kEnd, {}, nullptr, 0, keep}); }

char* EntryWriter::TakeBlock() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !free_.empty(); });
  char* block = free_.back();
  free_.pop_back();
  return block;
}

void EntryWriter::Hand(Step step) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    steps_.push_back(std::move(step));
  }
  changed_.notify_all();
}

bool EntryWriter::Failed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return failed_;
}

bool EntryWriter::Finish() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (thread_) {
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
  }
  return !failed_;
}

void EntryWriter::Run() {
  for (;;) {
    Step step;
    bool skip;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return closing_ || !steps_.empty(); });
      if (steps_.empty()) break;  // closing, and everything is done
      step = std::move(steps_.front());
      steps_.pop_front();
      skip = failed_;
    }
    const bool ok = skip || Do(step);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!ok) failed_ = true;
      if (step.block) free_.push_back(step.block);
    }
    changed_.notify_all();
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
      if (!step.keep) DeleteOnClose(file_.get());
      file_.reset();
      return step.keep;
  }
  return false;
}
