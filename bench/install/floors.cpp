/*
 * Does the separate parts of an install and uninstall with as little around them as possible, so
 * that each can be timed alone: fetching, decrypting, inflating, writing and deleting. The byte
 * and file counts come back as the result, with -1 for failure, while the two delete functions
 * return only how many files and links went. A tree to be written is first loaded whole into an
 * ordered list, which the write then replays, so no reading of the source falls into the write.
 * File, zip and curl handles are held by owners that close them on every return path.
 */
#include "floors.h"

#include <winsock2.h>  // before <windows.h>: libcurl's headers need WinSock 2
#include <windows.h>

#include <build_settings.h>
#include <curl/curl.h>
#include <minizip/unzip.h>

#include <memory>

#include "deploy/zip_decrypt.h"
#include "deploy/zip_extract.h"
#include "net/https_policy.h"
#include "system/directory_entries.h"

namespace bench {
namespace {

struct HandleCloser {
  void operator()(HANDLE h) const {
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, which is not null, so unique_ptr would
    // still call this deleter with it. For the same reason callers compare get() with that value
    // instead of testing the pointer.
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};
using UniqueFile = std::unique_ptr<void, HandleCloser>;

constexpr long kReceiveBuffer = 256 * 1024;  // as the program's requests receive

struct ZipCloser {
  void operator()(void* zip) const { unzClose(zip); }
};

struct CurlCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

UniqueFile OpenForWriting(const std::wstring& path) {
  return UniqueFile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

struct Sink {
  HANDLE file;
  std::int64_t written = 0;
};

size_t WriteChunk(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  DWORD done = 0;
  const DWORD n = static_cast<DWORD>(size * count);
  // libcurl takes a count other than the one it passed as a write error and ends the transfer, so
  // returning 0 makes a failed or short write fail the download.
  if (!WriteFile(sink->file, data, n, &done, nullptr) || done != n) return 0;
  sink->written += n;
  return n;
}

bool ReadWholeFile(const std::wstring& path, std::string& out) {
  UniqueFile f(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size;
  if (f.get() == INVALID_HANDLE_VALUE || !GetFileSizeEx(f.get(), &size)) return false;
  out.resize(static_cast<size_t>(size.QuadPart));
  DWORD got = 0;
  // An empty file succeeds without a read; otherwise a short read counts as failure.
  return out.empty() || (ReadFile(f.get(), out.data(), static_cast<DWORD>(out.size()), &got, nullptr) && got == out.size());
}

// Where the folder `path` really is, as the system names an open handle's file.
std::wstring RealPath(const std::wstring& path) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder. Links in the path are
  // followed here, so the handle names the place they lead to.
  UniqueFile f(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return f.get() == INVALID_HANDLE_VALUE ? std::wstring() : FinalPathOfHandle(f.get());
}

}  // namespace

std::int64_t DownloadToFile(const std::string& url, const std::wstring& file) {
  // The static makes libcurl's global setup run once per process, and a failed setup is remembered
  // for later calls.
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) return -1;
  UniqueFile out = OpenForWriting(file);
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (out.get() == INVALID_HANDLE_VALUE || !curl) return -1;
  Sink sink{out.get()};
  CURLcode rc = curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  if (rc == CURLE_OK) rc = net::ApplyHttpsPolicy(curl.get(), url);
  if (rc == CURLE_OK) rc = curl_easy_setopt(curl.get(), CURLOPT_BUFFERSIZE, kReceiveBuffer);
  if (rc == CURLE_OK) rc = curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, WriteChunk);
  if (rc == CURLE_OK) rc = curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
  if (rc == CURLE_OK) rc = curl_easy_perform(curl.get());
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  // A finished transfer is not enough: an error page also arrives with CURLE_OK, so the status
  // must be 200. After a failure the file stays with whatever was written.
  return rc == CURLE_OK && status == 200 ? sink.written : -1;
}

std::int64_t InflateInMemory(const char* zip_file) {
  std::unique_ptr<void, ZipCloser> zip(unzOpen64(zip_file));
  if (!zip) return -1;
  std::int64_t bytes = 0;
  std::vector<std::uint8_t> data;
  for (int rc = unzGoToFirstFile(zip.get()); rc == UNZ_OK; rc = unzGoToNextFile(zip.get())) {
    data.clear();
    if (!ReadCurrentZipEntry(zip.get(), build_settings::kPackagePassword, data)) return -1;
    bytes += static_cast<std::int64_t>(data.size());
  }
  return bytes;
}

std::int64_t DecryptInMemory(const char* zip_file) {
  std::unique_ptr<void, ZipCloser> zip(unzOpen64(zip_file));
  if (!zip) return -1;
  std::int64_t bytes = 0;
  std::vector<unsigned char> block(64 * 1024);
  for (int rc = unzGoToFirstFile(zip.get()); rc == UNZ_OK; rc = unzGoToNextFile(zip.get())) {
    int method = 0, level = 0;
    // The 1 asks for raw reading: minizip hands over the stored bytes, neither decrypted nor
    // inflated. The total is therefore of packed bytes, unlike the unpacked total of
    // InflateInMemory.
    if (unzOpenCurrentFile3(zip.get(), &method, &level, 1, nullptr) != UNZ_OK) return -1;
    ZipKeys keys;
    // The keys start afresh for each entry and then carry over from block to block, so blocks must
    // be decrypted in reading order.
    ZipDecryptStart(&keys, build_settings::kPackagePassword);
    int n = 0;
    while ((n = unzReadCurrentFile(zip.get(), block.data(), static_cast<unsigned>(block.size()))) > 0) {
      ZipDecrypt(&keys, block.data(), static_cast<size_t>(n));
      bytes += n;
    }
    unzCloseCurrentFile(zip.get());
    if (n < 0) return -1;
  }
  return bytes;
}

TreeInMemory::TreeInMemory(const std::wstring& source) {
  // The empty relative path stands for the target folder itself, so WriteTo creates it before
  // anything inside it.
  items_.push_back({L"", true, {}});
  ok_ = Load(source, L"");
}

bool TreeInMemory::Load(const std::wstring& source, const std::wstring& relative) {
  bool ok = true;
  const bool listed = ForEachDirectoryEntry(source + relative, [&](const DirectoryEntry& e) {
    const std::wstring rel = relative + L"\\" + e.name;
    if (e.IsRealFolder()) {
      // A folder is listed before its contents, because WriteTo goes through the list in order and
      // CreateDirectoryW makes only the last part of a path. A file b.txt in folder a gives "",
      // "\a", "\a\b.txt".
      items_.push_back({rel, true, {}});
      ok = Load(source, rel);
    } else if (e.IsRegularFile()) {
      Item item{rel, false, {}};
      ok = ReadWholeFile(e.path, item.data);
      bytes_ += static_cast<std::int64_t>(item.data.size());
      items_.push_back(std::move(item));
    } else {
      ok = false;  // a link: not a tree an unpack makes
    }
    // Each entry overwrites ok, so it is handed back at once for a failure to stop the listing.
    return ok;
  });
  return listed && ok;
}

int TreeInMemory::WriteTo(const std::wstring& target) const {
  int files = 0;
  for (const Item& item : items_) {
    const std::wstring path = target + item.relative;
    if (item.folder) {
      // A folder that already exists is accepted, and files in it with the same names are
      // replaced.
      if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return -1;
      continue;
    }
    UniqueFile f = OpenForWriting(path);
    if (f.get() == INVALID_HANDLE_VALUE) return -1;
    DWORD done = 0;
    const DWORD n = static_cast<DWORD>(item.data.size());
    if (n > 0 && (!WriteFile(f.get(), item.data.data(), n, &done, nullptr) || done != n)) return -1;
    ++files;
  }
  return files;
}

int BareDelete(const std::wstring& folder) {
  int removed = 0;
  ForEachDirectoryEntry(folder, [&removed](const DirectoryEntry& e) {
    if (e.IsRealFolder()) {
      removed += BareDelete(e.path);
    } else if (e.IsLink() ? RemoveLink(e) : DeleteFileW(e.path.c_str()) != FALSE) {
      ++removed;
    }
    return true;
  });
  // Removes the folder only if it is empty by now, so it has to follow the loop. Folders are not
  // counted in the result.
  RemoveDirectoryW(folder.c_str());
  return removed;
}

int DeleteCheckingLinks(const std::wstring& folder) {
  const std::wstring real_folder = RealPath(folder);
  int removed = 0;
  ForEachDirectoryEntry(folder, [&](const DirectoryEntry& e) {
    if (e.IsRealFolder()) {
      removed += DeleteCheckingLinks(e.path);
      return true;
    }
    if (e.IsLink()) {
      removed += RemoveLink(e) ? 1 : 0;
      return true;
    }
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, not its target, should one have taken the
    // file's place since the listing.
    UniqueFile f(CreateFileW(e.path.c_str(), DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (f.get() == INVALID_HANDLE_VALUE) return true;
    FILE_DISPOSITION_INFO dispose{TRUE};
    // The check and the deletion use the same handle, so the file checked is the file deleted,
    // even if the path changes in between. The file goes when the handle closes at the end of this
    // callback, before the folder is removed.
    if (SamePath(FinalPathOfHandle(f.get()), real_folder + L"\\" + e.name) &&
        SetFileInformationByHandle(f.get(), FileDispositionInfo, &dispose, sizeof dispose)) {
      ++removed;
    }
    return true;
  });
  RemoveDirectoryW(folder.c_str());
  return removed;
}

}  // namespace bench
