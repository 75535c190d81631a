// The file side of an unpack, on a thread of its own: while it creates and writes one entry's
// file, the reader already inflates the next data. Work is done strictly in the order it was
// handed over; after the first failure nothing more is made or written.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "deploy/inside_files.h"

class EntryWriter {
 public:
  // Blocks of data in flight: a small pool of kBlockSize bytes each, kBlocks of them.
  static constexpr size_t kBlockSize = 128 * 1024;
  static constexpr size_t kBlocks = 3;

  // Starts the thread; throws std::system_error when the system refuses it.
  explicit EntryWriter(const InsideFolder& folder);
  // Waits for what was handed over (Finish).
  ~EntryWriter();
  EntryWriter(const EntryWriter&) = delete;
  EntryWriter& operator=(const EntryWriter&) = delete;

  // Makes the folders of `relative` below the folder.
  void MakeFolders(std::wstring relative);
  // Makes the folders above the file `relative` and opens it for writing (InsideFolder rules).
  void BeginFile(std::wstring relative);
  // A free block to fill; waits while every block is in flight.
  char* TakeBlock();
  // Writes the first `size` bytes of `block` (from TakeBlock) to the file begun last, and gives
  // the block back.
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
  static DWORD WINAPI ThreadMain(void* self);
  void Run();
  bool Do(const Step& step);

  const InsideFolder& folder_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Step> steps_;
  std::vector<char*> free_;
  bool failed_ = false;
  bool closing_ = false;
  bool busy_ = false;
  win::UniqueHandle file_;  // the writer thread's only
  // A thread with a small stack of its own (the default would add megabytes to the program's
  // memory while it unpacks).
  win::UniqueHandle thread_;
};
