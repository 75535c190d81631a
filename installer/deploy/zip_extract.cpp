#include "deploy/zip_extract.h"

#include <minizip/unzip.h>

#include <build_settings.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "deploy/zip_entry_names.h"
#include "util/encoding.h"
#include "util/file_utils.h"

namespace {

constexpr int kReadChunk = 1024;
// Unpacked data is gathered into blocks of this size before it is written: the file stream hands
// every write of 1 KiB or more straight to the system, and one write call per 1 KiB chunk costs
// most of the unpack's time under Wine.
constexpr size_t kWriteBlock = 256 * 1024;
constexpr size_t kNameBuffer = 260;

struct ZipClose {
  void operator()(void* zip) const { unzClose(zip); }
};
using UniqueZip = std::unique_ptr<void, ZipClose>;

// An entry opened for reading; closed on every way out.
class OpenEntry {
 public:
  explicit OpenEntry(unzFile zip) : zip_(zip) {}
  ~OpenEntry() {
    if (open_) unzCloseCurrentFile(zip_);
  }
  OpenEntry(const OpenEntry&) = delete;
  OpenEntry& operator=(const OpenEntry&) = delete;

  bool Open(const char* password) {
    open_ = (password ? unzOpenCurrentFilePassword(zip_, password) : unzOpenCurrentFile(zip_)) == UNZ_OK;
    return open_;
  }
  // The close's result: UNZ_CRCERROR when the data read does not match the entry's checksum.
  int Close() {
    open_ = false;
    return unzCloseCurrentFile(zip_);
  }

 private:
  unzFile zip_;
  bool open_ = false;
};

bool CurrentEntryName(unzFile zip, std::string* name) {
  char buffer[kNameBuffer] = {};
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip, &info, buffer, sizeof buffer - 1, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  *name = buffer;
  return true;
}

// Pass 1: the folder part of the first entry that is the program, or "".
std::string FindProductPrefix(unzFile zip, std::uint64_t entries) {
  if (unzGoToFirstFile(zip) != UNZ_OK) return {};
  for (std::uint64_t i = 0; i < entries; ++i) {
    std::string name;
    if (!CurrentEntryName(zip, &name)) break;
    if (auto prefix = ProductPrefixOf(name)) return *prefix;
    unzGoToNextFile(zip);
  }
  return {};
}

// Writes the current, opened entry to `path` (or only reads it through for a folder entry, whose
// folder already exists). The data is read in chunks of at most kReadChunk bytes straight into
// `block` (kWriteBlock bytes), which goes to the file whenever it cannot take another chunk.
// False on damaged data, a wrong password or a failed write.
bool CopyEntry(unzFile zip, const std::string& path, char* block) {
  const bool folder_entry = path.back() == '\\';
  std::ofstream file;
  if (!folder_entry) {
    file.open(path, std::ios::binary | std::ios::trunc);  // narrow name: the ANSI code page
    if (!file) return false;
  }
  size_t used = 0;
  const auto flush = [&] {
    const bool written = folder_entry || used == 0 || file.write(block, static_cast<std::streamsize>(used));
    used = 0;
    return written;
  };
  for (;;) {
    if (kWriteBlock - used < kReadChunk && !flush()) return false;
    const int n = unzReadCurrentFile(zip, block + used, kReadChunk);
    if (n < 0) return false;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  if (!flush()) return false;
  if (!folder_entry) {
    file.close();
    if (!file) return false;
  }
  return true;
}

bool Extract(const char* zip_file, const char* folder, const std::function<bool(int)>& on_entry) {
  UniqueZip zip(unzOpen64(zip_file));
  if (!zip) return false;
  unzFile z = zip.get();
  unz_global_info64 global;
  if (unzGetGlobalInfo64(z, &global) != UNZ_OK) return false;
  const std::uint64_t entries = global.number_entry;

  const std::string prefix = FindProductPrefix(z, entries);
  const auto block = std::make_unique<char[]>(kWriteBlock);
  unzGoToFirstFile(z);
  for (std::uint64_t k = 0; k < entries; ++k) {
    const int percent = static_cast<int>(100 * (k + 1) / entries);
    if (on_entry && !on_entry(percent)) return false;
    std::string name;
    if (!CurrentEntryName(z, &name)) return false;
    OpenEntry entry(z);
    if (!entry.Open(build_settings::kPackagePassword)) return false;

    const std::string ansi = Utf8ToAnsi(CutPrefix(name, prefix));
    if (!ansi.empty()) {
      if (IsEscapingEntryName(ansi)) return false;
      std::string path = std::string(folder) + "\\" + ansi;
      std::replace(path.begin(), path.end(), '/', '\\');
      if (!EnsureDirectory(path.c_str())) return false;
      if (!CopyEntry(z, path, block.get())) return false;
    }
    if (entry.Close() != UNZ_OK) return false;
    unzGoToNextFile(z);
  }
  return true;
}

}  // namespace

bool ExtractZipToFolder(const char* zip_file, const char* folder, const std::function<bool(int)>& on_entry) {
  if (!zip_file || !folder) return false;
  try {
    return Extract(zip_file, folder, on_entry);
  } catch (...) {
    return false;  // a file-system error while making a folder, or no memory
  }
}

bool ReadCurrentZipEntry(void* zip, const char* password, std::vector<std::uint8_t>& out) {
  std::string name;
  if (!CurrentEntryName(zip, &name)) return false;
  OpenEntry entry(zip);
  if (!entry.Open(password)) return false;
  auto buffer = std::make_unique<char[]>(kReadChunk);
  for (;;) {
    const int n = unzReadCurrentFile(zip, buffer.get(), kReadChunk);
    if (n < 0) return false;
    if (n == 0) return true;
    out.insert(out.end(), buffer.get(), buffer.get() + n);
  }
}

bool ReadZipEntryByName(const char* zip_file, const char* entry_name, std::vector<std::uint8_t>& out,
                        const char* password) {
  if (!zip_file || !entry_name) return false;
  UniqueZip zip(unzOpen64(zip_file));
  if (!zip) return false;
  constexpr int kIgnoreCase = 2;
  if (unzLocateFile(zip.get(), entry_name, kIgnoreCase) != UNZ_OK) return false;
  return ReadCurrentZipEntry(zip.get(), password, out);
}

bool CountZipEntries(const char* zip_file, int& count) {
  if (!zip_file) return false;
  UniqueZip zip(unzOpen64(zip_file));
  if (!zip) return false;
  unz_global_info64 global;
  if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) return false;
  count = static_cast<int>(global.number_entry & 0xFFFFFFFFu);
  return true;
}
