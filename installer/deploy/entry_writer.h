// The file side of an unpack, on a thread of its own: while it creates and writes one entry's
// file, the readers already inflate the next data. Work is done strictly in the order it was
// handed over; after the first failure nothing more is made or written. The blocks of data it
// writes belong to the caller and go back through `give_back` once written (or skipped).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "deploy/inside_files.h"
#include "deploy/slim_sync.h"
#include "deploy/small_thread.h"

class EntryWriter {
 public:
  // Starts the thread; throws std::system_error when the system refuses it.
  EntryWriter(const InsideFolder& folder, std::function<void(char*)> give_back);
  // Waits for what was handed over (Finish).
  ~EntryWriter();
  EntryWriter(const EntryWriter&) = delete;
  EntryWriter& operator=(const EntryWriter&) = delete;

  // Makes the folders of `relative` below the folder.
  void MakeFolders(std::wstring relative);
  // Makes the folders above the file `relative` and opens it for writing (InsideFolder rules).
  void BeginFile(std::wstring relative);
  // Writes the first `size` bytes of `block` to the file begun last, and gives the block back.
  void Write(char* block, size_t size);
  // Closes the file begun last; with `keep` false (its data failed) the file is removed.
  void EndFile(bool keep);

  // Whether a step failed so far (it may have failed since).
  bool Failed();
  // Waits until everything handed over is done; true when no step failed.
  bool Finish();

 private:
  struct Step {
    enum Kind { kFolders, kBegin, kWrite, kEnd } kind;
    std::wstring relative;
    char* block = nullptr;
    size_t size = 0;
    bool keep = true;
  };

  void Hand(Step step);
  void Run();
  bool Do(const Step& step);

  const InsideFolder& folder_;
  const std::function<void(char*)> give_back_;
  SlimLock mutex_;
  SlimCondition changed_;
  std::deque<Step> steps_;
  bool failed_ = false;
  bool closing_ = false;
  win::UniqueHandle file_;  // the writer thread's only
  SmallThread thread_;      // last: it starts at once
};
