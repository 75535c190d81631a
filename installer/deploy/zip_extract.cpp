#include "deploy/zip_extract.h"

#include <windows.h>
#include <minizip/unzip.h>

#include <build_settings.h>

#include <algorithm>
#include <memory>
#include <string>

#include "deploy/ansi_path.h"
#include "deploy/inside_files.h"
#include "deploy/decrypted_entries.h"
#include "deploy/entry_decoder.h"
#include "deploy/zip_entry_names.h"
#include "system/folder_handle.h"
#include "util/encoding.h"
#include "util/string_convert.h"

namespace {

constexpr int kReadChunk = 1024;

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
  char buffer[260] = {};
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

bool WriteAll(HANDLE file, const char* data, size_t size) {
  DWORD written = 0;
  return WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

// Decodes the entry begun last into `file` (dropped without one). True when every byte was
// written and the data was whole, of the entry's size and checksum.
bool DecodeEntry(DecryptedEntries& entries, const DecryptedEntries::Entry& entry, EntryDecoder& decoder, HANDLE file) {
  decoder.Begin(entry.method, entry.crc, entry.size,
                [file](const char* data, size_t size) { return !file || WriteAll(file, data, size); });
  size_t size = 0;
  bool ok = true;
  while (const char* block = entries.Next(&size)) {
    ok = ok && decoder.Put(block, size);
    entries.GiveBack(block);
  }
  return entries.ReadWhole() && ok && decoder.End();
}

// Unpacks the entry begun last, whose name (cut, in the ANSI code page) is `ansi`. A folder entry
// (its own name ends in a separator) only makes its folder; its data is checked and dropped. A
// file that cannot be written whole, or whose data fails (damaged, wrong password, checksum), is
// removed again: nothing damaged stays where it would be taken for good.
bool UnpackEntry(DecryptedEntries& entries, const DecryptedEntries::Entry& entry, EntryDecoder& decoder,
                 const InsideFolder& inside, std::string ansi, bool folder_entry) {
  std::replace(ansi.begin(), ansi.end(), '/', '\\');
  const std::wstring relative = WidePathFromAnsi(ansi);
  if (relative.empty()) return false;
  if (folder_entry) return inside.MakeFolders(relative) && DecodeEntry(entries, entry, decoder, nullptr);
  const size_t cut = relative.rfind(L'\\');
  if (cut != std::wstring::npos && !inside.MakeFolders(relative.substr(0, cut))) return false;
  win::UniqueHandle file = inside.OpenForWriting(relative);
  if (!file) return false;
  if (DecodeEntry(entries, entry, decoder, file.get())) return true;
  DeleteOnClose(file.get());
  return false;
}

bool Extract(const char* zip_file, const char* folder, const std::function<bool(int)>& on_entry) {
  UniqueZip zip(unzOpen64(zip_file));
  if (!zip) return false;
  unz_global_info64 global;
  if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) return false;
  const std::uint64_t entries = global.number_entry;
  const std::string prefix = FindProductPrefix(zip.get(), entries);
  zip.reset();  // pass 2 reads through a handle of its own, on the reader's thread

  const InsideFolder inside(WidePathFromAnsi(folder));
  EntryDecoder decoder;
  // Decrypted on the reader's thread ahead of this one, which inflates, checks and writes, entry
  // after entry in the archive's order.
  DecryptedEntries decrypted(zip_file, build_settings::kPackagePassword, entries);
  for (std::uint64_t k = 0; k < entries; ++k) {
    const int percent = static_cast<int>(100 * (k + 1) / entries);
    if (on_entry && !on_entry(percent)) return false;
    const DecryptedEntries::Entry entry = decrypted.Begin();
    if (!entry.named || !entry.opened) return false;

    const std::string cut = CutPrefix(entry.name, prefix);
    const std::string ansi = Utf8ToAnsi(cut);
    if (ansi.empty()) continue;  // the prefix folder's own entry
    // Decided from the entry's own UTF-8 name: in a double-byte code page the last byte of a
    // character can be 0x5C, the backslash, after conversion.
    const bool folder_entry = cut.back() == '/' || cut.back() == '\\';
    if (IsEscapingEntryName(ansi) || IsEscapingEntryName(WideToUtf8(WidePathFromAnsi(ansi)))) return false;
    if (!UnpackEntry(decrypted, entry, decoder, inside, ansi, folder_entry)) return false;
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
