#include "deploy/zip_extract.h"

#include <windows.h>
#include <minizip/unzip.h>

#include <build_settings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "deploy/ansi_path.h"
#include "deploy/entry_writer.h"
#include "deploy/inside_files.h"
#include "deploy/parallel_entry_reader.h"
#include "deploy/zip_entry_names.h"
#include "util/encoding.h"
#include "util/string_convert.h"

namespace {

constexpr int kReadChunk = 1024;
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

// Unpacks the entry begun last in `reader`, whose name (cut, in the ANSI code page) is `ansi`. A
// folder entry (its own name ends in a separator) only makes its folder; its data is read and
// dropped. A file whose data fails (damaged, wrong password, checksum) is removed again: nothing
// damaged stays where it would be taken for good. The file side runs on the writer's thread; its
// failures show in the writer.
bool UnpackEntry(ParallelEntryReader& reader, EntryWriter& writer, std::string ansi, bool folder_entry) {
  std::replace(ansi.begin(), ansi.end(), '/', '\\');
  std::wstring relative = WidePathFromAnsi(ansi);
  if (relative.empty()) return false;
  if (folder_entry) {
    writer.MakeFolders(std::move(relative));
    return reader.EndedWell();
  }
  writer.BeginFile(std::move(relative));
  size_t size = 0;
  while (char* block = reader.Next(&size)) writer.Write(block, size);
  const bool ok = reader.EndedWell();
  writer.EndFile(ok);
  return ok;
}

bool Extract(const char* zip_file, const char* folder, const std::function<bool(int)>& on_entry) {
  UniqueZip zip(unzOpen64(zip_file));
  if (!zip) return false;
  unzFile z = zip.get();
  unz_global_info64 global;
  if (unzGetGlobalInfo64(z, &global) != UNZ_OK) return false;
  const std::uint64_t entries = global.number_entry;

  const std::string prefix = FindProductPrefix(z, entries);
  const InsideFolder inside(WidePathFromAnsi(folder));
  // The entries are read ahead on lanes of their own; this thread walks the archive by names,
  // decides and hands each entry's data to the writer, in order. The writer goes first: it gives
  // the reader's blocks back as it writes them.
  ParallelEntryReader reader(zip_file, build_settings::kPackagePassword, entries,
                             ParallelEntryReader::LanesForThisMachine());
  EntryWriter writer(inside, [&reader](char* block) { reader.GiveBack(block); });
  unzGoToFirstFile(z);
  for (std::uint64_t k = 0; k < entries; ++k) {
    const int percent = static_cast<int>(100 * (k + 1) / entries);
    if (on_entry && !on_entry(percent)) return false;
    std::string name;
    if (writer.Failed() || !CurrentEntryName(z, &name)) return false;
    if (!reader.Begin(k)) return false;

    const std::string cut = CutPrefix(name, prefix);
    const std::string ansi = Utf8ToAnsi(cut);
    if (!ansi.empty()) {
      // Decided from the entry's own UTF-8 name: in a double-byte code page the last byte of a
      // character can be 0x5C, the backslash, after conversion.
      const bool folder_entry = cut.back() == '/' || cut.back() == '\\';
      if (IsEscapingEntryName(ansi) || IsEscapingEntryName(WideToUtf8(WidePathFromAnsi(ansi)))) return false;
      if (!UnpackEntry(reader, writer, ansi, folder_entry)) return false;
    }
    unzGoToNextFile(z);
  }
  return writer.Finish();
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
    if (n == 0) return entry.Close() == UNZ_OK;  // a wrong password or damaged data: the checksum fails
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
