// The entries of a password-protected archive, read and decrypted on a thread of its own ahead of
// the one who takes them, in the archive's order. Decrypting is byte after byte and is most of an
// unpack's work; inflating, checking and writing the files is left to the taker, so the two
// overlap. The reader holds at most kBlocks blocks of data ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "deploy/slim_sync.h"
#include "deploy/small_thread.h"

class DecryptedEntries {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;
  static constexpr size_t kBlocks = 4;
  // The zip reader is asked for this much at a time.
  static constexpr int kReadChunk = 1024;

  // What an entry's header says, and whether it could be read and opened.
  struct Entry {
    bool named = false;   // its name and information could be read
    bool opened = false;  // it could be opened
    std::string name;     // as the archive holds it (UTF-8); 259 bytes at most
    int method = 0;       // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint64_t size = 0;  // uncompressed
  };

  // Starts reading the `entries` entries of `zip_file` with `password`. Throws std::system_error
  // when the thread cannot be started.
  DecryptedEntries(std::string zip_file, std::string password, std::uint64_t entries);
  // Stops the reader and waits for it. Every block handed out must have been given back.
  ~DecryptedEntries();
  DecryptedEntries(const DecryptedEntries&) = delete;
  DecryptedEntries& operator=(const DecryptedEntries&) = delete;

  // The next entry in the archive's order (what the previous one had left is dropped).
  Entry Begin();
  // The next `size` decrypted bytes of the entry begun last, its data as stored or compressed, in
  // one of the reader's blocks; null at its end. The data goes back with GiveBack.
  const char* Next(size_t* size);
  // Drops what the entry begun last has left; true when all of its data could be read.
  bool ReadWhole();
  void GiveBack(const char* data);

 private:
  struct Item {
    enum Kind { kEntry, kData, kEnd } kind;
    Entry entry;
    char* block = nullptr;
    size_t size = 0;
    bool ok = true;
  };

  void Run();
  void ReadAll();
  bool ReadEntryData(void* zip, std::uint64_t length);
  char* TakeFreeBlock();
  void Hand(Item item);
  Item Take();

  const std::string zip_file_;
  const std::string password_;
  const std::uint64_t entries_;
  std::unique_ptr<char[]> memory_;
  SlimLock mutex_;
  SlimCondition changed_;
  std::vector<char*> free_;
  std::deque<Item> items_;
  // The reader starts an entry at most kEntriesAhead entries ahead of the one begun last.
  static constexpr std::uint64_t kEntriesAhead = 8;
  std::uint64_t begun_ = 0;  // entries begun by the taker
  bool broken_ = false;      // the reader ended early on an exception
  bool stopping_ = false;
  bool current_done_ = true;
  bool current_ok_ = false;
  SmallThread thread_;  // last: it starts at once
};
