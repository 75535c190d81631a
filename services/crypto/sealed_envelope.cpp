/*
 * Seals a payload under a one-time AES key and wraps that key with RSA. The envelope is built in a
 * local copy, every step runs, and one check at the end decides whether the caller gets it or an
 * empty one.
 */
#include "crypto/sealed_envelope.h"

#include <json/json.h>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <vector>

#include "crypto/aes_cbc.h"
#include "crypto/md5.h"
#include "crypto/rsa_oaep.h"

namespace {

// A generator failure leaves zeros; such a block must never become a key.
bool IsRandomBlock(const std::string& block) {
  return block.size() == 16 && std::any_of(block.begin(), block.end(), [](char c) { return c != 0; });
}

// {"iv":"<32 hex>","key":"<32 hex>"}: compact, members in key order, no final line feed.
std::string ParamsText(const std::string& key, const std::string& iv) {
  // JsonCpp sorts members by name, so iv is written before key although key is set first.
  Json::Value params(Json::objectValue);
  params["key"] = BytesToHex(key);
  params["iv"] = BytesToHex(iv);
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, params);
}

}  // namespace

std::string BytesToHex(const std::string& bytes) {
  // Unsigned bytes are needed: a negative char such as 0xAB would widen to ffffffab.
  const std::vector<unsigned char> data(bytes.begin(), bytes.end());
  std::ostringstream out;
  out << std::hex << std::setfill('0');
  // The width lasts for one output only, so it is set again for each byte.
  for (unsigned char b : data) out << std::setw(2) << static_cast<unsigned>(b);
  return out.str();
}

bool SealWithPublicKey(const std::string& payload, const std::string& publicKeyBase64, SealedEnvelope& envelope) {
  SealedEnvelope e;
  e.key = RandomBlock16();
  e.iv = RandomBlock16();
  e.encryptedPayload = AesCbcEncryptToBase64(payload, e.key, e.iv);
  e.publicKeyMd5 = Md5HexOfString(publicKeyBase64);
  e.sealedParams = RsaOaepEncryptToBase64(ParamsText(e.key, e.iv), publicKeyBase64);
  const bool sealed =
      IsRandomBlock(e.key) && IsRandomBlock(e.iv) && !e.encryptedPayload.empty() && !e.sealedParams.empty();
  envelope = sealed ? std::move(e) : SealedEnvelope();
  return sealed;
}
