// The engine connection's own pieces without an engine: WebSocket frames both ways (lengths at the
// 7-, 16- and 64-bit borders, headers split across reads, fragments, bad frames), the upgrade's
// accept value, command-line quoting and the engine's error texts.
#include <gtest/gtest.h>

#include "engine/cef_types.h"
#include "engine_process.h"
#include "websocket.h"
#include "ws_frame.h"

namespace {

using namespace engine;

// A server frame (never masked).
std::string ServerFrame(uint8_t first, const std::string& payload) {
  std::string f(1, static_cast<char>(first));
  const uint64_t n = payload.size();
  if (n < 126) {
    f += static_cast<char>(n);
  } else if (n <= 0xFFFF) {
    f += static_cast<char>(126);
    f += static_cast<char>(n >> 8);
    f += static_cast<char>(n & 0xFF);
  } else {
    f += static_cast<char>(127);
    for (int s = 56; s >= 0; s -= 8) f += static_cast<char>((n >> s) & 0xFF);
  }
  return f + payload;
}

std::string Payload(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

TEST(WebSocketFrames, ClientFramesCarryEveryLengthMaskedAndWhole) {
  for (size_t n : {0u, 1u, 125u, 126u, 127u, 65535u, 65536u, 300000u}) {
    SCOPED_TRACE(n);
    const std::string payload = Payload(n);
    const std::string f = EncodeClientFrame(kWsText, payload, 0x11223344);
    const auto* p = reinterpret_cast<const uint8_t*>(f.data());
    EXPECT_EQ(p[0], 0x81);
    ASSERT_TRUE(p[1] & 0x80) << "client frames are masked";
    uint64_t len = p[1] & 0x7F;
    size_t head = 2;
    if (len == 126) len = (uint64_t{p[2]} << 8) | p[3], head = 4;
    else if (len == 127) {
      len = 0;
      for (int i = 0; i < 8; ++i) len = (len << 8) | p[2 + i];
      head = 10;
    }
    EXPECT_EQ(head, n < 126 ? 2u : n <= 0xFFFF ? 4u : 10u) << "the shortest length form";
    ASSERT_EQ(len, n);
    ASSERT_EQ(f.size(), head + 4 + n);
    const uint8_t* mask = p + head;
    EXPECT_EQ(mask[0], 0x11);
    std::string back(n, '\0');
    for (size_t i = 0; i < n; ++i) back[i] = static_cast<char>(p[head + 4 + i] ^ mask[i & 3]);
    EXPECT_EQ(back, payload);
  }
}

TEST(WebSocketFrames, ServerFramesSplitAtAnyByteComeOutWhole) {
  const std::string big = Payload(70000), mid = Payload(126), small = Payload(5);
  const std::string stream = ServerFrame(0x81, small) + ServerFrame(0x81, mid) + ServerFrame(0x82, big) +
                             ServerFrame(0x89, "ping") + ServerFrame(0x81, "");
  for (size_t cut : {1u, 2u, 3u, 7u, 9u, 131u, 133u, 135u, 140u, 1000u, 70100u}) {
    SCOPED_TRACE(cut);
    WsFrameDecoder d;
    std::vector<WsMessage> out;
    ASSERT_TRUE(d.Feed(stream.data(), cut, out));
    ASSERT_TRUE(d.Feed(stream.data() + cut, stream.size() - cut, out));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].data, small);
    EXPECT_EQ(out[1].data, mid);
    EXPECT_EQ(out[2].opcode, kWsBinary);
    EXPECT_EQ(out[2].data, big);
    EXPECT_EQ(out[3].opcode, kWsPing);
    EXPECT_EQ(out[4].data, "");
  }
  // Byte by byte.
  WsFrameDecoder d;
  std::vector<WsMessage> out;
  for (char c : stream) ASSERT_TRUE(d.Feed(&c, 1, out));
  EXPECT_EQ(out.size(), 5u);
}

TEST(WebSocketFrames, FragmentsAreJoinedAroundControlFrames) {
  WsFrameDecoder d;
  std::vector<WsMessage> out;
  const std::string s = ServerFrame(0x01, "one ") + ServerFrame(0x89, "p") + ServerFrame(0x00, "two ") +
                        ServerFrame(0x80, "three");
  ASSERT_TRUE(d.Feed(s.data(), s.size(), out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].opcode, kWsPing);
  EXPECT_EQ(out[1].opcode, kWsText);
  EXPECT_EQ(out[1].data, "one two three");
}

TEST(WebSocketFrames, BadFramesStopTheDecoder) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"masked server frame", std::string("\x81\x81", 2) + "abcd" + "x"},
      {"reserved bits", ServerFrame(0xC1, "x")},
      {"long control frame", ServerFrame(0x89, Payload(126))},
      {"fragmented control frame", ServerFrame(0x09, "x")},
      {"continuation without a start", ServerFrame(0x80, "x")},
      {"new message inside a fragmented one", ServerFrame(0x01, "a") + ServerFrame(0x81, "b")},
      {"unknown opcode", ServerFrame(0x83, "x")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WsFrameDecoder d;
    std::vector<WsMessage> out;
    EXPECT_FALSE(d.Feed(c.bytes.data(), c.bytes.size(), out));
    EXPECT_FALSE(d.Feed("\x81\x00", 2, out)) << "stays failed";
  }
  WsFrameDecoder small(100);
  std::vector<WsMessage> out;
  const std::string tooBig = ServerFrame(0x81, Payload(101));
  EXPECT_FALSE(small.Feed(tooBig.data(), tooBig.size(), out));
}

TEST(WebSocketUpgrade, AcceptValueOfTheKey) {
  EXPECT_EQ(WebSocketAcceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(EngineCommandLine, ArgumentsAreQuotedAsTheyAreReadBack) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"plain", L"plain"},
      {L"", L"\"\""},
      {L"with space", L"\"with space\""},
      {L"C:\\dir with space\\", L"\"C:\\dir with space\\\\\""},
      {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
      {L"a\\\\\"b", L"\"a\\\\\\\\\\\"b\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteArgument(c.in), c.out);
    // Read back by the system's own parser.
    std::wstring line = L"x " + QuoteArgument(c.in);
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &argc);
    ASSERT_EQ(argc, 2);
    EXPECT_EQ(std::wstring(argv[1]), c.in);
    LocalFree(argv);
  }
}

TEST(EngineErrors, ErrorTextsGiveTheEngineCodes) {
  struct Case {
    const char* text;
    cef_errorcode_t code;
  } cases[] = {{"net::ERR_CONNECTION_REFUSED", ERR_CONNECTION_REFUSED},
               {"net::ERR_NAME_NOT_RESOLVED", ERR_NAME_NOT_RESOLVED},
               {"net::ERR_ABORTED", ERR_ABORTED},
               {"net::ERR_UNSAFE_PORT", ERR_UNSAFE_PORT},
               {"net::ERR_CERT_AUTHORITY_INVALID", ERR_CERT_AUTHORITY_INVALID},
               {"net::ERR_SOMETHING_NEW", ERR_FAILED},
               {"", ERR_FAILED},
               {"ERR_CONNECTION_REFUSED", ERR_FAILED}};
  for (const auto& c : cases) EXPECT_EQ(ErrorCodeFromText(c.text), c.code) << c.text;
}

}  // namespace
