/*
 * Encodes and decodes base64 with Crypto++ filters, adjusting the encoder's layout to ATL's. The
 * encoding functions all end in Base64EncodeBytesEx, and decoding is a single filter pass that
 * reports no errors.
 */
#include "crypto/base64.h"

#include <climits>

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

std::string Base64EncodeBytesEx(const void* data, int length, unsigned flags) {
  if (length < 0 || (length > 0 && !data)) return {};
  const bool lines = (flags & kBase64NoCrLf) == 0;
  std::string text;
  CryptoPP::Base64Encoder encoder(new CryptoPP::StringSink(text));
  // The empty terminator keeps the encoder from closing the last line, so CR LF stands only
  // between lines.
  encoder.IsolatedInitialize(CryptoPP::MakeParameters(CryptoPP::Name::InsertLineBreaks(), lines)(
      CryptoPP::Name::MaxLineLength(), 76)(CryptoPP::Name::Pad(), (flags & kBase64NoPad) == 0)(
      CryptoPP::Name::Separator(), CryptoPP::ConstByteArrayParameter(lines ? "\r\n" : ""))(
      CryptoPP::Name::Terminator(), CryptoPP::ConstByteArrayParameter("")));
  encoder.Put(static_cast<const CryptoPP::byte*>(data), static_cast<size_t>(length));
  encoder.MessageEnd();
  // ATL ends every line of the whole groups with CR LF and takes back only the last one: when those
  // lines are all full and nothing follows them, one CR LF stays.
  const size_t groupChars = 4 * (static_cast<size_t>(length) / 3);
  // 114 bytes fill two lines and get a last CR LF; 58 bytes fill one, but the leftover byte starts
  // a second line and nothing is added.
  if (lines && length % 3 == 0 && groupChars > 0 && groupChars % 76 == 0) text += "\r\n";
  return text;
}

std::string Base64EncodeBytes(const void* data, int length) { return Base64EncodeBytesEx(data, length, 0); }

std::string Base64EncodeText(const std::string& text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return {};
  return Base64EncodeBytes(text.data(), static_cast<int>(text.size()));
}

std::string Base64DecodeText(const std::string& text) {
  // The decoder would skip a NUL like other foreign characters and read on, so the input is cut
  // beforehand.
  const size_t end = text.find('\0');
  std::string bytes;
  CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte*>(text.data()),
                         end == std::string::npos ? text.size() : end, true,
                         new CryptoPP::Base64Decoder(new CryptoPP::StringSink(bytes)));
  return bytes;
}
