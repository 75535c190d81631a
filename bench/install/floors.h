// What the system itself costs for the install and uninstall roads under Wine: the same work done
// the barest way, no progress, no checks. The bench sets the workers' times against these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The same download through the same TLS settings and receive buffer as the program's requests,
// written straight to `file` as it arrives. Bytes written, or -1 when the transfer failed or did not answer 200.
std::int64_t DownloadToFile(const std::string& url, const std::wstring& file);

// The unpack's own work without files: every entry of the package `zip_file` (a narrow ANSI path)
// read, decrypted with the build's package password and inflated into memory. Bytes inflated, or
// -1 when an entry cannot be read.
std::int64_t InflateInMemory(const char* zip_file);

// Decrypting alone, the package format's byte-after-byte work: every entry of `zip_file` read raw
// and decrypted in memory the way the unpack decrypts, nothing inflated. Bytes decrypted, or -1.
std::int64_t DecryptInMemory(const char* zip_file);

// The files of the tree `source`, read into memory first.
class TreeInMemory {
 public:
  explicit TreeInMemory(const std::wstring& source);
  bool ok() const { return ok_; }
  // Creates the same folders and files in `target` from memory: one CreateFileW, one WriteFile per
  // file and CloseHandle. The number of files written; -1 at the first failure.
  int WriteTo(const std::wstring& target) const;
  std::int64_t bytes() const { return bytes_; }

 private:
  struct Item {
    std::wstring relative;  // "" for the top folder
    bool folder = false;
    std::string data;
  };
  bool Load(const std::wstring& source, const std::wstring& relative);

  std::vector<Item> items_;  // every folder before what it holds
  std::int64_t bytes_ = 0;
  bool ok_ = false;
};

// Deletes the tree `folder` with DeleteFileW and RemoveDirectoryW only (a link removed as a link).
// The number of entries removed.
int BareDelete(const std::wstring& folder);

// The barest deletion that never reaches through a link under Wine, where opening a Unix link to a
// file opens its target and deleting it deletes the target: each file opened, its real path asked
// and compared with where it is listed, marked for deletion through the handle and closed. Folders
// as in BareDelete. The number of entries removed; a file whose real path differs stays.
int DeleteCheckingLinks(const std::wstring& folder);

}  // namespace bench
