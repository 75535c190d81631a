/*
 * Writes each pair as one deflated entry through minizip, opening the file by its wide path. After
 * the first failed step `ok` skips the remaining entry calls, but the archive is still closed.
 */
#include "test_zip.h"

#include <zlib.h>
// clang-format off
#include <minizip/zip.h>
#include <minizip/iowin32.h>
// clang-format on

bool WriteTestZip(const std::wstring& path, const std::vector<std::pair<std::string, std::string>>& entries,
                  const char* password) {
  zlib_filefunc64_def ff;
  fill_win32_filefunc64W(&ff);
  zipFile zip = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &ff);
  if (!zip) return false;
  bool ok = true;
  for (const auto& [name, data] : entries) {
    zip_fileinfo info{};
    // Needed before the data is written: zip's password encryption derives a header check byte
    // from it.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    const bool folder = !name.empty() && name.back() == '/';
    ok = ok && zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                       folder ? nullptr : password, crc, 0, 1 << 11 /* UTF-8 names */, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  // zipClose comes first so that it runs even when `ok` is false.
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}
