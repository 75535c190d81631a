// Reads the entries of a password-protected archive on several threads at once. Each entry is
// decrypted byte after byte, so one entry cannot be shared out; entries can. Each lane has a
// handle on the archive of its own and takes every lanes-th entry: it opens it, reads it through
// the zip reader (decrypting, inflating) and checks its checksum, into a few blocks of its own,
// ahead of the one who takes the data. The data is taken strictly entry after entry in the
// archive's order, so what the caller sees is what one reader walking the archive would see; only
// the waiting overlaps. A lane runs at most `lanes` entries ahead of the entry being taken and
// holds at most its own blocks of data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "deploy/slim_sync.h"
#include "deploy/small_thread.h"

class ParallelEntryReader {
 public:
  static constexpr size_t kBlockSize = 128 * 1024;
  static constexpr size_t kBlocksPerLane = 2;
  // The zip reader is asked for this much at a time.
  static constexpr size_t kReadChunk = 1024;

  // The number of lanes for this machine: one core is left for the writer.
  static unsigned LanesForThisMachine();

  // Starts `lanes` lanes on the `entries` entries of `zip_file`, each entry opened with `password`.
  // Throws std::system_error when a thread cannot be started.
  ParallelEntryReader(std::string zip_file, std::string password, std::uint64_t entries, unsigned lanes);
  // Stops the lanes and waits for them. Every block handed out must have been given back.
  ~ParallelEntryReader();
  ParallelEntryReader(const ParallelEntryReader&) = delete;
  ParallelEntryReader& operator=(const ParallelEntryReader&) = delete;

  // Goes to entry `k`; entries are begun in order 0, 1, 2, ... and what the previous one had left
  // is dropped. True when the entry could be opened.
  bool Begin(std::uint64_t k);
  // The next block of the entry begun last, holding `size` bytes; null at the entry's end. The
  // block goes back with GiveBack (from any thread).
  char* Next(size_t* size);
  // Drops what the entry begun last has left; true when all of its data was read without error
  // and its checksum matched.
  bool EndedWell();
  void GiveBack(char* block);

 private:
  // What a lane hands over, in its order: an entry's opening, its data blocks, its end.
  struct Item {
    enum Kind { kOpened, kData, kEnd } kind;
    bool ok = true;
    char* block = nullptr;
    size_t size = 0;
  };
  struct Lane {
    std::unique_ptr<char[]> memory;
    std::vector<char*> free;
    std::deque<Item> items;
    std::unique_ptr<SmallThread> thread;
    bool broken = false;  // the lane ended early on an exception
  };

  void Stop();
  void Run(unsigned lane);
  void RunLane(unsigned lane);
  void ReadLaneEntry(void* zip, Lane& lane);
  // Under the lock: waits for the front item of the current entry's lane; false when stopping.
  Item TakeItem(std::unique_lock<SlimLock>& lock);
  void Hand(Lane& lane, Item item);
  char* TakeFreeBlock(Lane& lane);

  const std::string zip_file_;
  const std::string password_;
  const std::uint64_t entries_;
  SlimLock mutex_;
  SlimCondition changed_;
  std::vector<Lane> lanes_;
  std::int64_t current_ = -1;  // the entry begun last
  bool current_done_ = true;   // its end was taken
  bool current_ok_ = false;
  bool stopping_ = false;
};
