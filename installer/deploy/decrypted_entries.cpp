#include "deploy/decrypted_entries.h"

#include <windows.h>
#include <minizip/unzip.h>

#include <algorithm>

#include "deploy/zip_decrypt.h"

namespace {

struct ZipClose {
  void operator()(void* zip) const { unzClose(zip); }
};

// The encryption header in front of an entry's data.
constexpr std::uint64_t kEncryptionHeader = 12;
constexpr size_t kNameBuffer = 260;

}  // namespace

DecryptedEntries::DecryptedEntries(std::string zip_file, std::string password, std::uint64_t entries)
    : zip_file_(std::move(zip_file)),
      password_(std::move(password)),
      entries_(entries),
      memory_(std::make_unique<char[]>(kBlocks * kBlockSize)),
      free_([this] {
        std::vector<char*> blocks;
        for (size_t i = 0; i < kBlocks; ++i) blocks.push_back(memory_.get() + i * kBlockSize);
        return blocks;
      }()),
      thread_([this] { Run(); }) {}

DecryptedEntries::~DecryptedEntries() {
  {
    std::lock_guard<SlimLock> lock(mutex_);
    stopping_ = true;
  }
  changed_.NotifyAll();
  thread_.Join();
}

void DecryptedEntries::Run() {
  try {
    ReadAll();
  } catch (...) {
    // No memory: the taker hears that nothing more comes.
    {
      std::lock_guard<SlimLock> lock(mutex_);
      broken_ = true;
    }
    changed_.NotifyAll();
  }
}

void DecryptedEntries::ReadAll() {
  std::unique_ptr<void, ZipClose> zip(unzOpen64(zip_file_.c_str()));
  // When the handle cannot get to an entry, that entry's name cannot be read, where one reader
  // walking the archive would fail too.
  bool placed = zip && unzGoToFirstFile(zip.get()) == UNZ_OK;
  for (std::uint64_t k = 0; k < entries_; ++k) {
    {
      std::unique_lock<SlimLock> lock(mutex_);
      changed_.Wait(lock, [&] { return stopping_ || k < begun_ + kEntriesAhead; });
      if (stopping_) return;
    }
    Item item{Item::kEntry};
    Entry& entry = item.entry;
    std::uint64_t length = 0;
    if (placed) {
      char name[kNameBuffer] = {};
      unz_file_info64 info;
      entry.named = unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK;
      if (entry.named) {
        entry.name = name;
        entry.method = static_cast<int>(info.compression_method);
        entry.crc = static_cast<std::uint32_t>(info.crc);
        entry.size = info.uncompressed_size;
        length = info.compressed_size;
        // Raw and without the password: the reader hands over the data as the archive holds it,
        // encryption header first; it is decrypted here.
        int method = 0, level = 0;
        entry.opened = unzOpenCurrentFile3(zip.get(), &method, &level, 1, nullptr) == UNZ_OK;
      }
    }
    const bool opened = entry.opened;
    Hand(std::move(item));
    if (opened) {
      const bool ok = ReadEntryData(zip.get(), length);
      unzCloseCurrentFile(zip.get());
      Hand({Item::kEnd, {}, nullptr, 0, ok});
    }
    if (placed && k + 1 < entries_) placed = unzGoToNextFile(zip.get()) == UNZ_OK;
  }
}

bool DecryptedEntries::ReadEntryData(void* zip, std::uint64_t length) {
  ZipKeys keys;
  ZipDecryptStart(&keys, password_.c_str());
  std::uint64_t header = kEncryptionHeader;  // decrypted and dropped
  while (length > 0) {
    char* block = TakeFreeBlock();
    if (!block) return false;  // stopping
    size_t used = 0;
    int n = 1;
    while (length > 0 && kBlockSize - used >= static_cast<size_t>(kReadChunk)) {
      const int want = static_cast<int>(std::min<std::uint64_t>(kReadChunk, length));
      n = unzReadCurrentFile(zip, block + used, static_cast<unsigned>(want));
      if (n <= 0) break;
      used += static_cast<size_t>(n);
      length -= static_cast<std::uint64_t>(n);
    }
    ZipDecrypt(&keys, reinterpret_cast<unsigned char*>(block), used);
    const size_t skip = static_cast<size_t>(std::min<std::uint64_t>(header, used));
    header -= skip;
    if (used > skip) {
      Hand({Item::kData, {}, block + skip, used - skip});
    } else {
      GiveBack(block);
    }
    if (n <= 0) return false;  // damaged, or the archive ends early
  }
  return true;
}

char* DecryptedEntries::TakeFreeBlock() {
  std::unique_lock<SlimLock> lock(mutex_);
  changed_.Wait(lock, [&] { return stopping_ || !free_.empty(); });
  if (stopping_) return nullptr;
  char* block = free_.back();
  free_.pop_back();
  return block;
}

void DecryptedEntries::Hand(Item item) {
  {
    std::lock_guard<SlimLock> lock(mutex_);
    items_.push_back(std::move(item));
  }
  changed_.NotifyAll();
}

void DecryptedEntries::GiveBack(const char* data) {
  // The data may begin inside its block (after an entry's encryption header).
  const size_t block = static_cast<size_t>(data - memory_.get()) / kBlockSize;
  {
    std::lock_guard<SlimLock> lock(mutex_);
    free_.push_back(memory_.get() + block * kBlockSize);
  }
  changed_.NotifyAll();
}

DecryptedEntries::Item DecryptedEntries::Take() {
  std::unique_lock<SlimLock> lock(mutex_);
  changed_.Wait(lock, [&] { return broken_ || !items_.empty(); });
  if (items_.empty()) return {Item::kEnd, {}, nullptr, 0, false};
  Item item = std::move(items_.front());
  items_.pop_front();
  return item;
}

DecryptedEntries::Entry DecryptedEntries::Begin() {
  ReadWhole();  // drops what the previous entry left
  Item item = Take();
  {
    std::lock_guard<SlimLock> lock(mutex_);
    ++begun_;
  }
  changed_.NotifyAll();
  if (item.kind != Item::kEntry) return {};  // the reader ended early
  current_done_ = !item.entry.opened;  // an entry that did not open has no data
  current_ok_ = false;
  return std::move(item.entry);
}

const char* DecryptedEntries::Next(size_t* size) {
  if (current_done_) return nullptr;
  const Item item = Take();
  if (item.kind == Item::kData) {
    *size = item.size;
    return item.block;
  }
  current_done_ = true;
  current_ok_ = item.kind == Item::kEnd && item.ok;
  return nullptr;
}

bool DecryptedEntries::ReadWhole() {
  size_t size = 0;
  while (const char* block = Next(&size)) GiveBack(block);
  return current_ok_;
}
