/*
 * Lanes put items into their own queues and one taker empties them, all under mutex_. Entry k
 * belongs to lane k % lanes: with 3 lanes, lane 1 reads entries 1, 4, 7. An entry that opens gives
 * kOpened, its data, then kEnd; Begin takes the first and Next the rest. Items carry no entry
 * number, so the taker must follow the archive's order. Blocks go from a lane's free list to the
 * taker and return through GiveBack, which can wake a lane waiting for one.
 */
#include "deploy/parallel_entry_reader.h"

#include <windows.h>
#include <minizip/unzip.h>

#include <algorithm>

namespace {

struct ZipClose {
  void operator()(void* zip) const { unzClose(zip); }
};

}  // namespace

unsigned ParallelEntryReader::LanesForThisMachine() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  constexpr unsigned kMostLanes = 3;
  // One processor gives 1 lane, two give 1, four give 3, sixteen still 3.
  return std::clamp<unsigned>(info.dwNumberOfProcessors > 1 ? info.dwNumberOfProcessors - 1 : 1, 1, kMostLanes);
}

ParallelEntryReader::ParallelEntryReader(std::string zip_file, std::string password, std::uint64_t entries,
                                         unsigned lanes)
    : zip_file_(std::move(zip_file)), password_(std::move(password)), entries_(entries), lanes_(std::max(lanes, 1u)) {
  for (Lane& lane : lanes_) {
    lane.memory = std::make_unique<char[]>(kBlocksPerLane * kBlockSize);
    for (size_t i = 0; i < kBlocksPerLane; ++i) lane.free.push_back(lane.memory.get() + i * kBlockSize);
  }
  try {
    // Threads start only once every lane has its blocks, because Run begins at once.
    for (unsigned i = 0; i < lanes_.size(); ++i) lanes_[i].thread = std::make_unique<SmallThread>([this, i] { Run(i); });
  } catch (...) {
    // The destructor does not run when the constructor throws, so the started threads are joined
    // here.
    Stop();  // the lanes already started
    throw;
  }
}

ParallelEntryReader::~ParallelEntryReader() { Stop(); }

// The flag is set under the lock so that no waiter misses it; joining happens outside, as the
// lanes need the lock to leave.
void ParallelEntryReader::Stop() {
  {
    std::lock_guard<SlimLock> lock(mutex_);
    stopping_ = true;
  }
  changed_.NotifyAll();
  for (Lane& lane : lanes_) {
    if (lane.thread) lane.thread->Join();
  }
}

void ParallelEntryReader::Run(unsigned index) {
  try {
    RunLane(index);
  } catch (...) {
    // No memory: what the lane has not handed over fails, and the one waiting for it hears so.
    {
      std::lock_guard<SlimLock> lock(mutex_);
      lanes_[index].broken = true;
    }
    changed_.NotifyAll();
  }
}

void ParallelEntryReader::RunLane(unsigned index) {
  Lane& lane = lanes_[index];
  const unsigned count = static_cast<unsigned>(lanes_.size());
  std::unique_ptr<void, ZipClose> zip(unzOpen64(zip_file_.c_str()));
  // The lane's handle stands on its next entry; when it cannot get there, that entry and every
  // later one of the lane fail to open (the one taking the entries finds the archive broken there
  // too, walking it by names).
  bool placed = zip && unzGoToFirstFile(zip.get()) == UNZ_OK;
  for (unsigned i = 0; i < index && placed; ++i) placed = unzGoToNextFile(zip.get()) == UNZ_OK;
  for (std::uint64_t k = index; k < entries_; k += count) {
    {
      std::unique_lock<SlimLock> lock(mutex_);
      // current_ starts at -1, so with 3 lanes entries 0 to 2 are read before the first Begin;
      // entry 3 waits for Begin(0).
      changed_.Wait(lock, [&] { return stopping_ || static_cast<std::int64_t>(k) <= current_ + count; });
      if (stopping_) return;
    }
    if (placed) {
      ReadLaneEntry(zip.get(), lane);
    } else {
      Hand(lane, {Item::kOpened, false});
    }
    // Steps to the lane's next entry without passing the last: with 5 entries and 3 lanes, lane 2
    // stops at entry 4 and its loop ends.
    for (unsigned i = 0; i < count && placed && k + i + 1 < entries_; ++i) placed = unzGoToNextFile(zip.get()) == UNZ_OK;
  }
}

void ParallelEntryReader::ReadLaneEntry(void* zip, Lane& lane) {
  if (unzOpenCurrentFilePassword(zip, password_.c_str()) != UNZ_OK) {
    Hand(lane, {Item::kOpened, false});
    return;
  }
  Hand(lane, {Item::kOpened, true});
  for (;;) {
    char* block = TakeFreeBlock(lane);
    if (!block) break;  // stopping
    size_t used = 0;
    int n = 0;
    while (kBlockSize - used >= kReadChunk) {
      n = unzReadCurrentFile(zip, block + used, kReadChunk);
      if (n <= 0) break;
      used += static_cast<size_t>(n);
    }
    // Bytes read before an error or the end are still handed over, ahead of kEnd.
    if (used > 0) {
      Hand(lane, {Item::kData, true, block, used});
    } else {
      GiveBack(block);
    }
    if (n < 0) {
      Hand(lane, {Item::kEnd, false});
      break;
    }
    if (n == 0) {
      // The close tells a checksum that does not match the data read.
      Hand(lane, {Item::kEnd, unzCloseCurrentFile(zip) == UNZ_OK});
      return;
    }
  }
  unzCloseCurrentFile(zip);
}

// With both blocks handed out the lane waits here, which bounds its memory. Null means stopping.
char* ParallelEntryReader::TakeFreeBlock(Lane& lane) {
  std::unique_lock<SlimLock> lock(mutex_);
  changed_.Wait(lock, [&] { return stopping_ || !lane.free.empty(); });
  if (stopping_) return nullptr;
  char* block = lane.free.back();
  lane.free.pop_back();
  return block;
}

void ParallelEntryReader::Hand(Lane& lane, Item item) {
  {
    std::lock_guard<SlimLock> lock(mutex_);
    lane.items.push_back(item);
  }
  changed_.NotifyAll();
}

void ParallelEntryReader::GiveBack(char* block) {
  {
    std::lock_guard<SlimLock> lock(mutex_);
    for (Lane& lane : lanes_) {
      // The address range tells which lane owns the block, so the caller need not know.
      if (block >= lane.memory.get() && block < lane.memory.get() + kBlocksPerLane * kBlockSize) {
        lane.free.push_back(block);
        break;
      }
    }
  }
  changed_.NotifyAll();
}

ParallelEntryReader::Item ParallelEntryReader::TakeItem(std::unique_lock<SlimLock>& lock) {
  Lane& lane = lanes_[static_cast<std::uint64_t>(current_) % lanes_.size()];
  changed_.Wait(lock, [&] { return stopping_ || lane.broken || !lane.items.empty(); });
  // Items queued before a lane broke are still delivered; after them this failed item serves Begin
  // and Next alike.
  if (stopping_ || lane.items.empty()) return {Item::kEnd, false};
  const Item item = lane.items.front();
  lane.items.pop_front();
  return item;
}

bool ParallelEntryReader::Begin(std::uint64_t k) {
  // Leftover items would otherwise be taken for the opening of this lane's next entry.
  EndedWell();  // drops what the previous entry left
  std::unique_lock<SlimLock> lock(mutex_);
  current_ = static_cast<std::int64_t>(k);
  changed_.NotifyAll();  // the lanes may run further ahead
  const Item opened = TakeItem(lock);
  // No kEnd follows a failed opening, so Next must not wait for one.
  current_done_ = !opened.ok;  // an entry that did not open has nothing more
  current_ok_ = false;
  return opened.ok;
}

char* ParallelEntryReader::Next(size_t* size) {
  std::unique_lock<SlimLock> lock(mutex_);
  if (current_done_) return nullptr;
  const Item item = TakeItem(lock);
  if (item.kind == Item::kData) {
    *size = item.size;
    return item.block;
  }
  current_done_ = true;
  current_ok_ = item.ok;
  return nullptr;
}

// Must be called without the lock, which Next and GiveBack take themselves. Calling it again gives
// the same answer.
bool ParallelEntryReader::EndedWell() {
  size_t size = 0;
  while (char* block = Next(&size)) GiveBack(block);
  std::lock_guard<SlimLock> lock(mutex_);
  return current_ok_;
}
